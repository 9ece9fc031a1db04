/*
 * Runs a tagged scene object as one step of a stack state machine. AsState() wraps the object in a
 * State that holds it by Ref; Enter stores the machine, then OnEnter shows the pointer and, in the
 * derived classes, subscribes to clicks until enough of them lead to Complete. Complete and Fail
 * clear the stored machine before calling it, so one entry is reported once. Purge is the common
 * way out and has to undo what OnEnter set up. Apart from any machine, enabling the object
 * registers it with the input controller and may already show the pointer.
 */
#include "presentation/world/input/InputObject.h"

#include <algorithm>
#include <stdexcept>

#include "framework/scene_objects/SceneObjectExtensions.h"
#include "platform/input/PointerTriggers.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "presentation/ui/core/UiElementType.h"
#include "presentation/ui/elements/UIElement.h"
#include "presentation/ui/manager/UiManager.h"
#include "presentation/world/input/InputContracts.h"
#include "presentation/world/input/InputController.h"

namespace Project {

using Platform::Engine::Ref;
using Platform::Engine::SceneManager;

// What a machine holds of an input object: it forwards while the object lives and lets the
// object go when the machine drops it.
class InputObject::State final : public Core::IStackState, public Core::IInterruptibleState {
public:
    explicit State(InputObject& target) : target(&target) {}
    ~State() override {
        // Release ignores this state unless it is the one the object currently reports as, so
        // dropping a state that was never entered changes nothing.
        if (InputObject* o = target.Get()) o->Release(this);
    }

