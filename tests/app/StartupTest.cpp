#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "GameTestSupport.h"
#include "framework/state_machines/SequenceSSM.h"
#include "lifecycle/application/App.h"
#include "lifecycle/application/AppStartup.h"
#include "lifecycle/consent/ConsentController.h"
#include "lifecycle/consent/ConsentState.h"
#include "lifecycle/contracts/ScreenData.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/server_time/NTPTime.h"
#include "lifecycle/server_time/SetLoadingState.h"
#include "lifecycle/states/ServiceStates.h"
#include "lifecycle/time/ServerClock.h"
#include "lifecycle/versions/VersionsController.h"
#include "platform/app/Application.h"
#include "platform/assets/AddressableScenes.h"
#include "platform/assets/Addressables.h"
#include "platform/network/Reachability.h"
#include "platform/runtime/EngineUpdates.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PlayerPrefs.h"
#include "studio_library/features/advertising/AppLovinManager.h"
#include "studio_library/serialization/ClassIdSerializer.h"
#include "support/LogCapture.h"

namespace Testing {
namespace {

namespace AppLovin = Larkspire::Utilities::Features::Advertising::AppLovin;
using Project::App;

// Ad mediation that answers its initialisation only when the test says so, and keeps the
// consent it was told.
class HeldAdMediation final : public AppLovin::AppLovinImplementation {
public:
    struct State {
        int initializations = 0;
        std::vector<std::function<void()>> pending;
        std::vector<bool> consents;
        void Answer() {
            auto calls = std::move(pending);
            pending.clear();
            for (auto& call : calls) call();
        }
    };
    explicit HeldAdMediation(std::shared_ptr<State> state) : state(std::move(state)) {}
    Larkspire::Utilities::Features::Advertising::IAdUnit* Rewarded() override { return nullptr; }
    bool IsDebugMode() const override { return false; }
    void RegisterHandler(Larkspire::Utilities::Features::Advertising::IAdvertisingEventsHandler*)
        override {}
    void Initialize(std::function<void()> onInitComplete) override {
        ++state->initializations;
        state->pending.push_back(std::move(onInitComplete));
    }
    void SetHasUserConsent(bool hasConsent) override { state->consents.push_back(hasConsent); }

private:
    std::shared_ptr<State> state;
};

// A screen the recording UI manager "showed".
class RecordedScreen final : public Project::IShownElement {
public:
    bool Exists() const override { return !destroyed; }
    void Destroy() override { destroyed = true; }
    bool destroyed = false;
};

// The recording UI manager that also shows screens held outside its list, such as the
// consent dialog, and keeps their data.
class ShowingScreens final : public RecordingScreens {
public:
    using RecordingScreens::ShowUiElement;
    void ShowUiElement(const Project::ScreenInfo& screen, std::any data, std::int32_t,
                       bool, std::function<void(std::shared_ptr<Project::IShownElement>)> answer)
        override {
        held.push_back({screen.source, data});
        requests.push_back({screen.elementType, std::move(data), true});
        if (answer) answer(refuse ? nullptr : std::make_shared<RecordedScreen>());
    }
    struct Held {
        std::string source;
        std::any data;
    };
    // What a click on the consent dialog's accept button does.
    bool AcceptConsent() {
        for (auto& entry : held)
            if (const auto* data = std::any_cast<Project::ConsentDialogData>(&entry.data))
                if (auto state = data->lock()) {
                    state->OnConsent();
                    return true;
                }
        return false;
    }
    std::vector<Held> held;
    bool refuse = false;
};

// One process of the game booted from the shipped data: the boot scene loads the project
// scene, whose initializer runs the start-up. The data folder lasts across processes.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override { Boot(); }
    void TearDown() override { Shutdown(); }

