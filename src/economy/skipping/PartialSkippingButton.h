#pragma once

#include <memory>

#include "economy/skipping/PartialSkippingController.h"
#include "platform/rx/Subscription.h"
#include "platform/ui/Graphics.h"
#include "presentation/ui/elements/UIElement.h"
#include "presentation/ui/looks/Targets.h"
#include "studio_library/localization/Localization.h"

namespace Project {

// One look of the button: its panel and the panel's title.
struct PartialSkippingState {
    Core::UI::Target<Platform::Engine::SceneObject> panel;
    Core::UI::Target<Platform::Ui::Text> title;
};

// The button of the module screen and the research panel that cuts a running job by an ad.
// Shown with the job's SkipTimeAction (std::shared_ptr<SkipTimeAction>); while shown it follows
// the kind's budget and cooldown: unavailable without ads left, cooling down (not tappable)
// with the cooldown's time left, or available with the time the next ad would cut.
class PartialSkippingButton : public Core::UI::UIElement {
public:
    Core::UI::Target<Platform::Ui::Button> button;
    Core::UI::Target<Platform::Ui::Text> title;
    Core::UI::Target<Platform::Ui::Text> adsAmount;
    PartialSkippingState availableState;
    PartialSkippingState unavailableState;
    PartialSkippingState cooldownState;
    Larkspire::Utilities::Localization::LocalizableText availableText;
    Larkspire::Utilities::Localization::LocalizableText unavailableText;
    Larkspire::Utilities::Localization::LocalizableText cooldownText;

    // Show data of another kind is a std::bad_any_cast; none shows nothing to skip.
    void OnShow(const std::any& obj, Core::UI::TransitionMode mode) override;
    void OnHide(Core::UI::TransitionMode mode) override;
    SkipTimeAction* Action() const { return action.get(); }

    void UpdateAdsAmountInfo();
    void ChangeButtonState();
    void OnClick();

    static void RegisterContentType();

protected:
    void Awake() override;
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Refresh();
    void RunRefresh(bool cooldown);

    std::shared_ptr<SkipTimeAction> action;
    Platform::Rx::Subscription sub;
    Platform::Rx::Subscription amountSub;
    Platform::Rx::Subscription cooldownSub;
    bool refreshingCooldown = false;
    bool listening = false;
};

}  // namespace Project
