// The price, gem-price, ads and purchase buttons against a loaded game's wallet, the UI manager
// of the widget fixtures and recording ad and store back-ends.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "economy/core/ads/AdsController.h"
#include "economy/core/ads/AdsStatusComponent.h"
#include "economy/core/ads/RewardedAd.h"
#include "framework/messages/EconomyMessages.h"
#include "framework/serialization/TypeAlias.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/sdk/AdMediationService.h"
#include "platform/ui/TextMarkup.h"
#include "presentation/ui/formatting/CurrencyHelper.h"
#include "presentation/ui/widgets/PriceButtons.h"
#include "presentation/ui/widgets/StoreButtons.h"
#include "presentation/ui/widgets/WidgetWorld.h"
#include "studio_library/features/advertising/AppLovinManager.h"
#include "studio_library/features/analytics/LarkAnalytics.h"
#include "studio_library/features/common/ServiceSettings.h"
#include "studio_library/features/purchasing/PurchasingManager.h"
#include "support/LogCapture.h"

namespace {

using namespace Core::UI;
using Core::BigNumber;
using Platform::Engine::SceneManager;
using Platform::Engine::SceneObject;
using Project::Currency;
using Project::CurrencyCost;
namespace Messages = Project::Messages;

// Builds a cost from currency and amount pairs, so a test can write a mixed price in one
// expression. Amounts are floats turned into BigNumber; the tests stay with small whole numbers,
// which a float holds exactly, so balances can be compared for equality at the limit.
CurrencyCost Cost(std::initializer_list<std::pair<Currency, float>> amounts) {
    CurrencyCost cost;
    for (auto [type, amount] : amounts)
        cost.Add(type, BigNumber(amount));
    return cost;
}

// Records the soft currency messages as plain strings in the order they are published, so one
// vector comparison checks content, order and count together. A test that wants only the later
// messages clears the vector first.
class PriceButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        subs.push_back(world.game.broker.Receive<Messages::ShowSoftCurrencyMessage>().Subscribe(
            [this](const Messages::ShowSoftCurrencyMessage& m) {
                // Only the gems part of the price is written down. A price in another soft
                // currency therefore still reads "show gems 0".
                messages.push_back("show gems " + m.Price->gems.ToString());
            }));
        subs.push_back(world.game.broker.Receive<Messages::HideSoftCurrencyMessage>().Subscribe(
            [this](const Messages::HideSoftCurrencyMessage&) { messages.push_back("hide"); }));
    }
    Testing::WidgetWorld world;
    std::vector<std::string> messages;
    // Declared last, so destroyed first: the handlers capture the fixture and write to messages,
    // which must still exist for as long as a subscription does.
    std::vector<Platform::Rx::Subscription> subs;
};

