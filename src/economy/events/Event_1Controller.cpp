#include "economy/events/Event_1Controller.h"

#include "framework/serialization/TypeAlias.h"

#include <exception>

#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "platform/log/Log.h"

namespace Project {

void Event_1Controller::FinishInitialization() {
    PublishInitialized<IEventController>(this);
}

void ResolveEventStatus::Enter(Core::IStackStateMachine& stateMachine) {
    GameInstanceController* session = Game::GameInstanceController();
    if (session != nullptr && session->CurrentCenterType() == eventCenter) {
        // The event never runs: its center cannot be visited.
        try {
            session->SetCurrentCenterType(Game::LastRegularCenter());
        } catch (const std::exception& error) {
            Platform::Log::Error(std::string("ResolveEventStatus: ") + error.what());
        }
    }
    stateMachine.StateCompleted(this);
}

}  // namespace Project

// The keys of the saved and registered classes declared in Event_1Controller.h.
Core::TypeAlias Project::Event_1Controller::GetTypeAlias() const {
    return Core::TypeAlias::Event_1_Controller;
}
