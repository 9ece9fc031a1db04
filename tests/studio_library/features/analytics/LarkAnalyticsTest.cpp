/*
 * Tests the static analytics hub: which handlers an event reaches, what a repeated registration or
 * a throwing handler does, and when consent observers are told. It also checks the IDs and
 * parameters of the ad interaction events. Handlers, consent and global parameters live in the hub
 * for the whole process, so the fixture resets it before and after each test and also ends any
 * forced network state.
 */
#include "studio_library/features/analytics/LarkAnalytics.h"

#include <gtest/gtest.h>

#include "platform/network/Reachability.h"
#include "studio_library/features/analytics/AdInteractionEvent.h"
#include "studio_library/features/analytics/JsonEventParameters.h"

namespace {

using namespace Larkspire::Utilities::Features::Analytics;

// Has no parameters and a fixed ID, so the mask alone decides which handlers receive it.
struct MaskedEvent : IAnalyticsEvent {
    explicit MaskedEvent(AnalyticsMask mask) : mask(mask) {}
    AnalyticsMask mask;
    AnalyticsMask Mask() const override { return mask; }
    std::string ID() const override { return "masked"; }
    void FillParameters(IEventParameters&) const override {}
};

struct CountingHandler : IAnalyticsEventHandler {
    explicit CountingHandler(AnalyticsMask mask) : mask(mask) {}
    AnalyticsMask mask;
    int received = 0;
    AnalyticsMask EventMask() const override { return mask; }
    void HandleEvent(const IAnalyticsEvent&) override { ++received; }
};

struct GlobalParameters : IGlobalParameters {
    // Adds a recognisable value, which shows whether an event includes the global parameters and
    // in which place.
    void Append(IEventParameters& parameters) override { parameters.Add("session", 7); }
};

class LarkAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { LarkAnalytics::Reset(); }
    void TearDown() override {
        LarkAnalytics::Reset();
        Platform::Reachability::Force(std::nullopt);
    }
};

