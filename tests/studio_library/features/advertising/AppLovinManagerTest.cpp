/*
 * Drives the advertising facade against a recording ad service, with time moved by hand. A test
 * usually initialises the manager, emits the service's callbacks itself, and then reads the call
 * log or what a handler heard. Start-up has to be answered before the ad units exist, so tests
 * that use a unit call InitializeService first. The last test covers the order of destruction at
 * process exit, which needs a process of its own.
 */
#include "studio_library/features/advertising/AppLovinManager.h"

#include <gtest/gtest.h>

#include "platform/storage/PlayerPrefs.h"
#include "studio_library/features/analytics/LarkAnalytics.h"
#include "studio_library/features/support/RecordingSdk.h"
#include "support/TempDataFolder.h"

namespace {

using namespace Larkspire::Utilities::Features;
using namespace Larkspire::Utilities::Features::Advertising;
using namespace Larkspire::Utilities::Features::Advertising::AppLovin;
using Platform::Sdk::AdFormat;

struct RecordingHandler : IAdUnitEventsHandler {
    std::vector<AdEventContext> heard;
    void OnAdEvent(AdEventContext context) override { heard.push_back(context); }
};

// Several recorders write into one shared list, so the list shows the order in which they were
// called as well as what they received.
struct RevenueRecorder : IAdvertisingEventsHandler {
    RevenueRecorder(std::vector<std::string>& order, std::string name)
        : order(order), name(std::move(name)) {}
    std::vector<std::string>& order;
    std::string name;
    void OnAdRevenuePaid(const AdRevenueData& data) override {
        order.push_back(name + " " + data.currency + " " + data.adUnitIdentifier);
    }
};

// SetUp installs an implementation with default settings, and a test that needs others calls
// Install again, which replaces it.
class AppLovinManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Analytics::LarkAnalytics::Reset();
        Install();
    }
    void TearDown() override {
        AppLovinManager::SetImplementation(nullptr);
        Analytics::LarkAnalytics::Reset();
    }
    // The manager takes ownership; `implementation` is only a view for reaching members the facade
    // does not offer, and it must not be used after SetImplementation(nullptr). With null settings
    // the implementation finds its own, as the registered-settings test shows.
    void Install(const AppLovinMAXSettings* settings = nullptr) {
        auto mobile = std::make_unique<AppLovinMobile>(service, time.scheduler, settings);
        implementation = mobile.get();
        AppLovinManager::SetImplementation(std::move(mobile));
    }
    // Initialize only starts the work. The emitted callback plays the service's answer, and the
    // units are there after it.
    void InitializeService(Platform::Sdk::ConsentFlowUserGeography geography =
                               Platform::Sdk::ConsentFlowUserGeography::Other) {
        AppLovinManager::Initialize([this] { ++initCompleted; });
        service.Emit([&](auto& l) { l.OnSdkInitialized({geography}); });
    }
    // Sets the flag the service is asked for as well as sending the event, so that both agree that
    // an ad is loaded.
    void LoadRewarded() {
        service.ready["local-rewarded"] = true;
        service.Emit([](auto& l) { l.OnAdLoaded(AdFormat::Rewarded, "local-rewarded", {}); });
    }

    Testing::TempDataFolder folder;
    Testing::ScopedScheduler time;
    // Declared before the service, which is constructed with a reference to it and writes its
    // calls there.
    Testing::CallLog log;
    Testing::RecordingAdMediation service{log};
    AppLovinMobile* implementation = nullptr;
    int initCompleted = 0;
};

// A player who was never asked counts as not consenting: a missing value and 0 both give false,
// and only 1 gives true.
TEST_F(AppLovinManagerTest, TellsTheServiceThePlayersRealConsent) {
    struct Case {
        std::optional<int> cnsnt;
        bool expected;
    };
    for (const Case& c : {Case{std::nullopt, false}, Case{0, false}, Case{1, true}}) {
        Platform::PlayerPrefs::DeleteAll();
        if (c.cnsnt) Platform::PlayerPrefs::SetInt("cnsnt", *c.cnsnt);
        // A new implementation for each case, so that nothing read for the previous case is
        // carried over.
        Install();
        AppLovinManager::Initialize({});
        EXPECT_EQ(service.hasUserConsent, c.expected);
    }
    AppLovinManager::SetHasUserConsent(true);
    EXPECT_EQ(service.hasUserConsent, true);
}