TEST_F(PriceButtonTest, FollowsTheWalletAndPublishesTheSoftCurrencyPreview) {
    SceneObject& panel = world.Ui().Instantiate("templates/PricePanel.json");
    auto& price = *panel.GetBehaviour<PriceButton>();
    auto& button = *panel.Find("Button")->GetBehaviour<Platform::Ui::Button>();
    int clicks = 0;
    auto clickSub = price.OnClick().Subscribe([&] { ++clicks; });

    world.game.SetBalance(Currency::Gems, 5);
    price.SetPrice(Cost({{Currency::Cash, 100}, {Currency::Gems, 10}}), true, true);
    // The wallet holds 5 gems against a price of 10, so the gems part alone makes the price
    // unaffordable, whatever the cash balance is.
    EXPECT_FALSE(button.interactable);
    EXPECT_FALSE(panel.Find("Free")->ActiveSelf());
    EXPECT_TRUE(panel.Find("Price")->ActiveSelf());
    EXPECT_EQ(panel.Find("Price/First/Amount")->GetBehaviour<Platform::Ui::Text>()->text, "100");
    EXPECT_EQ(panel.Find("Price/Second/Amount")->GetBehaviour<Platform::Ui::Text>()->text, "10");
    EXPECT_EQ(messages, (std::vector<std::string>{"show gems 10"}));

    // The wallet rises: clickable; a click is reported; it falls again: not clickable.
    world.game.SetBalance(Currency::Cash, 100);
    // Each currency of the price has to be covered by itself. Cash is now 100 of 100, but gems are
    // still 5 of 10, so the button stays disabled.
    EXPECT_FALSE(button.interactable);
    world.game.SetBalance(Currency::Gems, 10);
    // Having exactly the price is enough: 100 of 100 cash and 10 of 10 gems. At line end the price
    // is unchanged; the balance change alone enabled the button.
    EXPECT_TRUE(button.interactable);
    button.Click();
    EXPECT_EQ(clicks, 1);
    price.SetBlocked(true);
    EXPECT_FALSE(button.interactable);
    price.SetBlocked(false);
    // Unblocking does not force the button on. One gem short, 9 of 10, disables it again, and the
    // click below must leave the count at 1.
    world.game.SetBalance(Currency::Gems, 9);
    EXPECT_FALSE(button.interactable);
    button.Click();
    EXPECT_EQ(clicks, 1);

    // Cash and the current center's paraenergy are no soft currencies.
    messages.clear();
    // Two prices in a row give one message each. Cash with Paraenergy_C1 has nothing to preview
    // and gives "hide"; Paraenergy_C2 counts as soft currency and gives a show message, whose gems
    // part is 0.
    price.SetPrice(Cost({{Currency::Cash, 1}, {Currency::Paraenergy_C1, 2}}), true, true);
    price.SetPrice(Cost({{Currency::Paraenergy_C2, 2}}), true, false);
    EXPECT_EQ(messages, (std::vector<std::string>{"hide", "show gems 0"}));

    // Hidden: the preview goes and the wallet is no longer followed.
    messages.clear();
    price.Hide(TransitionMode::OpenOrClose);
    EXPECT_EQ(messages, (std::vector<std::string>{"hide"}));
    world.game.SetBalance(Currency::Paraenergy_C2, 50);
    // The price was 2 and the balance is now 50, so a fresh comparison would answer true. The
    // false shows that the change did not reach the hidden button.
    EXPECT_FALSE(price.IsEnoughMoney());
}

TEST_F(PriceButtonTest, AFreePriceShowsTheFreeLabelAndIsAffordable) {
    SceneObject& panel = world.Ui().Instantiate("templates/PricePanel.json");
    auto& price = *panel.GetBehaviour<PriceButton>();
    // The any holds an int, which Show accepts besides the full cost set through SetPrice. Zero
    // makes the price free: the free label replaces the whole price group, and no balance is
    // needed to pay it.
    price.Show(std::any(0), TransitionMode::OpenOrClose);  // shown with an amount of cash
    EXPECT_TRUE(panel.Find("Free")->ActiveSelf());
    EXPECT_FALSE(panel.Find("Price")->ActiveSelf());
    EXPECT_FALSE(panel.Find("Price/First")->ActiveSelf());
    EXPECT_TRUE(price.IsEnoughMoney());
    EXPECT_TRUE(panel.Find("Button")->GetBehaviour<Platform::Ui::Button>()->interactable);
}

TEST_F(PriceButtonTest, RestrictedInputReleasesAPressAndDrawsTheStateAgain) {
    SceneObject& panel = world.Ui().Instantiate("templates/PricePanel.json");
    auto& price = *panel.GetBehaviour<PriceButton>();
    auto& button = *panel.Find("Button")->GetBehaviour<Platform::Ui::Button>();
    auto& image = *panel.Find("Button")->GetBehaviour<Platform::Ui::Image>();
    // An empty cost is payable with any wallet, so the button is enabled and can take the press
    // that the restriction then has to release.
    price.SetPrice(CurrencyCost::Empty(), false, false);
    button.OnPointerEnter();
    button.OnPointerDown();
    // Both pointer states must be cleared. A button that still believed it was pressed or hovered
    // would keep that state after input returns.
    price.OnRestricted();
    EXPECT_FALSE(button.IsPointerDown());
    EXPECT_FALSE(button.IsPointerInside());
    // Not payable: the button is drawn disabled by its transitions, even if already disabled.
    world.game.SetBalance(Currency::Gems, 0);
    price.SetPrice(Cost({{Currency::Gems, 3}}), false, false);
    EXPECT_EQ(image.color, (Platform::Engine::Color{0.5f, 0.5f, 0.5f, 1}));
    // Red is a marker that the button's own transitions do not produce here. The next estimate
    // gives the same result, 0 of 3 gems, so only a redraw that happens without a change of state
    // can bring the grey back.
    image.color = {1, 0, 0, 1};
    price.EstimatePrice();
    EXPECT_EQ(image.color, (Platform::Engine::Color{0.5f, 0.5f, 0.5f, 1}));
}

