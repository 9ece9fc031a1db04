#pragma once

#include <cstdint>
#include <string>

#include "framework/state_machines/InstantState.h"

namespace Project {

// The scenario step that reports a tutorial step, start or finish to game analytics (and a step
// to attribution as well), then completes.
class TutorialAnalyticsEvent : public Core::InstantState {
public:
    enum class EventType : std::int32_t {
        Step = 0,
        Start = 1,
        Finish = 2,
    };

    EventType type = EventType::Step;
    std::int32_t step = 0;
    std::string stepName;

    TutorialAnalyticsEvent() = default;
    TutorialAnalyticsEvent(EventType type, std::int32_t step, std::string stepName)
        : type(type), step(step), stepName(std::move(stepName)) {}

    bool IsStep() const { return type == EventType::Step; }

    // Step: DevToDevManager.TutorialStep(step) and AppsFlyerTutorialStepEvent(step, stepName);
    // Start: TutorialStarted; Finish: TutorialFinished; another type is a
    // std::out_of_range("type"). Then reports itself completed.
    void Enter(Core::IStackStateMachine& stateMachine) override;
};

}  // namespace Project
