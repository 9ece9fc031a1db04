#pragma once

#include <functional>
#include <memory>

#include "platform/scene/Link.h"
#include "platform/ui/Graphics.h"
#include "presentation/ui/elements/UIElement.h"
#include "presentation/ui/services/UiServices.h"
#include "studio_library/localization/Localization.h"

namespace Core::UI::EventHandlers {

// Base of the handlers that hold the back key while their element is open: registered on the
// show that opens it, unregistered on the hide that closes it (and when destroyed, so the input
// controller never keeps a handler that is gone). Every mode is accepted.
class BackButtonHandlerBase : public Platform::Engine::Behaviour,
                              public IElementShowHandler,
                              public IElementHideHandler,
                              public IBackButtonHandler {
public:
    ~BackButtonHandlerBase() override;
    bool CanHandleShow(TransitionMode) override { return true; }
    void OnShow(UIElement& element, TransitionMode mode) override;
    bool CanHandleHide(TransitionMode) override { return true; }
    void OnHide(UIElement& element, TransitionMode mode) override;
    UIElement* Element() const { return uiElement.Get(); }

protected:
    void OnDestroy() override;
    void Register();

    Platform::Engine::Ref<UIElement> uiElement;
};

// The back key closes the element; an element that handles the key itself decides, and stays
// registered while it is still open afterwards.
class HideOnBackButton : public BackButtonHandlerBase {
public:
    void OnBackButton() override;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Swallows the back key while its element is open: it registers itself again at once.
class BlockBackButton : public BackButtonHandlerBase {
public:
    void OnBackButton() override;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// The texts of the question the back key asks before the application quits.
struct QuitQuestion {
    Larkspire::Utilities::Localization::LocalizableText message;
    Larkspire::Utilities::Localization::LocalizableText confirmText;
    Larkspire::Utilities::Localization::LocalizableText cancelText;
};

// Registers itself again and asks whether to quit the application. The confirmation is the one
// given in code, else the one the installed maker makes from the authored question (the screens
// install it with their content); without either the back key only logs an error.
class QuitOnBackButton : public BackButtonHandlerBase {
public:
    using ConfirmationMaker =
        std::function<std::shared_ptr<IConfirmationScreenInfo>(const QuitQuestion&)>;

    std::shared_ptr<IConfirmationScreenInfo> quitConfirmation;
    QuitQuestion question;
    void OnBackButton() override;

    // The maker of the confirmations of the handlers not given one; empty until installed.
    static ConfirmationMaker& InstalledConfirmationMaker();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// An on-screen back button that acts exactly like the key.
class BackButton : public Platform::Engine::Behaviour {
public:
    Platform::Engine::Link<Platform::Ui::Button> button;

protected:
    void Start() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

}  // namespace Core::UI::EventHandlers
