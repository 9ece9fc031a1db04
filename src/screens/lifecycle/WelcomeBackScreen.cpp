/*
 * Shows what a center earned during the player's absence, offers to raise it, and follows with the
 * rooms built meanwhile. ShowSelf drops what an earlier showing left, then Refresh reads the
 * current center's IOfflineProgress and fills the child panels; it runs again after a raise or a
 * visit to the store. A raise by ad (OnFinish) or by gems starts the timer that hides the screen.
 * HideSelf opens the second screen if rooms are waiting, then calls Continue. Panel data travels
 * in std::any, so the stored type must be exactly the one the receiving panel casts to.
 */
#include "screens/lifecycle/WelcomeBackScreen.h"

#include "facility/construction/ConstructionController.h"
#include "facility/modules/ModuleController.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"

#include "economy/core/wallet/CurrencyCost.h"
#include "facility/centers/CenterComponents.h"
#include "facility/centers/CenterController.h"
#include "facility/centers/OfflineController.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/WelcomeBack.h"
#include "platform/rx/FrameObservables.h"
#include "presentation/audio/AudioController.h"
#include "presentation/ui/contracts/Store.h"
#include "presentation/ui/manager/UiManager.h"
#include "studio_library/features/analytics/AdInteractionEvent.h"
#include "studio_library/features/analytics/LarkAnalytics.h"
#include "studio_library/localization/CommonLocalizationKeys.h"
#include "studio_library/services/ServicesRegistry.h"

