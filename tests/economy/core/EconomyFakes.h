#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "economy/core/EconomyCoreContent.h"
#include "economy/core/wallet/GlobalCurrencyStatusComponent.h"
#include "economy/core/wallet/LocalCurrencyStatusComponent.h"
#include "framework/entities/Entity.h"
#include "lifecycle/application/App.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/contracts/IGameCycleController.h"
#include "lifecycle/contracts/UiManagerView.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/saves/AllSavesController.h"
#include "lifecycle/saves/ISaveMeta.h"
#include "lifecycle/time/ServerClock.h"
#include "platform/rx/MessageBroker.h"
#include "support/FakeCenter.h"
#include "support/FakeGameCycle.h"
#include "support/RecordingUiManager.h"

namespace Testing {

// A session entity outside any game state with its session controller and a global wallet of
// three centers.
class EconomySession {
public:
    EconomySession();
    EconomySession(const EconomySession&) = delete;
    EconomySession& operator=(const EconomySession&) = delete;

    Project::GameInstanceController* Controller() { return controller.get(); }
    Project::GlobalCurrencyStatusComponent& Wallet() { return *wallet; }

private:
    Core::Entity entity;
    Project::GlobalCurrencyStatusComponent* wallet = nullptr;
    std::shared_ptr<Project::GameInstanceController> controller;
};

// A server clock at a fixed instant.
class StillClock : public Project::IServerClock {
public:
    Core::DateTime ApproximateServerTime() const override { return now; }
    Core::DateTime now{2024, 3, 5, 14, 30, 0};
};

// A loaded game on the game root: its broker, a session whose global wallet has three centers,
// and the wallets of two centers, the current one being Center1. Torn down with the fixture.
class FakeEconomyGame {
public:
    FakeEconomyGame();
    ~FakeEconomyGame();
    FakeEconomyGame(const FakeEconomyGame&) = delete;
    FakeEconomyGame& operator=(const FakeEconomyGame&) = delete;

    // Sets a balance of the wallet (the entry must exist).
    void SetBalance(Project::Currency type, Core::BigNumber amount);
    Core::BigNumber Balance(Project::Currency type) const;
    // The session the game root holds from now on (null: none), as a reload makes another.
    void UseSession(Project::GameInstanceController* other);
    // A session-wide controller of the session, as its prime initialisation stores it.
    void SetController(Core::TypeAlias alias, Core::IEntityController* controller) {
        instance.Controller()->SetController(alias, controller);
    }
    void ClearControllers();
    // The game's timers follow the caller's time system.
    void UseTimeSystem(Project::TimeSystem* system) { Project::Game::UseTimeSystem(system); }

private:
    StillClock clock;
    Project::IServerClock* previousClock = nullptr;

public:
    EconomySession instance;
    Platform::Rx::MessageBroker& broker;
    Project::GlobalCurrencyStatusComponent& global;
    Project::LocalCurrencyStatusComponent center1;
    Project::LocalCurrencyStatusComponent center2;

private:
    FakeCenter center;

public:
    // The wallet of the current center (null: none loaded); the center answers with it.
    Core::Component*& currentCenter = center.wallet;

private:
    Project::GameInstanceController* held = nullptr;
};

// A save whose time played the test sets.
class FakeSaveMeta : public Project::ISaveMeta {
public:
    std::int32_t Version() const override { return 10000; }
    bool IsLocal() const override { return false; }
    bool IsCloud() const override { return true; }
    bool IsBackup() const override { return false; }
    Core::TimeSpan TotalTimePlayed() const override { return played; }
    void ReadSaveData(Project::ReadSaveDataCallback callback) override {
        callback(nullptr, nullptr, Project::ProjectError(Project::ProjectErrors::NoSaveAtPath, ""));
    }
    Core::TimeSpan played;
};

// The application root's saves and game cycle for the fixture's lifetime: the saves' preferred
// save is a cloud save of the test's (none once `autosave` is taken away).
class FakeApp {
public:
    FakeApp();
    ~FakeApp();
    FakeApp(const FakeApp&) = delete;
    FakeApp& operator=(const FakeApp&) = delete;
    // No preferred save any more.
    void RemoveAutoSave() { saves->SetCloudSave(nullptr); }

    FakeGameCycle cycle;
    std::shared_ptr<FakeSaveMeta> autosave = std::make_shared<FakeSaveMeta>();
    std::shared_ptr<Project::AllSavesController> saves =
        std::make_shared<Project::AllSavesController>();
};

}  // namespace Testing