    void Enter(Core::IStackStateMachine& machine) override {
        InputObject* o = target.Get();
        // With the object gone nothing would ever report back, so the machine is told of the
        // failure here.
        if (!o) {
            machine.StateFailed(this);
            return;
        }
        // Set before the object's own Enter, which would otherwise report as the object itself,
        // while the machine was handed this wrapper.
        o->reportAs = this;
        o->Enter(machine);
    }
    void HandleMessage(Core::IStackStateMachine& machine, std::string_view context) override {
        if (InputObject* o = target.Get()) o->HandleMessage(machine, context);
    }
    void Interrupt(Core::IStackStateMachine& machine, Core::InterruptionMode mode) override {
        if (InputObject* o = target.Get()) {
            o->Interrupt(machine, mode);
            return;
        }
        if (mode != Core::InterruptionMode::Complete && mode != Core::InterruptionMode::Cancel)
            throw std::out_of_range("mode");
        machine.StateFailed(this);
    }

private:
    Ref<InputObject> target;
};

// Plain std::string order: capitals come before small letters ("Zoo" before "apple"), and
// duplicates stay.
void InputObjectsTags::Order() {
    std::sort(tags.begin(), tags.end());
}

Core::StackStatePtr InputObject::AsState() {
    return std::make_shared<State>(*this);
}

void InputObject::Interrupt(Core::IStackStateMachine&, Core::InterruptionMode mode) {
    switch (mode) {
        case Core::InterruptionMode::Complete:
        case Core::InterruptionMode::Cancel:
            Fail();
            return;
        default:
            throw std::out_of_range("mode");
    }
}

void InputObject::Enter(Core::IStackStateMachine& machine) {
    // Stored ahead of the interruption check because Fail() does nothing while no machine is set.
    stateMachine = &machine;
    if (!reportAs) reportAs = this;
    // A machine interrupted before this state came up would wait for it for ever.
    if (machine.InterruptionMode() != Core::InterruptionMode::NotInterrupted) {
        Fail();
        return;
    }
    OnEnter();
}

void InputObject::HandleMessage(Core::IStackStateMachine&, std::string_view) {
    throw Core::NotImplementedError("InputObject.HandleMessage");
}

// Works from local copies and notifies last. The machine may drop its state during the call, which
// runs Release; reportAs is null by then, so Release returns without a second Purge. A new Enter
// made from inside the call also finds the fields free. Without a machine, as on a second call,
// nothing happens.
void InputObject::Complete() {
    Core::IStackStateMachine* machine = stateMachine;
    if (!machine) return;
    Core::IStackState* state = reportAs ? reportAs : this;
    Purge();
    stateMachine = nullptr;
    reportAs = nullptr;
    machine->StateCompleted(state);
}

void InputObject::Fail() {
    Core::IStackStateMachine* machine = stateMachine;
    if (!machine) return;
    Core::IStackState* state = reportAs ? reportAs : this;
    Purge();
    stateMachine = nullptr;
    reportAs = nullptr;
    machine->StateFailed(state);
}

void InputObject::Release(const Core::IStackState* state) {
    // Two states can be made for one object; if the second has been entered since, destroying the
    // first must not stop it.
    if (reportAs != state) return;
    stateMachine = nullptr;
    reportAs = nullptr;
    if (!IsDestroyed()) Purge();
}

void InputObject::InitPointer() {
    // Both OnEnable and OnEnter come here, so an existing pointer is kept instead of being
    // doubled.
    if (!usePointer || pointer) return;
    SceneObject* pointerTemplateObject = pointerTemplate.Get(*this);
    if (!pointerTemplateObject) {
        Platform::Log::Error(inputObjectTag + ", " + GetSceneObject().Name() +
                             " – нет шаблона указателя");
        return;
    }
    SceneObject& copy = SceneManager::Instantiate(*pointerTemplateObject, pointerRoot.Get(*this));
    pointer = Ref<SceneObject>(&copy);
    copy.SetActive(true);
    // Activation can run other behaviours' code, which may have destroyed the copy.
    if (!pointer) return;
    if (auto* canvas = copy.GetBehaviour<Platform::Ui::Canvas>()) {
        canvas->overrideSorting = overridePointerSorting;
        if (overridePointerSorting) {
            // One above the canvas the object is drawn on: an own order of 4 gives 5, and no
            // canvas gives 0 + 1 = 1.
            const Platform::Ui::Canvas* own = Platform::Ui::Canvas::Of(GetSceneObject());
            canvas->sortingOrder = (own ? own->SortingOrder() : 0) + 1;
        }
    }
    CheckPointerVisibility();
}

void InputObject::DestroyPointer() {
    if (SceneObject* p = pointer.Get()) SceneManager::Destroy(*p);
    pointer.Reset();
}

void InputObject::Purge() {
    DestroyPointer();
}

void InputObject::OnEnter() {
    InitPointer();
}

bool InputObject::ShouldInitPointerOnEnable() {
    return TutorialInteractables::Contains(inputObjectTag);
}

void InputObject::CheckPointerVisibility() {
    SceneObject* p = pointer.Get();
    if (!hidePointerOnScreenOpened || !p) return;
    // One foreign screen is enough to hide the pointer; with no manager this stays false and the
    // pointer is shown.
    bool otherScreen = false;
    if (auto* manager = Core::UI::UiManager::Instance())
        for (const Core::UI::UIElement* element : manager->ActiveElements()) {
            const auto type = element->UiElementType();
            if (type != Core::UI::UiElementType::GameView &&
                type != Core::UI::UiElementType::BlockCleanup)
                otherScreen = true;
        }
    p->SetActive(!otherScreen);
}

void InputObject::SubscribeToScreens() {
    if (screensSubscription.IsActive()) return;
    auto* manager = Core::UI::UiManager::Instance();
    if (!manager) return;
    const Ref<InputObject> self(this);
    screensSubscription = manager->OnAfterShow()
                              .Merge(manager->OnAfterHide())
                              .Subscribe([self](Core::UI::UIElement*) {
                                  if (InputObject* o = self.Get()) o->CheckPointerVisibility();
                              });
}

void InputObject::Awake() {
    SubscribeToScreens();
}

void InputObject::OnEnable() {
    // The UI manager may come up after the object was made.
    SubscribeToScreens();
    // Registering may run code that destroys this object, so the Ref is tested before anything
    // else is called on it.
    const Ref<InputObject> self(this);
    if (auto* controller = InputController::Instance()) controller->AddInputObject(*this);
    if (self && ShouldInitPointerOnEnable()) InitPointer();
}

// Only the registration ends here. A running state keeps its machine, pointer and subscriptions
// and can still complete.
void InputObject::OnDisable() {
    if (auto* controller = InputController::Instance()) controller->RemoveInputObject(*this);
}

void InputObject::OnDestroy() {
    screensSubscription.Dispose();
    // Fail() purges only when a machine is set, so a pointer shown by OnEnable alone needs the
    // explicit DestroyPointer() after it.
    Fail();
    DestroyPointer();
}

// Settings only: the pointer, the machine and the screen subscription stay behind, so a clone
// starts idle.
void InputObject::CopyTo(InputObject& copy) const {
    copy.inputObjectTag = inputObjectTag;
    copy.usePointer = usePointer;
    copy.pointerRoot = pointerRoot.CloneFor(*this);
    copy.pointerTemplate = pointerTemplate.CloneFor(*this);
    copy.hidePointerOnScreenOpened = hidePointerOnScreenOpened;
    copy.overridePointerSorting = overridePointerSorting;
}

// --- ButtonInputObject -------------------------------------------------------------------------

void ButtonInputObject::OnEnter() {
    InitPointer();
    const Ref<ButtonInputObject> self(this);
    auto& trigger = Core::Quillmoth::SceneObjectExtensions::GetOrAddComponent<
        Platform::Input::ObservablePointerClickTrigger>(GetSceneObject());
    clickSubscription = trigger.OnPointerClickAsObservable().Subscribe(
        [self](const Platform::Input::PointerEventData&) {
            if (ButtonInputObject* o = self.Get()) o->Interaction();
        });
    if (!backButtonCounts) return;
    if (auto* controller = InputController::Instance())
        backSubscription = controller->OnBackButton().Subscribe([self](Platform::Rx::Unit) {
            if (ButtonInputObject* o = self.Get()) o->Interaction();
        });
}

void ButtonInputObject::Interaction() {
    // Clicks and back presses share one counter. With interactionsCount 2 the first gives 1 < 2
    // and returns, the second reaches 2 and completes; 0 or less acts like 1.
    if (++interactionsMade < interactionsCount) return;
    clickSubscription.Dispose();
    backSubscription.Dispose();
    Complete();
}

void ButtonInputObject::Purge() {
    DestroyPointer();
    clickSubscription.Dispose();
    backSubscription.Dispose();
    // A later run of the same object counts from zero again.
    interactionsMade = 0;
}

void ButtonInputObject::ThisIsPointerRoot() {
    pointerRoot = Platform::Engine::Link<SceneObject>(&GetSceneObject());
}

std::unique_ptr<Platform::Engine::Behaviour> ButtonInputObject::Clone() const {
    auto copy = std::make_unique<ButtonInputObject>();
    CopyTo(*copy);
    copy->interactionsCount = interactionsCount;
    copy->backButtonCounts = backButtonCounts;
    return copy;
}

// --- ClickInputObject --------------------------------------------------------------------------

void ClickInputObject::OnEnter() {
    InitPointer();
    IClickable* clickable = GetSceneObject().GetBehaviour<IClickable>();
    if (!clickable) {
        Platform::Log::Error(inputObjectTag + ", " + GetSceneObject().Name() +
                             " – нет компонента IClickable");
        // Fail() also purges, which removes the pointer made above, and the machine does not wait
        // for clicks that cannot come.
        Fail();
        return;
    }
    const Ref<ClickInputObject> self(this);
    // The count belongs to this entry and starts at zero each time; it is a shared int because the
    // lambda's own captures are const.
    auto clicks = std::make_shared<int>(0);
    subscription = clickable->OnClick().Subscribe([self, clicks](Platform::Rx::Unit) {
        ClickInputObject* o = self.Get();
        if (!o || ++*clicks < o->clickCount) return;
        // Only the local o is used from here on, since disposing may free the lambda together with
        // its captures.
        o->subscription.Dispose();
        o->Complete();
    });
}

void ClickInputObject::Purge() {
    DestroyPointer();
    subscription.Dispose();
}

std::unique_ptr<Platform::Engine::Behaviour> ClickInputObject::Clone() const {
    auto copy = std::make_unique<ClickInputObject>();
    CopyTo(*copy);
    copy->clickCount = clickCount;
    return copy;
}

}  // namespace Project
