#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/state_machines/IInterruptibleState.h"
#include "framework/state_machines/IStackState.h"
#include "framework/state_machines/IStackStateMachine.h"
#include "platform/assets/Asset.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subscription.h"
#include "platform/scene/Link.h"
#include "platform/scene/SceneObject.h"
#include "presentation/world/input/InputContracts.h"

namespace Project {

// The transform the game view's tutorial panel follows for an input object found by tag.
class IFocusTarget {
public:
    virtual ~IFocusTarget() = default;
    virtual Platform::Engine::SceneObject* FocusTarget() = 0;
};

// The list of tags from which input objects are given theirs.
class InputObjectsTags : public Platform::Engine::ScriptableObject {
public:
    std::vector<std::string> tags;
    const std::vector<std::string>& GetValues() const { return tags; }
    void Order();
};

// The target of a tutorial step: a component on a button, a panel or a world object with a tag,
// which can show a pointing hand while the tutorial marks its tag and which runs as a state of a
// stack state machine, completing when the player made the expected interaction. Scenario steps
// find it through the input controller and push AsState() on their machine.
//
// As a state: entered it stores the machine and waits; interrupted with Complete or Cancel it
// fails (any other mode is a programming error); entered in a machine that is interrupted
// already it fails at once. If the object is destroyed while it waits, the machine is told it
// failed, and a machine that drops the state lets go of the object.
class InputObject : public Platform::Engine::Behaviour,
                    public Core::IStackState,
                    public Core::IInterruptibleState {
public:
    using SceneObject = Platform::Engine::SceneObject;

    std::string inputObjectTag;
    bool usePointer = false;
    Platform::Engine::Link<SceneObject> pointerRoot;
    Platform::Engine::Link<SceneObject> pointerTemplate;
    bool hidePointerOnScreenOpened = false;
    bool overridePointerSorting = false;

    void Interrupt(Core::IStackStateMachine& stateMachine, Core::InterruptionMode mode) override;
    void Enter(Core::IStackStateMachine& stateMachine) override;
    void HandleMessage(Core::IStackStateMachine& stateMachine, std::string_view context) override;
    virtual void InitPointer();
    virtual void OnEnter();
    virtual void Purge();
    virtual bool ShouldInitPointerOnEnable();

    void DestroyPointer();
    // Hides the pointer while a screen other than the game view and the block cleanup is open
    // (only with hidePointerOnScreenOpened).
    void CheckPointerVisibility();
    // Reported to the machine that runs it (nothing without one).
    void Complete();
    void Fail();

    // The state that runs this object on a machine; it forwards to the object while it lives.
    Core::StackStatePtr AsState();
    SceneObject* Pointer() const { return pointer.Get(); }
    bool IsRunning() const { return stateMachine != nullptr; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Copies the base fields into a clone.
    void CopyTo(InputObject& copy) const;

private:
    class State;
    void SubscribeToScreens();
    // Forgets the machine without reporting (the machine let the state go).
    void Release(const Core::IStackState* state);

    Platform::Engine::Ref<SceneObject> pointer;
    Core::IStackStateMachine* stateMachine = nullptr;
    Core::IStackState* reportAs = nullptr;
    Platform::Rx::Subscription screensSubscription;
};

// Completes after `interactionsCount` interactions: clicks on its own object and, with
// backButtonCounts, presses of the back key.
class ButtonInputObject : public InputObject {
public:
    int interactionsCount = 1;
    bool backButtonCounts = false;

    int InteractionsMade() const { return interactionsMade; }
    void OnEnter() override;
    void Purge() override;
    // The editor action that makes the object itself the pointer's parent.
    void ThisIsPointerRoot();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Interaction();

    int interactionsMade = 0;
    Platform::Rx::Subscription clickSubscription;
    Platform::Rx::Subscription backSubscription;
};

// Completes once the IClickable on its object has fired `clickCount` times.
class ClickInputObject : public InputObject, public IFocusTarget {
public:
    int clickCount = 1;

    void OnEnter() override;
    void Purge() override;
    SceneObject* FocusTarget() override { return pointerRoot.Get(*this); }

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Rx::Subscription subscription;
};

}  // namespace Project
