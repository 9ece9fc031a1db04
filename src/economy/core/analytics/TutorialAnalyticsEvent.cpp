/*
 * Runs as an instant scenario state: it sends the report matching its type, then hands control
 * back to the state machine. Only a step also goes to attribution, with its number and name.
 */
#include "economy/core/analytics/TutorialAnalyticsEvent.h"

#include <stdexcept>

#include "economy/core/analytics/AnalyticsEvents.h"
#include "framework/state_machines/IStackStateMachine.h"
#include "studio_library/features/analytics/LarkAnalytics.h"
#include "studio_library/features/analytics/devtodev/DevToDevManager.h"

namespace Project {

void TutorialAnalyticsEvent::Enter(Core::IStackStateMachine& stateMachine) {
    using Larkspire::Utilities::Features::Analytics::DevToDev::DevToDevManager;
    switch (type) {
        case EventType::Step:
            DevToDevManager::TutorialStep(step);
            Larkspire::Utilities::Features::Analytics::LarkAnalytics::Log(
                AppsFlyerTutorialStepEvent(step, stepName));
            break;
        case EventType::Start:
            DevToDevManager::TutorialStarted();
            break;
        case EventType::Finish:
            DevToDevManager::TutorialFinished();
            break;
        // Reached when type holds a number outside the enum; the throw skips the completion call
        // below.
        default:
            throw std::out_of_range("type");
    }
    // Completion comes last, so the reports are sent before the scenario can move on.
    stateMachine.StateCompleted(this);
}

}  // namespace Project