    void Boot() {
        RegisterWholeGame();
        loop.emplace(clockStart);
        engine = Platform::Engine::AttachEngineUpdates();
        Platform::Reachability::Force(Platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        const std::int64_t base =
            Core::DateTime(2030, 6, 1, 12, 0, 0, Core::DateTimeKind::Utc).Ticks();
        timeServer.emplace([base](std::span<const std::uint8_t> request) {
            return std::vector<UdpResponder::Reply>{{UdpResponder::SoundReply(request, base)}};
        });
        savedNtp = Project::NTPTime::Settings();
        Project::NtpSettings local;
        local.servers = {"127.0.0.1"};
        local.port = timeServer->Port();
        local.receiveTimeout = std::chrono::milliseconds(500);
        Project::NTPTime::SetSettings(local);

        App::Reset();
        AppLovin::AppLovinManager::SetImplementation(std::make_unique<HeldAdMediation>(ads));
        CloudSaves::CloudSavesManager::SetImplementation(std::make_unique<TestCloud>(cloud));
        Firebase::FirebaseManager::SetImplementation(
            std::make_unique<RecordingCrashReporter>(crashReports));
        Project::UiManagerView::SetCurrent(&screens);
        Project::SetLoadingState::ManualProgress().SetProgress(0.0f, true);
        progress.clear();
        progressSubscription = Project::SetLoadingState::ManualProgress().Changes().Subscribe(
            [this](float value) { progress.push_back(value); });
        trace.clear();
        App::SetStartupTrace([this](const std::string& name) { trace.push_back(name); });
        bootHandle = Platform::Engine::AddressableScenes::LoadSceneAsync("Boot");
    }

    void Shutdown() {
        using Platform::Engine::SceneManager;
        if (auto* cycle = dynamic_cast<Project::GameCycleController*>(App::GameCycleController()))
            cycle->Disable();
        Core::SequenceSSM::ReleaseDroppedMachines();
        Project::Game::Disable();
        App::Reset();
        progressSubscription = {};
        Core::Dimension::SetCurrent(nullptr);
        Project::UiManagerView::SetCurrent(nullptr);
        AppLovin::AppLovinManager::SetImplementation(nullptr);
        CloudSaves::CloudSavesManager::SetImplementation(nullptr);
        Firebase::FirebaseManager::SetImplementation(nullptr);
        Project::ServerClock::SetCurrent(nullptr);
        SceneManager::Reset();
        Platform::Engine::Addressables::Reset();
        if (loop) clockStart = loop->Clock().Now();
        engine = {};
        loop.reset();
        Project::NTPTime::SetSettings(savedNtp);
        timeServer.reset();
        Platform::Reachability::Force(std::nullopt);
        Core::SequenceSSM::ReleaseDroppedMachines();
    }

    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(300));
            loop->RunFrame();
            Core::SequenceSSM::ReleaseDroppedMachines();
        }
        return done();
    }
    // The trace and the start-up's error, for failure messages.
    std::string Trace() const {
        std::string text;
        for (const auto& name : trace) text += name + " ";
        if (App::StartupError()) text += "| " + App::StartupError()->ReportText();
        return text;
    }
    bool Reached(const std::string& name) const {
        return std::find(trace.begin(), trace.end(), name) != trace.end();
    }
    bool SessionActive() const {
        const auto* cycle = dynamic_cast<Project::GameCycleController*>(App::GameCycleController());
        return cycle && cycle->LoadingFlow() && cycle->LoadingFlow()->IsFinished() &&
               cycle->GameCycleState() == Project::GameCycleState::SessionActive;
    }

    TempDataFolder folder;
    std::optional<Platform::Engine::HeadlessLoop> loop;
    std::shared_ptr<HeldAdMediation::State> ads = std::make_shared<HeldAdMediation::State>();
    std::shared_ptr<TestCloud::State> cloud = std::make_shared<TestCloud::State>();
    std::shared_ptr<std::vector<std::string>> crashReports =
        std::make_shared<std::vector<std::string>>();
    ShowingScreens screens;
    std::vector<std::string> trace;
    std::vector<float> progress;
    Platform::Rx::Subscription progressSubscription;
    Platform::Engine::SceneHandle bootHandle;
    Platform::Engine::FrameRegistration engine;
    std::optional<UdpResponder> timeServer;
    Project::NtpSettings savedNtp;
    double clockStart = 0.0;
};

// The start-up's own states, as the trace names them, up to the consent state's wait.
const std::vector<std::string> BeforeConsent = {
    "ShowLoadingScreen", "SetLoadingState", "App.PrepareProjectScene", "CreateAssetSystem",
    "App.AppConfig", "App.VersionsController", "InAppUpdateState", "UiManager.Initialize",
    "App.MessageBroker", "App.FindAppBehaviours", "App.InitLocalization",
    "ConfigureEngineApplication", "UiManager.ActivateMainSafePadding", "App.InitAppSystems",
    "InitAppLovin", "IosSendAdAttribution", "InitFirebase", "InitAnalyticsSystems",
    "ConsentState"};
const std::vector<std::string> AfterConsent = {
    "InitCloudSaves", "WaitForFramesState", "InitOnlineServices", "InitInApps", "App.InitCamera",
    "SetLoadingState", "App.LoadOrCreateAppState", "App.InitAppControllers",
    "SetCurrentDimension", "App.CreateAppControllers", "SetCurrentDimension",
    "SaveApplicationState", "CommonEventsHelper.SendTimePlayedEvent", "SetLoadingState",
    "App.isInited", "App.OnAppInited", "App.StartGameState", "EmptyState"};

std::vector<std::string> Joined(std::vector<std::string> first,
                                const std::vector<std::string>& middle,
                                const std::vector<std::string>& last) {
    first.insert(first.end(), middle.begin(), middle.end());
    first.insert(first.end(), last.begin(), last.end());
    return first;
}

