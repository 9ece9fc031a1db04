#pragma once

#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/controllers/ECF.h"
#include "framework/state_machines/SequenceSSM.h"
#include "lifecycle/contracts/ScreenData.h"
#include "lifecycle/contracts/UiManagerView.h"
#include "lifecycle/game/GameCycleController.h"
#include "lifecycle/saves/AllSavesController.h"
#include "lifecycle/server_time/NtpSettings.h"
#include "lifecycle/server_time/ServerTimeController.h"
#include "lifecycle/server_time/UdpResponder.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/rx/ReactiveProperty.h"
#include "studio_library/features/analytics/firebase/FirebaseManager.h"
#include "studio_library/features/cloud_saves/CloudSavesManager.h"
#include "support/TempDataFolder.h"

namespace Testing {

namespace CloudSaves = Larkspire::Utilities::Features::CloudSaves;
namespace Firebase = Larkspire::Utilities::Features::Analytics::Firebase;

// Every subsystem's content, as the executable registers it.
void RegisterWholeGame();

// The crash reporter: keeps the message of every reported error.
class RecordingCrashReporter final : public Firebase::FirebaseImplementation {
public:
    explicit RecordingCrashReporter(std::shared_ptr<std::vector<std::string>> reports)
        : reports(std::move(reports)) {}
    void HandleEvent(const Larkspire::Utilities::Features::Analytics::IAnalyticsEvent&) override {}
    void Initialize(std::function<void(bool)> callback) override {
        if (callback) callback(false);
    }
    void HandleException(const std::exception&, const std::string& message) override {
        reports->push_back(message);
    }

private:
    std::shared_ptr<std::vector<std::string>> reports;
};

// The player's cloud slot: holds one save; answers at once, or keeps its answers until the
// test gives them when `deferred`. Sign-in readiness is the test's to switch.
class TestCloud final : public CloudSaves::CloudSavesImplementation {
public:
    struct State {
        std::optional<CloudSaves::Bytes> stored;
        int loads = 0;
        bool deferred = false;
        std::vector<CloudSaves::LoadCallback> pendingLoads;
        Platform::Rx::ReactiveProperty<bool> ready{false};
    };
    explicit TestCloud(std::shared_ptr<State> state) : state(std::move(state)) {}
    Platform::Rx::ReadOnlyReactiveProperty<bool> IsReady() override {
        return state->ready.ToReadOnlyReactiveProperty();
    }
    void Initialize(std::function<void(bool)> done) override { done(true); }
    void Save(const CloudSaves::Bytes& data, const CloudSaves::SaveMetadata&) override {
        state->stored = data;
    }
    void Load(CloudSaves::LoadCallback callback) override {
        ++state->loads;
        if (state->deferred)
            state->pendingLoads.push_back(std::move(callback));
        else
            callback(state->stored);
    }
    void Delete(std::function<void(bool)> callback) override {
        state->stored.reset();
        callback(true);
    }

private:
    std::shared_ptr<State> state;
};

// The UI manager: keeps what it was asked to show and hide.
class RecordingScreens : public Project::IUiManagerView {
public:
    struct Request {
        std::int32_t elementType;
        std::any data;
        bool shown;
    };
    void ShowUiElement(std::int32_t elementType, std::any data, std::int32_t) override {
        requests.push_back({elementType, std::move(data), true});
    }
    void HideUiElement(std::int32_t elementType, std::int32_t) override {
        requests.push_back({elementType, {}, false});
    }
    // The data of the last technical message shown, or null.
    const Project::TechMessageData* LastTechMessage() const;
    int Shown(std::int32_t elementType) const;
    std::vector<Request> requests;
};

// A copy of the shipped data set with one file's text changed (the first `from` becomes `to`),
// for use as the content folder; removed when it goes.
class ChangedDataSet {
public:
    ChangedDataSet(const std::string& relative, const std::string& from, const std::string& to);
    ~ChangedDataSet();
    ChangedDataSet(const ChangedDataSet&) = delete;
    ChangedDataSet& operator=(const ChangedDataSet&) = delete;
    const std::filesystem::path& Path() const { return folder; }
    // The `from` text was found in the file.
    bool Changed() const { return changed; }

private:
    std::filesystem::path folder;
    bool changed = false;
};

// Gives back what a run of the game installs process-wide: its flows, the game and the
// application roots, the current dimension, the UI view, the cloud-save, analytics and server
// clock services, the scenes and the addressables.
void ReleaseGameServices();

// The whole game started as start-up leaves it before its last step: a project scene with the
// asset system, the server clock and the asset pool, the application state, the shipped
// version and config, a local time server, the saves and the game cycle in the temporary
// application dimension. Start() and Stop() run a process: the data folder (the saves, the
// preferences) outlives Stop, so Start again is the next run of the game.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { Stop(); }

    void Start();
    // Tears the process down: every flow, the game, the application, the scenes and the loop.
    void Stop();

    // Runs frames (with short real pauses, as the time fetch is real) until the check holds;
    // false when it never did.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000,
                  double delta = Platform::Engine::HeadlessLoop::DefaultDelta);
    // Runs frames until the game cycle's session is active.
    // Runs frames until the last load has ended and the session is active.
    bool RunUntilSessionActive() {
        return RunUntil([this] {
            return cycle != nullptr && cycle->LoadingFlow() && cycle->LoadingFlow()->IsFinished() &&
                   cycle->GameCycleState() == Project::GameCycleState::SessionActive;
        });
    }
    // Moves the clock without running a frame (the device asleep, the application away).
    void Sleep(double seconds);
    // Frames of a quarter second until the seconds have passed.
    void Play(double seconds);
    // Continue, then frames until the session is active.
    void ContinueGame() {
        cycle->Continue();
        ASSERT_TRUE(RunUntilSessionActive());
    }
    static std::filesystem::path Slot(const std::string& name) {
        return Project::AllSavesController::SavesDirectory() / (name + ".sav");
    }

    Project::GameCycleController* cycle = nullptr;
    Project::AllSavesController* saves = nullptr;
    std::optional<Platform::Engine::HeadlessLoop> loop;
    RecordingScreens screens;
    std::shared_ptr<TestCloud::State> cloud = std::make_shared<TestCloud::State>();
    std::shared_ptr<std::vector<std::string>> crashReports =
        std::make_shared<std::vector<std::string>>();
    Project::ServerTimeController* serverTime = nullptr;

private:
    void SyncTimeServer();

    TempDataFolder folder;
    // What the local time server reads: its base plus the loop's clock.
    std::shared_ptr<std::atomic<std::int64_t>> serverTicks =
        std::make_shared<std::atomic<std::int64_t>>(0);
    std::optional<UdpResponder> timeServer;
    Project::NtpSettings savedNtp;
    // The clock of every run continues the last one's, as wall time does.
    double clockStart = 0.0;
};

}  // namespace Testing
