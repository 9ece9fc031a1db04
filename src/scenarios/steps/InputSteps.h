#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/state_machines/InstantState.h"
#include "framework/state_machines/InterruptibleState.h"
#include "lifecycle/contracts/ScenarioStep.h"
#include "platform/assets/FieldTableFwd.h"
#include "platform/math/Vector.h"
#include "platform/rx/Subscription.h"
#include "platform/tween/Ease.h"
#include "presentation/ui/core/UiElementType.h"
#include "presentation/ui/manager/UiElementInfo.h"
#include "presentation/world/movement/AgentContracts.h"
#include "scenarios/steps/ToggleScenarioStep.h"
#include "scenarios/steps/TutorialInfo.h"

namespace Project {

class InputObject;

// Restricted input (only allowed objects get pointer input, no gestures), kept for the scenario:
// a scenario that ends any way with it still on gets regular input back.
class DisableInput final : public ClonableStep<DisableInput> {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
    static const Platform::Engine::FieldTable<DisableInput>& Fields();
};

class EnableInput final : public ClonableStep<EnableInput> {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
    static const Platform::Engine::FieldTable<EnableInput>& Fields();
};

// Marks the tags for the runner and shows the pointers of their input objects.
class AddInteractableObject final : public ClonableStep<AddInteractableObject> {
public:
    std::vector<std::string> inputObjectTags;
    void Enter(Core::IStackStateMachine& stateMachine) override;
    static const Platform::Engine::FieldTable<AddInteractableObject>& Fields();
};

class RemoveInteractableObject final : public ClonableStep<RemoveInteractableObject> {
public:
    std::vector<std::string> inputObjectTags;
    void Enter(Core::IStackStateMachine& stateMachine) override;
    static const Platform::Engine::FieldTable<RemoveInteractableObject>& Fields();
};

// Waits for the player's interaction with the input object: with restrictOtherInteractions,
// input is restricted, the object's scene object allowed while it waits and taken off the list
// a frame after. Input stays restricted afterwards (an EnableInput step restores it).
class InteractWithObjectState final : public Core::InstantState {
public:
    InteractWithObjectState(InputObject& target, bool restrictOtherInteractions);
    void Enter(Core::IStackStateMachine& stateMachine) override;

private:
    Platform::Engine::Ref<InputObject> target;
    bool restrictOtherInteractions;
};

// Waits until the player interacts with the first input object of the tag; fails (the scenario
// is cancelled) when there is none.
class InteractWithObject : public ClonableStep<InteractWithObject> {
public:
    std::string inputObjectTag;
    bool restrictOtherInteractions = true;
    void Enter(Core::IStackStateMachine& stateMachine) override;
    static const Platform::Engine::FieldTable<InteractWithObject>& Fields();

protected:
    // Without an object of the tag: true completes at once, false fails.
    virtual bool SkipWithoutObject() const { return false; }
};

// As InteractWithObject, but completes at once when no object has the tag.
class InteractWithObjectIfAny final
    : public ClonableStep<InteractWithObjectIfAny, InteractWithObject> {
public:
    static const Platform::Engine::FieldTable<InteractWithObjectIfAny>& Fields();

protected:
    bool SkipWithoutObject() const override { return true; }
};

// Moves (and optionally zooms) the camera onto a camera target by tag or onto the scene object
// of the first entity of a blueprint; fails without a message when there is neither.
class FocusCamera final : public ClonableStep<FocusCamera> {
public:
    bool findByTarget = false;
    std::int32_t config = 0;
    std::string targetTag;
    Platform::Vector2 offset{0.0f, 0.0f};
    bool instantFocus = false;
    float focusSpeed = 30.0f;
    Platform::Tweening::Ease focusEase = Platform::Tweening::Ease::OutQuart;
    bool changeZoom = false;
    bool instantZoom = false;
    float zoom = 30.0f;
    float zoomSpeed = 20.0f;
    Platform::Tweening::Ease zoomEase = Platform::Tweening::Ease::OutQuad;

