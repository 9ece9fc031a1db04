/*
 * Keeps the stack of back-button handlers, the register of input objects and the switch between
 * regular and restricted input. Update turns Escape into an event on the onBackButton subject, and
 * InvokeBackButton answers it by popping one handler and calling it. Initialize makes that
 * connection and installs the controller in UiServices, so back presses reach no handler before it
 * runs. Input objects are held as checked references and found by tag, singly or through a lazy
 * sequence.
 */
#include "presentation/world/input/InputController.h"

#include <algorithm>
#include <stdexcept>

#include "platform/input/Input.h"
#include "presentation/world/input/InputObject.h"

namespace Project {

using Core::UI::IBackButtonHandler;
using Core::UI::UiServices;
using Platform::Engine::Ref;

void InputController::Initialize() {
    inputObjects.clear();
    backButtonHandler.clear();
    // Dropping the earlier subscription lets Initialize run again; with two alive, one press would
    // pop two handlers.
    backSubscription.Dispose();
    backSubscription = OnBackButton().Subscribe([this](Platform::Rx::Unit) { InvokeBackButton(); });
    // Screens shown before the controller existed registered on the default stack.
    auto& defaults = UiServices::DefaultBackButtons();
    // Handlers move over in listed order, so the last one listed ends on top and is the first to
    // get a back press.
    for (IBackButtonHandler* handler : defaults.Handlers())
        AddBackButtonHandler(*handler);
    defaults.Clear();
    UiServices::SetBackButtons(this);
    initialized = true;
}

Platform::Rx::Observable<Platform::Rx::Unit> InputController::OnBackButton() {
    // The subject is made on first request and survives a repeated Initialize, so outside
    // subscribers keep their stream.
    if (!onBackButton) onBackButton = std::make_unique<Platform::Rx::Subject<Platform::Rx::Unit>>();
    return *onBackButton;
}

void InputController::InvokeBackButton() {
    // In restricted mode the stack is left untouched, but other subscribers of OnBackButton still
    // receive the press.
    if (restrictedMode || backButtonHandler.empty()) return;
    IBackButtonHandler* top = backButtonHandler.back();
    // Popping before the call lets the handler register itself again from inside OnBackButton;
    // were it still on the stack, AddBackButtonHandler would ignore it as a duplicate.
    backButtonHandler.pop_back();
    top->OnBackButton();
}

void InputController::AddBackButtonHandler(IBackButtonHandler& handler) {
    // A handler already on the stack keeps its place: with A below B, adding A again leaves B on
    // top.
    if (std::find(backButtonHandler.begin(), backButtonHandler.end(), &handler) ==
        backButtonHandler.end())
        backButtonHandler.push_back(&handler);
}

void InputController::RemoveBackButtonHandler(IBackButtonHandler& handler) {
    auto it = std::find(backButtonHandler.begin(), backButtonHandler.end(), &handler);
    if (it != backButtonHandler.end()) backButtonHandler.erase(it);
}

void InputController::SwitchToRegular() {
    if (auto* module = restrictedModule.Get(*this)) module->SetEnabled(false);
    if (auto* module = regularModule.Get(*this)) module->SetEnabled(true);
    if (auto* gestures = gestureInput.Get(*this)) gestures->SetEnabled(true);
    restrictedMode = false;
}

void InputController::SwitchToRestricted() {
    // The outgoing module goes off before the incoming one comes on, so the switch itself never
    // makes both active at once. SwitchToRegular keeps the same order.
    if (auto* module = regularModule.Get(*this)) module->SetEnabled(false);
    if (auto* gestures = gestureInput.Get(*this)) gestures->SetEnabled(false);
    if (auto* module = restrictedModule.Get(*this)) module->SetEnabled(true);
    restrictedMode = true;
}

void InputController::AddAllowed(Platform::Engine::SceneObject* sceneObject) {
    if (auto* module = restrictedModule.Get(*this)) module->AddAllowed(sceneObject);
}

void InputController::RemoveAllowed(Platform::Engine::SceneObject* sceneObject) {
    if (auto* module = restrictedModule.Get(*this)) module->RemoveAllowed(sceneObject);
}

void InputController::AddInputObject(InputObject& inputObject) {
    inputObjects.emplace_back(&inputObject);
}

void InputController::RemoveInputObject(InputObject& inputObject) {
    auto it = std::find(inputObjects.begin(), inputObjects.end(), Ref<InputObject>(&inputObject));
    if (it != inputObjects.end()) inputObjects.erase(it);
}

InputObject* InputController::GetInputObject(const std::string& tag) const {
    // When several live objects share a tag, the one registered first wins; references to
    // destroyed objects are skipped.
    for (const auto& ref : inputObjects)
        if (InputObject* o = ref.Get(); o && o->inputObjectTag == tag) return o;
    return nullptr;
}

InputController::InputObjectSequence InputController::GetInputObjects(
    const std::string& tag) const {
    return InputObjectSequence(this, tag);
}

InputController::InputObjectSequence::Iterator InputController::InputObjectSequence::begin() {
    // A sequence can be walked once; a second begin() throws, so call GetInputObjects again for
    // each new pass.
    if (started)
        throw NotSupportedError("Перезапуск перечисления объектов ввода не поддерживается");
    started = true;
    return Iterator(owner, tag);
}

InputController::InputObjectSequence::Iterator::Iterator(const InputController* owner,
                                                         std::string tag)
    : owner(owner), tag(std::move(tag)) {
    SkipToMatch();
}

bool InputController::InputObjectSequence::Iterator::AtEnd() const {
    const InputController* o = owner.Get();
    // The end is tested against the live list, so objects added during a walk are still reached,
    // and the walk ends if the controller is destroyed.
    return !o || index >= o->inputObjects.size();
}

void InputController::InputObjectSequence::Iterator::SkipToMatch() {
    const InputController* o = owner.Get();
    if (!o) return;
    while (index < o->inputObjects.size()) {
        const InputObject* candidate = o->inputObjects[index].Get();
        if (candidate && candidate->inputObjectTag == tag) return;
        ++index;
    }
}

InputObject* InputController::InputObjectSequence::Iterator::operator*() const {
    return AtEnd() ? nullptr : owner->inputObjects[index].Get();
}

InputController::InputObjectSequence::Iterator&
InputController::InputObjectSequence::Iterator::operator++() {
    ++index;
    SkipToMatch();
    return *this;
}

void InputController::Update(float) {
    if (onBackButton && Platform::Input::Input::GetKeyDown(Platform::Input::KeyCode::Escape))
        onBackButton->OnNext(Platform::Rx::Unit{});
}

void InputController::OnDestroy() {
    backSubscription.Dispose();
    // The stack is uninstalled only if it is still this one, so a controller installed later stays
    // in place.
    if (&UiServices::BackButtons() == this) UiServices::SetBackButtons(nullptr);
}

// Only the links are copied. The clone starts with no handlers or input objects and needs its own
// Initialize.
std::unique_ptr<Platform::Engine::Behaviour> InputController::Clone() const {
    auto copy = std::make_unique<InputController>();
    copy->regularModule = regularModule.CloneFor(*this);
    copy->restrictedModule = restrictedModule.CloneFor(*this);
    copy->gestureInput = gestureInput.CloneFor(*this);
    return copy;
}

}  // namespace Project
