/*
 * Assembles a running application with an empty game for the save tests, built around fakes for
 * the clock, session, game cycle and cloud slot. SetUp installs them in global holders such as
 * App, Game and CloudSavesManager, partly as raw pointers to fixture members, and TearDown takes
 * them out before those members are destroyed. Tests steer the fakes through their public fields
 * or the shared cloud state, start state machines with Run, and inspect the outcome through Saves,
 * AppTemp and Slot.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/controllers/ECF.h"
#include "framework/entities/Dimension.h"
#include "framework/entities/Entity.h"
#include "framework/entities/components/TypeComponent.h"
#include "framework/entities/time/DateTimeComponent.h"
#include "framework/entities/time/TimeSpanComponent.h"
#include "framework/entities/time/VersionComponent.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"
#include "framework/state_machines/SequenceSSM.h"
#include "lifecycle/LifecycleContent.h"
#include "lifecycle/application/App.h"
#include "lifecycle/application/ApplicationState.h"
#include "lifecycle/contracts/IGameCycleController.h"
#include "lifecycle/contracts/IGlobalCurrencyStatusComponent.h"
#include "lifecycle/contracts/IOfflineController.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/saves/AllSavesController.h"
#include "lifecycle/saves/GameState.h"
#include "lifecycle/time/ServerClock.h"
#include "lifecycle/versions/ProjectVersion.h"
#include "lifecycle/versions/VersionsController.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/scene/Scene.h"
#include "studio_library/features/cloud_saves/CloudSavesManager.h"
#include "support/FakeGameCycle.h"
#include "support/TempDataFolder.h"

namespace Testing {

namespace CloudSaves = Larkspire::Utilities::Features::CloudSaves;

// Tests also pass the result to App::SetVersionsController in mid-test to run as another version:
// MakeVersions(1, 2, 2) makes the application one build older than a save stamped 1.2.3.
inline std::unique_ptr<Project::VersionsController> MakeVersions(int major, int minor, int build) {
    Project::ProjectVersion asset;
    asset.major = major;
    asset.minor = minor;
    asset.build = build;
    auto versions = std::make_unique<Project::VersionsController>();
    versions->Initialize(&asset);
    return versions;
}

class FixedClock : public Project::IServerClock {
public:
    // Returns the public field, so a test moves server time by assigning now; until then a new
    // autosave is stamped 2024-03-05 14:30:00.
    Core::DateTime ApproximateServerTime() const override { return now; }
    Core::DateTime now{2024, 3, 5, 14, 30, 0};
};

// A session controller on an entity outside the saved game, whose time played the test sets.
class TestSession {
public:
    // The entity is declared ahead of the controller, so it is built first and destroyed after
    // this object has let go of the controller.
    TestSession() { controller->SetEntity(&entity); }
    // The time played so far; the running period starts now.
    void SetPlayed(Core::TimeSpan played) {
        controller->Component()->totalTimePlayed = played;
        controller->Component()->periodStartTime = Project::GameInstanceComponent::Now();
    }
    Project::GameInstanceController* Controller() { return controller.get(); }

private:
    Core::Entity entity;
    std::shared_ptr<Project::GameInstanceController> controller =
        std::make_shared<Project::GameInstanceController>();
};

class FakeOffline : public Project::IOfflineController {
public:
    Core::DateTime LastSeen() const override { return lastSeen; }
    void SetLastSeen(Core::DateTime value) override { lastSeen = value; }
    void AddIncome() override { ++incomes; }
    Core::DateTime lastSeen;
    int incomes = 0;
};

// The session entity's wallet as the economy provides it: a saved component of alias 20003.
class TestWallet final : public Core::BinaryComponent,
                         public Project::IGlobalCurrencyStatusComponent {
public:
    TestWallet() = default;
    explicit TestWallet(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::GlobalCurrencyStatusComponent;
    }
    // Writes nothing, just as LoadBinary reads nothing, so the two stay in step; gems are not
    // carried through a save and a load.
    void SaveBinary(Core::BinaryWriter&, const Core::SerializationContext*) const override {}
    void LoadBinary(Core::BinaryReader&, const Core::SerializationContext*) override {}
    void AddGems(const Core::BigNumber& amount) override { gems += amount; }
    Core::BigNumber gems;
};

// A cloud slot that answers at once, or holds its answers until Answer* when `deferred`.
class FakeCloud : public CloudSaves::CloudSavesImplementation {
public:
    // Shared between both sides: the manager owns the FakeCloud, while the test keeps the state
    // and can still read the counters and pending callbacks after the implementation has been
    // replaced.
    struct State {
        std::optional<CloudSaves::Bytes> stored;
        std::vector<CloudSaves::Bytes> saved;
        int loads = 0, deletes = 0;
        bool deferred = false;
        std::vector<CloudSaves::LoadCallback> pendingLoads;
        std::vector<std::function<void(bool)>> pendingDeletes;
    };
    explicit FakeCloud(std::shared_ptr<State> state) : state(std::move(state)) {}
    Platform::Rx::ReadOnlyReactiveProperty<bool> IsReady() override {
        return ready.ToReadOnlyReactiveProperty();
    }
    void Initialize(std::function<void(bool)> done) override { done(true); }
    void Save(const CloudSaves::Bytes& data, const CloudSaves::SaveMetadata&) override {
        state->saved.push_back(data);
        state->stored = data;
    }
    void Load(CloudSaves::LoadCallback callback) override {
        // Counted before the branch, so a deferred load that has not been answered is included.
        // With nothing stored, the callback receives an empty optional.
        ++state->loads;
        if (state->deferred)
            state->pendingLoads.push_back(std::move(callback));
        else
            callback(state->stored);
    }
    void Delete(std::function<void(bool)> callback) override {
        ++state->deletes;
        // A deferred delete leaves stored untouched. Whoever later answers the pending callback
        // with true must also reset stored, or a following Load would still return the old bytes.
        if (state->deferred) {
            state->pendingDeletes.push_back(std::move(callback));
            return;
        }
        state->stored.reset();
        callback(true);
    }

private:
    std::shared_ptr<State> state;
    Platform::Rx::ReactiveProperty<bool> ready{true};
};

// A running application with an empty game: a fresh data folder, the lifecycle types, the
// application state, version 1.2.3, the saves controller, a game state on the game root, a
// fixed server clock, a session, a recording game cycle and a fake cloud slot.
class SavesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The empty factory goes in before the application state and the game are built; the one
        // it replaces is kept for TearDown to put back.
        previousFactory = Core::Dimension::SetBindingsFactory({});
        Project::RegisterLifecycleContent();
        Core::TypeUtilities::Register<TestWallet>(Core::TypeAlias::GlobalCurrencyStatusComponent);
        Project::App::Reset();
        // Has to come before StartSaves, which creates the saves controller in this state's
        // temporary dimension.
        Project::App::SetApplicationState(std::make_unique<Project::ApplicationState>());
        Project::App::SetVersionsController(MakeVersions(1, 2, 3));
        Project::App::SetGameCycleController(&cycle);
        Project::ServerClock::SetCurrent(&clock);
        Project::Game::Initialize();
        Project::Game::SetGameState(std::make_unique<Project::GameState>());
        session.emplace();
        session->SetPlayed(Core::TimeSpan(2, 0, 0));
        Project::Game::SetGameInstanceController(session->Controller());
        CloudSaves::CloudSavesManager::SetImplementation(std::make_unique<FakeCloud>(cloud));
        StartSaves();
    }
    void TearDown() override {
        // Dropped machines are released first, while the game, the application and the fakes they
        // may refer to still exist. The clock, cycle and session are fixture members and live
        // until after TearDown, so the globals can let go of them here.
        Core::SequenceSSM::ReleaseDroppedMachines();
        CloudSaves::CloudSavesManager::SetImplementation(nullptr);
        Project::ServerClock::SetCurrent(nullptr);
        Project::Game::Disable();
        Project::App::Reset();
        Core::Dimension::SetCurrent(nullptr);
        Core::Dimension::SetBindingsFactory(std::move(previousFactory));
        Platform::Engine::SceneManager::Reset();
    }

    // The saves controller of the temporary application dimension, initialised (which lists
    // the folder), as start-up makes it.
    Project::AllSavesController& StartSaves() {
        auto* made = Core::ECF::CreateWithNewEntity<Project::AllSavesController>(
            &Project::App::ApplicationState()->Temp());
        // The folder is fresh at SetUp, so that listing finds no saves; a test that writes files
        // afterwards must call RefreshSaves to see them. Initialize is expected to finish within
        // the call, since no frame is run here.
        auto task = made->Initialize();
        EXPECT_TRUE(task.IsCompleted());
        Project::App::SetAllSavesController(made);
        return *made;
    }
    Project::AllSavesController& Saves() { return *Project::App::AllSavesController(); }
    Core::Dimension& AppTemp() { return Project::App::ApplicationState()->Temp(); }
    std::filesystem::path Slot(const std::string& name) {
        // Appends the extension as text, so a name with spaces or a subfolder stays whole:
        // Slot("copy/backup") gives copy/backup.sav under the saves directory.
        return Project::AllSavesController::SavesDirectory() / (name + ".sav");
    }

    // Runs the states on a machine held by the test; answers it after the synchronous part.
    std::shared_ptr<Core::SequenceSSM> Run(Core::StackStates states) {
        return Core::SequenceSSM::CreateAndRun(std::move(states));
    }

    Core::ScopedTypeRegistry registry;
    TempDataFolder folder;
    Platform::Engine::HeadlessLoop loop;
    FixedClock clock;
    std::optional<TestSession> session;
    FakeGameCycle cycle;
    std::shared_ptr<FakeCloud::State> cloud = std::make_shared<FakeCloud::State>();
    Core::Dimension::BindingsFactory previousFactory;
};

// A game entity of the given type with a few saved components, so that bodies are not empty.
inline Core::Entity& AddGameEntity(Core::Dimension& dimension, Core::TypeAlias type, int seed) {
    auto entity = std::make_unique<Core::Entity>();
    entity->AddOrReplace(std::make_unique<Core::TypeComponent>(type));
    // The remainders keep the version parts small while still varying with the seed: seed 20 gives
    // 6.9.7, the date 2024-01-01 00:00:20 and a span of 20 minutes. Use seeds of zero or more, as
    // a negative one gives negative remainders.
    entity->AddOrReplace(std::make_unique<Core::VersionComponent>(seed % 7, seed % 11, seed % 13));
    entity->AddOrReplace(std::make_unique<Core::DateTimeComponent>(
        Core::DateTime(2024, 1, 1) + Core::TimeSpan::FromSeconds(seed)));
    entity->AddOrReplace(
        std::make_unique<Core::TimeSpanComponent>(Core::TimeSpan::FromMinutes(seed)));
    return dimension.AddEntity(std::move(entity));
}

}  // namespace Testing
