#pragma once

#include <cstdint>

#include "economy/cards/ChestMechanicController.h"
#include "facility/modules/ModuleTypes.h"
#include "framework/state_machines/IInterruptibleState.h"
#include "framework/state_machines/InterruptibleState.h"
#include "lifecycle/contracts/CenterType.h"
#include "lifecycle/contracts/ScenarioStep.h"
#include "platform/assets/FieldTableFwd.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Subscription.h"
#include "platform/scene/SceneObject.h"
#include "presentation/ui/core/UiElementType.h"

namespace Project {

// Base of the steps that hold a scenario until something happens. The subscription ends when
// the step completes or is interrupted; a step entered in a machine that is interrupted already
// takes the interruption at once.
class WaitingStep : public ScenarioStep, public Core::IInterruptibleState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) final;
    // Complete or Cancel: ends the subscription and fails; any other mode is a
    // std::out_of_range("mode").
    void Interrupt(Core::IStackStateMachine& stateMachine, Core::InterruptionMode mode) override;
    bool IsSubscribed() const { return sub.value.IsActive(); }

protected:
    virtual void Wait(Core::IStackStateMachine& stateMachine) = 0;
    // Ends the subscription and reports completion to the machine that entered the step.
    void Complete();

    Fresh<Platform::Rx::Subscription> sub;
    Fresh<Core::IStackStateMachine*> machine;
};

// Completes after `frames` update frames; interrupted in any mode it completes.
class WaitForFramesStep final : public ClonableStep<WaitForFramesStep, WaitingStep> {
public:
    void Interrupt(Core::IStackStateMachine& stateMachine, Core::InterruptionMode mode) override;
    std::int32_t frames = 1;

protected:
    void Wait(Core::IStackStateMachine& stateMachine) override;

private:
    Fresh<std::int32_t> counted;
};

// Replaces itself by a wait of `realSeconds` of scaled engine time (stopped while the time
// scale is 0).
class WaitInRealTimeScenarioStep final : public ClonableStep<WaitInRealTimeScenarioStep> {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
    float realSeconds = 5.0f;
};

// Completes at the first ChestOpenedMessage on the game's broker whose opened chest is `type`.
class WaitForChestOpened final : public ClonableStep<WaitForChestOpened, WaitingStep> {
public:
    ChestType type = ChestType::Rare;

protected:
    void Wait(Core::IStackStateMachine& stateMachine) override;
};

// Completes when only the game view is open and no screen is being prepared: at once when so
// already, else at the first frame where it holds.
class WaitForNoScreensOpened final : public ClonableStep<WaitForNoScreensOpened, WaitingStep> {
public:
    static bool NoScreensOpened();

protected:
    void Wait(Core::IStackStateMachine& stateMachine) override;
};

// Completes when the openness of the screen equals `open`: at once when so already, else at the
// first frame where it holds. A module screen (ModuleScreen_Available, ModuleScreen_Built,
// ModuleScreen_Built_SingleFacility) counts only for a room of type `module`, the relocation
// screen only for `center`; other types match on the type alone.
class WaitForScreen final : public ClonableStep<WaitForScreen, WaitingStep> {
public:
    Core::UI::UiElementType type = Core::UI::UiElementType::Unknown;
    ModuleType module = ModuleType{};
    CenterType center = CenterType{};
    bool open = true;

    bool IsOpen() const;

protected:
    void Wait(Core::IStackStateMachine& stateMachine) override;
};

// Completes at the first frame in which the primary pointer button is released or the back key
// is pressed. Interrupted (or entered) with Cancel it fails, with Complete it completes.
class WaitForAnyClickState final : public Core::InterruptibleState {
public:
    bool IsSubscribed() const { return sub.IsActive(); }

protected:
    void PerformState(Core::IStackStateMachine& stateMachine) override;
    void InterruptAndComplete(Core::IStackStateMachine& stateMachine) override;
    void Cancel(Core::IStackStateMachine& stateMachine) override;
    void CompleteOnStart(Core::IStackStateMachine& stateMachine) override;

private:
    Platform::Rx::Subscription sub;
};

// Raises OnClick in each frame in which the primary pointer button goes down.
class WaitForClickBehaviour final : public Platform::Engine::Behaviour {
public:
    Platform::Rx::Observable<Platform::Rx::Unit> OnClick() const { return onClick; }
    static const Platform::Engine::FieldTable<WaitForClickBehaviour>& Fields();

protected:
    void Update(float deltaTime) override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Rx::Subject<Platform::Rx::Unit> onClick;
};

// Registers the waiting steps with the scenario data readers.
void RegisterWaitingStepTypes();

}  // namespace Project
