#pragma once

#include <memory>

#include "facility/modules/ModuleTypes.h"
#include "framework/state_machines/IInterruptibleState.h"
#include "lifecycle/contracts/ScenarioStep.h"
#include "platform/assets/FieldTableFwd.h"
#include "platform/rx/Subscription.h"
#include "presentation/world/movement/AgentContracts.h"
#include "scenarios/steps/ToggleScenarioStep.h"

namespace Project {

class ITutorialMonster;

// The monster the catching tutorial walks through its road; it outlives the scenario that
// chose it (also a cancelled one) until a clearing step.
class CatchingMonsterTutorial {
public:
    static constexpr float ZoomSpeed = 20.0f;
    static std::shared_ptr<ITutorialMonster>& Target() {
        static std::shared_ptr<ITutorialMonster> target;
        return target;
    }
    // Stops the camera's follow and forgets the monster.
    static void Reset();
    // Zooms towards `zoom` and makes the camera follow the monster every late frame.
    static void Focus(float zoom);
};

// Takes the first monster of the type waiting for transport, cancels its transport and makes it
// the target; fails without a message when none waits.
class MarkMonsterForTutorialCatchingStep final
    : public ClonableStep<MarkMonsterForTutorialCatchingStep> {
public:
    AgentType type = AgentType::None;
    void Enter(Core::IStackStateMachine& stateMachine) override;
    static const Platform::Engine::FieldTable<MarkMonsterForTutorialCatchingStep>& Fields();
};

// Asks the mystics to carry the target and has the camera follow it.
class TransportMonsterStep final : public ClonableStep<TransportMonsterStep> {
public:
    float zoom = 15.0f;
    void Enter(Core::IStackStateMachine& stateMachine) override;
    static const Platform::Engine::FieldTable<TransportMonsterStep>& Fields();
};

class ToggleParaenergyCollectionStep final
    : public ClonableStep<ToggleParaenergyCollectionStep, ToggleScenarioStep> {
public:
    static const Platform::Engine::FieldTable<ToggleParaenergyCollectionStep>& Fields();

protected:
    void ToggleOn() override;
    void ToggleOff() override;
};

// Completes at the first frame where the bubble of the target's containment room holds
// currency. Interrupted in any mode it only ends its check: it reports nothing.
class WaitUntilMonsterSuckedStep final : public ClonableStep<WaitUntilMonsterSuckedStep>,
                                         public Core::IInterruptibleState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
    void Interrupt(Core::IStackStateMachine& stateMachine, Core::InterruptionMode mode) override;
    bool IsWaiting() const { return sub.value.IsActive(); }
    static const Platform::Engine::FieldTable<WaitUntilMonsterSuckedStep>& Fields();

private:
    Fresh<Platform::Rx::Subscription> sub;
};

// Waits for the player's tap on the currency bubble of the room of that type, with other input
// restricted; completes at once when the room, its bubble or the bubble's input object is
// missing.
class InteractWithCurrencyBubble final : public ClonableStep<InteractWithCurrencyBubble> {
public:
    ModuleType module = ModuleType{};
    void Enter(Core::IStackStateMachine& stateMachine) override;
    static const Platform::Engine::FieldTable<InteractWithCurrencyBubble>& Fields();
};

class ClearMonsterForTutorialCatchingStep final
    : public ClonableStep<ClearMonsterForTutorialCatchingStep> {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
    static const Platform::Engine::FieldTable<ClearMonsterForTutorialCatchingStep>& Fields();
};

void RegisterCatchingStepTypes();

}  // namespace Project