// --- Gem prices ------------------------------------------------------------------------------

class GemPriceButtonTest : public PriceButtonTest {
protected:
    // Makes a gem button without a template, with the price set before the click subscription is
    // taken. The fixture keeps one subscription, so a second call replaces it and only the latest
    // button is counted.
    GemPriceButton& MakeButton(float gems) {
        auto& object = world.GetScene().CreateObject("GemButton");
        object.AddBehaviour<Platform::Ui::Button>();
        auto& gem = object.AddBehaviour<GemPriceButton>();
        gem.SetPrice(Cost({{Currency::Gems, gems}}), false, false);
        clickSub = gem.OnClick().Subscribe([this] { ++clicks; });
        return gem;
    }
    // The confirmation the button asked for.
    std::shared_ptr<const Project::ConfirmationScreenInfo> LastConfirmation() {
        // Gives null when no confirmation has been asked for, and otherwise looks at the latest
        // one only. The checks are EXPECT because the fatal ASSERT macros need a function
        // returning void. The any_cast names the exact stored type, a shared pointer to const, and
        // throws on another.
        if (world.confirmations.shown.empty()) return nullptr;
        const auto& request = world.confirmations.shown.back();
        EXPECT_EQ(request.elementType, 204);
        EXPECT_EQ(request.mode, 2);
        return std::any_cast<std::shared_ptr<const Project::ConfirmationScreenInfo>>(request.data);
    }
    int clicks = 0;
    Platform::Rx::Subscription clickSub;
};

TEST_F(GemPriceButtonTest, ConfirmingWithoutEnoughGemsOpensTheStoreOnItsGemsTab) {
    world.game.SetBalance(Currency::Gems, 10);
    GemPriceButton& gem = MakeButton(50);
    auto& button = *gem.GetSceneObject().GetBehaviour<Platform::Ui::Button>();
    EXPECT_TRUE(button.interactable);  // clickable without enough gems
    // A popup opened before the store gives the test something that the store request has to hide.
    UIElement* popup = world.Open(UiElementType::Settings);
    ASSERT_NE(popup, nullptr);

    button.Click();
    auto confirmation = LastConfirmation();
    ASSERT_NE(confirmation, nullptr);
    ASSERT_EQ(confirmation->tokens.size(), 1u);
    // The confirmation text gets the price through a token: the key "[amount]" is replaced by
    // "50", the gems of this button's price and not the 10 in the wallet.
    EXPECT_EQ(confirmation->tokens[0]->Key(), "[amount]");
    EXPECT_EQ(confirmation->tokens[0]->Localize({}), "50");

    // The balance is compared on confirming, not on the first click: 10 gems against 50 leads to
    // the store. The store loads over several frames, so it is looked up only after three of them.
    confirmation->confirmAction();
    world.Ui().Frames(3);
    // The cast gives null both when no store is active and when the active element is of another
    // class, so the assertion below covers both cases.
    auto* store = dynamic_cast<Testing::RecordingStoreScreen*>(
        world.Manager().GetActiveUiElement(UiElementType::Store));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->shownTabs, (std::vector<StoreTab>{StoreTab::Gems}));
    EXPECT_FALSE(popup->IsShowing());  // drawn above the store: hidden
    EXPECT_EQ(clicks, 0);
    // The button itself takes no gems. Payment is left to whoever listens to OnClick, and that was
    // not reported here.
    EXPECT_EQ(world.game.Balance(Currency::Gems), BigNumber(10.0f));

    // With the store open, the next confirmation scrolls it to its gems tab.
    button.Click();
    LastConfirmation()->confirmAction();
    EXPECT_EQ(store->scrolledTabs, (std::vector<StoreTab>{StoreTab::Gems}));
    // The size is still 1, so the open store was reused: it received a scroll request and was not
    // shown a second time.
    EXPECT_EQ(store->shownTabs.size(), 1u);
}

