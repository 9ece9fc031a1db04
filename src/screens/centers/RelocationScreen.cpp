/*
 * Lets the player compare the two regular centers and travel to the one selected. The radio
 * buttons choose a center, ShowInfo fills the main area from a RelocationCenterView, and Travel
 * and Research act on the center ShowInfo stored last. Views are snapshots taken from Game on
 * demand, so a one-second timer takes a new one while the time alone is running. The small panels
 * get their view once, when they are shown.
 */
#include "screens/centers/RelocationScreen.h"

#include <algorithm>

#include "economy/cards/CardCollectionController.h"
#include "economy/core/wallet/LocalCurrencyStatusComponent.h"
#include "economy/research/ResearchController.h"
#include "facility/centers/CenterComponents.h"
#include "facility/centers/CenterController.h"
#include "facility/centers/OfflineController.h"
#include "framework/reactive/ObservableTriggerExtensions.h"
#include "lifecycle/contracts/IOfflineController.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/time/ServerClock.h"
#include "platform/rx/FrameObservables.h"
#include "presentation/ui/manager/UiManager.h"
#include "screens/lifecycle/WelcomeBackScreen.h"

namespace Project {

using Core::UI::TransitionMode;
using Platform::Engine::Ref;

namespace {

// A CenterController with an offline controller gives its own estimate. Any other center is
// measured from its last-seen time by the server clock: seen at 9:30, it has been away 2.5 hours
// at 12:00. A last-seen time ahead of the clock gives zero rather than a negative span, and so
// does a missing clock or offline controller.
Core::TimeSpan AwayOf(ICenterController& center) {
    if (const auto* facility = dynamic_cast<const CenterController*>(&center))
        if (const OfflineController* offline = facility->Offline())
            return offline->ApproximateAwayInterval();
    const IOfflineController* offline = center.OfflineController();
    const IServerClock* clock = ServerClock::Current();
    if (offline == nullptr || clock == nullptr) return Core::TimeSpan::Zero;
    const Core::DateTime now = clock->ApproximateServerTime();
    return now > offline->LastSeen() ? now - offline->LastSeen() : Core::TimeSpan::Zero;
}

// Asks the same source first as AwayOf, so that time and limit normally come from one controller.
// The fallback is the session's limit in hours, or zero without a session, which FillRatio treats
// as having no allowance.
Core::TimeSpan LimitOf(ICenterController& center) {
    if (const auto* facility = dynamic_cast<const CenterController*>(&center))
        if (const OfflineController* offline = facility->Offline()) return offline->AwayLimit();
    const GameInstanceController* session = Game::GameInstanceController();
    return Core::TimeSpan::FromHours(session != nullptr ? session->OfflineHoursLimit() : 0);
}

// Null both for a type with no registered center and for a center that is not a CenterController;
// callers have to handle that.
const CenterSettings* SettingsOf(CenterType type) {
    const auto* center = dynamic_cast<const CenterController*>(Game::GetCenter(type));
    return center != nullptr ? center->Settings() : nullptr;
}

std::string TitleOf(CenterType type) {
    const CenterSettings* settings = SettingsOf(type);
    return settings != nullptr ? settings->title : CenterExtensions::CenterTypeName(type);
}

void SetActive(Platform::Engine::Behaviour& owner,
               const Core::UI::Target<Platform::Engine::SceneObject>& target, bool active) {
    if (auto* object = Core::UI::Get(owner, target)) object->SetActive(active);
}

}  // namespace

RelocationCenterView RelocationCenterView::Of(CenterType type) {
    RelocationCenterView view;
    ICenterController* center = Game::GetCenter(type);
    // The default view has status None and everLoaded false, so Travel, AwayRuns and GaugeShown
    // are all false for an unregistered center.
    if (center == nullptr) return view;
    view.status = center->CurrentStatus();
    view.everLoaded = center->EverLoaded();
    ICenterController* current = Game::CurrentCenter();
    view.current = current != nullptr && current->CenterType() == type;
    view.away = AwayOf(*center);
    view.limit = LimitOf(*center);
    return view;
}

// With a limit of 2 hours, 90 minutes alone gives 5400 / 7200 = 0.75, and 3 hours is cut to 1. A
// negative time alone counts as 0.
float RelocationCenterView::FillRatio() const {
    const double limitSeconds = limit.TotalSeconds();
    const double awaySeconds = std::max(0.0, away.TotalSeconds());
    // A center without any offline allowance is full as soon as it is left.
    if (!(limitSeconds > 0)) return awaySeconds > 0 ? 1.0f : 0.0f;
    return static_cast<float>(std::min(1.0, awaySeconds / limitSeconds));
}

// Reaching the limit exactly is enough. The test for time above 0 matters when the limit is 0:
// without it, 0 >= 0 would raise the attention mark before any time had passed.
bool RelocationCenterView::Attention() const {
    return GaugeShown() && away.TotalSeconds() > 0 && away >= limit;
}

void LocationInfoPanel::OnShow(const std::any& obj, TransitionMode) {
    // This form of any_cast throws on another type, which is why CanShow tests for a CenterType
    // first.
    const CenterType type = std::any_cast<CenterType>(obj);
    if (auto* text = Core::UI::Get(*this, mysticsAmount)) {
        const auto* cards = dynamic_cast<const CardCollectionController*>(Game::Cards());
        text->text = std::to_string(cards != nullptr ? cards->CountSummonedMystics(type) : 0);
    }
    if (auto* text = Core::UI::Get(*this, currencyAmount)) {
        ICenterController* center = Game::GetCenter(type);
        const auto* wallet =
            center != nullptr
                ? dynamic_cast<const LocalCurrencyStatusComponent*>(center->LocalCurrency())
                : nullptr;
        // A missing center, a wallet of another type or a wallet without money all read as zero.
        // The value is copied into the text once, so later income does not change it until the
        // panel is shown again.
        text->text = wallet != nullptr && wallet->money != nullptr
                         ? wallet->money->Value().ToString()
                         : Core::BigNumber::Zero.ToString();
    }
    if (auto* text = Core::UI::Get(*this, name)) text->text = TitleOf(type);
    ShowOfflineInfo(RelocationCenterView::Of(type));
}

void LocationInfoPanel::ShowOfflineInfo(const RelocationCenterView& view) {
    // The fill is set to 0 for the current, a locked or a never-loaded center, which clears what
    // an earlier show left in the gauge.
    if (auto* gauge = Core::UI::Get(*this, unlockedIconProgress))
        gauge->fillAmount = view.GaugeShown() ? view.FillRatio() : 0.0f;
    if (auto* attention = Core::UI::Get(*this, attentionIcon))
        attention->SetEnabled(view.Attention());
}

void RelocationScreen::Awake() {
    // The handlers are appended to onClick, so a second pass would make one click run Travel or
    // Research twice.
    if (listening) return;
    listening = true;
    const Ref<RelocationScreen> self(this);
    if (auto* button = Core::UI::Get(*this, travelButton))
        button->onClick.push_back([self] {
            if (RelocationScreen* screen = self.Get()) screen->Travel();
        });
    if (auto* button = Core::UI::Get(*this, researchRequirementButton))
        button->onClick.push_back([self] {
            if (RelocationScreen* screen = self.Get()) screen->Research();
        });
}

void RelocationScreen::ShowSelf(const std::any&, TransitionMode mode) {
    ICenterController* current = Game::CurrentCenter();
    CenterType shown = current != nullptr ? current->CenterType() : CenterType::Center1;
    // Event centers have no button here, so the selection falls back to the last regular center.
    if (CenterExtensions::IsEvent(shown)) shown = Game::LastRegularCenter();
    auto* radio = Core::UI::Get(*this, radioButtonsGroup);
    if (radio != nullptr) {
        // The button is set before subscribing, so the subscription starts with the right center
        // selected. Index 0 is Center1 and 1 stands for the other; ToCenterType turns the index
        // back into a type.
        radio->SetActiveButton(shown == CenterType::Center1 ? 0 : 1);
        const Ref<RelocationScreen> self(this);
        radioSub = Core::ObservableTriggerExtensions::UntilPurge(
                       Platform::Rx::Observable<int>(radio->CurrentSelected()), *this)
                       .Subscribe([self](int index) {
                           if (RelocationScreen* screen = self.Get())
                               screen->ShowInfo(CenterExtensions::ToCenterType(index));
                       });
    } else {
        ShowInfo(shown);
    }
    if (auto* panel = Core::UI::Get(*this, center1))
        panel->Show(std::any(CenterType::Center1), mode);
    if (auto* panel = Core::UI::Get(*this, center2))
        panel->Show(std::any(CenterType::Center2), mode);
}

void RelocationScreen::ShowInfo(CenterType type) {
    // Stored for Travel and Research, which take no argument and use the center shown last.
    centerType = type;
    if (auto* header = Core::UI::Get(*this, centerHeader))
        if (const CenterSettings* settings = SettingsOf(type)) header->color = settings->color;
    if (auto* text = Core::UI::Get(*this, centerName)) text->text = TitleOf(type);
    // When the new center's time does not run, nothing below replaces this subscription, and the
    // previous center's ticks would keep writing its time into the panel.
    offlineSub.Dispose();
    const RelocationCenterView view = RelocationCenterView::Of(type);
    if (view.AwayRuns()) {
        const Ref<RelocationScreen> self(this);
        offlineSub = Platform::Rx::Interval(1.0, Platform::Rx::TimeKind::Unscaled)
                         .Subscribe([self, type](std::int64_t) {
                             if (RelocationScreen* screen = self.Get()) screen->ShowOffline(type);
                         });
        // Fills the panel at once instead of leaving it unchanged until the first tick.
        ShowOffline(type);
    } else if (auto* panel = Core::UI::Get(*this, offlinePanel)) {
        // Zero is passed instead of view.away because AwayOf does not check whether the center is
        // the current one or was ever loaded.
        panel->Show(std::any(OfflineTimePanel::Data(Core::TimeSpan::Zero, view.limit)),
                    TransitionMode::OpenOrClose);
    }
    // Each block follows one status: Active shows the same-location note, Locked the requirements
    // and the effect, NotActive the travel part. Any other status, such as None for an
    // unregistered center, hides them all.
    SetActive(*this, sameLocationInfo, view.status == CenterStatus::Active);
    SetActive(*this, requirementsInfo, view.status == CenterStatus::Locked);
    SetActive(*this, lockedEffect, view.status == CenterStatus::Locked);
    SetActive(*this, travelInfo, view.Travel());
    if (auto* button = Core::UI::Get(*this, travelButton)) button->SetInteractable(view.Travel());
}

void RelocationScreen::ShowOffline(CenterType type) {
    // A new view is taken on each call, since the time alone in the one ShowInfo used does not
    // advance. The tick updates just the offline panel, not the status blocks.
    const RelocationCenterView view = RelocationCenterView::Of(type);
    if (auto* panel = Core::UI::Get(*this, offlinePanel))
        panel->Show(std::any(OfflineTimePanel::Data(view.away, view.limit)),
                    TransitionMode::OpenOrClose);
}

void RelocationScreen::HideSelf(TransitionMode mode) {
    if (auto* panel = Core::UI::Get(*this, offlinePanel)) panel->Hide(mode);
    // A tick after hiding would call Show on the offline panel again.
    offlineSub.Dispose();
}

void RelocationScreen::Travel() {
    // The button is interactable only for a center open for travel; a locked one never goes.
    if (!RelocationCenterView::Of(centerType).Travel()) return;
    Game::LoadCenter(centerType);
}

void RelocationScreen::Research() {
    auto* research = dynamic_cast<ResearchController*>(Game::ResearchController());
    // Without a research controller or a matching research, data stays null and the research
    // screen opens with an empty object. This screen hides in either case.
    ResearchData* data = research != nullptr ? research->FindLocationResearch(centerType) : nullptr;
    if (auto* manager = Core::UI::UiManager::Instance())
        manager
            ->ShowUiElement(Core::UI::UiElementType::Research,
                            data != nullptr ? std::any(data) : std::any(),
                            TransitionMode::OpenOrClose)
            .Forget();
    Hide(TransitionMode::OpenOrClose);
}

}  // namespace Project