TEST_F(AppLovinManagerTest, InitialisationLoadsUnitsProducesConsentAndCompletes) {
    AppLovinManager::Initialize([this] { ++initCompleted; });
    // Consent is passed on before the SDK is started, so the service never starts without knowing
    // it.
    EXPECT_EQ(log, (Testing::CallLog{"mainThread", "verbose", "SetHasUserConsent false",
                                     "InitializeSdk"}));
    // Consent data stays null until the service has answered, because the player's geography is
    // part of it.
    EXPECT_EQ(Analytics::LarkAnalytics::ConsentData().Value(), nullptr);
    log.clear();
    service.Emit(
        [](auto& l) { l.OnSdkInitialized({Platform::Sdk::ConsentFlowUserGeography::Gdpr}); });
    EXPECT_EQ(log, (Testing::CallLog{"LoadInterstitial local-interstitial",
                                     "LoadRewardedAd local-rewarded"}));
    const auto consent = Analytics::LarkAnalytics::ConsentData().Value();
    ASSERT_NE(consent, nullptr);
    EXPECT_TRUE(consent->isGdprUser);
    // The geography alone sets isGdprUser; the three permissions stay false because no consent has
    // been stored.
    EXPECT_FALSE(consent->forDataUsage || consent->forAdsPersonalization ||
                 consent->forAppTracking);
    EXPECT_EQ(initCompleted, 1);
    // Moves well past the timeout to show that it does not complete a start-up that has already
    // been answered.
    time.scheduler.Advance(AppLovinManager::InitializationTimeoutSeconds * 2);
    EXPECT_EQ(initCompleted, 1);
}

// Start-up has three possible ends, an answer, a timeout or an exception, and the callback must
// run once whichever comes first. A late answer after the timeout is not reported again.
TEST_F(AppLovinManagerTest, SilentOrThrowingServiceStillAnswersStartUpOnce) {
    AppLovinManager::Initialize([this] { ++initCompleted; });
    time.scheduler.Advance(AppLovinManager::InitializationTimeoutSeconds);
    EXPECT_EQ(initCompleted, 1);
    service.Emit([](auto& l) { l.OnSdkInitialized({}); });
    EXPECT_EQ(initCompleted, 1);

    service.throwOnInitialize = true;
    Install();
    AppLovinManager::Initialize([this] { ++initCompleted; });
    EXPECT_EQ(initCompleted, 2);
}

TEST_F(AppLovinManagerTest, EmptyRewardedIdLeavesNoRewardedUnit) {
    // Null here because the service has not been initialised yet; the null after InitializeService
    // comes from the empty id.
    EXPECT_EQ(AppLovinManager::Rewarded(), nullptr);
    AppLovinMAXSettings settings;
    settings.androidAdUnits = {"inter", ""};
    Install(&settings);
    InitializeService();
    EXPECT_EQ(AppLovinManager::Rewarded(), nullptr);
    EXPECT_NE(implementation->Interstitial(), nullptr);
}

TEST_F(AppLovinManagerTest, RegisteredSettingsChooseTheUnits) {
    AppLovinMAXSettings settings;
    settings.androidAdUnits = {"", "authored-rewarded"};
    settings.iOSAdUnits = {"ios-inter", "ios-rewarded"};  // not read on this platform
    Larkspire::Utilities::Services::ServicesRegistry::Register(&settings);
    Install();
    InitializeService();
    // The registry was given the address of a local, so it is removed before the ASSERT below can
    // return early.
    Larkspire::Utilities::Services::ServicesRegistry::Unregister<AppLovinMAXSettings>();
    EXPECT_EQ(implementation->Interstitial(), nullptr);
    ASSERT_NE(AppLovinManager::Rewarded(), nullptr);
    EXPECT_EQ(static_cast<AdUnitInstance*>(AppLovinManager::Rewarded())->Id(), "authored-rewarded");
}