// The button and then the UI manager go while the store loads: the routine that waits for the
// store touches neither when the load ends.
TEST_F(GemPriceButtonTest, TheButtonAndTheManagerGoneWhileTheStoreLoadsAreNotTouched) {
    world.game.SetBalance(Currency::Gems, 10);
    GemPriceButton& gem = MakeButton(50);
    gem.GetSceneObject().GetBehaviour<Platform::Ui::Button>()->Click();
    LastConfirmation()->confirmAction();
    // Without this precondition the test could pass for the wrong reason: if the store had already
    // loaded, no routine would be waiting when the objects go.
    ASSERT_TRUE(world.Manager().IsPreparingElement().Value()) << "the store is loading";
    Platform::Engine::SceneManager::Destroy(gem.GetSceneObject());
    world.Ui().Frames();
    // The manager goes a step after the button, so the waiting routine first meets a missing
    // button with a live manager and then neither. From here on the test uses the UI world alone
    // and no longer asks for the manager.
    Platform::Engine::SceneManager::Destroy(world.Manager().GetSceneObject());
    world.Ui().Frames(3);
    EXPECT_EQ(clicks, 0);
}

TEST_F(GemPriceButtonTest, ConfirmingWithEnoughGemsReportsTheClick) {
    world.game.SetBalance(Currency::Gems, 60);
    GemPriceButton& gem = MakeButton(50);
    gem.GetSceneObject().GetBehaviour<Platform::Ui::Button>()->Click();
    EXPECT_EQ(clicks, 0);  // only once confirmed
    // 60 gems cover the price of 50, so confirming reports the click instead of opening the store,
    // which is checked last.
    LastConfirmation()->confirmAction();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(world.Manager().GetActiveUiElement(UiElementType::Store), nullptr);
}

TEST_F(GemPriceButtonTest, ABlockedOrDestroyedButtonDoesNothing) {
    world.game.SetBalance(Currency::Gems, 60);
    GemPriceButton& gem = MakeButton(50);
    auto& button = *gem.GetSceneObject().GetBehaviour<Platform::Ui::Button>();
    gem.SetBlocked(true);
    EXPECT_FALSE(button.interactable);
    gem.SetBlocked(false);
    button.Click();
    // The test keeps its own shared pointer to the confirmation, so the action can still be called
    // after the button is gone, as an open confirmation screen could do.
    auto confirmation = LastConfirmation();
    // The panel closes while the confirmation is open: confirming then does nothing.
    SceneManager::Destroy(gem.GetSceneObject());
    // Carries out the pending destruction now. Without it the button could still exist when the
    // confirmation runs, and the test would not reach the case it is about.
    SceneManager::FlushDestroyed();
    confirmation->confirmAction();
    EXPECT_EQ(clicks, 0);
}

TEST_F(GemPriceButtonTest, TheStoreRequestOutlivesAManagerThatGoesWhileItLoads) {
    world.game.SetBalance(Currency::Gems, 0);
    GemPriceButton& gem = MakeButton(5);
    gem.GetSceneObject().GetBehaviour<Platform::Ui::Button>()->Click();
    LastConfirmation()->confirmAction();
    // The whole UI goes before the store's template has loaded: the request ends quietly.
    Testing::LogCapture log;
    SceneManager::Destroy(world.Manager().GetSceneObject());
    SceneManager::FlushDestroyed();
    world.Ui().Frames(3);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(UiManager::Instance(), nullptr);
}

// --- Ads -------------------------------------------------------------------------------------

// The rewarded unit of the ad service: readiness set by the test, shows recorded.
class FakeRewardedUnit : public Larkspire::Utilities::Features::Advertising::IAdUnit {
public:
    // Hands out a view of the same property, so a later SetValue reaches a button that already
    // follows it.
    Platform::Rx::ReadOnlyReactiveProperty<bool> IsReady() override {
        return ready.ToReadOnlyReactiveProperty();
    }
    void Load() override {}
    // Reports success but leaves the ad open for good: the handler is stored and never called. An
    // action shown through this unit thus gets neither OnFinish nor OnFail, and the tests see only
    // that the show was asked for.
    bool Show(Larkspire::Utilities::Features::Advertising::IAdUnitEventsHandler* handler) override {
        ++shows;
        lastHandler = handler;
        return true;
    }
    Platform::Rx::ReactiveProperty<bool> ready{false};
    int shows = 0;
    Larkspire::Utilities::Features::Advertising::IAdUnitEventsHandler* lastHandler = nullptr;
};

