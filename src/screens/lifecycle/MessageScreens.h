#pragma once

#include <functional>
#include <memory>

#include "lifecycle/contracts/ScreenData.h"
#include "lifecycle/screens/ConfirmationScreenInfo.h"
#include "platform/rx/Subscription.h"
#include "platform/ui/Graphics.h"
#include "presentation/ui/elements/UiElementsRoot.h"
#include "presentation/ui/looks/Targets.h"
#include "presentation/ui/services/UiServices.h"
#include "studio_library/localization/Localization.h"

namespace Project {

// Tells the player why a load cannot go on (TechMessageScreen, 3), shown with a
// TechMessageData: the mode picks the texts, the action is what the one button does. The
// button acts once per show: it hides the screen, then runs the action.
class TechMessageScreen : public Core::UI::UIElement {
public:
    using LocalizableText = Larkspire::Utilities::Localization::LocalizableText;

    Core::UI::Target<Platform::Ui::Button> retryButton;
    Core::UI::Target<Platform::Ui::Text> headerTitle;
    Core::UI::Target<Platform::Ui::Text> descriptionTitle;
    Core::UI::Target<Platform::Ui::Text> buttonTitle;
    LocalizableText noInternetTitle, noInternetDescription;
    LocalizableText incompatibleSaveTitle, incompatibleSaveDescription;
    LocalizableText obsoleteVersionTitle, obsoleteVersionDescription;
    LocalizableText loadingFailedTitle, loadingFailedDescription;
    LocalizableText startupFailedTitle, startupFailedDescription;
    LocalizableText noInternetButtonTitle, updateButtonTitle, retryButtonTitle, quitButtonTitle;

    Core::UI::UiElementType UiElementType() const override {
        return Core::UI::UiElementType::TechMessageScreen;
    }
    // Only a TechMessageData of a known mode.
    bool CanShow(const std::any& obj) override;
    void OnShow(const std::any& obj, Core::UI::TransitionMode mode) override;
    void OnHide(Core::UI::TransitionMode mode) override;

protected:
    void Awake() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void OnRetry();

    std::function<void()> retryAction;
    // Set by a show, taken by the first click after it, dropped by the next show or hide.
    bool armed = false;
    bool listening = false;
};

// Asks the player to confirm an action (ConfirmationScreen, 204), shown with a
// std::shared_ptr<const ConfirmationScreenInfo>. Confirm runs the action, then hides; cancel
// only hides; the action is forgotten at every hide, so it runs at most once per show.
class ConfirmationScreen : public Core::UI::UiElementsRoot {
public:
    Core::UI::Target<Platform::Ui::Text> messageText;
    Core::UI::Target<Platform::Ui::Text> confirmText;
    Core::UI::Target<Platform::Ui::Text> cancelText;
    Core::UI::Target<Platform::Ui::Button> confirmButton;
    Core::UI::Target<Platform::Ui::Button> cancelButton;

    Core::UI::UiElementType UiElementType() const override {
        return Core::UI::UiElementType::ConfirmationScreen;
    }
    bool CanShow(const std::any& obj) override;
    void ShowSelf(const std::any& obj, Core::UI::TransitionMode mode) override;
    void HideSelf(Core::UI::TransitionMode mode) override;
    void OnConfirm();
    void OnCancel();
    bool HasAction() const { return static_cast<bool>(action); }

protected:
    void Awake() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    std::function<void()> action;
    bool listening = false;
};

// The question the back key of the main view asks before the application quits: an authored
// confirmation info that the quit handler shows.
class QuitConfirmation final : public Core::UI::IConfirmationScreenInfo {
public:
    ConfirmationScreenInfo info;
    void Show(std::function<void()> action) override { info.Show(std::move(action)); }
};

}  // namespace Project
