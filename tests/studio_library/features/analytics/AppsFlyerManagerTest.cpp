/*
 * Checks the attribution facade against a recording service and a recording push back-end.
 * Initialize sets the service up and registers with the analytics hub, so events are sent from
 * then on, but the service is started only once the hub holds a consent value. The tests therefore
 * depend on the order of Initialize and SetConsentData, and read that order back from the call
 * log.
 */
#include "studio_library/features/analytics/appsflyer/AppsFlyerManager.h"

#include <algorithm>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "studio_library/features/analytics/AdInteractionEvent.h"
#include "studio_library/features/analytics/LarkAnalytics.h"
#include "studio_library/features/support/RecordingSdk.h"

namespace {

using namespace Larkspire::Utilities::Features::Analytics;
using namespace Larkspire::Utilities::Features::Analytics::AppsFlyer;

// Carries one number and one text, so the test can see how both types reach the service.
struct TwoParameterEvent : IAnalyticsEvent {
    AnalyticsMask Mask() const override { return AnalyticsMask::AppsFlyer; }
    std::string ID() const override { return "progress"; }
    void FillParameters(IEventParameters& parameters) const override {
        parameters.Add("level_number", 3);
        parameters.Add("level_name", "Obelisk");
    }
};

class AppsFlyerManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        LarkAnalytics::Reset();
        // The raw pointer is taken before ownership moves to the manager, and is valid until
        // SetImplementation is called again.
        auto mobile = std::make_unique<AppsFlyerMobile>(service, push);
        implementation = mobile.get();
        AppsFlyerManager::SetImplementation(std::move(mobile));
    }
    void TearDown() override {
        // The hub is reset first, so it no longer refers to a handler whose implementation is
        // about to go.
        LarkAnalytics::Reset();
        AppsFlyerManager::SetImplementation(nullptr);
    }
    // Gives the position of the first matching call, or -1 when the call was never logged.
    std::ptrdiff_t IndexOf(const std::string& call) const {
        auto found = std::find(log.begin(), log.end(), call);
        return found == log.end() ? -1 : found - log.begin();
    }

    Testing::CallLog log;
    Testing::RecordingAttribution service{log};
    Testing::RecordingPushMessaging push;
    AppsFlyerMobile* implementation = nullptr;
};

TEST_F(AppsFlyerManagerTest, InitialisesRegistersAndSendsEventsBeforeConsent) {
    AppsFlyerManager::Initialize();
    EXPECT_EQ(log, (Testing::CallLog{"setIsDebug", "initSDK 111", "enableTCFDataCollection"}));
    ASSERT_EQ(LarkAnalytics::Handlers().size(), 1u);

    LarkAnalytics::Log(AppsFlyerGenericEvent("rv_finish"));
    // An event meant for another back-end is dropped, so only one of the two is sent.
    LarkAnalytics::Log(Firebase::FirebaseGenericEvent("firebase_only"));
    ASSERT_EQ(service.sent.size(), 1u);
    EXPECT_EQ(service.sent[0].name, "rv_finish");
    EXPECT_EQ(IndexOf("startSDK"), -1);
}

// A player outside GDPR has the consent data passed on before the start. For a GDPR player no such
// call is made, and the log begins with startSDK.
TEST_F(AppsFlyerManagerTest, ConsentDecidesWhatComesBeforeTheStart) {
    struct Case {
        bool gdpr;
        Testing::CallLog expected;
    };
    const Case cases[] = {
        {false, {"setConsentData non-gdpr", "startSDK", "setMinTimeBetweenSessions 300"}},
        {true, {"startSDK", "setMinTimeBetweenSessions 300"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gdpr);
        // The service starts once per implementation, so each case needs a new one and a clean
        // hub. GoogleTest's own TearDown afterwards merely repeats the reset.
        SetUp();
        AppsFlyerManager::Initialize();
        log.clear();
        LarkAnalytics::SetConsentData(
            std::make_shared<const ConsentData>(c.gdpr, true, true, false));
        EXPECT_EQ(log, c.expected);

        // A later, different consent value does not start the service again.
        log.clear();
        LarkAnalytics::SetConsentData(
            std::make_shared<const ConsentData>(false, false, false, false));
        EXPECT_TRUE(log.empty());
        TearDown();
    }
}

// The reverse order of the test above: Initialize must act on a value that is already there and
// not only wait for a change.
TEST_F(AppsFlyerManagerTest, ConsentThatAlreadyExistsStartsAtOnce) {
    LarkAnalytics::SetConsentData(std::make_shared<const ConsentData>(false, false, false, false));
    AppsFlyerManager::Initialize();
    EXPECT_NE(IndexOf("startSDK"), -1);
    EXPECT_LT(IndexOf("setConsentData non-gdpr"), IndexOf("startSDK"));
}

TEST_F(AppsFlyerManagerTest, ParametersAreTextAndTheMapIsEmptiedAfterEachEvent) {
    AppsFlyerManager::Initialize();
    LarkAnalytics::Log(TwoParameterEvent());
    ASSERT_EQ(service.sent.size(), 1u);
    EXPECT_EQ(service.sent[0].values, (Platform::Sdk::AttributionParameters{
                                          {"level_number", "3"}, {"level_name", "Obelisk"}}));
    // One parameter map is reused for all events of the implementation. If it were not emptied,
    // the two level entries would be sent with the ad event below, which must have exactly 3.
    EXPECT_TRUE(implementation->Parameters().Values().empty());

    LarkAnalytics::Log(AppsFlyerAdInteractionEvent(AdEventContext::View, "Shop"));
    EXPECT_EQ(service.sent[1].values.size(), 3u);
    EXPECT_TRUE(implementation->Parameters().Values().empty());
}

TEST_F(AppsFlyerManagerTest, UninstallTokenFollowsThePushToken) {
    AppsFlyerManager::Initialize();
    LarkAnalytics::SetConsentData(std::make_shared<const ConsentData>(true, false, false, false));
    ASSERT_TRUE(push.handler);
    // Calls the stored handler as the push service would when it issues a token.
    push.handler("token-1");
    EXPECT_EQ(log.back(), "updateServerUninstallToken token-1");
}

TEST_F(AppsFlyerManagerTest, ConversionDataKeepsOnlyTextValues) {
    AppsFlyerManager::Initialize();
    ASSERT_NE(service.listener, nullptr);
    service.listener->onConversionDataSuccess(
        R"({"af_status":"Organic","media_source":"ads","campaign":17})");
    const auto data = implementation->attributionData.Value();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->status, "Organic");
    EXPECT_EQ(data->mediaSource, "ads");
    // The campaign arrives as the number 17 and the channel is absent, yet both read as empty
    // text, so the result does not tell the two apart.
    EXPECT_EQ(data->campaign, "");
    EXPECT_EQ(data->channel, "");
    EXPECT_EQ(data->ToString(),
              "af_status: Organic\nmedia_source: ads\ncampaign: \naf_channel: \n");
    EXPECT_EQ(log.back(), "AFLog didReceiveConversionData");

    // Unreadable input replaces the earlier data with an empty value, not null, so "Organic" does
    // not linger.
    service.listener->onConversionDataSuccess("not json");
    EXPECT_EQ(implementation->attributionData.Value()->status, "");
}

}  // namespace