// Sends each request for the rewarded unit to the fixture's fake. It holds a reference and does
// not own the unit, so it must be removed from the manager before the fixture's members are
// destroyed.
class FakeAdMediation
    : public Larkspire::Utilities::Features::Advertising::AppLovin::AppLovinImplementation {
public:
    explicit FakeAdMediation(FakeRewardedUnit& unit) : unit(unit) {}
    Larkspire::Utilities::Features::Advertising::IAdUnit* Rewarded() override { return &unit; }
    bool IsDebugMode() const override { return false; }
    void RegisterHandler(
        Larkspire::Utilities::Features::Advertising::IAdvertisingEventsHandler*) override {}
    void Initialize(std::function<void()> done) override {
        // Completes at once, within the call, and allows for an empty callback.
        if (done) done();
    }
    void SetHasUserConsent(bool) override {}
    FakeRewardedUnit& unit;
};

// Counts the two ways an ad can end, so a test can tell a reward given twice from one given once.
class CountingAdAction : public Project::IAdAction {
public:
    Project::AdSource AdSource() const override { return Project::AdSource::FreeChest; }
    void OnFinish() override { ++finished; }
    void OnFail() override { ++failed; }
    int finished = 0, failed = 0;
};

class AdsButtonTest : public ::testing::Test {
protected:
    // Puts the fake unit and the ads controller in place before the button is created, then wires
    // the two labels by hand, since no template is loaded here. RewardedAd is reset because its
    // state is static and would carry over from an earlier test.
    void SetUp() override {
        namespace AppLovin = Larkspire::Utilities::Features::Advertising::AppLovin;
        AppLovin::AppLovinManager::SetImplementation(std::make_unique<FakeAdMediation>(unit));
        Project::RewardedAd::Reset();
        ads.Bind(&status);
        world.game.SetController(Core::TypeAlias::AdsController, &ads);
        object = &world.GetScene().CreateObject("AdsButton");
        button = &object->AddBehaviour<Platform::Ui::Button>();
        viewAds = &object->AddChild("ViewAds");
        claim = &object->AddChild("Claim");
        adsButton = &object->AddBehaviour<AdsButton>();
        adsButton->viewAdsText = viewAds;
        adsButton->claimText = claim;
    }
    // The manager is static and outlives the fixture, while its implementation refers to the unit
    // member. Clearing it here, before members are destroyed, leaves no dangling reference for the
    // next test.
    void TearDown() override {
        Project::RewardedAd::Reset();
        Larkspire::Utilities::Features::Advertising::AppLovin::AppLovinManager::SetImplementation(
            nullptr);
    }
    Testing::WidgetWorld world;
    FakeRewardedUnit unit;
    Project::AdsStatusComponent status;
    Project::AdsController ads;
    CountingAdAction action;
    SceneObject* object = nullptr;
    SceneObject* viewAds = nullptr;
    SceneObject* claim = nullptr;
    Platform::Ui::Button* button = nullptr;
    AdsButton* adsButton = nullptr;
};

TEST_F(AdsButtonTest, WithNoAdsOwnedTheRewardComesAtOnceWithoutAnAd) {
    ads.PurchaseNoAds();
    // The cast to the interface matters: any_cast matches the stored type exactly, so a pointer to
    // CountingAdAction would not be recognised as a pointer to IAdAction.
    adsButton->Show(std::any(static_cast<Project::IAdAction*>(&action)),
                    TransitionMode::OpenOrClose);
    EXPECT_TRUE(claim->ActiveSelf());
    EXPECT_FALSE(viewAds->ActiveSelf());
    EXPECT_TRUE(button->interactable);
    button->Click();
    button->Click();  // the action is used once
    EXPECT_EQ(action.finished, 1);
    EXPECT_EQ(unit.shows, 0);
    // A reward granted through the no-ads purchase is not counted as a watched ad.
    EXPECT_EQ(ads.TotalAdsWatched(), 0);
}

