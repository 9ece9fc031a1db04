#pragma once

#include "platform/assets/FieldTableFwd.h"

#include <memory>
#include <string>

#include "economy/core/ads/IAdAction.h"
#include "platform/rx/Subscription.h"
#include "platform/ui/Graphics.h"
#include "presentation/ui/elements/UIElement.h"
#include "presentation/ui/looks/Targets.h"
#include "studio_library/features/purchasing/InAppPurchasing.h"

namespace Core::UI {

// A button that grants an ad action's reward: through a rewarded ad, or at once when the player
// owns the no-ads purchase. Shown with the action (an IAdAction* or std::shared_ptr<IAdAction>;
// no data: none), used at most once per show. While shown it follows the no-ads status (claim
// text, always clickable) and otherwise the rewarded unit's readiness (view-ads text,
// clickable exactly while an ad is ready).
class AdsButton : public UIElement {
public:
    static const Platform::Engine::FieldTable<AdsButton>& Fields();
    Target<Platform::Ui::Button> button;
    Target<Platform::Engine::SceneObject> viewAdsText;
    Target<Platform::Engine::SceneObject> claimText;

    // Show data of another kind is a std::bad_any_cast.
    void OnShow(const std::any& obj, TransitionMode mode) override;
    void OnHide(TransitionMode mode) override;
    bool IsBlocked() const;
    void SetBlocked(bool value);
    // The action it would use now, or null.
    Project::IAdAction* Action() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void OnNoAds(bool noAds);
    void OnClick();
    void Forget();

    Platform::Rx::Subscription noAdsSub;
    Platform::Rx::Subscription sub;
    Project::IAdAction* action = nullptr;
    std::weak_ptr<const char> actionLife;
    std::shared_ptr<Project::IAdAction> ownedAction;
    bool listening = false;
};

// A store buy button: shown with an in-app purchase (an IInAppPurchase* or
// std::shared_ptr<IInAppPurchase>; no data: none), it shows the store's localized price and
// starts the purchase on each tap while shown and not blocked. Without valid product data it is
// not clickable.
class PurchaseButton : public UIElement {
public:
    static const Platform::Engine::FieldTable<PurchaseButton>& Fields();
    Target<Platform::Ui::Button> button;
    Target<Platform::Ui::Text> price;
    Target<Platform::Engine::SceneObject> effect;

    void OnShow(const std::any& obj, TransitionMode mode) override;
    // Forgets the purchase.
    void OnHide(TransitionMode mode) override;
    bool IsBlocked() const { return isBlocked; }
    // Shows the button again with the same purchase when it is showing.
    void SetBlocked(bool value);
    Larkspire::Utilities::Features::Purchasing::IInAppPurchase* Purchase() const;

protected:
    void Awake() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void OnClick();

    Larkspire::Utilities::Features::Purchasing::IInAppPurchase* inAppPurchase = nullptr;
    std::shared_ptr<Larkspire::Utilities::Features::Purchasing::IInAppPurchase> ownedPurchase;
    // The product a tap buys; empty while none may be bought (cleared by every purge).
    std::string armedProduct;
    bool isBlocked = false;
    bool listening = false;
    Platform::Rx::Subscription purgeSub;
};

}  // namespace Core::UI
