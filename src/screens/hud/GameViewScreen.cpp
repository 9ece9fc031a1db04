/*
 * Drives the head-up display over the current center. GameViewScreen shows its child panels, hands
 * the wallet counters their currencies, and listens for price messages, the tutorial's ads state
 * and the welcome-back element. Live values reach the panels through subscriptions that are made
 * on show, dropped on hide and disposed on destroy, so a repeated show starts clean. Rewarded-ad
 * offers flow from the center's AdsOffersController into AdsOffersPanel, which builds a mini panel
 * from a template, and a tap there opens the offer's own element. Links to other objects are
 * resolved at each use and may come back null, in which case that piece is skipped.
 */
#include "screens/hud/GameViewScreen.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "economy/core/wallet/CurrencyCost.h"
#include "economy/core/wallet/CurrencyData.h"
#include "economy/offers/AdsOffersController.h"
#include "economy/offers/VipCampaignController.h"
#include "facility/centers/CenterController.h"
#include "framework/messages/EconomyMessages.h"
#include "framework/reactive/ObservableTriggerExtensions.h"
#include "framework/utilities/StringExtensions.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/contracts/ITutorialObjects.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/time/IntradayTimeController.h"
#include "platform/log/Log.h"
#include "platform/rx/FrameObservables.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/Scene.h"
#include "presentation/ui/manager/UiManager.h"
#include "presentation/world/effects/EffectsManager.h"
#include "screens/common/UiHelper.h"