TEST_F(AdsButtonTest, OtherwiseItFollowsTheRewardedUnitAndShowsAnAdOnce) {
    adsButton->Show(std::any(static_cast<Project::IAdAction*>(&action)),
                    TransitionMode::OpenOrClose);
    EXPECT_TRUE(viewAds->ActiveSelf());
    EXPECT_FALSE(claim->ActiveSelf());
    EXPECT_FALSE(button->interactable);
    unit.ready.SetValue(true);
    EXPECT_TRUE(button->interactable);
    button->Click();
    EXPECT_EQ(unit.shows, 1);
    EXPECT_EQ(action.finished, 0);  // the ad's handler grants it when the ad ends
    // The first click used up the action, so this one shows nothing, although the unit still says
    // it is ready.
    button->Click();
    EXPECT_EQ(unit.shows, 1);

    // Bought while shown: the texts switch and the unit is no longer followed.
    ads.PurchaseNoAds();
    EXPECT_TRUE(claim->ActiveSelf());
    // With no ads owned, readiness has no say: the unit turns unready, yet the reward stays
    // claimable.
    unit.ready.SetValue(false);
    EXPECT_TRUE(button->interactable);

    // Hidden, then destroyed: later changes reach nothing.
    adsButton->Hide(TransitionMode::OpenOrClose);
    SceneManager::Destroy(*object);
    SceneManager::FlushDestroyed();
    // Both sources the button followed change after its destruction. A subscription left behind
    // would call into a destroyed object here.
    unit.ready.SetValue(true);
    status.noAdsStatus.SetValue(false);
}

TEST_F(AdsButtonTest, ShowDataOfAnotherKindIsATypeError) {
    EXPECT_THROW(adsButton->Show(std::any(42), TransitionMode::OpenOrClose), std::bad_any_cast);
    // An empty any is allowed and means no action, unlike the int above, which throws.
    adsButton->Show(std::any(), TransitionMode::OpenOrClose);
    EXPECT_EQ(adsButton->Action(), nullptr);
}

// The button over the real mediation wrapper and the local ad service: a shown ad is spent
// until its reload has loaded, and a shared action outlives the button until its ad ends.
class AdsButtonOverTheAdServiceTest : public AdsButtonTest {
protected:
    void SetUp() override {
        namespace AppLovin = Larkspire::Utilities::Features::Advertising::AppLovin;
        // The base set-up runs first and installs the fake implementation, which is then replaced
        // by the real wrapper. The latency and duration are set before that, so the first load
        // already uses them.
        AdsButtonTest::SetUp();
        Larkspire::Utilities::Features::Analytics::LarkAnalytics::Reset();
        service.Settings().loadLatency = 0.5;
        service.Settings().showDuration = 2.0;
        AppLovin::AppLovinManager::SetImplementation(
            std::make_unique<AppLovin::AppLovinMobile>(service, scheduler, &settings));
        AppLovin::AppLovinManager::Initialize({});
        // Time moves only when the scheduler is advanced. One second covers the load latency of
        // 0.5, so each test starts with an ad ready.
        scheduler.Advance(1.0);  // initialised and loaded
    }
    void TearDown() override {
        // The base tear-down removes the wrapper while the service, scheduler and settings it was
        // built on still exist, as members are destroyed only afterwards.
        AdsButtonTest::TearDown();
        Larkspire::Utilities::Features::Analytics::LarkAnalytics::Reset();
    }
    Larkspire::Utilities::Features::Advertising::IAdUnit& Unit() {
        return *Larkspire::Utilities::Features::Advertising::AppLovin::AppLovinManager::Rewarded();
    }

    Platform::Sdk::ManualScheduler scheduler;
    // Must stay below the scheduler: members are constructed in order of declaration, and the
    // service is built on the scheduler.
    Platform::Sdk::LocalAdMediationService service{scheduler};
    Larkspire::Utilities::Features::Advertising::AppLovin::AppLovinMAXSettings settings;
};

