/*
 * Runs two ad offer screens and the instant cash panel inside one of them. Each takes its offer
 * out of a std::any, holds it as a shared pointer while shown and drops it on hiding. The campaign
 * screen and the panel pass themselves to the ad button as an IAdAction, and OnFinish or OnFail
 * brings back the ad's outcome. The campaign screen stays open and redraws itself from the current
 * campaign, while AdsOfferScreen closes once its offer reports that it is used. Callbacks hold a
 * Ref and check it, so one that fires after its screen is gone does nothing.
 */
#include "screens/economy/OfferScreens.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <fmt/format.h>

#include "economy/core/ads/AdSource.h"
#include "economy/core/analytics/CommonEventsHelper.h"
#include "economy/offers/AdsOffersController.h"
#include "economy/offers/VipCampaignController.h"
#include "economy/store/MasterOfCoins.h"
#include "facility/centers/CenterController.h"
#include "framework/reactive/ObservableTriggerExtensions.h"
#include "lifecycle/game/Game.h"
#include "platform/assets/FieldTable.h"
#include "platform/rx/FrameObservables.h"
#include "screens/common/UiHelper.h"
#include "studio_library/features/analytics/AdInteractionEvent.h"
#include "studio_library/features/analytics/LarkAnalytics.h"
#include "studio_library/localization/CommonLocalizationKeys.h"
#include "studio_library/services/ServicesRegistry.h"

