#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "economy/core/EconomyCoreContent.h"
#include "economy/core/wallet/CurrencyCost.h"
#include "economy/core/wallet/GlobalCurrencyStatusComponent.h"
#include "economy/core/wallet/LocalCurrencyStatusComponent.h"
#include "framework/controllers/IEntityController.h"
#include "framework/entities/Entity.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/contracts/UiManagerView.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/time/ServerClock.h"
#include "platform/rx/MessageBroker.h"
#include "support/FakeCenter.h"
#include "support/RecordingUiManager.h"

namespace Testing {

// A server clock at a fixed instant.
class StillClock : public Project::IServerClock {
public:
    Core::DateTime ApproximateServerTime() const override { return now; }
    Core::DateTime now{2024, 3, 5, 14, 30, 0};
};

// A loaded game on the game root: its broker, a session entity with its session controller and
// a global wallet of three centers, and Center1 as the current center with its cash, all zero.
// Torn down with the fixture.
class WalletGame {
public:
    WalletGame();
    ~WalletGame();
    WalletGame(const WalletGame&) = delete;
    WalletGame& operator=(const WalletGame&) = delete;

    void SetBalance(Project::Currency type, float amount);
    Core::BigNumber Balance(Project::Currency type);
    // A session-wide controller, as the session's initialisation stores it.
    void SetController(Core::TypeAlias alias, Core::IEntityController* controller) {
        session->SetController(alias, controller);
    }

private:
    StillClock clock;
    Project::IServerClock* previousClock = nullptr;
    Core::Entity entity;
    std::shared_ptr<Project::GameInstanceController> session;

public:
    Platform::Rx::MessageBroker& broker;
    Project::LocalCurrencyStatusComponent local;
    FakeCenter center;
};

}  // namespace Testing