// A handler gets an event when the event's mask contains all bits of the handler's mask. A handler
// with no bits is therefore covered by each event, even by one with the mask None. Default reaches
// the DevToDev and Firebase handlers but not the AppsFlyer one.
TEST_F(LarkAnalyticsTest, RoutesByMaskCoveringTheHandlerBits) {
    CountingHandler none(AnalyticsMask::None), devToDev(AnalyticsMask::DevToDev),
        firebase(AnalyticsMask::Firebase), appsFlyer(AnalyticsMask::AppsFlyer);
    for (auto* handler : {&none, &devToDev, &firebase, &appsFlyer})
        LarkAnalytics::Register(handler);

    struct Case {
        AnalyticsMask event;
        // Expected deliveries for this one event.
        int none, devToDev, firebase, appsFlyer;
    };
    const Case cases[] = {
        {AnalyticsMask::Everywhere, 1, 1, 1, 1}, {AnalyticsMask::None, 1, 0, 0, 0},
        {AnalyticsMask::Default, 1, 1, 1, 0},    {AnalyticsMask::AppsFlyer, 1, 0, 0, 1},
        {AnalyticsMask::AppMetrica, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The handlers stay registered through all rows, so their counts would otherwise add up.
        for (auto* handler : {&none, &devToDev, &firebase, &appsFlyer})
            handler->received = 0;
        LarkAnalytics::Log(MaskedEvent(c.event));
        // Puts the numeric mask into a failure message, since the same four checks run for each
        // row.
        SCOPED_TRACE(static_cast<int>(c.event));
        EXPECT_EQ(none.received, c.none);
        EXPECT_EQ(devToDev.received, c.devToDev);
        EXPECT_EQ(firebase.received, c.firebase);
        EXPECT_EQ(appsFlyer.received, c.appsFlyer);
    }
}

TEST_F(LarkAnalyticsTest, RegisteringTwiceDeliversOnceAndNoHandlerIsHarmless) {
    // With no handler registered the event is simply dropped.
    LarkAnalytics::Log(MaskedEvent(AnalyticsMask::Everywhere));
    CountingHandler handler(AnalyticsMask::DevToDev);
    LarkAnalytics::Register(&handler);
    LarkAnalytics::Register(&handler);
    LarkAnalytics::Log(MaskedEvent(AnalyticsMask::Default));
    // Default covers the DevToDev bit, so a second entry for the same pointer would have made this
    // 2.
    EXPECT_EQ(handler.received, 1);
    EXPECT_EQ(LarkAnalytics::Handlers().size(), 1u);
}

TEST_F(LarkAnalyticsTest, HandlerExceptionStopsTheRoutingAndReachesTheCaller) {
    struct Throwing : CountingHandler {
        Throwing() : CountingHandler(AnalyticsMask::DevToDev) {}
        void HandleEvent(const IAnalyticsEvent&) override { throw std::runtime_error("boom"); }
    } throwing;
    CountingHandler later(AnalyticsMask::DevToDev);
    LarkAnalytics::Register(&throwing);
    LarkAnalytics::Register(&later);
    // Handlers run in the order of registration and the hub does not catch. The exception leaves
    // Log before later gets its turn, so one failing handler cuts off those registered after it.
    EXPECT_THROW(LarkAnalytics::Log(MaskedEvent(AnalyticsMask::Default)), std::runtime_error);
    EXPECT_EQ(later.received, 0);
}

TEST_F(LarkAnalyticsTest, ConsentObserversHearOnlyANewObject) {
    int notified = 0;
    // Skip(1) drops the value that is current at the moment of subscribing, so only later changes
    // are counted.
    auto subscription =
        LarkAnalytics::ConsentData().Skip(1).Subscribe([&](const ConsentDataPtr&) { ++notified; });
    auto data = std::make_shared<const ConsentData>(true, false, false, false);
    LarkAnalytics::SetConsentData(data);
    // The same pointer again is no change and notifies nobody.
    LarkAnalytics::SetConsentData(data);
    EXPECT_EQ(notified, 1);
    // The fields are equal to those before, yet observers are told, because the comparison is by
    // object and not by content.
    LarkAnalytics::SetConsentData(std::make_shared<const ConsentData>(true, false, false, false));
    EXPECT_EQ(notified, 2);
}

TEST(ConsentDataTest, ToStringGivesFourLinesInFieldOrder) {
    EXPECT_EQ(ConsentData(true, false, false, false).ToString(),
              "isGdprUser: True\nforDataUsage: False\nforAdsPersonalization: False\n"
              "forAppTracking: False\n");
}

TEST_F(LarkAnalyticsTest, LibraryEventsNameAndFillTheirParameters) {
    GlobalParameters global;
    LarkAnalytics::SetGlobalParameters(&global);
    JsonEventParameters parameters;
    AdInteractionEvent(AdEventContext::View, "WelcomeBoost").FillParameters(parameters);
    // The global parameters come first, ahead of the event's own context and placement.
    EXPECT_EQ(parameters.Values().dump(),
              R"({"session":7,"context":"View","placement":"WelcomeBoost"})");
    EXPECT_EQ(AdInteractionEvent(AdEventContext::View, "x").Mask(), AnalyticsMask::Default);

    Platform::Reachability::Force(Platform::NetworkReachability::NotReachable);
    JsonEventParameters appsFlyer;
    AppsFlyer::AppsFlyerAdInteractionEvent(AdEventContext::Finish, "Shop")
        .FillParameters(appsFlyer);
    // The global session parameter is still set but does not appear here, so this event leaves the
    // global ones out. The connection is the text "false", not a JSON boolean.
    EXPECT_EQ(appsFlyer.Values().dump(),
              R"({"af_adrev_ad_type":"rewarded","placement":"Shop","connection":"false"})");
    Platform::Reachability::Force(Platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    JsonEventParameters online;
    AppsFlyer::AppsFlyerAdInteractionEvent(AdEventContext::Finish, "Shop").FillParameters(online);
    EXPECT_EQ(online.Values()["connection"], "true");
}

TEST(AppsFlyerAdInteractionEventTest, IdFollowsTheContext) {
    // The IDs cannot be built from the enumerator names: Reject becomes "rejected", Fail becomes
    // "failed", and None carries no prefix at all.
    const std::pair<AdEventContext, const char*> cases[] = {
        {AdEventContext::None, "None"},
        {AdEventContext::PopupOpened, "af_ad_popupOpened"},
        {AdEventContext::View, "af_ad_view"},
        {AdEventContext::Click, "af_ad_click"},
        {AdEventContext::Reject, "af_ad_rejected"},
        {AdEventContext::Fail, "af_ad_failed"},
        {AdEventContext::Finish, "af_ad_finished"},
    };
    for (const auto& [context, id] : cases) {
        EXPECT_EQ(AppsFlyer::AppsFlyerAdInteractionEvent(context, "p").ID(), id);
    }
    // 42 matches no enumerator; the name lookup must throw rather than return some text.
    EXPECT_THROW(AdEventContextName(static_cast<AdEventContext>(42)), std::out_of_range);
}

}  // namespace