TEST_F(AdsButtonOverTheAdServiceTest, AnAdAskedForWhileTheUnitReloadsIsNotReadyAndKeepsTheAction) {
    ASSERT_TRUE(Unit().IsReady().Value());
    CountingAdAction first;
    // Shown directly and not through the button, so the unit is spent by somebody else's ad while
    // the button keeps its own action.
    ASSERT_EQ(Project::RewardedAd::Show(&first), Project::RewardedAd::Result::Shown);
    EXPECT_FALSE(Unit().IsReady().Value()) << "the shown ad is spent";

    // Asked for while the first ad plays and the unit reloads: nothing shows.
    adsButton->Show(std::any(static_cast<Project::IAdAction*>(&action)),
                    TransitionMode::OpenOrClose);
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(Project::RewardedAd::Show(&action), Project::RewardedAd::Result::NotReady);
    adsButton->SetBlocked(false);  // a click that comes anyway
    button->Click();
    EXPECT_EQ(adsButton->Action(), &action) << "an ad that did not show leaves the action";

    // The first ad ends and the unit reloads: the button's ad plays and pays.
    scheduler.Advance(2.0);
    EXPECT_EQ(first.finished, 1);
    // The show takes 2.0 and the load 0.5, so after both steps the unit is ready again, and the
    // button follows without being shown anew.
    scheduler.Advance(0.5);
    ASSERT_TRUE(Unit().IsReady().Value());
    EXPECT_TRUE(button->interactable);
    button->Click();
    EXPECT_EQ(adsButton->Action(), nullptr);
    scheduler.Advance(2.0);
    EXPECT_EQ(action.finished, 1);
    // Both ads count, the one shown directly and the one shown by the button.
    EXPECT_EQ(ads.TotalAdsWatched(), 2);
}

TEST_F(AdsButtonOverTheAdServiceTest, ASharedActionLivesUntilItsAdEnds) {
    // Writes how its ad ended to a log that outlives it.
    struct EndingAction : CountingAdAction {
        // Takes the log by reference because the action is gone by the time the log is read;
        // counters inside the action would be lost with it.
        explicit EndingAction(std::vector<std::string>& heard) : heard(heard) {}
        void OnFinish() override { heard.push_back("finish"); }
        void OnFail() override { heard.push_back("fail"); }
        std::vector<std::string>& heard;
    };
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "display failed" : "watched");
        service.Settings().failDisplay = fails;
        std::vector<std::string> heard;
        auto shared = std::make_shared<EndingAction>(heard);
        std::weak_ptr<EndingAction> watch = shared;
        // The any holds a shared pointer to the interface, again the exact type. The temporary any
        // ends with this statement, so after the reset below the action lives only if the button
        // kept its own share.
        adsButton->Show(std::any(std::shared_ptr<Project::IAdAction>(shared)),
                        TransitionMode::OpenOrClose);
        shared.reset();  // the screen that offered it lets it go
        ASSERT_FALSE(watch.expired());
        button->Click();
        EXPECT_FALSE(watch.expired()) << "the ad's handler holds the action";
        scheduler.Advance(2.0);
        EXPECT_EQ(heard, std::vector<std::string>{fails ? "fail" : "finish"});
        EXPECT_TRUE(watch.expired()) << "let go once the ad ended";
        // The next round needs a ready unit. Without this step its click would find the ad still
        // loading, and the action would stay with the button.
        scheduler.Advance(0.5);  // reloaded
    }
}

// --- Purchases -------------------------------------------------------------------------------

namespace Purchasing = Larkspire::Utilities::Features::Purchasing;

// A store that knows one product and writes down each purchase started. The manager owns it, so
// the tests read the result through the started pointer, which must be set before the first
// purchase because it is used without a check.
class FakeStore : public Purchasing::PurchasingImplementation {
public:
    void RegisterSource(Purchasing::IInAppSource*) override {}
    void RegisterHandler(Purchasing::IPurchasingEventsHandler*) override {}
    void SetPaymentProcessor(Purchasing::PaymentType) override {}
    void Initialize(Purchasing::IPurchaseProcessor*) override {}
    Purchasing::ProductData GetProductData(const std::string& id) override {
        // Any other id gets default product data, which the button has to treat as not for sale.
        if (id != "gems_small") return {};
        return Purchasing::ProductData("gems_small", std::nullopt, 1.99, "EUR", priceString);
    }
    void InitiatePurchase(const std::string& id) override { started->push_back(id); }
    std::string priceString = "1,99 €";
    std::vector<std::string>* started = nullptr;
};