namespace Project {

namespace {

using Core::UI::TransitionMode;
using Core::UI::UiElementType;
using Platform::Engine::Ref;

// The facility's offline controller as the screen reads it.
class FacilityOfflineProgress final : public IOfflineProgress {
public:
    // Must be set before any other member is called, since every call goes through it unchecked.
    // OfflineProgressOf sets it before handing the adapter out.
    Project::OfflineController* target = nullptr;
    Core::TimeSpan AwayInterval() const override { return target->AwayInterval(); }
    Core::TimeSpan AwayLimit() const override { return target->AwayLimit(); }
    Core::BigNumber IncomeReceived() const override { return target->IncomeReceived(); }
    std::int32_t ParaenergyReceived(Currency currency) const override {
        return target->ParaenergyReceived(currency);
    }
    void UpdateOfflineValues() override { target->UpdateOfflineValues(); }
    OfflineMultiplierMechanic& OfflineMultiplier() override { return target->OfflineMultiplier; }
};

// The screen is an ad action too, whose life would make a plain reference ambiguous.
class ScreenRef {
public:
    // Stores the screen by its UIElement base, which gives Ref a single path to follow; Get casts
    // back down, and an empty reference stays null through that cast.
    explicit ScreenRef(WelcomeBackScreen* screen)
        : ref(static_cast<Core::UI::UIElement*>(screen)) {}
    WelcomeBackScreen* Get() const { return static_cast<WelcomeBackScreen*>(ref.Get()); }

private:
    Ref<Core::UI::UIElement> ref;
};

// Uses the localized format when the key service is registered. Otherwise it builds plain text
// from whole minutes, dropping the fraction: 135.8 minutes become 135 and read "2h 15m".
std::string TimeText(Core::TimeSpan span) {
    namespace Localization = Larkspire::Utilities::Localization;
    if (auto* keys = Larkspire::Utilities::Services::ServicesRegistry::Get<
            Localization::CommonLocalizationKeys>())
        return keys->TwoSectionsTime(span, true, true);
    const auto minutes = static_cast<std::int64_t>(span.TotalMinutes());
    return std::to_string(minutes / 60) + "h " + std::to_string(minutes % 60) + "m";
}

}  // namespace

IOfflineProgress* OfflineProgressOf(ICenterController* center) {
    if (center == nullptr) return nullptr;
    IOfflineController* offline = center->OfflineController();
    // A controller that implements the interface itself is returned directly. A null controller
    // fails both casts and falls through to the null result.
    if (auto* progress = dynamic_cast<IOfflineProgress*>(offline)) return progress;
    if (auto* facility = dynamic_cast<Project::OfflineController*>(offline)) {
        // One adapter serves every call and is retargeted here, so a pointer kept from an earlier
        // call would read the facility found last. Use the result at once and ask again in later
        // callbacks, as the gems click does.
        static FacilityOfflineProgress adapter;
        adapter.target = facility;
        return &adapter;
    }
    return nullptr;
}

void OfflineTimePanel::OnShow(const std::any& obj, TransitionMode) {
    // This cast throws when the value holds another type, so CanShow has to accept the value
    // first.
    const auto& [away, limit] = std::any_cast<const Data&>(obj);
    if (auto* text = Core::UI::Get(*this, awayText)) {
        text->text = TimeText(away);
        // A time away equal to the limit still takes the positive colour.
        text->color = away <= limit ? positiveColor : negativeColor;
    }
    if (auto* text = Core::UI::Get(*this, limitText)) text->text = TimeText(limit);
}

std::unique_ptr<Platform::Engine::Behaviour> OfflineTimePanel::Clone() const {
    auto copy = std::make_unique<OfflineTimePanel>();
    CopyElementFields(*copy);
    copy->awayText = Core::UI::CloneTarget(*this, awayText);
    copy->limitText = Core::UI::CloneTarget(*this, limitText);
    copy->positiveColor = positiveColor;
    copy->negativeColor = negativeColor;
    return copy;
}

void BubbleCurrencyGroup::Show(Currency currency, Core::BigNumber amount) {
    // The base class fills the group first; only the colour of the amount is added here.
    CurrencyGroup::Show(currency, amount);
    if (auto* text = Core::UI::Get(*this, amountText))
        text->color = amount == Core::BigNumber() ? unavailableColor : availableColor;
}

std::unique_ptr<Platform::Engine::Behaviour> BubbleCurrencyGroup::Clone() const {
    auto copy = std::make_unique<BubbleCurrencyGroup>();
    copy->icon = Core::UI::CloneTarget(*this, icon);
    copy->amountText = Core::UI::CloneTarget(*this, amountText);
    copy->availableColor = availableColor;
    copy->unavailableColor = unavailableColor;
    return copy;
}

bool BubblePanel::CanShow(const std::any& obj) {
    // The pointer form of any_cast returns null on a wrong type instead of throwing, which makes
    // it fit for a test.
    return std::any_cast<std::vector<BubbleCurrencyInfo>>(&obj) != nullptr;
}

void BubblePanel::OnShow(const std::any& obj, TransitionMode) {
    const auto& infos = std::any_cast<const std::vector<BubbleCurrencyInfo>&>(obj);
    // All groups go off first, so a shorter list than last time leaves no old bubble visible.
    for (const auto& link : currencies)
        if (auto* group = Core::UI::Get(*this, link)) group->GetSceneObject().SetActive(false);
    Core::BigNumber sum;
    // Stops at the shorter of the two lists: with three entries and two groups, the third entry is
    // neither shown nor counted in the sum. An entry whose group is not linked is passed over in
    // the same way.
    for (std::size_t i = 0; i < infos.size() && i < currencies.size(); ++i) {
        auto* group = Core::UI::Get(*this, currencies[i]);
        if (group == nullptr) continue;
        group->GetSceneObject().SetActive(true);
        group->Show(infos[i].Type, infos[i].Amount);
        sum = sum + infos[i].Amount;
    }
    if (auto* text = Core::UI::Get(*this, title))
        text->color = sum == Core::BigNumber() ? unavailableColor : availableColor;
}

std::unique_ptr<Platform::Engine::Behaviour> BubblePanel::Clone() const {
    auto copy = std::make_unique<BubblePanel>();
    CopyElementFields(*copy);
    for (const auto& link : currencies)
        copy->currencies.push_back(Core::UI::CloneTarget(*this, link));
    copy->title = Core::UI::CloneTarget(*this, title);
    copy->availableColor = availableColor;
    copy->unavailableColor = unavailableColor;
    return copy;
}

// Cuts whole runs of quotation marks from both ends and keeps those inside. For "Lab" in quotes,
// first is 1 and last is 3, so three characters from index 1 remain. An empty title, or one made
// only of quotation marks, gives an empty string.
std::string WelcomeBackScreen::StripQuotes(const std::string& title) {
    const auto first = title.find_first_not_of('"');
    if (first == std::string::npos) return {};
    const auto last = title.find_last_not_of('"');
    return title.substr(first, last - first + 1);
}

void WelcomeBackScreen::Awake() {
    if (listening) return;
    auto* button = Core::UI::Get(*this, storeButton);
    if (button == nullptr) return;
    // Set only once the button is found, so an Awake without a button does not block a later one
    // from attaching the listener.
    listening = true;
    const ScreenRef self(this);
    button->onClick.push_back([self] {
        if (WelcomeBackScreen* screen = self.Get()) screen->ShowStore();
    });
}

void WelcomeBackScreen::ShowStore() {
    if (auto* manager = Core::UI::UiManager::Instance())
        manager
            ->ShowUiElement(
                UiElementType::Store,
                std::any(Core::UI::StoreShowContext::Tab(Core::UI::StoreTab::FinancialManagers)),
                TransitionMode::OpenOrClose)
            .Forget();
}

void WelcomeBackScreen::ShowSelf(const std::any&, TransitionMode) {
    // Clear rather than Dispose, because the same composite takes new subscriptions further down.
    showSubscriptions.Clear();
    // A timer left from an earlier showing would otherwise close this one early.
    hideTimer.Dispose();
    Refresh();
    const ScreenRef self(this);
    auto* manager = Core::UI::UiManager::Instance();
    // Closing the store refreshes the screen, so a change made there shows up here. StartWith
    // comes after the filter, so its null is not filtered out and causes one more Refresh on
    // subscribing.
    if (manager != nullptr)
        showSubscriptions.Add(Core::ObservableTriggerExtensions::UntilPurge(
                                  manager->OnAfterHide()
                                      .Where([](Core::UI::UIElement* element) {
                                          return element != nullptr &&
                                                 element->UiElementType() == UiElementType::Store;
                                      })
                                      .StartWith(nullptr),
                                  *this)
                                  .Subscribe([self](Core::UI::UIElement*) {
                                      if (WelcomeBackScreen* screen = self.Get()) screen->Refresh();
                                  }));
    namespace Analytics = Larkspire::Utilities::Features::Analytics;
    // Logged here and not in Refresh, so one showing counts once however often its values are read
    // again.
    Analytics::LarkAnalytics::Log(Analytics::AdInteractionEvent(
        Analytics::AdEventContext::PopupOpened, AdSourceName(Project::AdSource::WelcomeBoost)));

    ICenterController* center = Game::CurrentCenter();
    // In an event center the hide waits for the manager's after-show notice for this screen
    // instead of being called from inside ShowSelf. HideSelf then runs as for any other closing,
    // payment included.
    if (manager != nullptr && center != nullptr && CenterExtensions::IsEvent(center->CenterType()))
        showSubscriptions.Add(Core::ObservableTriggerExtensions::UntilPurge(
                                  manager->OnAfterShow().Where([](Core::UI::UIElement* element) {
                                      return element != nullptr &&
                                             element->UiElementType() == UiElementType::WelcomeBack;
                                  }),
                                  *this)
                                  .Subscribe([self](Core::UI::UIElement*) {
                                      if (WelcomeBackScreen* screen = self.Get())
                                          screen->Hide(TransitionMode::OpenOrClose);
                                  }));
}

// Rereads everything from the current center and can be called repeatedly while the screen is
// open. Without offline progress it returns at once and leaves the widgets as they were.
void WelcomeBackScreen::Refresh() {
    ICenterController* center = Game::CurrentCenter();
    IOfflineProgress* offline = OfflineProgressOf(center);
    if (offline == nullptr) return;
    OfflineMultiplierMechanic& multiplier = offline->OfflineMultiplier();
    // Read once, so both buttons follow the same answer: an active bonus blocks them, and neither
    // a gems listener nor a new ad offer is set up.
    const bool bonus = multiplier.HaveActiveBonus();

    auto* ads = Core::UI::Get(*this, adsButton);
    auto* gems = Core::UI::Get(*this, gemsButton);
    if (ads != nullptr) ads->SetBlocked(bonus);
    if (gems != nullptr) {
        gems->SetBlocked(bonus);
        gems->Hide(TransitionMode::OpenOrClose);
        gems->SetPrice(CurrencyCost::Create(Currency::Gems, Core::BigNumber(multiplier.gemsCost)),
                       false, true);
        // The old listener goes before a new one is added. Without this, each Refresh would add
        // another, and one click could buy the raise several times.
        gemsClick.Dispose();
        if (!bonus) {
            const ScreenRef self(this);
            gemsClick =
                Core::ObservableTriggerExtensions::UntilPurge(gems->OnClick(), *this)
                    .Subscribe([self](Platform::Rx::Unit) {
                        WelcomeBackScreen* screen = self.Get();
                        if (screen == nullptr) return;
                        // The progress is looked up at the time of the click, since the current
                        // center may differ from the one seen by Refresh. A missing center or a
                        // refused purchase leaves the screen open and unchanged.
                        IOfflineProgress* progress = OfflineProgressOf(Game::CurrentCenter());
                        if (progress == nullptr || !progress->OfflineMultiplier().IncreaseForGems())
                            return;
                        screen->Refresh();
                        screen->StartHideTimer();
                    });
        }
    }
    // The cast to IAdAction* matters because std::any remembers the exact type; a
    // WelcomeBackScreen* inside it would not match a cast to the interface.
    if (ads != nullptr && !bonus)
        ads->Show(std::any(static_cast<IAdAction*>(this)), TransitionMode::OpenOrClose);

    // Has to come before the reads below, so that the earnings shown include a raise made just
    // before this Refresh.
    offline->UpdateOfflineValues();
    if (auto* panel = Core::UI::Get(*this, offlinePanel))
        panel->Show(std::any(OfflineTimePanel::Data{offline->AwayInterval(), offline->AwayLimit()}),
                    TransitionMode::OpenOrClose);
    // The center cannot be null here: OfflineProgressOf returns null for a null center, and that
    // case has already left the method.
    const Currency paraenergyType = CenterExtensions::ToParaenergyType(center->CenterType());
    if (auto* group = Core::UI::Get(*this, paraenergy))
        group->Show(paraenergyType, Core::BigNumber(offline->ParaenergyReceived(paraenergyType)));
    // Only a CenterController has these settings; for other centers the header and the name keep
    // what they had.
    if (const auto* facility = dynamic_cast<const CenterController*>(center)) {
        if (const CenterSettings* settings = facility->Settings()) {
            if (auto* header = Core::UI::Get(*this, centerHeader)) header->color = settings->color;
            if (auto* name = Core::UI::Get(*this, centerNameText))
                name->text = StripQuotes(Larkspire::Utilities::Localization::Localization::Localize(
                    settings->title, settings->title, {}));
        }
    }
    // The vector type is spelled out so that BubblePanel::CanShow recognises it. There is one
    // entry, so at most one bubble is on.
    if (auto* bubbles = Core::UI::Get(*this, bubblePanel))
        bubbles->Show(
            std::any(std::vector<BubbleCurrencyInfo>{{Currency::Cash, offline->IncomeReceived()}}),
            TransitionMode::OpenOrClose);
}

// Runs when the ad has been watched to the end. The raise comes before Refresh so the player sees
// the higher earnings during the short delay before the screen hides.
void WelcomeBackScreen::OnFinish() {
    if (IOfflineProgress* offline = OfflineProgressOf(Game::CurrentCenter()))
        offline->OfflineMultiplier().IncreaseForAds();
    if (auto* audio = Core::Audio::AudioController::Instance())
        audio->Play(Core::Audio::AudioClipType::ButtonClickReward);
    Refresh();
    StartHideTimer();
}

// No raise and no timer: the screen stays open and, without an active bonus, offers the ad again.
void WelcomeBackScreen::OnFail() {
    Refresh();
}

void WelcomeBackScreen::StartHideTimer() {
    const ScreenRef self(this);
    // Unscaled time lets the screen close even when game time is slowed or paused. The
    // subscription is kept so that HideSelf or a new showing can cancel it.
    hideTimer = Core::ObservableTriggerExtensions::UntilPurge(
                    Platform::Rx::Timer(HideDelay, Platform::Rx::TimeKind::Unscaled), *this)
                    .Subscribe([self](std::int64_t) {
                        if (WelcomeBackScreen* screen = self.Get())
                            screen->Hide(TransitionMode::OpenOrClose);
                    });
}

void WelcomeBackScreen::HideSelf(TransitionMode) {
    // The listeners and the timer go first, so nothing can refresh the screen, spend gems or hide
    // it a second time while it closes.
    showSubscriptions.Clear();
    gemsClick.Dispose();
    hideTimer.Dispose();
    if (auto* ads = Core::UI::Get(*this, adsButton)) ads->Hide(TransitionMode::OpenOrClose);
    if (auto* gems = Core::UI::Get(*this, gemsButton)) gems->Hide(TransitionMode::OpenOrClose);
    if (auto* panel = Core::UI::Get(*this, offlinePanel)) panel->Hide(TransitionMode::OpenOrClose);
    ShowBonusEffect();
    // The check for finished rooms comes before Continue, so it sees the list as it stood while
    // the screen was open.
    ShowFinishedInfo();
    Continue();
}

void WelcomeBackScreen::Continue() {
    // Pays once per return however often the screen hides, and leaves a relocation alone.
    WelcomeBack::Continue();
}

// Only asks whether there is something to show; the entries stay in the list until the second
// screen's ShowSelf takes them.
void WelcomeBackScreen::ShowFinishedInfo() {
    if (!OfflineComplectedScreen::ShouldShowAnything()) return;
    if (auto* manager = Core::UI::UiManager::Instance())
        manager
            ->ShowUiElement(UiElementType::OfflineComplectedScreen, {}, TransitionMode::OpenOrClose,
                            true)
            .Forget();
}

void WelcomeBackScreen::ShowBonusEffect() {
    // The currency group's flight to the HUD counter comes with the game view's counters.
}

// Disposes for good, unlike the Clear in ShowSelf, and does so before the base class tears down
// its part.
void WelcomeBackScreen::OnDestroy() {
    showSubscriptions.Dispose();
    gemsClick.Dispose();
    hideTimer.Dispose();
    UiElementsRoot::OnDestroy();
}

// Subscriptions, timer and the listening flag are left out, so the copy hooks its own store button
// in its own Awake.
std::unique_ptr<Platform::Engine::Behaviour> WelcomeBackScreen::Clone() const {
    auto copy = std::make_unique<WelcomeBackScreen>();
    CopyRootFields(*copy);
    copy->offlinePanel = Core::UI::CloneTarget(*this, offlinePanel);
    copy->paraenergy = Core::UI::CloneTarget(*this, paraenergy);
    copy->adsButton = Core::UI::CloneTarget(*this, adsButton);
    copy->gemsButton = Core::UI::CloneTarget(*this, gemsButton);
    copy->centerHeader = Core::UI::CloneTarget(*this, centerHeader);
    copy->centerNameText = Core::UI::CloneTarget(*this, centerNameText);
    copy->storeButton = Core::UI::CloneTarget(*this, storeButton);
    copy->bubblePanel = Core::UI::CloneTarget(*this, bubblePanel);
    return copy;
}

namespace {

// Null when the game has no construction controller or has one of another type; both callers check
// for it.
ConstructionController* Construction() {
    return dynamic_cast<ConstructionController*>(Game::ConstructionController());
}

}  // namespace

// Tests only the held type. A null ModuleController* passes, and OnShow then empties the title.
bool ModulePanel::CanShow(const std::any& obj) {
    return std::any_cast<ModuleController*>(&obj) != nullptr;
}

void ModulePanel::OnShow(const std::any& obj, TransitionMode) {
    ModuleController* room = std::any_cast<ModuleController*>(obj);
    if (auto* text = Core::UI::Get(*this, title))
        text->text = room != nullptr ? room->ModuleName() : std::string();
}

std::unique_ptr<Platform::Engine::Behaviour> ModulePanel::Clone() const {
    auto copy = std::make_unique<ModulePanel>();
    copy->useElementHandlers = useElementHandlers;
    copy->title = Core::UI::CloneTarget(*this, title);
    return copy;
}

bool ConstructedModulesPanel::CanShow(const std::any& obj) {
    return std::any_cast<std::vector<ModuleController*>>(&obj) != nullptr;
}

std::vector<ModulePanel*> ConstructedModulesPanel::Panels() const {
    std::vector<ModulePanel*> alive;
    // Rows whose objects were destroyed elsewhere are skipped, so every pointer returned is usable
    // at the time of the call.
    for (const auto& panel : panels)
        if (panel) alive.push_back(panel.Get());
    return alive;
}

// Returns the row numbered count, starting at 1, and makes at most one new row per call. Callers
// must therefore ask in rising order: with two live rows, 2 returns the second and 3 creates the
// third, but 5 would also create just the third. Null means that the template, the content or the
// ModulePanel on the copy is absent.
ModulePanel* ConstructedModulesPanel::RequestPanel(std::size_t count) {
    // Destroyed rows go first, so the size counts live rows only and the index below cannot hit an
    // empty reference.
    std::erase_if(panels, [](const auto& panel) { return !panel; });
    if (panels.size() >= count) return panels[count - 1].Get();
    Platform::Engine::SceneObject* source = itemTemplate.Get(*this);
    Platform::Engine::SceneObject* parent = content.Get(*this);
    if (source == nullptr || parent == nullptr) return nullptr;
    Platform::Engine::SceneObject& made =
        Platform::Engine::SceneManager::Instantiate(*source, parent);
    auto* panel = made.GetBehaviour<ModulePanel>();
    if (panel == nullptr) return nullptr;
    panels.emplace_back(panel);
    return panel;
}

// Fills one row per room but does not switch off rows beyond the list. After five rooms, a list of
// three needs an OnHide in between to clear the last two.
void ConstructedModulesPanel::OnShow(const std::any& obj, TransitionMode mode) {
    const auto& rooms = std::any_cast<const std::vector<ModuleController*>&>(obj);
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        ModulePanel* panel = RequestPanel(i + 1);
        // Whatever kept this row from being made would stop the next ones too, so the loop ends
        // and the rows already filled stay.
        if (panel == nullptr) break;
        // One row under the other, from the top of the content.
        if (auto* rect = panel->GetSceneObject().GetBehaviour<Platform::Ui::RectTransform>())
            rect->anchoredPosition = {0, -ItemSpacing * static_cast<float>(i)};
        panel->GetSceneObject().SetActive(true);
        panel->Show(std::any(rooms[i]), mode);
    }
    GetSceneObject().SetActive(true);
}

