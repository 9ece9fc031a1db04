/*
 * Steps that lead one monster through the catching tutorial, sharing it through the static
 * CatchingMonsterTutorial::Target(). The marking step must run first, since it fills the target
 * that the transport, collection and bubble-wait steps read; the clearing step empties it and ends
 * the camera's follow. A step reports its outcome to the state machine that entered it, usually
 * inside Enter, while the wait for the bubble reports from a later frame. The field tables in the
 * second half say which JSON values each step takes, and the registration at the end ties the
 * steps to their names in the data.
 */
#include "scenarios/steps/CatchingSteps.h"

#include "facility/centers/CenterController.h"
#include "facility/facilities/FacilityCurrencyBehaviour.h"
#include "facility/modules/IModule.h"
#include "framework/controllers/EntityController.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/time/WaitStates.h"
#include "platform/assets/FieldTable.h"
#include "platform/log/Log.h"
#include "platform/rx/FrameObservables.h"
#include "presentation/world/camera/CameraController.h"
#include "presentation/world/input/InputObject.h"
#include "scenarios/steps/InputSteps.h"
#include "scenarios/steps/StepFields.h"
#include "scenarios/steps/TutorialWorld.h"

namespace Project {

namespace F = Platform::Engine::Readers;
using Platform::Engine::FieldTable;

// Without a current camera only the target is dropped, so the shared state is emptied either way.
void CatchingMonsterTutorial::Reset() {
    if (CameraController* camera = CameraController::Current()) camera->StopFocusEveryFrame();
    Target().reset();
}

void CatchingMonsterTutorial::Focus(float zoom) {
    CameraController* camera = CameraController::Current();
    if (camera == nullptr) return;
    camera->SetZoomSpeedBased(zoom, ZoomSpeed);
    // The camera's callback holds the monster weakly, so following it does not keep it alive once
    // the target is cleared and its other owners let go.
    std::weak_ptr<ITutorialMonster> followed = Target();
    // Starts at the camera's own position, so a follow begun with no target holds the view where
    // it is. It sits behind a shared pointer because the callback's captures are const, yet the
    // last position has to carry over from one call to the next.
    auto last = std::make_shared<Platform::Vector3>(camera->CameraPosition());
    camera->FocusEveryFrame([followed, last]() {
        if (auto monster = followed.lock())
            if (Platform::Engine::SceneObject* node = monster->Node()) *last = node->Position();
        // Once the monster is gone or has no node, this keeps returning the last position seen, so
        // the view stays there instead of jumping.
        return *last;
    });
}

// On failure the previous target is left as it was, because the shared pointer is replaced only
// after a monster has been found.
void MarkMonsterForTutorialCatchingStep::Enter(Core::IStackStateMachine& stateMachine) {
    ITutorialWorld* world = ITutorialWorld::Current();
    std::shared_ptr<ITutorialMonster> monster = world ? world->TakeWaitingMonster(type) : nullptr;
    if (!monster) {
        stateMachine.StateFailed(this);
        return;
    }
    // Must come before the move below, which leaves the local pointer empty.
    monster->CancelTransport();
    CatchingMonsterTutorial::Target() = std::move(monster);
    stateMachine.StateCompleted(this);
}

namespace {

// The steps after the marking read the target without testing it in the data's order; a
// scenario that runs them without one is malformed, so it is logged and the step goes on.
ITutorialMonster* TargetOrLog(const char* step) {
    // The raw pointer is only borrowed from the shared target. It is valid until the target is
    // replaced or reset, so callers use it at once and do not store it.
    ITutorialMonster* monster = CatchingMonsterTutorial::Target().get();
    if (monster == nullptr)
        Platform::Log::Error(std::string(step) + ": no monster marked for the catching tutorial");
    return monster;
}

}  // namespace

// Completes in the same call, without waiting for the monster to be carried anywhere. With no
// target the camera is left alone too, and the logged error is the only trace.
void TransportMonsterStep::Enter(Core::IStackStateMachine& stateMachine) {
    if (ITutorialMonster* monster = TargetOrLog("TransportMonsterStep")) {
        monster->RequestTransport();
        CatchingMonsterTutorial::Focus(zoom);
    }
    stateMachine.StateCompleted(this);
}

// Acts on the monster only and reports nothing to the state machine; without a target it logs and
// changes nothing.
void ToggleParaenergyCollectionStep::ToggleOn() {
    if (ITutorialMonster* monster = TargetOrLog("ToggleParaenergyCollectionStep"))
        monster->SetParaenergyCollection(true);
}

void ToggleParaenergyCollectionStep::ToggleOff() {
    if (ITutorialMonster* monster = TargetOrLog("ToggleParaenergyCollectionStep"))
        monster->SetParaenergyCollection(false);
}

void WaitUntilMonsterSuckedStep::Enter(Core::IStackStateMachine& stateMachine) {
    Core::IStackStateMachine* entered = &stateMachine;
    // The target is looked up again on every update, so a monster marked later is picked up. While
    // there is none the step goes on waiting, without a log entry.
    sub.value = Platform::Rx::EveryUpdate().Subscribe([this, entered](std::int64_t) {
        ITutorialMonster* monster = CatchingMonsterTutorial::Target().get();
        if (monster == nullptr || !monster->BubbleHasCurrency()) return;
        // Ends the check before reporting, so that a later update cannot complete the step a
        // second time.
        sub.value.Dispose();
        entered->StateCompleted(this);
    });
}

void WaitUntilMonsterSuckedStep::Interrupt(Core::IStackStateMachine&, Core::InterruptionMode) {
    sub.value.Dispose();
}

// Each lookup runs only if the one before it succeeded, so a missing center, room, scene object,
// bubble or input object ends as a null input, and one test covers them all.
void InteractWithCurrencyBubble::Enter(Core::IStackStateMachine& stateMachine) {
    auto* center = dynamic_cast<CenterController*>(Game::CurrentCenter());
    IModule* room = center ? center->GetModule(module) : nullptr;
    auto* controller = dynamic_cast<Core::EntityController*>(room);
    Platform::Engine::SceneObject* roomObject = controller ? controller->SceneObject() : nullptr;
    auto* bubbleBehaviour =
        roomObject ? roomObject->GetBehaviourInChildren<FacilityCurrencyBehaviour>() : nullptr;
    Platform::Engine::SceneObject* bubble = bubbleBehaviour ? bubbleBehaviour->Bubble() : nullptr;
    InputObject* input = bubble ? bubble->GetBehaviourInChildren<InputObject>() : nullptr;
    if (input == nullptr) {
        stateMachine.StateCompleted(this);
        return;
    }
    // On this path the step does not report completion itself: it hands over to a two-frame wait
    // and the interaction state. The input object is chosen now, before the wait, and is not
    // looked up again.
    stateMachine.ReplaceState(
        Core::StackStates{std::make_shared<WaitForFramesState>(2),
                          std::make_shared<InteractWithObjectState>(*input, true)});
}

void ClearMonsterForTutorialCatchingStep::Enter(Core::IStackStateMachine& stateMachine) {
    CatchingMonsterTutorial::Reset();
    stateMachine.StateCompleted(this);
}

// The authored forms.

const FieldTable<MarkMonsterForTutorialCatchingStep>& MarkMonsterForTutorialCatchingStep::Fields() {
    using T = MarkMonsterForTutorialCatchingStep;
    // The type is written as a number from 0 to 100000 and cast directly, so 7 becomes the
    // AgentType with value 7. The table is a function static, built on the first call and shared
    // afterwards.
    static const auto table = FieldTable<T>().Required(
        "type", &T::type,
        Platform::Engine::ValueReader<AgentType>(
            [](const nlohmann::json& v, const ScenarioData::Context& at) {
                return static_cast<AgentType>(F::Number<std::int32_t>(0, 100000)(v, at));
            }));
    return table;
}

const FieldTable<TransportMonsterStep>& TransportMonsterStep::Fields() {
    using T = TransportMonsterStep;
    // Optional: when the field is left out, the member's default of 15 stays. The lower bound
    // keeps zero and negative zooms out.
    static const auto table =
        FieldTable<T>().Field("zoom", &T::zoom, F::Number<float>(0.001f, 1e6f));
    return table;
}

const FieldTable<ToggleParaenergyCollectionStep>& ToggleParaenergyCollectionStep::Fields() {
    using T = ToggleParaenergyCollectionStep;
    static const auto table = FieldTable<T>().Field("toggle", &T::toggle, F::Bool());
    return table;
}

const FieldTable<WaitUntilMonsterSuckedStep>& WaitUntilMonsterSuckedStep::Fields() {
    static const auto table = FieldTable<WaitUntilMonsterSuckedStep>();
    return table;
}

const FieldTable<InteractWithCurrencyBubble>& InteractWithCurrencyBubble::Fields() {
    using T = InteractWithCurrencyBubble;
    // Read like the agent type above, as a number cast to the enum. It is required, so the
    // member's zero default does not stand in for a forgotten room.
    static const auto table = FieldTable<T>().Required(
        "module", &T::module,
        Platform::Engine::ValueReader<ModuleType>(
            [](const nlohmann::json& v, const ScenarioData::Context& at) {
                return static_cast<ModuleType>(F::Number<std::int32_t>(0, 100000)(v, at));
            }));
    return table;
}

const FieldTable<ClearMonsterForTutorialCatchingStep>&
ClearMonsterForTutorialCatchingStep::Fields() {
    static const auto table = FieldTable<ClearMonsterForTutorialCatchingStep>();
    return table;
}

// The strings are literals separate from the class names, so renaming a class must not change them
// while scenario data uses the old name. A new step type needs its own line here.
void RegisterCatchingStepTypes() {
    StepFields::Register<MarkMonsterForTutorialCatchingStep>("MarkMonsterForTutorialCatchingStep");
    StepFields::Register<TransportMonsterStep>("TransportMonsterStep");
    StepFields::Register<ToggleParaenergyCollectionStep>("ToggleParaenergyCollectionStep");
    StepFields::Register<WaitUntilMonsterSuckedStep>("WaitUntilMonsterSuckedStep");
    StepFields::Register<InteractWithCurrencyBubble>("InteractWithCurrencyBubble");
    StepFields::Register<ClearMonsterForTutorialCatchingStep>(
        "ClearMonsterForTutorialCatchingStep");
}

}  // namespace Project
