#pragma once

#include "framework/controllers/MainController.h"
#include "framework/state_machines/InstantState.h"
#include "lifecycle/contracts/CenterType.h"
#include "lifecycle/contracts/ISessionControllers.h"

namespace Project {

// The weekly event's main controller (25053), on its entity of the general dimension. It
// announces itself with Initialized<IEventController> on the game broker. The event itself
// (its calendar, its center and its flows) comes with the economy's own task: here the event is
// never running.
class Event_1Controller final : public Core::MainController, public IEventController {
public:
    Core::TypeAlias GetTypeAlias() const override;
    bool IsRunning() const { return false; }

protected:
    void FinishInitialization() override;
};

// Brings the event's status up to date with the server time; when the session is in the
// event's center and the event cannot be visited any more, the session goes back to the last
// regular center. Completes.
class ResolveEventStatus final : public Core::InstantState {
public:
    explicit ResolveEventStatus(CenterType eventCenter) : eventCenter(eventCenter) {}
    void Enter(Core::IStackStateMachine& stateMachine) override;

private:
    CenterType eventCenter;
};

}  // namespace Project