void ConstructedModulesPanel::OnHide(TransitionMode mode) {
    // Covers all live rows, not only those filled last, which leaves every row inactive for the
    // next OnShow.
    for (ModulePanel* panel : Panels()) {
        panel->Hide(mode);
        panel->GetSceneObject().SetActive(false);
    }
    GetSceneObject().SetActive(false);
}

// The row list is not copied; it refers to the original's rows, and the copy makes its own on
// demand.
std::unique_ptr<Platform::Engine::Behaviour> ConstructedModulesPanel::Clone() const {
    auto copy = std::make_unique<ConstructedModulesPanel>();
    copy->useElementHandlers = useElementHandlers;
    copy->itemTemplate = itemTemplate.CloneFor(*this);
    copy->content = content.CloneFor(*this);
    return copy;
}

// Looks without taking, so it can be called any number of times. One entry with the current
// center's type is enough; a missing controller or center means no.
bool OfflineComplectedScreen::ShouldShowAnything() {
    ConstructionController* construction = Construction();
    ICenterController* center = Game::CurrentCenter();
    if (construction == nullptr || center == nullptr) return false;
    const CenterType type = center->CenterType();
    for (const ConstructedModuleInfo& info : construction->ConstructedModules())
        if (info.Center == type) return true;
    return false;
}