class TestPurchase : public Purchasing::IInAppPurchase {
public:
    explicit TestPurchase(std::string id) : id(std::move(id)) {}
    std::string ProductID() const override { return id; }
    Purchasing::ProductType ProductType() const override {
        return Purchasing::ProductType::Consumable;
    }
    bool TryApplyPurchase() override { return true; }
    std::string id;
};

class PurchaseButtonTest : public ::testing::Test {
protected:
    // The store's log pointer is set before the store is moved into the manager, as the local
    // pointer is empty afterwards. CurrencyHelper is reset here and in the tear-down because its
    // state is static.
    void SetUp() override {
        CurrencyHelper::Reset();
        auto store = std::make_unique<FakeStore>();
        store->started = &started;
        Purchasing::PurchasingManager::SetImplementation(std::move(store));
        // The ranges cover all of "1,99 €": the digits, comma and space lie in the first, a
        // no-break space would lie in the second, and the third is the euro sign alone.
        font.ranges = {{32, 126}, {0xA0, 0xFF}, {0x20AC, 0x20AC}};
        object = &world.GetScene().CreateObject("Buy");
        button = &object->AddBehaviour<Platform::Ui::Button>();
        label = &object->AddChild("Price").AddBehaviour<Platform::Ui::Text>();
        label->font = &font;
        glow = &object->AddChild("Glow");
        buy = &object->AddBehaviour<PurchaseButton>();
        buy->price = label;
        buy->effect = glow;
    }
    void TearDown() override {
        Purchasing::PurchasingManager::SetImplementation(nullptr);
        CurrencyHelper::Reset();
    }
    Testing::WidgetWorld world;
    std::vector<std::string> started;
    Platform::Ui::Font font;
    SceneObject* object = nullptr;
    SceneObject* glow = nullptr;
    Platform::Ui::Button* button = nullptr;
    Platform::Ui::Text* label = nullptr;
    PurchaseButton* buy = nullptr;
    // The two purchases differ only in id: the fake store has data for the first and none for the
    // second.
    TestPurchase gems{"gems_small"};
    TestPurchase unknown{"not_in_store"};
};

TEST_F(PurchaseButtonTest, ShowsTheLocalizedPriceAndStartsThePurchase) {
    buy->Show(std::any(static_cast<Purchasing::IInAppPurchase*>(&gems)),
              TransitionMode::OpenOrClose);
    // The label shows the store's own price text, with its comma and currency sign, and not one
    // made from the number 1.99.
    EXPECT_EQ(label->text, "1,99 €");
    EXPECT_TRUE(button->interactable);
    EXPECT_TRUE(glow->ActiveSelf());
    button->Click();
    EXPECT_EQ(started, (std::vector<std::string>{"gems_small"}));

    buy->SetBlocked(true);
    EXPECT_FALSE(button->interactable);
    // The glow follows the button: blocking turns both off, so the effect does not advertise a
    // purchase that cannot be started.
    EXPECT_FALSE(glow->ActiveSelf());
    buy->SetBlocked(false);
    button->Click();
    EXPECT_EQ(started.size(), 2u);  // one purchase per tap, however often it was shown

    // Hidden: it forgets the purchase and taps buy nothing.
    buy->Hide(TransitionMode::OpenOrClose);
    EXPECT_EQ(buy->Purchase(), nullptr);
    button->Click();
    EXPECT_EQ(started.size(), 2u);
}

TEST_F(PurchaseButtonTest, WithoutValidProductDataTheButtonIsDisabled) {
    // The purchase object itself is valid; it is the store's lookup of its id that fails and
    // disables the button.
    buy->Show(std::any(static_cast<Purchasing::IInAppPurchase*>(&unknown)),
              TransitionMode::OpenOrClose);
    EXPECT_FALSE(button->interactable);
    button->Click();
    EXPECT_TRUE(started.empty());
    // The product id as a string is not accepted in place of the purchase, even though the store
    // knows this id.
    EXPECT_THROW(buy->Show(std::any(std::string("gems_small")), TransitionMode::OpenOrClose),
                 std::bad_any_cast);
}

}  // namespace