TEST_F(AppLovinManagerTest, FailedLoadsBackOffAndASuccessResetsTheCount) {
    InitializeService();
    log.clear();
    // The wait doubles with each failure in a row, from 2 seconds up to a cap of 64: the sixth
    // failure reaches 64 and the seventh stays there.
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (double wait : expected) {
        service.Emit([](auto& l) { l.OnAdLoadFailed(AdFormat::Rewarded, "local-rewarded", {}); });
        // Stops just short of the wait, then steps over the last hundredth, so a retry that comes
        // too early fails as surely as one that never comes.
        time.scheduler.Advance(wait - 0.01);
        EXPECT_TRUE(log.empty()) << wait;
        time.scheduler.Advance(0.01);
        EXPECT_EQ(log, (Testing::CallLog{"LoadRewardedAd local-rewarded"})) << wait;
        log.clear();
    }
    LoadRewarded();
    EXPECT_EQ(static_cast<AdUnitInstance*>(AppLovinManager::Rewarded())->LoadRetries(), 0);
    EXPECT_TRUE(AppLovinManager::Rewarded()->IsReady().Value());
    // After the success the count starts again, so this failure waits 2 seconds and not 64.
    service.ready["local-rewarded"] = false;
    service.Emit([](auto& l) { l.OnAdLoadFailed(AdFormat::Rewarded, "local-rewarded", {}); });
    EXPECT_FALSE(AppLovinManager::Rewarded()->IsReady().Value());
    time.scheduler.Advance(2.0);
    EXPECT_EQ(log, (Testing::CallLog{"LoadRewardedAd local-rewarded"}));
}

TEST_F(AppLovinManagerTest, ShowWhileNotLoadedTellsNothingAndKeepsNoHandler) {
    InitializeService();
    RecordingHandler handler;
    EXPECT_FALSE(AppLovinManager::Rewarded()->Show(&handler)) << "nothing was shown";
    EXPECT_TRUE(handler.heard.empty());
    EXPECT_EQ(static_cast<AdUnitInstance*>(AppLovinManager::Rewarded())->Handler(), nullptr);
    // The last call is a load and not a ShowRewardedAd, so the refused show never reached the
    // service.
    EXPECT_EQ(log.back(), "LoadRewardedAd local-rewarded");
}

// View is heard from Show itself, without any display event. The reward is what allows Finish: the
// next test hides the ad without one and hears none.
TEST_F(AppLovinManagerTest, RewardedViewFinishesOnceAndHidingOnlyReloads) {
    InitializeService();
    LoadRewarded();
    RecordingHandler handler;
    EXPECT_TRUE(AppLovinManager::Rewarded()->Show(&handler));
    EXPECT_FALSE(AppLovinManager::Rewarded()->IsReady().Value()) << "spent until it reloads";
    EXPECT_EQ(handler.heard, (std::vector{AdEventContext::View}));
    EXPECT_EQ(log.back(), "ShowRewardedAd local-rewarded");
    service.Emit([](auto& l) { l.OnAdClicked(AdFormat::Rewarded, "local-rewarded", {}); });
    service.Emit([](auto& l) { l.OnAdReceivedReward("local-rewarded", {}); });
    // Cleared after the reward, so the load found below can only come from hiding the ad.
    log.clear();
    service.Emit([](auto& l) { l.OnAdHidden(AdFormat::Rewarded, "local-rewarded", {}); });
    EXPECT_EQ(handler.heard,
              (std::vector{AdEventContext::View, AdEventContext::Click, AdEventContext::Finish}));
    EXPECT_EQ(log, (Testing::CallLog{"LoadRewardedAd local-rewarded"}));
}