TEST_F(StartupTest, TheFirstRunWaitsForTheAdServiceAndTheConsentAndTheNextSkipsBoth) {
    int appInited = 0;
    auto inited = App::OnAppInited().Subscribe([&](Platform::Rx::Unit) { ++appInited; });
    EXPECT_EQ(App::StartupStates().size(), 24u);

    // First run: the ad service has never answered, so start-up waits for it.
    ASSERT_TRUE(RunUntil([&] { return Reached("InitAppLovin"); })) << Trace();
    loop->RunFrames(30);
    EXPECT_EQ(trace.back(), "InitAppLovin");
    EXPECT_FALSE(Platform::PlayerPrefs::HasKey(Project::InitAppLovin::ConsentResolvedKey));
    ads->Answer();
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(Project::InitAppLovin::ConsentResolvedKey, -1), 1);

    // The consent dialog waits for the player; the back key cannot reach start-up.
    ASSERT_TRUE(RunUntil([&] { return !screens.held.empty(); }));
    EXPECT_EQ(screens.held.front().source, "screen-consent");
    loop->RunFrames(30);
    EXPECT_EQ(trace.back(), "ConsentState");
    EXPECT_FALSE(App::IsInited());
    ASSERT_TRUE(screens.AcceptConsent());
    EXPECT_FALSE(screens.AcceptConsent());  // only the first click counts
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(Project::ConsentController::PreferenceKey, -1), 1);
    EXPECT_EQ(ads->consents, std::vector<bool>{true});

    ASSERT_TRUE(RunUntil([&] { return SessionActive(); }));
    EXPECT_EQ(trace, Joined(BeforeConsent, {"WaitState"}, AfterConsent));
    EXPECT_TRUE(App::IsInited());
    EXPECT_EQ(appInited, 1);
    EXPECT_TRUE(App::StartupFlow()->IsCompleted());
    EXPECT_EQ(progress, (std::vector<float>{0.05f, 0.15f, 0.2f, 0.25f, 0.3f, 0.7f, 0.75f, 0.85f,
                                           0.95f}));
    ASSERT_TRUE(std::filesystem::exists(App::UserDataPath()));
    // The program and its saves carry one version.
    EXPECT_EQ(App::Version(),
              Larkspire::Utilities::Serialization::SerializationContext::ParseVersion(Platform::Application::Version()));
    App::Initialize();  // a second call starts nothing
    EXPECT_EQ(appInited, 1);

    // The next run neither waits for the ad service nor shows the dialog; userData.dat is read.
    Shutdown();
    Boot();
    Testing::LogCapture log;
    screens.held.clear();
    ASSERT_TRUE(RunUntil([&] { return SessionActive(); }));
    EXPECT_EQ(trace, Joined(BeforeConsent, {}, AfterConsent));
    EXPECT_TRUE(screens.held.empty());
    EXPECT_FALSE(ads->pending.empty());  // still initialising in the background
    ads->Answer();  // and its late answer completes nothing
    EXPECT_FALSE(log.Contains(Platform::LogLevel::Error, "ApplicationState"));
    EXPECT_TRUE(crashReports->empty());
}

TEST_F(StartupTest, AConsentDialogThatCannotShowFailsStartUpWithTheTechnicalMessage) {
    screens.refuse = true;
    ads->Answer();
    ASSERT_TRUE(RunUntil([&] {
        ads->Answer();
        return App::StartupFlow() && App::StartupFlow()->IsFinished();
    }));
    ASSERT_NE(App::StartupError(), nullptr);
    EXPECT_EQ(App::StartupError()->code, Project::ProjectErrors::Logic);
    EXPECT_EQ(trace.back(), "ConsentState");
    ASSERT_EQ(crashReports->size(), 1u);
    EXPECT_EQ(crashReports->front(), "Logic The consent dialog could not be shown");
    const auto* message = screens.LastTechMessage();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->first, Project::TechScreenMode::StartupFailed);
    EXPECT_FALSE(App::IsInited());
}

TEST_F(StartupTest, StartUpDroppedWhileItWaitsLeavesNothingBehind) {
    // During the ad service's wait, then during the consent dialog's.
    ASSERT_TRUE(RunUntil([&] { return Reached("InitAppLovin"); })) << Trace();
    Shutdown();
    ads->Answer();  // the answer of a process that is gone
    Boot();
    ads->Answer();
    ASSERT_TRUE(RunUntil([&] {
        ads->Answer();
        return !screens.held.empty();
    }));
    auto held = std::any_cast<Project::ConsentDialogData>(screens.held.front().data);
    Shutdown();
    EXPECT_TRUE(held.expired());
    EXPECT_FALSE(Platform::PlayerPrefs::HasKey(Project::ConsentController::PreferenceKey));
    Boot();
}

}  // namespace
}  // namespace Testing