namespace Project {

using Core::UI::TransitionMode;
using Larkspire::Utilities::Features::Analytics::AdEventContext;
using Platform::Engine::Ref;

namespace {

// A target that resolves to nothing is skipped, so a layout may leave out optional objects.
void SetActive(Platform::Engine::Behaviour& owner,
               const Core::UI::Target<Platform::Engine::SceneObject>& target, bool active) {
    if (auto* object = Core::UI::Get(owner, target)) object->SetActive(active);
}

// The fallback without localization keys formats the total seconds and ignores keepSecond.
std::string TwoSections(Core::TimeSpan span, bool keepSecond) {
    namespace Localization = Larkspire::Utilities::Localization;
    if (auto* keys = Larkspire::Utilities::Services::ServicesRegistry::Get<
            Localization::CommonLocalizationKeys>())
        return keys->TwoSectionsTime(span, keepSecond, true);
    return UiHelper::Format(Stat::Time, static_cast<float>(span.TotalSeconds()));
}

// Null when the game has no such object or it is of another type, so callers must check.
MasterOfCoins* Coins() {
    return dynamic_cast<MasterOfCoins*>(Game::MasterOfCoins());
}

AdsOffersController* CurrentOffers() {
    // dynamic_cast of a null pointer gives null, so having no center and having one of another
    // kind both end in a null result.
    auto* center = dynamic_cast<CenterController*>(Game::CurrentCenter());
    return center != nullptr ? dynamic_cast<AdsOffersController*>(center->AdsOffers) : nullptr;
}

std::shared_ptr<AdsOffer> OfferOf(const std::any& obj) {
    // The pointer form of any_cast gives null instead of throwing when the any is empty or holds
    // something else. The stored type must match exactly: a
    // std::shared_ptr<MoneyInstantIncomeOffer> isn't found here, so callers must wrap the base
    // pointer.
    if (const auto* shared = std::any_cast<std::shared_ptr<AdsOffer>>(&obj)) return *shared;
    return nullptr;
}

}  // namespace

// --- VipCampaignScreen ---------------------------------------------------------------------

VipCampaignController* VipCampaignScreen::CurrentCampaign() {
    // Looked up again on every call and not stored, so each refresh follows the center that is
    // current at that moment.
    ICenterController* center = Game::CurrentCenter();
    return center != nullptr ? VipCampaignController::OfCenter(center->CenterType()) : nullptr;
}

void VipCampaignScreen::Awake() {
    // A second Awake would otherwise add another handler, and one tap would then decline twice.
    if (listening) return;
    listening = true;
    const Ref<VipCampaignScreen> self(this);
    if (auto* close = Core::UI::Get(*this, closeButton))
        close->onClick.push_back([self] {
            if (VipCampaignScreen* screen = self.Get()) screen->Decline();
        });
}

void VipCampaignScreen::ShowSelf(const std::any& obj, TransitionMode) {
    VipCampaignController* campaign = CurrentCampaign();
    offer = OfferOf(obj);
    // The offer passed in wins; a new one is made only when there is none and a campaign exists.
    // With neither, offer stays null and AdSource falls back to its default.
    if (offer == nullptr && campaign != nullptr) offer = campaign->CreateOffer();
    // Dropped even when no campaign is found, so a subscription from an earlier showing can't go
    // on refreshing this one.
    infoSub.Dispose();
    if (campaign != nullptr) {
        // Up to three sources lead to one refresh: the campaign's passive flag and the two
        // managers' statuses. AsUnit drops their values, since UpdateOfferInfo reads the current
        // state itself.
        std::vector<Platform::Rx::Observable<Platform::Rx::Unit>> sources{
            campaign->IsWorkingPassively.AsUnit()};
        if (MasterOfCoins* coins = Coins()) {
            sources.push_back(coins->IncomeManagerStatus(IncomeManagerKind::Doran).AsUnit());
            sources.push_back(coins->IncomeManagerStatus(IncomeManagerKind::Tarrowby).AsUnit());
        }
        const Ref<VipCampaignScreen> self(this);
        infoSub = Core::ObservableTriggerExtensions::UntilPurge(
                      Platform::Rx::Merge(std::move(sources)), *this)
                      .Subscribe([self](Platform::Rx::Unit) {
                          if (VipCampaignScreen* screen = self.Get()) screen->UpdateOfferInfo();
                      });
    }
    // Draws the first state directly, without relying on the sources to emit on subscription. The
    // event below comes after the offer is set, because AdSource reads it.
    UpdateOfferInfo();
    CommonEventsHelper::SendAdEvent(AdEventContext::PopupOpened, AdSource(), true);
    SetActive(*this, effect, true);
}

bool VipCampaignScreen::Running() const {
    VipCampaignController* campaign = CurrentCampaign();
    // False both without a campaign and while it works passively, so a false result alone doesn't
    // mean that a manager is at work.
    return campaign != nullptr && !campaign->IsWorkingPassively.Value();
}

void VipCampaignScreen::UpdateOfferInfo() {
    VipCampaignController* campaign = CurrentCampaign();
    if (campaign == nullptr) return;
    // The factor is shown as a whole percentage: 0.125 gives 12.5 and reads "+12%", while 0.375
    // gives 37.5 and reads "+38%".
    if (auto* text = Core::UI::Get(*this, incomeFactorText)) {
        text->color = UiHelper::PositiveDeltaColor();
        // The default rounding mode rounds halves to even.
        text->text = fmt::format(
            "+{}%", static_cast<std::int64_t>(std::nearbyint(campaign->IncomeFactor() * 100.0f)));
    }
    if (auto* text = Core::UI::Get(*this, durationText)) {
        // Only a passive income offer has a duration; for another kind, or no offer, the text is
        // cleared so that no old value stays.
        const auto* passive = dynamic_cast<const MoneyPassiveIncomeOffer*>(offer.get());
        text->text = passive != nullptr ? TwoSections(passive->Duration(), false) : std::string();
    }
    const bool running = Running();
    if (auto* text = Core::UI::Get(*this, timeLeftText)) text->GetSceneObject().SetActive(running);
    SetActive(*this, timerIcon, running);
    SetActive(*this, durationPanel, running);
    MasterOfCoins* coins = Coins();
    // A manager's icon needs both the passive view and that manager's own status, so both icons
    // can show together.
    SetActive(*this, doranIcon,
              !running && coins != nullptr &&
                  coins->IncomeManagerStatus(IncomeManagerKind::Doran).Value());
    SetActive(*this, tarrowbyIcon,
              !running && coins != nullptr &&
                  coins->IncomeManagerStatus(IncomeManagerKind::Tarrowby).Value());
    // UpdateOfferInfo runs again on each change, so the old timer goes first. The passive branch
    // starts no new one, and without this line the old ticks would keep overwriting its full bar.
    sub.Dispose();
    if (running) {
        // Fills in the bar and the time at once, before the interval gives its first value. The
        // interval uses unscaled time.
        Tick();
        const Ref<VipCampaignScreen> self(this);
        sub = Core::ObservableTriggerExtensions::UntilPurge(
                  Platform::Rx::Interval(0.5, Platform::Rx::TimeKind::Unscaled), *this)
                  .Subscribe([self](std::int64_t) {
                      if (VipCampaignScreen* screen = self.Get()) screen->Tick();
                  });
    } else if (auto* bar = Core::UI::Get(*this, progressBar)) {
        bar->fillAmount = 1.0f;
    }
    ShowAdsButton();
    // Comes after ShowAdsButton, so the passive view ends with the button inactive even if Show
    // turned it on.
    if (auto* ads = Core::UI::Get(*this, adsButton)) ads->GetSceneObject().SetActive(running);
    SetActive(*this, managerPurchasedText, !running);
}

void VipCampaignScreen::Tick() {
    VipCampaignController* campaign = CurrentCampaign();
    if (campaign == nullptr) return;
    const float progress = campaign->Progress();
    if (auto* bar = Core::UI::Get(*this, progressBar)) bar->fillAmount = progress;
    // Once progress reaches zero the text is a formatted zero, and TimeLeft isn't read.
    if (auto* text = Core::UI::Get(*this, timeLeftText))
        text->text = progress > 0
                         ? TwoSections(Core::TimeSpan::FromSeconds(campaign->TimeLeft()), true)
                         : UiHelper::Format(Stat::Time, 0.0f);
}

void VipCampaignScreen::ShowAdsButton() {
    // The cast matters: std::any remembers the exact static type, so a bare this would be stored
    // as VipCampaignScreen* and not be found as an IAdAction*.
    if (auto* ads = Core::UI::Get(*this, adsButton))
        ads->Show(std::any(static_cast<IAdAction*>(this)), TransitionMode::OpenOrClose);
}

Project::AdSource VipCampaignScreen::AdSource() const {
    return offer != nullptr ? offer->AdSource() : AdSource::VipCampaign;
}

void VipCampaignScreen::OnFinish() {
    // The offer is kept after its effect and the button is shown again, so another ad can be
    // watched without reopening the screen.
    if (offer != nullptr) offer->ApplyEffect();
    ShowAdsButton();
}

void VipCampaignScreen::OnFail() {
    // A failed ad leaves the offer untouched and only sets the button up for another try.
    ShowAdsButton();
}

void VipCampaignScreen::Decline() {
    namespace Analytics = Larkspire::Utilities::Features::Analytics;
    // Logged before Hide, because HideSelf drops the offer and AdSource would then give the
    // default instead of the offer's own source.
    Analytics::LarkAnalytics::Log(Analytics::AppsFlyer::AppsFlyerAdInteractionEvent(
        AdEventContext::Reject, AdSourceName(AdSource())));
    Hide(TransitionMode::OpenOrClose);
}

void VipCampaignScreen::HideSelf(TransitionMode mode) {
    offer.reset();
    // With both subscriptions gone, neither state changes nor ticks touch the hidden screen;
    // ShowSelf builds them anew.
    infoSub.Dispose();
    sub.Dispose();
    if (auto* ads = Core::UI::Get(*this, adsButton)) ads->Hide(mode);
    SetActive(*this, effect, false);
}

std::unique_ptr<Platform::Engine::Behaviour> VipCampaignScreen::Clone() const {
    // The table makes the copy and fills the members it lists, then CopyElementFields adds the
    // base element's part. The downcast holds because the table is the one for this very type.
    auto copy = Fields().Clone(*this);
    CopyElementFields(static_cast<VipCampaignScreen&>(*copy));
    return copy;
}

// --- InstantIncomeOfferPanel -----------------------------------------------------------------

bool InstantIncomeOfferPanel::CanShow(const std::any& obj) {
    // Accepts only an instant money offer. OnShow relies on this, since its static_cast to that
    // type is unchecked.
    return dynamic_cast<MoneyInstantIncomeOffer*>(OfferOf(obj).get()) != nullptr;
}

void InstantIncomeOfferPanel::OnShow(const std::any& obj, TransitionMode mode) {
    offer = OfferOf(obj);
    if (auto* ads = Core::UI::Get(*this, adsButton))
        ads->Show(std::any(static_cast<IAdAction*>(this)), mode);
    if (auto* text = Core::UI::Get(*this, money))
        text->text = static_cast<const MoneyInstantIncomeOffer&>(*offer).Money().ToString();
}

void InstantIncomeOfferPanel::OnHide(TransitionMode mode) {
    // The button is hidden while the offer is still held, so AdSource can answer with the offer's
    // source until then.
    if (auto* ads = Core::UI::Get(*this, adsButton)) ads->Hide(mode);
    offer.reset();
}

Project::AdSource InstantIncomeOfferPanel::AdSource() const {
    return offer != nullptr ? offer->AdSource() : AdSource::MoneyOffer;
}

void InstantIncomeOfferPanel::OnFinish() {
    // The screen closes on the offer's use, which drops this panel's hold: keep it to the end.
    if (const std::shared_ptr<AdsOffer> held = offer) held->ApplyEffect();
}

void InstantIncomeOfferPanel::OnFail() {
    // Disposing marks the offer as used, which closes the screen and resets this panel's pointer
    // in OnHide; the local copy keeps the offer alive until Dispose returns.
    if (const std::shared_ptr<AdsOffer> held = offer) held->Dispose();
}

std::unique_ptr<Platform::Engine::Behaviour> InstantIncomeOfferPanel::Clone() const {
    auto copy = Fields().Clone(*this);
    CopyElementFields(static_cast<InstantIncomeOfferPanel&>(*copy));
    return copy;
}

// --- AdsOfferScreen --------------------------------------------------------------------------

bool AdsOfferScreen::CanShow(const std::any& obj) {
    // Any kind of offer will do here, but not a missing one: ShowSelf reads the offer's Used and
    // AdSource without a check.
    return OfferOf(obj) != nullptr;
}

void AdsOfferScreen::Awake() {
    if (listening) return;
    listening = true;
    const Ref<AdsOfferScreen> self(this);
    if (auto* close = Core::UI::Get(*this, closeButton))
        close->onClick.push_back([self] {
            if (AdsOfferScreen* screen = self.Get()) screen->Decline();
        });
}

void AdsOfferScreen::ShowSelf(const std::any& obj, TransitionMode mode) {
    auto* panel = Core::UI::Get(*this, instantIncome);
    // Starts hidden, so an offer of another kind doesn't show the panel left from an earlier one.
    // Pause is matched by Resume in HideSelf.
    if (panel != nullptr) panel->GetSceneObject().SetActive(false);
    if (AdsOffersController* offers = CurrentOffers()) offers->Pause();
    offer = OfferOf(obj);
    if (panel != nullptr && dynamic_cast<MoneyInstantIncomeOffer*>(offer.get()) != nullptr) {
        panel->GetSceneObject().SetActive(true);
        // Wraps the std::shared_ptr<AdsOffer> itself, the exact type that OfferOf looks for in the
        // panel.
        panel->Show(std::any(offer), mode);
    }
    const Ref<AdsOfferScreen> self(this);
    // Closes on a true value only. An ad watched to its end and a failed one both arrive here
    // through Used, so the panel needs no link back to the screen.
    usedSub = Core::ObservableTriggerExtensions::UntilPurge(
                  Platform::Rx::Observable<bool>(offer->Used), *this)
                  .Subscribe([self](bool used) {
                      if (AdsOfferScreen* screen = self.Get(); screen != nullptr && used)
                          screen->Hide(TransitionMode::OpenOrClose);
                  });
    CommonEventsHelper::SendAdEvent(AdEventContext::PopupOpened, offer->AdSource(), true);
}

void AdsOfferScreen::Decline() {
    // The event needs the offer's source, so it is sent before Hide lets go of the offer.
    if (offer != nullptr)
        CommonEventsHelper::SendAdEvent(AdEventContext::Reject, offer->AdSource(), true);
    Hide(TransitionMode::OpenOrClose);
}

void AdsOfferScreen::HideSelf(TransitionMode mode) {
    // Goes first, so that a change of Used made below can't call Hide again from inside this
    // method.
    usedSub.Dispose();
    // Moved to a local, so Offer() is already null while the controller reacts, yet the raw
    // pointer passed to OnOfferUsed stays valid until the end of this method.
    const std::shared_ptr<AdsOffer> closed = std::move(offer);
    offer.reset();
    if (AdsOffersController* offers = CurrentOffers()) {
        // Called for declined offers as well as used ones, and before Resume, so the controller is
        // done with this offer when it starts again.
        if (closed != nullptr) offers->OnOfferUsed(closed.get());
        offers->Resume();
    } else if (closed != nullptr && !closed->Used.Value()) {
        // Without the center's offers nothing else throws the declined offer away.
        closed->Dispose();
    }
    if (auto* panel = Core::UI::Get(*this, instantIncome)) {
        panel->Hide(mode);
        panel->GetSceneObject().SetActive(false);
    }
}

std::unique_ptr<Platform::Engine::Behaviour> AdsOfferScreen::Clone() const {
    // The copy's table part covers the panel and the close button; the offer and its subscription
    // aren't in the table.
    auto copy = Fields().Clone(*this);
    CopyElementFields(static_cast<AdsOfferScreen&>(*copy));
    return copy;
}

}  // namespace Project
