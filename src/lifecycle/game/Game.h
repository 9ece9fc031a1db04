#pragma once

#include <memory>
#include <vector>

#include "framework/state_machines/InstantState.h"
#include "lifecycle/contracts/CenterType.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"

namespace Core {
class Component;
class IEntityController;
}  // namespace Core

namespace Platform::Rx {
class MessageBroker;
}

namespace Project {

class GameInstanceController;
class GameState;
class ICenterController;
class IEventController;
class ITutorial;
class TimeSystem;

// The root of one loaded game: the game state (from which the dimension resolver answers
// General, GameTemp and the realms), the game's message broker and time system, the registry
// of center controllers and the current center, the tutorial runner, the weekly event's
// controller and the session controller, through which it reaches the session-wide
// controllers. Rebuilt at each load (Initialize) and torn down when the session closes
// (Disable); between the two every member is null and resolving a game dimension fails.
//
// The session controller, the tutorial runner, the event controller and the centers announce
// themselves with Initialized<T> on the game broker when their initialisation ends; each is
// forgotten again when it is disabled (its pre-destroy notification).
class Game {
public:
    // Disable, then a new broker, new center subjects, an empty center registry, the four
    // announcement listeners and a new time system (attached to the frame's time counter,
    // paused).
    static void Initialize();
    // Disposes the broker (ending every subscription made on it), disables the time system and
    // forgets every member; a relocation still running is dropped.
    static void Disable();

    static Project::GameState* GameState();
    static void SetGameState(std::unique_ptr<Project::GameState> gameState);

    static Platform::Rx::MessageBroker* MessageBroker();
    static Project::TimeSystem* TimeSystem();
    // A time system of the caller's (not owned) answers in place of the game's own until null
    // is set (tests and tools driving the timers by hand).
    static void UseTimeSystem(Project::TimeSystem* system);

    static Project::GameInstanceController* GameInstanceController();
    // Stores the session controller as its announcement does: a second one while one is held
    // is refused with a logged error; the held one given again clears it.
    static void SetGameInstanceController(Project::GameInstanceController* controller);
    static ITutorial* Tutorial();
    static ICenterController* CurrentCenter();
    // Set by the center load when it ends, cleared when a load starts.
    static void SetCurrentCenter(ICenterController* center);

    // Fired by the center preparation and by the center unload; null while no game is loaded.
    static Platform::Rx::Subject<Platform::Rx::Unit>* OnCenterLoad();
    static Platform::Rx::Subject<Platform::Rx::Unit>* OnCenterUnload();
    // The next firing of OnCenterUnload only.
    static Platform::Rx::Observable<Platform::Rx::Unit> OnFirstUnload();

    // The session controller's members; null without a session controller.
    static Core::Component* GlobalCurrency();
    static Core::Component* Monsters();
    static Core::IEntityController* MasterOfCoins();
    static Core::IEntityController* Chests();
    static Core::IEntityController* Cards();
    static Core::IEntityController* ConstructionController();
    static Core::IEntityController* ContractsController();
    static Core::IEntityController* ResearchController();
    // The current center's wallet; null without a current center.
    static Core::Component* LocalCurrency();

    // The registered center of that type, or null.
    static ICenterController* GetCenter(CenterType type);
    // The registered centers in the order they were first registered, skipping emptied
    // entries and, when onlyUnlocked, the locked ones.
    static std::vector<ICenterController*> Centers(bool onlyUnlocked);
    // The type of the last unlocked regular center; none is a std::logic_error.
    static CenterType LastRegularCenter();
    // The weekly event's controller for Event1; any other type is a std::out_of_range.
    static IEventController* GetEventController(CenterType eventCenterType);
    // Empties the registry entry of the type (the key stays) and purges its realm.
    static void PurgeEventCenter(CenterType eventCenterType);

    // The relocation to another center: nothing for the current center, an unregistered type
    // or while a relocation runs; otherwise the relocation analytics, then unload, load,
    // prepare and switch. A failed relocation is reported as Relocation (202) and the game is
    // loaded again through the game cycle's Continue.
    static void LoadCenter(CenterType type);

    // A new game's center statuses: when the session has no center yet, it goes to Center1,
    // every registered center is locked and Center1 becomes NotActive. Otherwise nothing.
    class ResetCenterStatuses final : public Core::InstantState {
    public:
        void Enter(Core::IStackStateMachine& stateMachine) override;
    };
};

}  // namespace Project