    void Enter(Core::IStackStateMachine& stateMachine) override;
    Platform::Engine::SceneObject* FindTarget() const;
    static const Platform::Engine::FieldTable<FocusCamera>& Fields();
};

class StopFocusCamera final : public ClonableStep<StopFocusCamera> {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
    static const Platform::Engine::FieldTable<StopFocusCamera>& Fields();
};

// overrideZoom: no movement bounds and zoom bounds (0, maxZoom); else the current center's
// camera bounds and the default zoom bounds.
class SetCameraZoom final : public ClonableStep<SetCameraZoom> {
public:
    bool overrideZoom = false;
    float maxZoom = 0.0f;
    void Enter(Core::IStackStateMachine& stateMachine) override;
    static const Platform::Engine::FieldTable<SetCameraZoom>& Fields();
};

// On: the camera follows, every late frame, a camera target by tag or the first agent of a type
// (nothing when there is none), carrying a highlight along when useMark; off: stops following.
// Either way it zooms to targetZoom when changeZoom.
class ToggleLockCamera final : public ClonableStep<ToggleLockCamera, ToggleScenarioStep> {
public:
    bool useTag = true;
    std::string targetTag;
    AgentType agentType = AgentType::None;
    bool changeZoom = false;
    float targetZoom = 10.0f;
    bool useMark = false;
    std::string markTag;
    static const Platform::Engine::FieldTable<ToggleLockCamera>& Fields();

protected:
    void ToggleOn() override;
    void ToggleOff() override;
};

// Shows a screen and ends when it is shown and the UI manager is ready; waits first while the
// manager prepares another element.
class ShowUiStep final : public ClonableStep<ShowUiStep> {
public:
    Core::UI::UiElementType uiElementType = Core::UI::UiElementType::Unknown;
    bool addContext = false;
    std::int32_t context = 0;
    void Enter(Core::IStackStateMachine& stateMachine) override;
    static const Platform::Engine::FieldTable<ShowUiStep>& Fields();
};

// Shows the element an entry describes (a new instance) and ends when the manager is ready.
class ShowUiElementInfoStep final : public ClonableStep<ShowUiElementInfoStep> {
public:
    Core::UI::UiElementInfo uiElementInfo;
    bool addContext = false;
    std::int32_t context = 0;
    void Enter(Core::IStackStateMachine& stateMachine) override;
    static const Platform::Engine::FieldTable<ShowUiElementInfoStep>& Fields();
};

class HideUiStep final : public ClonableStep<HideUiStep> {
public:
    Core::UI::UiElementType uiElementType = Core::UI::UiElementType::Unknown;
    void Enter(Core::IStackStateMachine& stateMachine) override;
    static const Platform::Engine::FieldTable<HideUiStep>& Fields();
};

// Hides every open screen but the game view, in the order they were open at entry.
class HideUIExceptGameView final : public ClonableStep<HideUIExceptGameView> {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
    static const Platform::Engine::FieldTable<HideUIExceptGameView>& Fields();
};

// Restricted input taken by a message. Given back once: by the sequence's own unlock, when the
// sequence is interrupted or dropped, or when the scenario ends.
class MessageInputLock {
public:
    MessageInputLock() = default;
    MessageInputLock(const MessageInputLock&) = delete;
    MessageInputLock& operator=(const MessageInputLock&) = delete;
    ~MessageInputLock() { Release(); }
    void Take();
    void Release();
    bool Held() const { return held; }

private:
    bool held = false;
};

// Shows a narrator message on the tutorial character screen and, with completeWithAnyClick,
// waits for the skip that the screen publishes (not before minShowTime of real time), with
// input restricted meanwhile when lockInput and input was regular.
class ShowMessage final : public ClonableStep<ShowMessage> {
public:
    TutorialInfo info;
    bool completeWithAnyClick = true;
    float minShowTime = 0.3f;
    bool lockInput = true;
    bool hideAfterClick = false;

    void Enter(Core::IStackStateMachine& stateMachine) override;
    // The states the step replaces itself with, decided now.
    Core::StackStates BuildSequence() const;
    static const Platform::Engine::FieldTable<ShowMessage>& Fields();
};

// Completes at the first MessageSkipMessage on the game's broker or back-key press.
// Interrupted (or entered) with Cancel it fails; with Complete it completes.
class WaitForMessageSkipState final : public Core::InterruptibleState {
public:
    bool IsSubscribed() const { return sub.IsActive(); }

protected:
    void PerformState(Core::IStackStateMachine& stateMachine) override;
    void InterruptAndComplete(Core::IStackStateMachine& stateMachine) override;
    void Cancel(Core::IStackStateMachine& stateMachine) override;
    void CompleteOnStart(Core::IStackStateMachine& stateMachine) override;

private:
    Platform::Rx::Subscription sub;
    Platform::Rx::Subscription back;
};

// On: the runner's tutorial-object tags get these (their highlights switch on); off: they go.
class ToggleTutorialObjects final : public ClonableStep<ToggleTutorialObjects, ToggleScenarioStep> {
public:
    std::vector<std::string> tutorialObjectTags;
    static const Platform::Engine::FieldTable<ToggleTutorialObjects>& Fields();

protected:
    void ToggleOn() override;
    void ToggleOff() override;
};

void RegisterInputStepTypes();

}  // namespace Project
