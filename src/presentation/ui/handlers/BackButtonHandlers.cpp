/*
 * Ties an element's reaction to the back key to the time it is shown: OnShow registers the handler
 * with UiServices::BackButtons(), and OnHide and destruction take it out. When a press reaches
 * OnBackButton, a handler that wants the next press as well calls Register() again. BackButton
 * sends on-screen clicks into the same registry, so they take the same path as the key.
 */
#include "presentation/ui/handlers/BackButtonHandlers.h"

#include "platform/app/Application.h"
#include "platform/log/Log.h"

namespace Core::UI::EventHandlers {

using Platform::Engine::Behaviour;
using Platform::Engine::Ref;

// Removal can already have run in OnHide or OnDestroy, so it must tolerate a handler that is no
// longer registered.
BackButtonHandlerBase::~BackButtonHandlerBase() {
    UiServices::BackButtons().RemoveBackButtonHandler(*this);
}

void BackButtonHandlerBase::OnShow(UIElement& element, TransitionMode) {
    uiElement = Ref<UIElement>(&element);
    Register();
}

void BackButtonHandlerBase::OnHide(UIElement&, TransitionMode) {
    UiServices::BackButtons().RemoveBackButtonHandler(*this);
}

void BackButtonHandlerBase::OnDestroy() {
    UiServices::BackButtons().RemoveBackButtonHandler(*this);
}

void BackButtonHandlerBase::Register() {
    UiServices::BackButtons().AddBackButtonHandler(*this);
}

void HideOnBackButton::OnBackButton() {
    if (IsDestroyed()) return;
    UIElement* element = uiElement.Get();
    if (!element) return;
    if (auto* own = dynamic_cast<IBackButtonHandler*>(element)) {
        // The element's own handling may destroy this handler, so `self` has to be tested before
        // the member `uiElement` is read.
        const Ref<HideOnBackButton> self(this);
        own->OnBackButton();
        // The element chose to stay open: the key must reach it again next time.
        if (self && uiElement && uiElement->IsShowing()) Register();
        return;
    }
    element->Hide(TransitionMode::OpenOrClose);
}

std::unique_ptr<Behaviour> HideOnBackButton::Clone() const {
    return std::make_unique<HideOnBackButton>();
}

void BlockBackButton::OnBackButton() {
    if (IsDestroyed()) return;
    Register();
}

std::unique_ptr<Behaviour> BlockBackButton::Clone() const {
    return std::make_unique<BlockBackButton>();
}

QuitOnBackButton::ConfirmationMaker& QuitOnBackButton::InstalledConfirmationMaker() {
    // One maker shared by all handlers; it is returned by reference so that assigning to the
    // result installs it.
    static ConfirmationMaker maker;
    return maker;
}

void QuitOnBackButton::OnBackButton() {
    if (IsDestroyed()) return;
    // Comes before the confirmation is looked for, so the key stays held on the error path too.
    Register();
    // The result is kept, so the maker runs for the first press and later presses show the same
    // confirmation.
    if (!quitConfirmation && InstalledConfirmationMaker())
        quitConfirmation = InstalledConfirmationMaker()(question);
    if (!quitConfirmation) {
        Platform::Log::Error("QuitOnBackButton: нет экрана подтверждения выхода");
        return;
    }
    quitConfirmation->Show([] { Platform::Application::Quit(); });
}

std::unique_ptr<Behaviour> QuitOnBackButton::Clone() const {
    auto copy = std::make_unique<QuitOnBackButton>();
    copy->quitConfirmation = quitConfirmation;
    copy->question = question;
    return copy;
}

void BackButton::Start() {
    if (auto* target = button.Get(*this))
        target->onClick.push_back([] { UiServices::BackButtons().InvokeBackButton(); });
    else
        Platform::Log::Error("BackButton: нет кнопки у " + GetSceneObject().Name());
}

std::unique_ptr<Behaviour> BackButton::Clone() const {
    auto copy = std::make_unique<BackButton>();
    copy->button = button.CloneFor(*this);
    return copy;
}

}  // namespace Core::UI::EventHandlers
