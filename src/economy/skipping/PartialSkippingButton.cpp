/*
 * Drives a button that offers to shorten a running timer by watching an ad. OnShow stores the
 * action it is given and subscribes to the budget of that action's kind and to the message that
 * ends a cooldown; both lead to ChangeButtonState, which picks one of three panels. RunRefresh
 * then keeps the visible time text current once a second, and OnClick hands the action to the
 * rewarded ad. The action and the three subscriptions are the shared state: OnShow replaces them,
 * OnHide drops the subscriptions but keeps the action.
 */
#include "economy/skipping/PartialSkippingButton.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "economy/core/ads/RewardedAd.h"
#include "framework/messages/EconomyMessages.h"
#include "framework/reactive/ObservableTriggerExtensions.h"
#include "lifecycle/game/Game.h"
#include "platform/rx/FrameObservables.h"
#include "platform/rx/MessageBroker.h"
#include "presentation/ui/content/UiJson.h"
#include "presentation/ui/formatting/GameTokens.h"
#include "presentation/ui/looks/LooksJson.h"

namespace Project {

using Core::ObservableTriggerExtensions;
using Core::UI::CloneTarget;
using Core::UI::Get;
using Core::UI::GetOrOwn;
using Platform::Engine::Ref;

namespace {

// Seconds rounded to the nearest whole number, ties to even, as a duration text.
std::string Duration(float seconds) {
    // Negative time counts as zero. Halves go to the even neighbour under the default rounding
    // mode: 2.5 gives 2, 3.5 gives 4.
    const double whole = std::nearbyint(static_cast<double>(std::max(seconds, 0.0f)));
    return Core::UI::DateTimeExtensions::Localized(Core::TimeSpan::FromSeconds(whole), false);
}

// A target that resolves to nothing is skipped, so a look may leave its panel unlinked.
void SetActive(const Platform::Engine::Behaviour& owner,
               const Core::UI::Target<Platform::Engine::SceneObject>& target, bool active) {
    if (auto* object = Get(owner, target)) object->SetActive(active);
}

}  // namespace

// May run again on an element that is already shown, as the fail handler below does, so the old
// action and subscriptions go first; otherwise handlers for the former kind would still fire. Both
// an empty value and a stored nullptr mean there is no action, which leaves the button untappable
// and the panels as they were.
void PartialSkippingButton::OnShow(const std::any& obj, Core::UI::TransitionMode) {
    action.reset();
    sub.Dispose();
    amountSub.Dispose();
    cooldownSub.Dispose();
    if (obj.has_value() && !std::any_cast<std::nullptr_t>(&obj))
        action = std::any_cast<std::shared_ptr<SkipTimeAction>>(obj);
    PartialSkippingController* skipping = PartialSkippingController::Current();
    if (!action || skipping == nullptr) {
        if (auto* target = GetOrOwn(*this, button)) target->SetInteractable(false);
        return;
    }
    // A failed or skipped ad shows the button again with the same action.
    const Ref<PartialSkippingButton> self(this);
    // The action stores this handler, so capturing a shared pointer here would make the action own
    // itself and never be freed.
    std::weak_ptr<SkipTimeAction> weakAction = action;
    action->SetOnFail([self, weakAction] {
        PartialSkippingButton* owner = self.Get();
        std::shared_ptr<SkipTimeAction> same = weakAction.lock();
        if (owner != nullptr && same)
            owner->Show(std::any(same), Core::UI::TransitionMode::OpenOrClose);
    });
    EntityInfo& info = skipping->GetEntityInfo(action->Type());
    // OnShow draws nothing itself: the amount label and the panels are painted from this handler
    // whenever the budget reports a value. That also covers the daily refill, which sets the same
    // property.
    amountSub = ObservableTriggerExtensions::UntilPurge(info.AdsAmount.AsObservable(), *this)
                    .Subscribe([self](std::int32_t) {
                        if (PartialSkippingButton* owner = self.Get()) {
                            owner->UpdateAdsAmountInfo();
                            owner->ChangeButtonState();
                        }
                    });
    if (Platform::Rx::MessageBroker* broker = Game::MessageBroker()) {
        // Copied by value because the handler may run after the action member has been replaced.
        const EntityInfoType type = action->Type();
        // The end of a cooldown leaves the budget unchanged, so amountSub would not notice it. The
        // message is sent for every kind, hence the comparison with this button's own.
        cooldownSub =
            ObservableTriggerExtensions::UntilPurge(
                broker->Receive<Messages::PartialSkippingCooldownComplete>().AsObservable(), *this)
                .Subscribe([self, type](const Messages::PartialSkippingCooldownComplete& message) {
                    PartialSkippingButton* owner = self.Get();
                    if (owner != nullptr && message.Type == type) owner->ChangeButtonState();
                });
    }
}

// Writes ads left over the daily maximum, for example "2/5" with 2 left of a configured 5.
void PartialSkippingButton::UpdateAdsAmountInfo() {
    PartialSkippingController* skipping = PartialSkippingController::Current();
    auto* label = Get(*this, adsAmount);
    if (skipping == nullptr || !action || label == nullptr) return;
    label->text = fmt::format("{0}/{1}", skipping->GetEntityInfo(action->Type()).AdsAmount.Value(),
                              skipping->MaxAdsAmount());
}

// Hides the three panels, then shows exactly one. The budget is tested before the cooldown: when
// the last ad is spent, 1 becomes 0 and the unavailable panel appears although a cooldown has just
// started. If the budget is refilled during that cooldown, the next call shows the cooldown panel
// instead.
void PartialSkippingButton::ChangeButtonState() {
    PartialSkippingController* skipping = PartialSkippingController::Current();
    if (skipping == nullptr || !action) return;
    const EntityInfo& info = skipping->GetEntityInfo(action->Type());
    for (const PartialSkippingState* state : {&availableState, &unavailableState, &cooldownState})
        SetActive(*this, state->panel, false);
    const bool adsLeft = info.AdsAmount.Value() > 0;
    // The shared title is hidden without ads, which is why the unavailable text goes to that
    // panel's own title below.
    if (auto* label = Get(*this, title)) label->GetSceneObject().SetActive(adsLeft);
    auto* target = GetOrOwn(*this, button);
    if (!adsLeft) {
        // Nothing counts down in this state, so the one-second refresh stops.
        sub.Dispose();
        SetActive(*this, unavailableState.panel, true);
        if (auto* label = Get(*this, unavailableState.title))
            label->text = unavailableText.Localize();
        if (target) target->SetInteractable(false);
        return;
    }
    const bool cooldown = info.CooldownRunning();
    if (target) target->SetInteractable(!cooldown);
    const PartialSkippingState& shown = cooldown ? cooldownState : availableState;
    SetActive(*this, shown.panel, true);
    if (auto* label = Get(*this, title))
        label->text = (cooldown ? cooldownText : availableText).Localize();
    // Comes last so that the first text is written for the panel just chosen.
    RunRefresh(cooldown);
}

// Remembers which countdown the ticks should write and replaces the previous interval, so two
// never run side by side. Refresh is called once directly because the interval's first tick comes
// a second later, and the label would show an old text until then.
void PartialSkippingButton::RunRefresh(bool cooldown) {
    refreshingCooldown = cooldown;
    sub.Dispose();
    Refresh();
    const Ref<PartialSkippingButton> self(this);
    sub = ObservableTriggerExtensions::UntilPurge(
              Platform::Rx::Interval(1.0, Platform::Rx::TimeKind::Unscaled).AsUnit(), *this)
              .Subscribe([self](Platform::Rx::Unit) {
                  if (PartialSkippingButton* owner = self.Get()) owner->Refresh();
              });
}

// In cooldown the text is the cooldown's time left; without a timer the last text stays. Otherwise
// it is the cut the next ad would give, not the job's time left. The time left is rounded before
// the lookup: 1799.6 seconds becomes 1800, which a row starting at 30 minutes already covers.
void PartialSkippingButton::Refresh() {
    PartialSkippingController* skipping = PartialSkippingController::Current();
    if (skipping == nullptr || !action) return;
    const EntityInfo& info = skipping->GetEntityInfo(action->Type());
    if (refreshingCooldown) {
        if (auto* label = Get(*this, cooldownState.title); label && info.Timer)
            label->text = Duration(static_cast<float>(info.Timer->TimeLeft().TotalSeconds()));
        return;
    }
    const float left =
        action->Timer() ? static_cast<float>(action->Timer()->TimeLeft().TotalSeconds()) : 0.0f;
    if (auto* label = Get(*this, availableState.title))
        label->text = Duration(skipping->GetReduceTime(static_cast<float>(std::nearbyint(left))));
}

void PartialSkippingButton::OnClick() {
    if (!action) return;
    PartialSkippingController* skipping = PartialSkippingController::Current();
    // Asked again at the tap, since the budget or cooldown can change after the button was last
    // drawn.
    if (skipping == nullptr || !skipping->CanSkip(action->Type())) return;
    // No-ads grants at once; an unready unit does nothing; else the ad plays and its handler
    // keeps the action until it ends.
    RewardedAd::Show(action.get(), action);
}

// The action is kept, so a fail handler that fires after hiding can still find it and show the
// button again.
void PartialSkippingButton::OnHide(Core::UI::TransitionMode) {
    sub.Dispose();
    amountSub.Dispose();
    cooldownSub.Dispose();
}

void PartialSkippingButton::Awake() {
    auto* target = GetOrOwn(*this, button);
    // The listening flag keeps a repeated Awake from adding a second handler, which would start
    // two ads on one tap.
    if (!target || listening) return;
    listening = true;
    const Ref<PartialSkippingButton> self(this);
    // The handler is not removed in OnDestroy, so it looks the element up through the reference on
    // each click.
    target->onClick.push_back([self] {
        if (PartialSkippingButton* owner = self.Get()) owner->OnClick();
    });
}

// An element can be destroyed without being hidden first, so the subscriptions are disposed here
// as well.
void PartialSkippingButton::OnDestroy() {
    sub.Dispose();
    amountSub.Dispose();
    cooldownSub.Dispose();
    UIElement::OnDestroy();
}

// Copies the authored links and texts only. The action, the subscriptions and both flags start
// fresh, so the copy adds its own click handler in Awake and has nothing to skip until it is
// shown.
std::unique_ptr<Platform::Engine::Behaviour> PartialSkippingButton::Clone() const {
    auto copy = std::make_unique<PartialSkippingButton>();
    CopyElementFields(*copy);
    copy->button = CloneTarget(*this, button);
    copy->title = CloneTarget(*this, title);
    copy->adsAmount = CloneTarget(*this, adsAmount);
    for (auto [from, to] : {std::pair{&availableState, &copy->availableState},
                            std::pair{&unavailableState, &copy->unavailableState},
                            std::pair{&cooldownState, &copy->cooldownState}}) {
        to->panel = CloneTarget(*this, from->panel);
        to->title = CloneTarget(*this, from->title);
    }
    copy->availableText = availableText;
    copy->unavailableText = unavailableText;
    copy->cooldownText = cooldownText;
    return copy;
}

void PartialSkippingButton::RegisterContentType() {
    using Platform::Engine::ContentContext;
    using Platform::Engine::SceneObject;
    using Platform::Ui::Text;
    // Each name in the list is read by the function below it; a new authored field needs an entry
    // in both places and a line in Clone.
    Core::UI::Json::RegisterFilled<PartialSkippingButton>(
        "PartialSkippingButton",
        {"useElementHandlers", "button", "title", "adsAmount", "availablePanel", "availableTitle",
         "unavailablePanel", "unavailableTitle", "cooldownPanel", "cooldownTitle", "availableText",
         "unavailableText", "cooldownText"},
        [](PartialSkippingButton& b, const nlohmann::json& v, const ContentContext& at) {
            using Core::UI::Json::ReadLink;
            b.useElementHandlers = at.Bool(v, "useElementHandlers", false);
            b.button = ReadLink<Platform::Ui::Button>(v, "button", at);
            b.title = ReadLink<Text>(v, "title", at);
            b.adsAmount = ReadLink<Text>(v, "adsAmount", at);
            b.availableState = {ReadLink<SceneObject>(v, "availablePanel", at),
                                ReadLink<Text>(v, "availableTitle", at)};
            b.unavailableState = {ReadLink<SceneObject>(v, "unavailablePanel", at),
                                  ReadLink<Text>(v, "unavailableTitle", at)};
            b.cooldownState = {ReadLink<SceneObject>(v, "cooldownPanel", at),
                               ReadLink<Text>(v, "cooldownTitle", at)};
            b.availableText.localizationKey = at.String(v, "availableText", "");
            b.unavailableText.localizationKey = at.String(v, "unavailableText", "");
            b.cooldownText.localizationKey = at.String(v, "cooldownText", "");
        });
}

}  // namespace Project
