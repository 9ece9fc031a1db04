/*
 * Connects two store widgets to the services behind them, ads and purchasing. AdsButton resolves
 * its action on show, then lets the no-ads status decide in OnNoAds whether the button is a plain
 * claim or must follow the rewarded unit's readiness; a click hands the action to RewardedAd and
 * forgets it once used. PurchaseButton looks up the product on show and arms its id, which a tap
 * buys and a purge clears. Both add their click listener once in Awake, so the listener reads the
 * state of the current show.
 */
#include "presentation/ui/widgets/StoreButtons.h"

#include "platform/assets/FieldTable.h"

#include "economy/core/ads/AdsController.h"
#include "economy/core/ads/RewardedAd.h"
#include "platform/log/Log.h"
#include "presentation/ui/formatting/CurrencyHelper.h"
#include "studio_library/features/advertising/AppLovinManager.h"
#include "studio_library/features/purchasing/PurchasingManager.h"

namespace Core::UI {

using Platform::Engine::Ref;
namespace Purchasing = Larkspire::Utilities::Features::Purchasing;
namespace AppLovin = Larkspire::Utilities::Features::Advertising::AppLovin;

namespace {

// The show data as a pointer of the kind: none for empty data or a null pointer, a
// std::bad_any_cast for data of another kind.
template <typename T>
T* ShowData(const std::any& obj, std::shared_ptr<T>& owned) {
    // Cleared first, so that a raw pointer, empty data or a throw leaves no owner from an earlier
    // show behind.
    owned.reset();
    if (!obj.has_value()) return nullptr;
    if (const auto* raw = std::any_cast<T*>(&obj)) return *raw;
    if (const auto* shared = std::any_cast<std::shared_ptr<T>>(&obj)) {
        owned = *shared;
        return owned.get();
    }
    // A bare nullptr is stored in std::any under its own type, so neither cast above matches it.
    if (std::any_cast<std::nullptr_t>(&obj)) return nullptr;
    throw std::bad_any_cast();
}

void SetActive(const Platform::Engine::Behaviour& owner,
               const Target<Platform::Engine::SceneObject>& target, bool active) {
    if (auto* object = Get(owner, target)) object->SetActive(active);
}

}  // namespace

// --- AdsButton -------------------------------------------------------------------------------

Project::IAdAction* AdsButton::Action() const {
    // A raw action may be destroyed while the button still points to it. The weak life token
    // tells, and the empty token set when there is no action counts as expired too.
    return actionLife.expired() ? nullptr : action;
}

void AdsButton::OnShow(const std::any& obj, TransitionMode) {
    action = ShowData<Project::IAdAction>(obj, ownedAction);
    actionLife = action ? action->Life() : std::weak_ptr<const char>();
    // Both subscriptions of an earlier show end here, before the early return below, so showing
    // again never leaves two sets of callbacks driving the button.
    sub.Dispose();
    noAdsSub.Dispose();
    Project::AdsController* ads = Project::AdsController::Current();
    const Ref<AdsButton> self(this);
    if (!ads) {
        // No game loaded: no purchase can be owned.
        OnNoAds(false);
        return;
    }
    noAdsSub =
        Core::ObservableTriggerExtensions::UntilPurge(ads->NoAdsStatus().AsObservable(), *this)
            .Subscribe([self](bool noAds) {
                if (AdsButton* owner = self.Get()) owner->OnNoAds(noAds);
            });
}

void AdsButton::OnNoAds(bool noAds) {
    SetActive(*this, viewAdsText, !noAds);
    SetActive(*this, claimText, noAds);
    // The readiness subscription has to end before either branch. Otherwise a change in readiness
    // could disable the claim button of a player who owns no-ads, and a status that comes again
    // would follow the unit afresh beside the old callback.
    sub.Dispose();
    auto* target = GetOrOwn(*this, button);
    if (noAds) {
        if (target) target->SetInteractable(true);
        return;
    }
    auto* unit = AppLovin::AppLovinManager::Rewarded();
    if (!unit) {
        if (target) target->SetInteractable(false);
        return;
    }
    const Ref<AdsButton> self(this);
    sub = Core::ObservableTriggerExtensions::UntilPurge(unit->IsReady().AsObservable(), *this)
              .Subscribe([self](bool ready) {
                  AdsButton* owner = self.Get();
                  if (!owner) return;
                  if (auto* b = GetOrOwn(*owner, owner->button)) b->SetInteractable(ready);
              });
}

void AdsButton::OnClick() {
    // Asks Action() instead of reading the field, so a click after the action's life has ended
    // does nothing.
    Project::IAdAction* current = Action();
    if (!current) return;
    // A shared action goes with the ad's handler, which keeps it until the ad ends.
    const auto result = Project::RewardedAd::Show(current, ownedAction);
    // The action is used once: after its reward at once, or once its ad shows; an ad that did
    // not show leaves the action with the button.
    if (result == Project::RewardedAd::Result::GrantedAtOnce ||
        result == Project::RewardedAd::Result::Shown)
        Forget();
}

void AdsButton::Forget() {
    action = nullptr;
    actionLife.reset();
    // A shared action stays alive with the ad handler that holds it; ours is let go.
    ownedAction.reset();
}

void AdsButton::OnHide(TransitionMode) {
    Forget();
    sub.Dispose();
}

bool AdsButton::IsBlocked() const {
    auto* target = GetOrOwn(*this, button);
    // No separate blocked flag exists here: a button disabled because no ad is ready also reads as
    // blocked, and the next status or readiness value replaces what SetBlocked wrote.
    return target && !target->interactable;
}

void AdsButton::SetBlocked(bool value) {
    if (auto* target = GetOrOwn(*this, button)) target->SetInteractable(!value);
}

void AdsButton::Awake() {
    auto* target = GetOrOwn(*this, button);
    if (!target || listening) return;
    listening = true;
    const Ref<AdsButton> self(this);
    target->onClick.push_back([self] {
        if (AdsButton* owner = self.Get()) owner->OnClick();
    });
}

void AdsButton::OnDestroy() {
    sub.Dispose();
    noAdsSub.Dispose();
    UIElement::OnDestroy();
}

std::unique_ptr<Platform::Engine::Behaviour> AdsButton::Clone() const {
    return Fields().Clone(*this);
}

// --- PurchaseButton --------------------------------------------------------------------------

Purchasing::IInAppPurchase* PurchaseButton::Purchase() const {
    return inAppPurchase;
}

void PurchaseButton::OnShow(const std::any& obj, TransitionMode) {
    inAppPurchase = ShowData<Purchasing::IInAppPurchase>(obj, ownedPurchase);
    const Purchasing::ProductData data =
        inAppPurchase ? Purchasing::PurchasingManager::GetProductData(inAppPurchase->ProductID())
                      : Purchasing::ProductData();
    auto* target = GetOrOwn(*this, button);
    // Invalid data returns before the price, the glow and the armed product are touched, so the
    // label keeps its former text.
    if (!data.isValid) {
        if (target) target->SetInteractable(false);
        return;
    }
    if (auto* label = Get(*this, price))
        label->text = CurrencyHelper::GetLocalizedString(label->font, data);
    if (target) target->SetInteractable(!isBlocked);
    if (auto* glow = Get(*this, effect)) glow->SetActive(!isBlocked);
    // The id is copied into the button, so a tap never has to go through the purchase pointer,
    // which may be a raw one.
    armedProduct = data.id;
}

void PurchaseButton::OnClick() {
    if (armedProduct.empty() || isBlocked) return;
    Purchasing::PurchasingManager::InitiatePurchase(armedProduct);
}

void PurchaseButton::OnHide(TransitionMode) {
    inAppPurchase = nullptr;
    ownedPurchase.reset();
}

void PurchaseButton::SetBlocked(bool value) {
    isBlocked = value;
    // While hidden only the flag is stored; the next OnShow applies it to the button and the glow.
    if (!IsShowing()) return;
    // The shared pointer is passed on when there is one. The copy inside std::any keeps the
    // purchase alive while OnHide or ShowData resets ownedPurchase; the raw pointer alone would
    // lose that ownership.
    if (ownedPurchase)
        Show(std::any(ownedPurchase), TransitionMode::OpenOrClose);
    else
        Show(std::any(inAppPurchase), TransitionMode::OpenOrClose);
}

void PurchaseButton::Awake() {
    // Each show's taps last until the next purge (every show and hide), as a purge-bound
    // subscription would.
    const Ref<PurchaseButton> self(this);
    purgeSub = OnPurgeAsObservable().Subscribe([self](Platform::Rx::Unit) {
        if (PurchaseButton* owner = self.Get()) owner->armedProduct.clear();
    });
    auto* target = GetOrOwn(*this, button);
    if (!target || listening) return;
    listening = true;
    target->onClick.push_back([self] {
        if (PurchaseButton* owner = self.Get()) owner->OnClick();
    });
}

std::unique_ptr<Platform::Engine::Behaviour> PurchaseButton::Clone() const {
    return Fields().Clone(*this);
}

}  // namespace Core::UI