void OfflineComplectedScreen::ShowSelf(const std::any&, TransitionMode mode) {
    ConstructedModulesPanel* panel = Core::UI::Get(*this, constructedModulesPanel);
    // Hidden before anything else, so rows from an earlier showing do not remain when the method
    // returns early or finds no rooms.
    if (panel != nullptr) panel->Hide(mode);
    ConstructionController* construction = Construction();
    ICenterController* center = Game::CurrentCenter();
    if (construction == nullptr || center == nullptr) return;
    // Taking removes the entries, so a second showing lists only rooms added since. An entry whose
    // room can no longer be found is used up without getting a row.
    std::vector<ModuleController*> rooms;
    for (const ConstructedModuleInfo& info :
         construction->TakeConstructedModules(center->CenterType()))
        if (ModuleController* room = info.Module()) rooms.push_back(room);
    // An empty list leaves the panel hidden. The vector is copied into the std::any, so the panel
    // does not depend on this local one.
    if (panel != nullptr && !rooms.empty()) panel->Show(std::any(rooms), mode);
}

void OfflineComplectedScreen::HideSelf(TransitionMode mode) {
    if (ConstructedModulesPanel* panel = Core::UI::Get(*this, constructedModulesPanel))
        panel->Hide(mode);
}

std::unique_ptr<Platform::Engine::Behaviour> OfflineComplectedScreen::Clone() const {
    auto copy = std::make_unique<OfflineComplectedScreen>();
    CopyRootFields(*copy);
    copy->constructedModulesPanel = Core::UI::CloneTarget(*this, constructedModulesPanel);
    return copy;
}

}  // namespace Project
