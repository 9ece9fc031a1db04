/*
 * Turns clicks on simple buttons into either a report to an ancestor or a direct request to hide
 * or show screens. The components hook their button through Listen, most of them in Awake and the
 * radio button in Start. A radio click changes nothing on the clicked button itself: it goes up to
 * the group, which sets the state of its buttons and then publishes the chosen index.
 */
#include "presentation/ui/widgets/PlainButtons.h"

#include "platform/assets/FieldTable.h"

#include "platform/log/Log.h"
#include "presentation/ui/manager/UiManager.h"
#include "presentation/ui/widgets/StateButtons.h"

namespace Core::UI {

using Platform::Engine::Ref;

namespace {

// Adds one click listener to the owner's button that runs `action` while the owner lives.
template <typename T, typename F>
void Listen(T& owner, const Target<Platform::Ui::Button>& button, bool& listening, F action) {
    auto* target = GetOrOwn(owner, button);
    // The flag is set only once a button is found, so a call that finds none can be repeated
    // later, while a repeat after success cannot make one click run the action twice.
    if (!target || listening) return;
    listening = true;
    // The button can outlive the owner, so the listener holds a Ref and checks it at each click.
    const Ref<T> self(&owner);
    target->onClick.push_back([self, action] {
        if (T* alive = self.Get()) action(*alive);
    });
}

// Logs and returns null without a manager; callers only have to stop.
UiManager* Manager() {
    UiManager* manager = UiManager::Instance();
    if (!manager) Platform::Log::Error("UI Manager: нет менеджера интерфейса");
    return manager;
}

}  // namespace

void ChildButton::Awake() {
    Listen(*this, button, listening, [](ChildButton& self) { UiExtension::ChildClick(self); });
}

std::unique_ptr<Platform::Engine::Behaviour> ChildButton::Clone() const {
    return Fields().Clone(*this);
}

void HideAndShowButton::Invoke() const {
    UiManager* manager = Manager();
    if (!manager) return;
    // The hide is requested first: with the same id in both fields, the other order would hide the
    // screen just asked for. The context travels in std::any as std::int32_t, and std::any_cast
    // needs exactly that type to read it.
    manager->HideUiElement(hideElement, TransitionMode::OpenOrClose);
    manager->ShowUiElement(showElement, std::any(context), TransitionMode::OpenOrClose).Forget();
}

void HideAndShowButton::Awake() {
    Listen(*this, button, listening, [](HideAndShowButton& self) { self.Invoke(); });
}

std::unique_ptr<Platform::Engine::Behaviour> HideAndShowButton::Clone() const {
    return Fields().Clone(*this);
}

void HideInvoker::Invoke() const {
    // The element is looked up at each call; an object without one is left alone.
    if (auto* element = GetSceneObject().GetBehaviour<UIElement>())
        element->Hide(TransitionMode::OpenOrClose);
}

void HideInvoker::Awake() {
    Listen(*this, hideButton, listening, [](HideInvoker& self) { self.Invoke(); });
}

std::unique_ptr<Platform::Engine::Behaviour> HideInvoker::Clone() const {
    return Fields().Clone(*this);
}

void ShowElementsButton::Invoke() const {
    // Read at the time of the click, so switching the flag takes effect without touching the
    // listener.
    if (IsTutorialMode) return;
    if (UiManager* manager = Manager())
        manager->ShowUiElement(elementType, std::any(context), TransitionMode::OpenOrClose)
            .Forget();
}

void ShowElementsButton::Awake() {
    Listen(*this, button, listening, [](ShowElementsButton& self) { self.Invoke(); });
}

std::unique_ptr<Platform::Engine::Behaviour> ShowElementsButton::Clone() const {
    return Fields().Clone(*this);
}

void RadioButton::SetSelected(bool value) {
    // The handlers run before the flag changes, so one that reads Selected() still sees the old
    // state. They also run when the value is the same as before.
    ForEachHandler(*this, transitionHandlers,
                   value ? &Transitions::TransitionHandler::OnPressed
                         : &Transitions::TransitionHandler::OnDisabled);
    selected = value;
}

void RadioButton::Start() {
    Listen(*this, button, listening, [](RadioButton& self) { UiExtension::ChildClick(self); });
}

std::unique_ptr<Platform::Engine::Behaviour> RadioButton::Clone() const {
    return Fields().Clone(*this);
}

void RadioButtonsGroup::SetActiveButton(int index) {
    // The index is a position in the list, and links that give no button still count. With three
    // buttons, index 1 sends false, true, false; index -1 clears them all and is published as -1.
    for (std::size_t i = 0; i < radioButtons.size(); ++i)
        if (auto* radio = Get(*this, radioButtons[i]))
            radio->SetSelected(static_cast<int>(i) == index);
    // Published last, so that subscribers find the buttons already in their new state.
    currentSelected.SetValue(index);
}

void RadioButtonsGroup::OnChildClick(RadioButton& child) {
    if (child.Selected()) return;
    for (std::size_t i = 0; i < radioButtons.size(); ++i)
        if (Get(*this, radioButtons[i]) == &child) {
            // Buttons are matched by identity, and the position found becomes the published index.
            SetActiveButton(static_cast<int>(i));
            return;
        }
    Platform::Log::Error(child.GetSceneObject().Name() + " не входит в группу " +
                         GetSceneObject().Name());
}

std::unique_ptr<Platform::Engine::Behaviour> RadioButtonsGroup::Clone() const {
    return Fields().Clone(*this);
}

}  // namespace Core::UI