namespace Project {

namespace {

using Core::ObservableTriggerExtensions;
using Core::UI::TransitionMode;
using Core::UI::UiElementType;

// Not cached, so each use sees the center that is current at that moment; null means there is
// none.
ICenterController* Center() {
    return Game::CurrentCenter();
}

// Having no center counts as not being in an event center, so callers then take their regular
// branch.
bool InEventCenter() {
    const ICenterController* center = Center();
    return center != nullptr && CenterExtensions::IsEvent(center->CenterType());
}

// The current center's paraenergy, or none outside a center.
std::optional<Currency> CurrentParaenergy() {
    const ICenterController* center = Center();
    if (center == nullptr) return std::nullopt;
    // A center type the lookup has no answer for arrives as std::out_of_range and becomes nullopt,
    // so callers treat it just like having no center.
    try {
        return CenterExtensions::ToParaenergyType(center->CenterType());
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

// Accepts null so that the result of a link lookup can be passed straight in.
void SetActive(Platform::Engine::SceneObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

// Resolves the link and switches the object behind it, doing nothing if the link is unresolved.
// The branch is chosen at compile time: a SceneObject is switched directly, while a behaviour has
// to go through the object it sits on.
template <typename T>
void SetObjectActive(const Platform::Engine::Behaviour& owner, const Core::UI::Target<T>& target,
                     bool active) {
    if (T* found = Core::UI::Get(owner, target)) {
        if constexpr (std::is_same_v<T, Platform::Engine::SceneObject>)
            found->SetActive(active);
        else
            found->GetSceneObject().SetActive(active);
    }
}

}  // namespace

// --- CurrencyPanel -----------------------------------------------------------------------------

void CurrencyPanel::OnShow(const std::any& obj, TransitionMode) {
    // A second show without a hide in between would otherwise leave the previous currency's
    // subscription writing into the same label.
    subs.Clear();
    // CanShow admits only a payload holding a Currency; with any other type this by-value cast
    // would throw std::bad_any_cast.
    currency = std::any_cast<Currency>(obj);
    if (auto* image = Core::UI::Get(*this, icon))
        image->sprite = const_cast<Platform::Engine::Sprite*>(UiHelper::CurrencyIconOf(currency));
    auto* text = Core::UI::Get(*this, amountText);
    CurrencyData* entry = CurrencyCost::GetCurrency(currency);
    // With no wallet entry there is nothing to subscribe to, so the zero is written once and stays
    // until the next show.
    if (entry == nullptr) {
        if (text) text->text = Core::BigNumber::Zero.ToString();
        return;
    }
    subs.Add(ObservableTriggerExtensions::UntilPurge(entry->amount.AsObservable(), *this)
                 .Subscribe([this](const Core::BigNumber& amount) {
                     // The label is looked up again on every change instead of capturing the
                     // pointer found above.
                     if (auto* label = Core::UI::Get(*this, amountText))
                         label->text = amount.ToString();
                 }));
}

void CurrencyPanel::OnHide(TransitionMode) {
    subs.Clear();
}

void CurrencyPanel::OnDestroy() {
    subs.Dispose();
    UIElement::OnDestroy();
}

// Links are carried over with CloneFor, while the subscriptions and the shown currency are left
// out: the copy starts at Cash and follows nothing until its own OnShow.
std::unique_ptr<Platform::Engine::Behaviour> CurrencyPanel::Clone() const {
    auto copy = std::make_unique<CurrencyPanel>();
    CopyElementFields(*copy);
    copy->icon = icon.CloneFor(*this);
    copy->amountText = amountText.CloneFor(*this);
    return copy;
}

// --- CenterTimePanel ---------------------------------------------------------------------------

void CenterTimePanel::OnShow(const std::any&, TransitionMode) {
    subs.Clear();
    // StartWith makes the first refresh happen at once instead of 10 frames after the show. Its -1
    // is only a trigger, as the handler ignores the value.
    subs.Add(ObservableTriggerExtensions::UntilPurge(
                 Platform::Rx::IntervalFrame(RefreshFrames).StartWith(-1), *this)
                 .Subscribe([this](std::int64_t) { Refresh(); }));
}

void CenterTimePanel::Refresh() {
    ICenterController* center = Center();
    const IntradayTimeController* clock = center ? center->CenterTimeController() : nullptr;
    // Without a center or its clock, the labels keep the text they last had.
    if (clock == nullptr) return;
    const Core::TimeSpan time = clock->CenterTimeOfDay();
    using Core::Quillmoth::StringExtensions;
    if (auto* hours = Core::UI::Get(*this, hoursText))
        hours->text = StringExtensions::StringsFrom00To59(time.Hours());
    if (auto* minutes = Core::UI::Get(*this, minutesText))
        minutes->text = StringExtensions::StringsFrom00To59(time.Minutes());
}

void CenterTimePanel::OnHide(TransitionMode) {
    subs.Clear();
}

void CenterTimePanel::OnDestroy() {
    subs.Dispose();
    UIElement::OnDestroy();
}

std::unique_ptr<Platform::Engine::Behaviour> CenterTimePanel::Clone() const {
    auto copy = std::make_unique<CenterTimePanel>();
    CopyElementFields(*copy);
    copy->hoursText = hoursText.CloneFor(*this);
    copy->minutesText = minutesText.CloneFor(*this);
    return copy;
}

// --- VipCampaignInfoPanel ----------------------------------------------------------------------

VipCampaignController* VipCampaignInfoPanel::CurrentCampaign() {
    // dynamic_cast of a null pointer gives null, so having no center, a center of another class
    // and a campaign of another class all end in a null result without separate checks.
    auto* center = dynamic_cast<CenterController*>(Center());
    return center ? dynamic_cast<VipCampaignController*>(center->VipCampaign) : nullptr;
}

// Rounds before the cast, which alone would cut the fraction off. A factor of 0.125 gives 12.5 and
// reads "+ 12%", while 0.375 gives 37.5 and reads "+ 38%".
std::string VipCampaignInfoPanel::BonusText(float incomeFactor) {
    // The default rounding mode rounds halves to even.
    const float percent = std::nearbyint(incomeFactor * 100.0f);
    return fmt::format("+ {}%", static_cast<std::int64_t>(percent));
}

void VipCampaignInfoPanel::OnShow(const std::any&, TransitionMode) {
    subs.Clear();
    VipCampaignController* campaign = CurrentCampaign();
    // With no campaign the panel switches itself off and subscribes to nothing, so visibility is
    // decided again only at the next show.
    if (campaign == nullptr) {
        GetSceneObject().SetActive(false);
        return;
    }
    // The three sources are reduced to a bare signal because ShowInfo reads the campaign's state
    // afresh; which of them changed does not matter.
    subs.Add(ObservableTriggerExtensions::UntilPurge(
                 Platform::Rx::Merge(std::vector<Platform::Rx::Observable<Platform::Rx::Unit>>{
                     campaign->IsActive().AsUnit(), campaign->IsWorkingPassively.AsUnit(),
                     campaign->TotalCenterFactor.AsUnit()}),
                 *this)
                 .Subscribe([this](Platform::Rx::Unit) { ShowInfo(); }));
}

// Passive work takes precedence over the timer. Passive: bonus shown, no time left. Active but not
// passive: bonus and time left. Neither: the whole panel is off. Every signal runs through here,
// so each step must also undo what an earlier state set up.
void VipCampaignInfoPanel::ShowInfo() {
    VipCampaignController* campaign = CurrentCampaign();
    if (campaign == nullptr) return;
    const bool passive = campaign->IsWorkingPassively.Value();
    const bool hidden = !passive && !campaign->IsActive().Value();
    GetSceneObject().SetActive(!hidden);
    if (!hidden)
        if (auto* bonus = Core::UI::Get(*this, softBonus))
            bonus->text = BonusText(campaign->IncomeFactor());
    const bool timed = !hidden && !passive;
    SetActive(Core::UI::Get(*this, timePanel), timed);
    // The per-frame update of the previous state ends before the new state is judged; otherwise a
    // campaign that stops being timed would go on writing its time.
    updateSub.Dispose();
    // No longer matches the second shown before, so the first write below fills in the text even
    // if the time left has not changed.
    shownSeconds = -1;
    if (!timed) return;
    // Runs every frame but formats text only when the whole second changes. The campaign is looked
    // up again each time, so no pointer to it is held between frames.
    auto write = [this] {
        VipCampaignController* current = CurrentCampaign();
        if (current == nullptr) return;
        const std::int32_t seconds = current->TimeLeft();
        if (seconds == shownSeconds) return;
        shownSeconds = seconds;
        if (auto* text = Core::UI::Get(*this, timeLeft))
            text->text = UiHelper::Format(Stat::Time, static_cast<float>(seconds));
    };
    // Fills in the time right away rather than leaving the old text up until the next frame.
    write();
    updateSub = Platform::Rx::EveryUpdate().Subscribe([write](std::int64_t) { write(); });
}

void VipCampaignInfoPanel::OnHide(TransitionMode) {
    subs.Clear();
    // This subscription is not part of `subs`, so clearing those does not stop the per-frame
    // update.
    updateSub.Dispose();
}

void VipCampaignInfoPanel::OnDestroy() {
    subs.Dispose();
    updateSub.Dispose();
    UIElement::OnDestroy();
}

std::unique_ptr<Platform::Engine::Behaviour> VipCampaignInfoPanel::Clone() const {
    auto copy = std::make_unique<VipCampaignInfoPanel>();
    CopyElementFields(*copy);
    copy->timePanel = timePanel.CloneFor(*this);
    copy->timeLeft = timeLeft.CloneFor(*this);
    copy->softBonus = softBonus.CloneFor(*this);
    return copy;
}

// --- AdsOfferMiniPanel ------------------------------------------------------------------------

bool AdsOfferMiniPanel::CanShow(const std::any& obj) {
    // The pointer form of any_cast yields null on a type mismatch instead of throwing. The stored
    // type must be exactly std::shared_ptr<AdsOffer>: a shared pointer to a derived offer class
    // would be turned down, as is an empty pointer.
    const auto* shown = std::any_cast<std::shared_ptr<AdsOffer>>(&obj);
    return shown != nullptr && *shown != nullptr;
}

void AdsOfferMiniPanel::OnShow(const std::any& obj, TransitionMode) {
    offer = std::any_cast<std::shared_ptr<AdsOffer>>(obj);
    if (auto* text = Core::UI::Get(*this, amountText)) {
        // Only a money offer has an amount to print. For other kinds the label is emptied, so the
        // amount of an earlier offer does not remain.
        const auto* money = dynamic_cast<const MoneyInstantIncomeOffer*>(offer.get());
        text->text = money ? "+" + money->Money().ToString() : std::string();
    }
}

void AdsOfferMiniPanel::OnHide(TransitionMode) {
    // Gives up this panel's share of the offer and turns ShowOffer into a no-op until the next
    // show.
    offer.reset();
}

void AdsOfferMiniPanel::OnEnable() {
    // Enabling can happen repeatedly, and each extra handler would open the offer once more per
    // tap. The flag is set only after the button is found, so an unresolved link is tried again at
    // the next enable.
    if (clickAttached) return;
    if (auto* tap = Core::UI::Get(*this, button)) {
        clickAttached = true;
        // The button is part of this panel's object, so it never outlives the panel.
        tap->onClick.push_back([this] { ShowOffer(); });
    }
}

void AdsOfferMiniPanel::ShowOffer() {
    if (!offer) return;
    // The payload holds the shared pointer itself, so the opened element can keep the offer alive
    // after this panel drops it. The result of the call is not waited for.
    if (Core::UI::UiManager* manager = Core::UI::UiManager::Instance())
        manager
            ->ShowUiElement(UiElementType::AdsOffer, std::any(offer), TransitionMode::OpenOrClose)
            .Forget();
}

// The offer and `clickAttached` are not copied, so the copy attaches a handler of its own, bound
// to itself, when it is enabled.
std::unique_ptr<Platform::Engine::Behaviour> AdsOfferMiniPanel::Clone() const {
    auto copy = std::make_unique<AdsOfferMiniPanel>();
    CopyElementFields(*copy);
    copy->button = button.CloneFor(*this);
    copy->amountText = amountText.CloneFor(*this);
    return copy;
}

// --- AdsOffersPanel ----------------------------------------------------------------------------

void AdsOffersPanel::OnShow(const std::any&, TransitionMode) {
    subs.Clear();
    auto* center = dynamic_cast<CenterController*>(Center());
    auto* offersController =
        center ? dynamic_cast<AdsOffersController*>(center->AdsOffers) : nullptr;
    // A panel left from an earlier show must not stay up when the current center has no offers
    // controller.
    if (offersController == nullptr) {
        ReleaseInstance();
        return;
    }
    subs.Add(ObservableTriggerExtensions::UntilPurge(offersController->offer.AsObservable(), *this)
                 .Subscribe([this](const std::shared_ptr<AdsOffer>& offer) { ShowOffer(offer); }));
}

// Replaces the current mini panel on every change of the offer; a null offer just leaves the
// holder empty. The first entry that matches the type and has a source is used, and the search
// ends there even if building the panel fails.
void AdsOffersPanel::ShowOffer(const std::shared_ptr<AdsOffer>& offer) {
    ReleaseInstance();
    if (!offer) return;
    const auto type = static_cast<std::int32_t>(offer->Type());
    for (const auto& settings : offerSettings) {
        if (settings.type != type || !settings.source) continue;
        auto* container = Core::UI::Get(*this, elementsContainer);
        // The container is preferred; if its link does not resolve, the panel's own object is
        // passed instead.
        Platform::Engine::SceneObject* object = settings.source->GetSceneObjectSync(
            container ? &container->GetSceneObject() : &GetSceneObject());
        if (object == nullptr) return;
        object->SetActive(true);
        auto* panel = object->GetBehaviour<AdsOfferMiniPanel>();
        if (panel == nullptr) {
            Platform::Log::Error("AdsOffersPanel: в шаблоне предложения нет AdsOfferMiniPanel");
            // `instance` is not set yet, so ReleaseInstance would not find this object; it has to
            // be handed back here.
            settings.source->Release(object);
            return;
        }
        // The panel and its source are stored as a pair, because ReleaseInstance must return the
        // object to the source that supplied it, not to whichever one matches the next offer.
        instance = Platform::Engine::Ref<AdsOfferMiniPanel>(panel);
        instanceSource = settings.source;
        panel->Show(std::any(offer), TransitionMode::OpenOrClose);
        return;
    }
}

// Returns the object to its source, or destroys it when no source was recorded. Both fields are
// then emptied, so calling this again does nothing, and neither does calling it before an offer
// has been shown.
void AdsOffersPanel::ReleaseInstance() {
    if (AdsOfferMiniPanel* panel = instance.Get()) {
        Platform::Engine::SceneObject& object = panel->GetSceneObject();
        if (instanceSource)
            instanceSource->Release(&object);
        else
            Platform::Engine::SceneManager::Destroy(object);
    }
    instance = {};
    instanceSource.reset();
}

void AdsOffersPanel::OnHide(TransitionMode) {
    subs.Clear();
    ReleaseInstance();
}

void AdsOffersPanel::OnDestroy() {
    subs.Dispose();
    instance = {};
    instanceSource.reset();
    UIElement::OnDestroy();
}

std::unique_ptr<Platform::Engine::Behaviour> AdsOffersPanel::Clone() const {
    auto copy = std::make_unique<AdsOffersPanel>();
    CopyElementFields(*copy);
    copy->elementsContainer = elementsContainer.CloneFor(*this);
    // The copied entries hold shared pointers, so the original and the copy draw on the same
    // template sources. The live instance is not carried over.
    copy->offerSettings = offerSettings;
    return copy;
}

// --- GameViewScreen ----------------------------------------------------------------------------

void GameViewScreen::ShowSelf(const std::any&, TransitionMode) {
    subs.Clear();
    if (auto* time = Core::UI::Get(*this, timePanel)) time->Show(TransitionMode::OpenOrClose);

    const bool event = InEventCenter();
    // If this is empty, the paraenergy counter is not shown with any currency below.
    const std::optional<Currency> ownParaenergy = CurrentParaenergy();
    SetObjectActive(*this, paraenergy, !event);
    if (auto* panel = Core::UI::Get(*this, paraenergy); panel && ownParaenergy)
        panel->Show(std::any(*ownParaenergy), TransitionMode::OpenOrClose);
    if (auto* panel = Core::UI::Get(*this, softCurrency))
        panel->Show(std::any(Currency::Cash), TransitionMode::OpenOrClose);
    if (auto* panel = Core::UI::Get(*this, data))
        panel->Show(std::any(Currency::Data), TransitionMode::OpenOrClose);
    if (auto* panel = Core::UI::Get(*this, gems))
        panel->Show(std::any(Currency::Gems), TransitionMode::OpenOrClose);

    // The price subscriptions live outside `subs`, so the Clear above did not end them. Disposing
    // first also ensures none from an earlier show remains when there is no broker.
    setPriceSub.Dispose();
    hidePriceSub.Dispose();
    if (Platform::Rx::MessageBroker* broker = Game::MessageBroker()) {
        setPriceSub = broker->Receive<Messages::ShowSoftCurrencyMessage>().Subscribe(
            [this](const Messages::ShowSoftCurrencyMessage& message) {
                // A message without a price leaves the current preview as it is.
                if (message.Price) ShowPricePreview(*message.Price);
            });
        hidePriceSub = broker->Receive<Messages::HideSoftCurrencyMessage>().Subscribe(
            [this](const Messages::HideSoftCurrencyMessage&) { HidePricePreview(); });
    }

    // The ads lock: always in an event center, else while the tutorials hold ad features back.
    Platform::Engine::SceneObject* lock = Core::UI::Get(*this, adsButtonLock);
    if (event) {
        SetActive(lock, true);
    } else {
        // Starts unlocked, and stays so without a tutorial. Otherwise the tutorial's stream takes
        // over, locking whenever the ad features are not active.
        SetActive(lock, false);
        if (const ITutorial* tutorial = Game::Tutorial())
            subs.Add(ObservableTriggerExtensions::UntilPurge(tutorial->AdsFeaturesActive(), *this)
                         .Subscribe([this](bool active) {
                             SetActive(Core::UI::Get(*this, adsButtonLock), !active);
                         }));
    }
    if (auto* holder = Core::UI::Get(*this, offers)) holder->Show(TransitionMode::OpenOrClose);
    if (auto* vip = Core::UI::Get(*this, vipCampaignInfo)) vip->Show(TransitionMode::OpenOrClose);
    // Adds to `subs`, so it has to come after the Clear at the top; calling it twice without one
    // would handle each event twice.
    WelcomeBackSubscribes();
}

void GameViewScreen::ShowPricePreview(const CurrencyCost& price) {
    // Clears the previous preview first, since a price with fewer currencies would leave its extra
    // panels visible.
    HidePricePreview();
    const std::optional<Currency> ownParaenergy = CurrentParaenergy();
    std::size_t next = 0;
    std::size_t surplus = 0;
    for (const CurrencyPair& pair : price.Currencies()) {
        // Cash, Gems and the center's own paraenergy take no preview panel. For a price in Cash,
        // Data and Gems, only Data gets one, at index 0.
        if (pair.type == Currency::Cash || pair.type == Currency::Gems ||
            (ownParaenergy && pair.type == *ownParaenergy))
            continue;
        // Panels are filled in list order and the rest is only counted: four remaining currencies
        // and three panels give a surplus of 1, logged once after the loop.
        if (next >= softCurrencies.size()) {
            ++surplus;
            continue;
        }
        CurrencyPanel* panel = Core::UI::Get(*this, softCurrencies[next++]);
        if (panel == nullptr) continue;
        // HidePricePreview switched this object off, so it has to be turned on again before the
        // show.
        panel->GetSceneObject().SetActive(true);
        panel->Show(std::any(pair.type), TransitionMode::OpenOrClose);
    }
    if (surplus > 0)
        Platform::Log::Error("GameViewScreen: для предпросмотра цены не хватает панелей: " +
                             std::to_string(surplus));
}

void GameViewScreen::HidePricePreview() {
    for (const auto& target : softCurrencies)
        if (CurrencyPanel* panel = Core::UI::Get(*this, target)) {
            panel->GetSceneObject().SetActive(false);
        }
}

void GameViewScreen::WelcomeBackSubscribes() {
    Core::UI::UiManager* manager = Core::UI::UiManager::Instance();
    if (manager == nullptr) return;
    auto isWelcomeBack = [](Core::UI::UIElement* element) {
        return element != nullptr && element->UiElementType() == UiElementType::WelcomeBack;
    };
    // Checked when an event arrives, not when subscribing. Having no session counts as not being
    // in the game.
    auto notInGame = [] {
        const GameInstanceController* session = Game::GameInstanceController();
        return session == nullptr || session->SessionState() != SessionState::InGame;
    };
    // While the welcome-back element is up outside the running game, the HUD's canvases sort on
    // their own and the contracts widget is out of the way.
    subs.Add(
        ObservableTriggerExtensions::UntilPurge(manager->OnAfterShow().Where(isWelcomeBack), *this)
            .Subscribe([this, notInGame](Core::UI::UIElement*) {
                if (!notInGame()) return;
                DoSortOrder(true);
                SetActive(Core::UI::Get(*this, contractsWidget), false);
            }));
    subs.Add(
        ObservableTriggerExtensions::UntilPurge(manager->OnAfterHide().Where(isWelcomeBack), *this)
            .Subscribe([this, notInGame](Core::UI::UIElement*) {
                if (!notInGame()) return;
                DoSortOrder(false);
                // The widget comes back only outside an event center.
                SetActive(Core::UI::Get(*this, contractsWidget), !InEventCenter());
            }));
}

// Only the override flag is switched; the canvases' sorting order values are not touched here.
void GameViewScreen::DoSortOrder(bool value) {
    for (const auto& target : canvasPanels)
        if (Platform::Ui::Canvas* canvas = Core::UI::Get(*this, target))
            canvas->overrideSorting = value;
}

void GameViewScreen::HideSelf(TransitionMode) {
    // A braced list in a range-for needs a single element type, hence one loop for the clock and
    // another for the currency counters.
    for (const auto* target : {&timePanel})
        if (auto* panel = Core::UI::Get(*this, *target)) panel->Hide(TransitionMode::OpenOrClose);
    for (const auto* target : {&paraenergy, &softCurrency, &data, &gems})
        if (auto* panel = Core::UI::Get(*this, *target)) panel->Hide(TransitionMode::OpenOrClose);
    if (auto* vip = Core::UI::Get(*this, vipCampaignInfo)) vip->Hide(TransitionMode::OpenOrClose);
    if (auto* holder = Core::UI::Get(*this, offers)) holder->Hide(TransitionMode::OpenOrClose);
    // Ended before the preview is closed, so no later price message can bring it back on a hidden
    // HUD.
    setPriceSub.Dispose();
    hidePriceSub.Dispose();
    HidePricePreview();
    subs.Clear();
}

// Every doubtful case answers false: no manager, an element still being prepared, or the game view
// itself not active. Null entries in the active list are passed over.
bool GameViewScreen::NoScreensOpened() {
    const Core::UI::UiManager* manager = Core::UI::UiManager::Instance();
    if (manager == nullptr) return false;
    if (manager->IsPreparingElement().Value()) return false;
    // Without this check an empty list of active elements would fall through the loop and return
    // true.
    if (manager->GetActiveUiElement(UiElementType::GameView) == nullptr) return false;
    for (Core::UI::UIElement* element : manager->ActiveElements())
        if (element != nullptr && element->UiElementType() != UiElementType::GameView) return false;
    return true;
}

MagnetParticlesTarget* GameViewScreen::GetMagnetParticleTarget(Currency currency) const {
    const std::optional<Currency> ownParaenergy = CurrentParaenergy();
    // Has to be tested before the switch, because which currency this is depends on the current
    // center. A paraenergy belonging to another center falls through to the store target.
    if (ownParaenergy && currency == *ownParaenergy) return Core::UI::Get(*this, paraenergyTarget);
    switch (currency) {
        case Currency::Cash:
            return Core::UI::Get(*this, cashTarget);
        case Currency::Data:
            return Core::UI::Get(*this, dataTarget);
        case Currency::Gems:
            return Core::UI::Get(*this, gemsTarget);
        default:
            return Core::UI::Get(*this, storeTarget);
    }
}

// Callable from anywhere without holding the screen: it finds the active game view itself and does
// nothing if the manager, the view or the effects manager is absent.
void GameViewScreen::ShowMagnetEffects(Platform::Engine::SceneObject* from, Currency currency) {
    const Core::UI::UiManager* manager = Core::UI::UiManager::Instance();
    GameViewScreen* screen = manager ? manager->GetActiveUiElement<GameViewScreen>() : nullptr;
    if (screen == nullptr) return;
    EffectsManager* effects = EffectsManager::Instance();
    if (effects == nullptr) return;
    MagnetParticlesContext context;
    context.target =
        Platform::Engine::Ref<MagnetParticlesTarget>(screen->GetMagnetParticleTarget(currency));
    context.currency = currency;
    effects->ShowCurrenciesMagnetEffect(from, context);
}

void GameViewScreen::OnDestroy() {
    setPriceSub.Dispose();
    hidePriceSub.Dispose();
    subs.Dispose();
    UiElementsRoot::OnDestroy();
}

// The new vectors start empty, so push_back keeps their size and order; ShowPricePreview fills the
// preview panels by index. No subscriptions are copied, so the copy reacts to nothing until its
// own ShowSelf.
std::unique_ptr<Platform::Engine::Behaviour> GameViewScreen::Clone() const {
    auto copy = std::make_unique<GameViewScreen>();
    CopyRootFields(*copy);
    copy->timePanel = timePanel.CloneFor(*this);
    copy->softCurrency = softCurrency.CloneFor(*this);
    for (const auto& target : softCurrencies)
        copy->softCurrencies.push_back(target.CloneFor(*this));
    copy->data = data.CloneFor(*this);
    copy->gems = gems.CloneFor(*this);
    copy->paraenergy = paraenergy.CloneFor(*this);
    copy->vipCampaignInfo = vipCampaignInfo.CloneFor(*this);
    copy->offers = offers.CloneFor(*this);
    copy->adsButtonLock = adsButtonLock.CloneFor(*this);
    for (const auto& target : canvasPanels)
        copy->canvasPanels.push_back(target.CloneFor(*this));
    copy->contractsWidget = contractsWidget.CloneFor(*this);
    copy->cashTarget = cashTarget.CloneFor(*this);
    copy->dataTarget = dataTarget.CloneFor(*this);
    copy->paraenergyTarget = paraenergyTarget.CloneFor(*this);
    copy->gemsTarget = gemsTarget.CloneFor(*this);
    copy->storeTarget = storeTarget.CloneFor(*this);
    return copy;
}

}  // namespace Project
