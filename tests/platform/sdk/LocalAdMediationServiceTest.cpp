/*
 * Drives the local ad service on a hand-moved clock and compares the listener calls with an exact
 * list of texts. The listener turns each callback into one string, so a single vector comparison
 * checks which calls came, in what order and with which arguments. After making its requests a
 * test must run the scheduler with RunDue or Advance before it compares.
 */
#include "platform/sdk/AdMediationService.h"

#include <gtest/gtest.h>

namespace {

using namespace Platform::Sdk;

struct Listener : IAdMediationListener {
    std::vector<std::string> heard;
    // The geography is recorded as its integer value, so the expected "initialized 2" pins the
    // enum number as well as the call.
    void OnSdkInitialized(const SdkConfiguration& c) override {
        heard.push_back("initialized " +
                        std::to_string(static_cast<int>(c.consentFlowUserGeography)));
    }
    void OnAdLoaded(AdFormat, const std::string& id, const AdInfo&) override {
        heard.push_back("loaded " + id);
    }
    void OnAdLoadFailed(AdFormat, const std::string& id, const AdErrorInfo& e) override {
        heard.push_back("load failed " + id + " " + std::to_string(e.code));
    }
    // The error and the ad info are left out, so showing an ad that never loaded and failing to
    // show a loaded one give the same kind of text.
    void OnAdDisplayFailed(AdFormat, const std::string& id, const AdErrorInfo&,
                           const AdInfo&) override {
        heard.push_back("display failed " + id);
    }
    void OnAdClicked(AdFormat, const std::string& id, const AdInfo&) override {
        heard.push_back("clicked " + id);
    }
    void OnAdHidden(AdFormat, const std::string& id, const AdInfo&) override {
        heard.push_back("hidden " + id);
    }
    void OnAdRevenuePaid(AdFormat, const std::string& id, const AdInfo& info) override {
        heard.push_back("revenue " + id + " " + info.adFormat);
    }
    void OnAdReceivedReward(const std::string& id, const AdInfo&) override {
        heard.push_back("reward " + id);
    }
};

class LocalAdMediationServiceTest : public ::testing::Test {
protected:
    void SetUp() override { service.AddListener(&listener); }
    // Declared before the service because members are built in declaration order and destroyed in
    // reverse: the service needs the scheduler in its constructor.
    ManualScheduler scheduler;
    LocalAdMediationService service{scheduler};
    Listener listener;
};

TEST_F(LocalAdMediationServiceTest, LoadsAfterTheLatencyAndShowsARewardedAdToTheEnd) {
    service.InitializeSdk();
    scheduler.RunDue();
    service.LoadRewardedAd("r");
    EXPECT_FALSE(service.IsRewardedAdReady("r"));
    // Uses the configured latency, so the test holds for whatever value is set. The load falls due
    // exactly at the end of this step and must already count as done.
    scheduler.Advance(service.Settings().loadLatency);
    EXPECT_TRUE(service.IsRewardedAdReady("r"));
    service.ShowRewardedAd("r");
    EXPECT_FALSE(service.IsRewardedAdReady("r"));  // a shown ad is spent
    scheduler.RunDue();
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"initialized 2", "loaded r", "revenue r REWARDED",
                                        "reward r", "hidden r"}));
}

TEST_F(LocalAdMediationServiceTest, SettingsDriveTheFailurePaths) {
    // The settings can be changed between requests on a live service. With no fill the load fails
    // with code 204, and the show that follows finds nothing to display.
    service.Settings().fill = false;
    service.LoadInterstitial("i");
    scheduler.Advance(1.0);
    service.ShowInterstitial("i");  // not loaded
    scheduler.RunDue();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"load failed i 204", "display failed i"}));

    listener.heard.clear();
    service.Settings().fill = true;
    // An ad not watched to the end still pays revenue and is hidden, but "reward r" must be
    // missing. The click falls between revenue and hidden.
    service.Settings().watchToEnd = false;
    service.Settings().clickDuringShow = true;
    service.LoadRewardedAd("r");
    scheduler.Advance(1.0);
    service.ShowRewardedAd("r");
    scheduler.RunDue();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"loaded r", "revenue r REWARDED",
                                                        "clicked r", "hidden r"}));

    listener.heard.clear();
    // The click and early-exit settings are still on from the step above, yet after the load only
    // the display failure is heard: no revenue, click or hidden.
    service.Settings().failDisplay = true;
    service.LoadRewardedAd("r");
    scheduler.Advance(1.0);
    service.ShowRewardedAd("r");
    scheduler.RunDue();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"loaded r", "display failed r"}));
}

TEST_F(LocalAdMediationServiceTest, CallsOutstandingWhenTheServiceGoesAwayDoNothing) {
    {
        LocalAdMediationService shortLived(scheduler);
        shortLived.AddListener(&listener);
        shortLived.LoadRewardedAd("r");
    }
    // The fixture's scheduler outlives the service, so the load may still be queued here. Moving
    // the clock on must not reach the destroyed service or the listener.
    scheduler.Advance(5.0);
    EXPECT_TRUE(listener.heard.empty());
}

}  // namespace
