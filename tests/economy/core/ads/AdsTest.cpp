/*
 * Checks how rewarded ads are counted, granted, reported and reset per center. The first tests
 * drive the ads controller directly, bound to a status object whose fields they also read and
 * change. The ad flow tests go through RewardedAd::Show: the recording mediation raises the reward
 * or the failure, and the outcome is read from one log that holds the action's callbacks and the
 * analytics events in the order they happened. Tests clear that log between phases, so an expected
 * list covers just what followed the last clear.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "economy/core/GoldenBytes.h"
#include "economy/core/ads/AdsTestSupport.h"
#include "economy/core/ads/DebugRewardedAdScreen.h"
#include "economy/core/analytics/CommonEventsHelper.h"
#include "economy/core/store/OffersUpdateTimerController.h"
#include "framework/messages/EconomyMessages.h"
#include "lifecycle/time/TimeTestSupport.h"

namespace {

using Project::AdsController;
using Project::AdSource;
using Project::AdsStatusComponent;
using Project::RewardedAd;
using Testing::CallLog;

TEST(AdsStatusTest, GoldenBytesAndRoundTrip) {
    Project::RegisterEconomyCoreContent();
    AdsStatusComponent status;
    status.noAdsStatus.SetValue(true);
    status.totalAdsWatched = 10;
    const Testing::Bytes record{0x11, 0x27, 0x01, 0x0A, 0x00, 0x00, 0x00};
    EXPECT_EQ(Testing::RecordOf(status), record);
    const auto read = Testing::ReadRecord<AdsStatusComponent>(record);
    EXPECT_TRUE(read->noAdsStatus.Value());
    EXPECT_EQ(read->totalAdsWatched, 10);
    // A record one byte short must raise an error, not yield a status with a partly read count.
    EXPECT_THROW(
        Testing::ReadRecord<AdsStatusComponent>(Testing::Bytes(record.begin(), record.end() - 1)),
        Core::SerializationError);
}

TEST(AdsControllerTest, CountsWatchedAdsUnlessNoAdsWasBought) {
    AdsStatusComponent status;
    AdsController ads;
    ads.Bind(&status);
    std::vector<bool> flags;
    // The subscription delivers the current value at once, which is where the leading false in the
    // expected flags comes from; the purchase adds the true.
    auto sub = ads.NoAdsStatus().Subscribe([&](bool value) { flags.push_back(value); });
    ads.OnAddViewed();
    ads.OnAddViewed();
    EXPECT_EQ(ads.TotalAdsWatched(), 2);
    ads.PurchaseNoAds();
    ads.OnAddViewed();
    EXPECT_EQ(ads.TotalAdsWatched(), 2);
    EXPECT_TRUE(ads.HasNoAds());
    EXPECT_EQ(flags, (std::vector<bool>{false, true}));

    // No-ads has to be off again here. With it on, the count would stay put for that reason alone
    // and the check at the upper limit would prove nothing.
    status.noAdsStatus.SetValue(false);
    status.totalAdsWatched = INT32_MAX;  // from a damaged save
    ads.OnAddViewed();
    EXPECT_EQ(ads.TotalAdsWatched(), INT32_MAX);
}

// What a center's daily ad reset (its ad counter and its ad chest) does with the ads
// controller: applied when its center initialises and at each day step while it runs.
class DailyAdReset {
public:
    // The callback captures this, so the object must stay at one address while subscribed; the
    // tests hold it as a local or behind a unique_ptr.
    DailyAdReset(Testing::FakeEconomyGame& game, AdsController& ads, int center)
        : ads(ads), center(center) {
        // Catches up on a day step that came before this object existed. ApplyDayStep answers true
        // once per step and center, so a center that is loaded again on the same day adds nothing.
        if (ads.ApplyDayStep(center)) ++resets;
        sub = game.broker.Receive<Project::Messages::DayTimerCompleted>().Subscribe(
            [this](const auto&) {
                if (this->ads.ApplyDayStep(this->center)) ++resets;
            });
    }
    AdsController& ads;
    int center;
    int resets = 0;
    // Declared last and so destroyed first, before the fields its callback uses.
    Platform::Rx::Subscription sub;
};

// The ads controller is initialised before the timers because a new game's first day step is sent
// during the timers' own initialisation, when no center is there yet to hear it.
TEST(AdsControllerTest, ADayStepResetsEachCentersDailyAdsOnceHoweverOftenItLoads) {
    Testing::FakeEconomyGame game;
    Testing::TimeSystemFixture time;
    game.UseTimeSystem(&time.system);
    time.clock.now = Core::DateTime(2026, 3, 3, 22, 0, 0);
    AdsStatusComponent adsStatus;
    AdsController ads;
    ads.Bind(&adsStatus);
    (void)ads.Initialize();
    Project::OffersUpdateTimerSettings settings;
    Project::OffersUpdateTimerStatus timerStatus;
    Project::OffersUpdateTimerController timers;
    timers.Bind(&settings, &timerStatus);
    (void)timers.Initialize();  // a new game: the day steps during the game's initialisation
    EXPECT_TRUE(ads.OfferUpdateTimerCompleted());
    EXPECT_EQ(ads.LastDayStep(), 1);

    const int center1 = 40;
    const int center2 = 41;
    auto first = std::make_unique<DailyAdReset>(game, ads, center1);
    EXPECT_EQ(first->resets, 1) << "the step of the game's initialisation is not lost";
    first.reset();  // relocation to Center2
    DailyAdReset other(game, ads, center2);
    EXPECT_EQ(other.resets, 1);
    first = std::make_unique<DailyAdReset>(game, ads, center1);  // back to Center1
    EXPECT_EQ(first->resets, 0) << "no new day: the counter and the ad chest stay as they are";

    // One second before midnight, so the one-second frame lands on the next day step. Both centers
    // are alive and hear it: center 40 goes from 0 to 1, center 41 from 1 to 2.
    time.clock.now = Core::DateTime(2026, 3, 3, 23, 59, 59);
    time.Frame(1.0);
    EXPECT_EQ(first->resets, 1);
    EXPECT_EQ(other.resets, 2);
    first = std::make_unique<DailyAdReset>(game, ads, center1);
    EXPECT_EQ(first->resets, 0);

    ads.Disable();
    time.clock.now = Core::DateTime(2026, 3, 4, 23, 59, 59);
    time.Frame(1.0);
    EXPECT_EQ(ads.LastDayStep(), 2) << "a disabled controller hears no more steps";
}

class AdFlowTest : public ::testing::Test, protected Testing::AdFlowFixture {
protected:
    // Value of the "placement" parameter of the attribution event at index sent, or an empty
    // string if the event has none. An index past the end throws through at().
    std::string Placement(std::size_t sent) const {
        for (const auto& [name, value] : attribution.sent.at(sent).values)
            if (name == "placement") return value;
        return "";
    }
};

// Starts at nine watched ads so that this one is the tenth. The count goes up before the action is
// called, hence "OnFinish 10", and the milestone event comes between the finish events and
// rv_finish.
TEST_F(AdFlowTest, TheTenthFinishedAdSendsItsEventsInOrder) {
    LoadRewarded();
    status.totalAdsWatched = 9;
    Testing::RecordingAdAction action(log, AdSource::PartialSkippingModule);
    EXPECT_EQ(RewardedAd::Show(&action), RewardedAd::Result::Shown);
    EXPECT_EQ(adServiceLog.back(), "ShowRewardedAd local-rewarded");
    EXPECT_EQ(log, (CallLog{"sendEvent af_ad_view", "devtodev video_ads", "firebase video_ads"}));
    EXPECT_EQ(app.cycle.dontLoadOnFocus, 1) << "the ad takes the focus away";
    log.clear();
    // Clearing the log leaves attribution.sent as it is, so the old size is kept as the index of
    // the first event the reward sends.
    const std::size_t sentBefore = attribution.sent.size();
    Reward();
    EXPECT_EQ(log, (CallLog{"OnFinish 10", "sendEvent af_ad_finished", "devtodev video_ads",
                            "firebase video_ads", "sendEvent af_ad_watched_10",
                            "firebase af_ad_watched_10", "sendEvent rv_finish"}));
    EXPECT_EQ(Placement(sentBefore), "PartialSkippingModule");

    // The eleventh is no milestone.
    LoadRewarded();
    RewardedAd::Show(&action);
    log.clear();
    Reward();
    EXPECT_EQ(log, (CallLog{"OnFinish 11", "sendEvent af_ad_finished", "devtodev video_ads",
                            "firebase video_ads", "sendEvent rv_finish"}));
}

TEST_F(AdFlowTest, AFailedAdCallsOnFailAndSendsOnlyTheInteraction) {
    LoadRewarded();
    Testing::RecordingAdAction action(log, AdSource::FreeChest);
    RewardedAd::Show(&action);
    log.clear();
    FailDisplay();
    EXPECT_EQ(log, (CallLog{"OnFail", "sendEvent af_ad_failed", "devtodev video_ads",
                            "firebase video_ads"}));
    EXPECT_EQ(status.totalAdsWatched, 0);
}

// With no-ads bought, Show calls OnFinish before it returns, although an ad is loaded. Nothing was
// watched, so the count stays 0.
TEST_F(AdFlowTest, NoAdsGrantsAtOnceAndSendsNothing) {
    LoadRewarded();
    ads.PurchaseNoAds();
    Testing::RecordingAdAction action(log, AdSource::VipCampaign);
    EXPECT_EQ(RewardedAd::Show(&action), RewardedAd::Result::GrantedAtOnce);
    EXPECT_EQ(log, (CallLog{"OnFinish 0"}));
    EXPECT_EQ(status.totalAdsWatched, 0);

    // Events of an ad that was already showing when no-ads was bought send nothing either.
    log.clear();
    Project::CommonEventsHelper::SendAdEvent(Project::AdEventContext::Finish, AdSource::Debug,
                                             true);
    EXPECT_TRUE(log.empty());
}

// No ad is loaded here, yet a null action gives NoAction and not NotReady: the action is checked
// first.
TEST_F(AdFlowTest, NothingWithoutAnActionOrALoadedAd) {
    Testing::RecordingAdAction action(log, AdSource::MoneyOffer);
    EXPECT_EQ(RewardedAd::Show(nullptr), RewardedAd::Result::NoAction);
    EXPECT_EQ(RewardedAd::Show(&action), RewardedAd::Result::NotReady);
    EXPECT_TRUE(log.empty());
}

// Show does not take ownership of the action, which may die while the ad runs. The view still
// counts and is still reported, with the placement known from the time of showing.
TEST_F(AdFlowTest, AnAdThatEndsAfterItsActionIsGoneCallsNothingOnIt) {
    LoadRewarded();
    auto action = std::make_unique<Testing::RecordingAdAction>(log, AdSource::WelcomeBoost);
    RewardedAd::Show(action.get());
    action.reset();  // the screen that offered the ad was released
    log.clear();
    Reward();
    EXPECT_EQ(log, (CallLog{"sendEvent af_ad_finished", "devtodev video_ads", "firebase video_ads",
                            "sendEvent rv_finish"}));
    EXPECT_EQ(status.totalAdsWatched, 1);
    // The reward sent two attribution events, af_ad_finished and then rv_finish, so the last but
    // one is the finish event.
    EXPECT_EQ(Placement(attribution.sent.size() - 2), "WelcomeBoost");
}

TEST_F(AdFlowTest, AnAdEndingAfterTheGameWasTornDownReachesNoController) {
    LoadRewarded();
    Testing::RecordingAdAction action(log, AdSource::SessionOperative);
    RewardedAd::Show(&action);
    game.ClearControllers();  // the game root went away meanwhile
    log.clear();
    Reward();
    // The action outlives the controllers and is still called; it writes -1 when it finds no
    // current ads controller.
    EXPECT_EQ(log, (CallLog{"OnFinish -1"})) << "no ads controller: nothing counted or sent";
}

// The ad service in debug mode: its rewarded unit only reports the view.
class DebugAds
    : public Larkspire::Utilities::Features::Advertising::AppLovin::AppLovinImplementation,
      public Larkspire::Utilities::Features::Advertising::IAdUnit {
public:
    // One object plays both the service and its rewarded unit.
    Larkspire::Utilities::Features::Advertising::IAdUnit* Rewarded() override { return this; }
    bool IsDebugMode() const override { return true; }
    void RegisterHandler(
        Larkspire::Utilities::Features::Advertising::IAdvertisingEventsHandler*) override {}
    void Initialize(std::function<void()> done) override {
        if (done) done();
    }
    void SetHasUserConsent(bool) override {}
    Platform::Rx::ReadOnlyReactiveProperty<bool> IsReady() override {
        return ready.ToReadOnlyReactiveProperty();
    }
    void Load() override {}
    bool Show(Larkspire::Utilities::Features::Advertising::IAdUnitEventsHandler* handler) override {
        // Reports the view from inside Show and never a reward or a failure, so the ad stays open
        // until the debug screen ends it.
        handler->OnAdEvent(Project::AdEventContext::View);
        return true;
    }
    Platform::Rx::ReactiveProperty<bool> ready{true};
};

TEST_F(AdFlowTest, InDebugModeTheDebugScreenStandsInForTheAd) {
    namespace AppLovin = Larkspire::Utilities::Features::Advertising::AppLovin;
    // Replaces the mediation-backed service of the fixture. This unit needs no LoadRewarded, and
    // the fixture's destructor removes it again.
    AppLovin::AppLovinManager::SetImplementation(std::make_unique<DebugAds>());
    Testing::RecordingUiManager ui;
    Testing::RecordingAdAction action(log, AdSource::Debug);
    ASSERT_EQ(RewardedAd::Show(&action), RewardedAd::Result::Shown);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].elementType, 5);
    EXPECT_EQ(ui.shown[0].mode, 2);

    Project::DebugRewardedAdScreen screen;
    // The data given to the UI manager carries the handler of the ad just shown, which is how the
    // screen's buttons reach the right ad.
    screen.OnShow(ui.shown[0].data);
    EXPECT_EQ(screen.handler, RewardedAd::LastHandler());
    log.clear();
    screen.OnRewardButton();
    EXPECT_EQ(log.front(), "OnFinish 1");
    EXPECT_EQ(status.totalAdsWatched, 1);
    // The screen must be hidden with the same element type and mode it was shown with, and it lets
    // go of its handler so that a later press cannot end the same ad twice.
    ASSERT_EQ(ui.hidden.size(), 1u);
    EXPECT_EQ(ui.hidden[0].elementType, 5);
    EXPECT_EQ(ui.hidden[0].mode, 2);
    EXPECT_EQ(screen.handler, nullptr);

    // Skipping fails the ad; a screen shown without data only closes.
    RewardedAd::Show(&action);
    screen.OnShow(ui.shown.back().data);
    log.clear();
    screen.OnSkipButton();
    EXPECT_EQ(log.front(), "OnFail");
    // An empty any means no handler: the button closes the screen, the third hide after reward and
    // skip, and logs nothing. An any holding another type is an error and throws.
    screen.OnShow(std::any());
    log.clear();
    screen.OnRewardButton();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(ui.hidden.size(), 3u);
    EXPECT_THROW(screen.OnShow(std::any(5)), std::bad_any_cast);
}

}  // namespace
