#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "framework/controllers/MainController.h"
#include "framework/reactive/ReactiveMessages.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/state_machines/InstantState.h"
#include "lifecycle/analytics/AnalyticsEventHandlerBase.h"
#include "lifecycle/game/SessionComponents.h"
#include "platform/rx/Observable.h"

namespace Project {

// The main controller of the session entity (GameInstance, 3003): identifies the game, counts
// its sessions and its time played, remembers the center the player is in, holds the session
// state and the game-wide settings, and creates and holds the twelve session-wide controllers
// of the economy. It announces itself with Initialized<GameInstanceController> on the game
// broker, by which the game root takes it.
class GameInstanceController final : public Core::MainController {
public:
    // The session-wide controllers, in the order they are created.
    static constexpr std::array<Core::TypeAlias, 12> SessionControllers = {
        Core::TypeAlias::AdsController,
        Core::TypeAlias::MasterOfCoins,
        Core::TypeAlias::ResearchController,
        Core::TypeAlias::CardCollectionController,
        Core::TypeAlias::ChestMechanicController,
        Core::TypeAlias::InAppsController,
        Core::TypeAlias::ConstructionController,
        Core::TypeAlias::ContractsController,
        Core::TypeAlias::PartialSkippingController,
        Core::TypeAlias::MysticStoreOffersController,
        Core::TypeAlias::OffersUpdateTimerController,
        Core::TypeAlias::RateAppController,
    };

    Core::TypeAlias GetTypeAlias() const override;

    // Also takes or adds the session component, the center type, the lock, the global wallet
    // (20003) and the bestiary status (40004), and takes the blueprint's settings.
    void SetEntity(Core::Entity* entity) override;

    Project::SessionState SessionState() const;
    // A different value is stored and the component's change is published; the same value does
    // nothing. Entering WelcomeBack makes one payment of the offline income due.
    void SetSessionState(Project::SessionState state);
    // The component's changes whose state is exactly `state`; with notifyCurrent the current
    // component first.
    Platform::Rx::Observable<Core::Changed<GameInstanceComponent>> OnSessionState(
        Project::SessionState state, bool notifyCurrent) const;

    std::int32_t SessionsCount() const;
    Core::TimeSpan TotalTimePlayed() const;
    const std::string& GameInstanceId() const;
    // The center the session is in (no notification).
    CenterType CurrentCenterType() const;
    void SetCurrentCenterType(CenterType type);
    // The base cap of offline progress in hours; 0 without settings.
    std::int32_t OfflineHoursLimit() const;
    // The screens' cap of monsters out of sight; 0 without settings.
    std::int32_t MaxNotVisibleMonsters() const;
    // The asset id of the monster configs; 0 without settings.
    std::int32_t MonsterConfigs() const;
    const Project::VideoSettings* VideoSettings() const { return videoSettings; }

    GameInstanceComponent* Component() const { return gameInstanceComponent; }
    // The global wallet (GlobalCurrencyStatusComponent, 20003); null without its class.
    Core::Component* GlobalCurrency() const { return globalCurrency; }
    // The bestiary status (MonstersStatus, 40004); null without its class.
    Core::Component* MonstersStatus() const { return monstersStatus; }

    // The session-wide controller of that alias, or null.
    Core::IEntityController* GetController(Core::TypeAlias alias) const;
    // Stores a session-wide controller (what the prime initialisation does for each).
    void SetController(Core::TypeAlias alias, Core::IEntityController* controller);
    Core::IEntityController* AdsController() const {
        return GetController(Core::TypeAlias::AdsController);
    }
    Core::IEntityController* MasterOfCoins() const {
        return GetController(Core::TypeAlias::MasterOfCoins);
    }
    Core::IEntityController* ResearchController() const {
        return GetController(Core::TypeAlias::ResearchController);
    }
    Core::IEntityController* CardCollection() const {
        return GetController(Core::TypeAlias::CardCollectionController);
    }
    Core::IEntityController* ChestMechanic() const {
        return GetController(Core::TypeAlias::ChestMechanicController);
    }
    Core::IEntityController* InAppsController() const {
        return GetController(Core::TypeAlias::InAppsController);
    }
    Core::IEntityController* ConstructionController() const {
        return GetController(Core::TypeAlias::ConstructionController);
    }
    Core::IEntityController* ContractsController() const {
        return GetController(Core::TypeAlias::ContractsController);
    }
    Core::IEntityController* PartialSkippingController() const {
        return GetController(Core::TypeAlias::PartialSkippingController);
    }
    Core::IEntityController* MysticStoreOffersController() const {
        return GetController(Core::TypeAlias::MysticStoreOffersController);
    }
    Core::IEntityController* OffersUpdateTimerController() const {
        return GetController(Core::TypeAlias::OffersUpdateTimerController);
    }
    Core::IEntityController* RateAppController() const {
        return GetController(Core::TypeAlias::RateAppController);
    }

    // The offline income of the last return to a center visited before, until it is paid:
    // true once per return.
    bool TakeOfflineIncomeDue();
    // The same without taking it.
    bool OfflineIncomeDue() const { return offlineIncomeDue; }

    // 32 lower-case hexadecimal digits of a new random identifier.
    static std::string NewGameInstanceId();

protected:
    // Creates the twelve session-wide controllers on the session entity, in order; the chest
    // mechanic gets the card collection and the store's mystic offers the offer timers.
    void PrimeInitialization() override;
    // A new game: a new identity and the first session.
    void OnAfterCreated() override;
    // A loaded game: one more session.
    void OnAfterLoaded() override;
    void FinishInitialization() override;

private:
    GameInstanceComponent* gameInstanceComponent = nullptr;
    CenterTypeComponent* centerTypeComponent = nullptr;
    Core::Component* lockComponent = nullptr;
    Core::Component* globalCurrency = nullptr;
    const Core::Component* monsterVisibilitySettings = nullptr;
    const MonsterDatabaseComponent* monsterDatabase = nullptr;
    const Project::OfflineSettings* offlineSettings = nullptr;
    const Project::VideoSettings* videoSettings = nullptr;
    Core::Component* monstersStatus = nullptr;
    std::map<Core::TypeAlias, Core::IEntityController*> controllers;
    bool offlineIncomeDue = false;
};

// Sets the session state of the game root's session controller and completes.
class SetSessionState final : public Core::InstantState {
public:
    explicit SetSessionState(SessionState sessionState) : sessionState(sessionState) {}
    void Enter(Core::IStackStateMachine& stateMachine) override;

private:
    SessionState sessionState;
};

// Sent at the end of every load; it reports nothing of its own.
class SessionStartEvent final : public AnalyticsEventHandlerBase {
protected:
    void InnerAutoLog() override {}
};

}  // namespace Project
