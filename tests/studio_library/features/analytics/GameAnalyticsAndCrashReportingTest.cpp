/*
 * Checks how purchase, store, ad and tutorial reports turn into analytics events and where these
 * end up. Reports made on a DevToDevDummy travel through the static LarkAnalytics hub to a
 * CapturingHandler, which keeps each event ID with its parameters. Other tests put a step
 * recorder, the crash reporter or a local event writer behind the static managers. Hub and
 * managers are shared by the whole process, so the fixture clears them after each test.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "studio_library/features/analytics/JsonEventParameters.h"
#include "studio_library/features/analytics/LarkAnalytics.h"
#include "studio_library/features/analytics/devtodev/DevToDevManager.h"
#include "studio_library/features/analytics/firebase/FirebaseManager.h"
#include "studio_library/features/support/RecordingSdk.h"

namespace {

using namespace Larkspire::Utilities::Features;
using namespace Larkspire::Utilities::Features::Analytics;
using Purchasing::PurchaseFailureReason;

// Keeps the events it receives with their parameters as JSON.
struct CapturingHandler : IAnalyticsEventHandler {
    explicit CapturingHandler(AnalyticsMask mask) : mask(mask) {}
    AnalyticsMask mask;
    // The ordered JSON type keeps insertion order, so comparing its dump checks the order of the
    // parameters as well as their values.
    std::vector<std::pair<std::string, nlohmann::ordered_json>> events;
    AnalyticsMask EventMask() const override { return mask; }
    void HandleEvent(const IAnalyticsEvent& ev) override {
        JsonEventParameters parameters;
        ev.FillParameters(parameters);
        events.emplace_back(ev.ID(), parameters.Values());
    }
};

// Records tutorial steps only; the other overrides are empty because the interface requires them.
struct TutorialRecorder : DevToDev::DevToDevImplementation {
    std::vector<int> steps;
    void HandleEvent(const IAnalyticsEvent&) override {}
    void Initialize() override {}
    void TutorialStep(int step) override { steps.push_back(step); }
    void LevelUp(int, const std::map<std::string, std::int64_t>&) override {}
};

class GameAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        LarkAnalytics::Reset();
        LarkAnalytics::Register(&capture);
    }
    void TearDown() override {
        // Removes the hub's pointer to capture before the fixture destroys that member.
        LarkAnalytics::Reset();
        DevToDev::DevToDevManager::SetImplementation(nullptr);
        Firebase::FirebaseManager::SetImplementation(nullptr);
    }
    CapturingHandler capture{AnalyticsMask::DevToDev};
    DevToDev::DevToDevDummy backEnd;
};

TEST_F(GameAnalyticsTest, PurchaseReportsBecomeInAppPurchaseEvents) {
    struct Case {
        std::function<void()> report;
        const char* parameters;
    };
    // Five of the six reports leave additional_context and message as null. Only the failed
    // purchase fills both, with the name of the reason, "UserCancelled", and the text "closed".
    const Case cases[] = {
        {[&] { backEnd.OnPurchaseInitiated("gems"); },
         R"({"context":"initiated","product_id":"gems","additional_context":null,"message":null})"},
        {[&] { backEnd.OnProductNotAvailable("gems"); },
         R"({"context":"not_available","product_id":"gems","additional_context":null,"message":null})"},
        {[&] { backEnd.OnPurchaseNotAvailable("gems"); },
         R"({"context":"no_in_app_found","product_id":"gems","additional_context":null,"message":null})"},
        {[&] { backEnd.OnReceiptNotAvailable("gems"); },
         R"({"context":"no_receipt","product_id":"gems","additional_context":null,"message":null})"},
        {[&] { backEnd.OnTransactionAlreadyCompleted("gems"); },
         R"({"context":"transaction_already_completed","product_id":"gems","additional_context":null,"message":null})"},
        {[&] { backEnd.OnPurchaseFailed("gems", PurchaseFailureReason::UserCancelled, "closed"); },
         R"({"context":"failed","product_id":"gems","additional_context":"UserCancelled","message":"closed"})"},
    };
    for (const Case& c : cases) {
        // Without this, events[0] would stay the event of the first case and the count would grow
        // with each row.
        capture.events.clear();
        c.report();
        // Ends the test at once on a wrong count, because the next lines index the first event and
        // would read past an empty vector.
        ASSERT_EQ(capture.events.size(), 1u);
        EXPECT_EQ(capture.events[0].first, "in_app_purchase");
        EXPECT_EQ(capture.events[0].second.dump(), c.parameters);
    }
}

TEST_F(GameAnalyticsTest, StoreInitialisationFailureAndRevenueEvents) {
    backEnd.OnInitializeFailed("PurchasingUnavailable", "no billing");
    backEnd.OnAdRevenuePaid(Advertising::AdRevenueData(Advertising::AdRevenueData::Source::AppLovin,
                                                       "unit", "REWARDED", "Net", 0.0123, "USD"));
    ASSERT_EQ(capture.events.size(), 2u);
    EXPECT_EQ(capture.events[0].first, "in_app_store");
    EXPECT_EQ(
        capture.events[0].second.dump(),
        R"({"context":"initialization_failed","additional_context":"PurchasingUnavailable","message":"no billing"})");
    EXPECT_EQ(capture.events[1].first, "ad_revenue");
    // The revenue passes through single precision. 0.0123 has no exact binary form, so the float
    // widened back to double differs from the double 0.0123, and the expected value has to take
    // the same path to be equal.
    EXPECT_EQ(capture.events[1].second["revenue"].get<double>(),
              static_cast<double>(static_cast<float>(0.0123)));
}

TEST_F(GameAnalyticsTest, TutorialStartAndFinishAreStepsMinusOneAndMinusTwo) {
    auto recorder = std::make_unique<TutorialRecorder>();
    // Ownership moves to the manager on the next line; this pointer stays usable until TearDown
    // replaces the implementation.
    TutorialRecorder* steps = recorder.get();
    DevToDev::DevToDevManager::SetImplementation(std::move(recorder));
    DevToDev::DevToDevManager::TutorialStarted();
    DevToDev::DevToDevManager::TutorialStep(4);
    DevToDev::DevToDevManager::TutorialFinished();
    // The start arrives as -1 and the finish as -2, while the ordinary step 4 passes through
    // unchanged.
    EXPECT_EQ(steps->steps, (std::vector<int>{-1, 4, -2}));
}

TEST_F(GameAnalyticsTest, CrashReporterNeverJoinsTheHubAndKeepsReports) {
    Testing::RecordingCrashReporting service;
    auto local = std::make_unique<Firebase::FirebaseLocal>(service);
    Firebase::FirebaseManager::SetImplementation(std::move(local));
    // Starts empty so that a callback that never ran can be told from one that answered false: an
    // empty optional does not equal false.
    std::optional<bool> answer;
    Firebase::FirebaseManager::Initialize([&](bool success) { answer = success; });
    EXPECT_EQ(answer, false);
    EXPECT_EQ(LarkAnalytics::Handlers().size(), 1u);  // only the capture

    Firebase::FirebaseManager::HandleException(std::runtime_error("bad save"), "NoSaveAtPath x");
    // The stored line puts the given context first, then the separator and the text of the
    // exception.
    EXPECT_EQ(service.errors, (std::vector<std::string>{"NoSaveAtPath x | bad save"}));

    // Its revenue event carries six parameters and reaches no handler of bit 1 or 4.
    CapturingHandler firebase(AnalyticsMask::Firebase);
    JsonEventParameters parameters;
    Firebase::FirebaseAdRevenueEvent(
        Advertising::AdRevenueData(Advertising::AdRevenueData::Source::AppLovin, "unit", "REWARDED",
                                   "Net", 0.5, "USD"))
        .FillParameters(parameters);
    // 0.5 is exact in binary, so the dump shows 0.5 whether or not the value was narrowed to
    // single precision on its way.
    EXPECT_EQ(
        parameters.Values().dump(),
        R"({"ad_platform":"AppLovin","ad_source":"Net","ad_unit_name":"unit","ad_format":"REWARDED","value":0.5,"currency":"USD"})");
    // The capture is still registered, so an event sent through the hub with the DevToDev bit set
    // would show up in the check below.
    Firebase::FirebaseManager::Implementation().OnAdRevenuePaid({});
    EXPECT_TRUE(capture.events.empty());
}

TEST_F(GameAnalyticsTest, LocalGameAnalyticsWritesEventsItReceives) {
    // Writes each call as one line of text, so a single comparison covers the order of the calls,
    // the mask and the parameters.
    struct Recording : Platform::Sdk::IGameAnalyticsService {
        std::vector<std::string> lines;
        void Initialize() override { lines.push_back("init"); }
        void LogEvent(const std::string& name, int mask, const nlohmann::ordered_json& p) override {
            lines.push_back(name + " " + std::to_string(mask) + " " + p.dump());
        }
        void TutorialStep(int) override {}
        void LevelUp(int, const std::map<std::string, std::int64_t>&) override {}
    } service;
    // Takes out the capture that SetUp registered, so it plays no part in this test.
    LarkAnalytics::Reset();
    DevToDev::DevToDevManager::SetImplementation(
        std::make_unique<DevToDev::DevToDevLocal>(service));
    DevToDev::DevToDevManager::Initialize();
    DevToDev::DevToDevManager::PurchasingEventsHandler()->OnPurchaseInitiated("gems");
    // The 1 between the event name and the JSON is the event's mask, which LogEvent receives as an
    // int.
    EXPECT_EQ(
        service.lines,
        (std::vector<std::string>{
            "init",
            R"(in_app_purchase 1 {"context":"initiated","product_id":"gems","additional_context":null,"message":null})"}));
}

}  // namespace