TEST_F(AppLovinManagerTest, RewardedClosedEarlyHearsOnlyViewUntilADisplayFailure) {
    InitializeService();
    LoadRewarded();
    RecordingHandler handler;
    auto* unit = static_cast<AdUnitInstance*>(AppLovinManager::Rewarded());
    unit->Show(&handler);
    service.Emit([](auto& l) { l.OnAdHidden(AdFormat::Rewarded, "local-rewarded", {}); });
    EXPECT_EQ(handler.heard, (std::vector{AdEventContext::View}));
    // Closing early does not let go of the handler, so it must stay alive; the display failure
    // below tells it Fail and then releases it.
    EXPECT_EQ(unit->Handler(), &handler);
    service.Emit(
        [](auto& l) { l.OnAdDisplayFailed(AdFormat::Rewarded, "local-rewarded", {}, {}); });
    EXPECT_EQ(handler.heard, (std::vector{AdEventContext::View, AdEventContext::Fail}));
    EXPECT_EQ(unit->Handler(), nullptr);
}

TEST_F(AppLovinManagerTest, InterstitialFinishesWhenHiddenAndEventsStayWithTheirFormat) {
    InitializeService();
    // No load event is emitted, so the ready flag alone is enough for Show to go through.
    service.ready["local-interstitial"] = true;
    RecordingHandler handler;
    implementation->Interstitial()->Show(&handler);
    // A rewarded event does not reach the interstitial unit.
    service.Emit([](auto& l) { l.OnAdHidden(AdFormat::Rewarded, "local-rewarded", {}); });
    EXPECT_EQ(handler.heard, (std::vector{AdEventContext::View}));
    // An interstitial has no reward to wait for, so hiding it is what finishes the view.
    service.Emit([](auto& l) { l.OnAdHidden(AdFormat::Interstitial, "local-interstitial", {}); });
    EXPECT_EQ(handler.heard, (std::vector{AdEventContext::View, AdEventContext::Finish}));
}

TEST_F(AppLovinManagerTest, RevenueReachesHandlersInRegistrationOrderInDollars) {
    std::vector<std::string> order;
    RevenueRecorder first(order, "first"), second(order, "second");
    AppLovinManager::RegisterHandler(&first);
    AppLovinManager::RegisterHandler(&second);
    InitializeService();
    service.Emit([](auto& l) {
        // The event carries no currency, so USD is added on the way to the handlers. They get the
        // identifier from the payload, unit-7, and not the id the event was sent under.
        l.OnAdRevenuePaid(AdFormat::Rewarded, "local-rewarded",
                          {"unit-7", "REWARDED", "Net", 0.02});
    });
    EXPECT_EQ(order, (std::vector<std::string>{"first USD unit-7", "second USD unit-7"}));
}

// The service keeps pointers to its listeners, so a unit that stayed registered after its
// destruction would be called through a dangling pointer.
TEST_F(AppLovinManagerTest, DestroyedUnitsStopListening) {
    InitializeService();
    const std::size_t listening = service.listeners.size();
    EXPECT_EQ(listening, 3u);  // the service wrapper and both units
    AppLovinManager::SetImplementation(nullptr);
    EXPECT_TRUE(service.listeners.empty());
}

// The last line ends with a line break too, and 0.5 is written without trailing zeros.
TEST(AdRevenueDataTest, ToStringListsSixLines) {
    EXPECT_EQ(AdRevenueData(AdRevenueData::Source::AppLovin, "u", "REWARDED", "Net", 0.5, "USD")
                  .ToString(),
              "source: AppLovin\nadUnitIdentifier: u\nadFormat: REWARDED\nnetworkName: Net\n"
              "revenue: 0.5\ncurrency: USD\n");
}

}  // namespace

// A process whose default implementation was made after the manager was first used ends
// cleanly: the implementation goes before the local ad service it listens to.
TEST(AppLovinManagerExitTest, TheDefaultImplementationGoesBeforeTheServiceAtExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: fresh statics
    // std::exit runs the static destructors, so a crash in one of them would end the process
    // without code 0 and fail the test.
    EXPECT_EXIT(
        {
            AppLovinManager::SetImplementation(nullptr);  // the manager, used first
            AppLovinManager::Implementation();            // then the default, over the service
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
