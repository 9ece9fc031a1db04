#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "economy/core/wallet/Currency.h"
#include "framework/numbers/BigNumber.h"
#include "framework/state_machines/IInterruptibleState.h"
#include "lifecycle/contracts/ScenarioStep.h"
#include "lifecycle/time/IntradayTime.h"
#include "platform/assets/FieldTableFwd.h"
#include "platform/rx/Subscription.h"
#include "presentation/world/movement/AgentContracts.h"
#include "scenarios/steps/ToggleScenarioStep.h"
#include "scenarios/steps/TutorialInfo.h"

namespace Project {

class ITutorialAgent;

// Adds the amount to the wallet entry (Cash of the current center, the rest global).
class GrantCurrencyDirectlyStep final : public ClonableStep<GrantCurrencyDirectlyStep> {
public:
    Currency type = Currency::Cash;
    Core::BigNumber amount = Core::BigNumber::Zero;
    void Enter(Core::IStackStateMachine& stateMachine) override;
    static const Platform::Engine::FieldTable<GrantCurrencyDirectlyStep>& Fields();
};

// Fills the bubble of the laboratory at `index` (clamped) with the instant income of its
// facilities' current tiers, as Cash for the player to collect.
class GrantIncomeStep final : public ClonableStep<GrantIncomeStep> {
public:
    std::int32_t index = 0;
    void Enter(Core::IStackStateMachine& stateMachine) override;
    static const Platform::Engine::FieldTable<GrantIncomeStep>& Fields();
};

// Pauses the game's time system and the current center's day clock (a scenario that ends any way
// with them paused runs them again).
class PauseTimeStep final : public ClonableStep<PauseTimeStep> {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
    static const Platform::Engine::FieldTable<PauseTimeStep>& Fields();
};

class RunTimeStep final : public ClonableStep<RunTimeStep> {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
    static const Platform::Engine::FieldTable<RunTimeStep>& Fields();
};

// Base of the steps that wait one frame before they complete. Interrupted meanwhile: Complete
// does the frame's work at once and completes, Cancel drops it and fails.
class OneFrameStep : public ScenarioStep, public Core::IInterruptibleState {
public:
    void Interrupt(Core::IStackStateMachine& stateMachine, Core::InterruptionMode mode) override;
    bool IsWaiting() const { return sub.value.IsActive(); }

protected:
    // Waits for the next frame of the phase, then runs Finish and completes.
    void WaitFrame(Core::IStackStateMachine& stateMachine, bool late);
    virtual void Finish() {}
    Fresh<Platform::Rx::Subscription> sub;
    Fresh<Core::IStackStateMachine*> machine;
};

// Sets the current center's day clock to `time` on the same date, one late frame after entry.
class SetTimeStep final : public ClonableStep<SetTimeStep, OneFrameStep> {
public:
    IntradayTime time;
    void Enter(Core::IStackStateMachine& stateMachine) override;
    static const Platform::Engine::FieldTable<SetTimeStep>& Fields();

protected:
    void Finish() override;
};

// Moves an agent onto the spot of the first highlight of agentPositionTag; a frame later its
// task is dealt with (CancelTask) and the step completes. Without an agent it completes at once.
class TeleportAgentStep : public OneFrameStep {
public:
    std::string agentPositionTag;
    void Enter(Core::IStackStateMachine& stateMachine) override;

protected:
    virtual std::shared_ptr<ITutorialAgent> GetAgent() = 0;
    virtual void CancelTask(ITutorialAgent& agent) = 0;
    void Finish() override;
    Fresh<std::shared_ptr<ITutorialAgent>> moved;
};

class TeleportStaffStep final : public ClonableStep<TeleportStaffStep, TeleportAgentStep> {
public:
    AgentType type = AgentType::Engineer;
    std::int32_t index = 0;
    static const Platform::Engine::FieldTable<TeleportStaffStep>& Fields();

protected:
    std::shared_ptr<ITutorialAgent> GetAgent() override;
    void CancelTask(ITutorialAgent& agent) override;
};

class TutorialAgent_TeleportStep final
    : public ClonableStep<TutorialAgent_TeleportStep, TeleportAgentStep> {
public:
    MessageCharacter::Type type = MessageCharacter::Type::Vesna;
    static const Platform::Engine::FieldTable<TutorialAgent_TeleportStep>& Fields();

protected:
    std::shared_ptr<ITutorialAgent> GetAgent() override;
    void CancelTask(ITutorialAgent& agent) override;
};

// Sends the narrator walking to the highlight's spot and completes at once.
class TutorialAgent_MoveStep final : public ClonableStep<TutorialAgent_MoveStep> {
public:
    std::string agentPositionTag;
    MessageCharacter::Type type = MessageCharacter::Type::Vesna;
    void Enter(Core::IStackStateMachine& stateMachine) override;
    static const Platform::Engine::FieldTable<TutorialAgent_MoveStep>& Fields();
};

class TutorialAgent_AnimationStep final : public ClonableStep<TutorialAgent_AnimationStep> {
public:
    MessageCharacter::Type type = MessageCharacter::Type::Vesna;
    std::int32_t animation = 0;
    void Enter(Core::IStackStateMachine& stateMachine) override;
    static const Platform::Engine::FieldTable<TutorialAgent_AnimationStep>& Fields();
};

// A narrator's activator told its agent was activated (on) or deactivated (off); for Doruv the
// mystic goes back to work (on) or reviews an idle task (off).
class TutorialAgent_ToggleActivityStep final
    : public ClonableStep<TutorialAgent_ToggleActivityStep, ToggleScenarioStep> {
public:
    MessageCharacter::Type type = MessageCharacter::Type::Vesna;
    static const Platform::Engine::FieldTable<TutorialAgent_ToggleActivityStep>& Fields();

protected:
    void ToggleOn() override;
    void ToggleOff() override;
};

void RegisterCenterStepTypes();

}  // namespace Project
