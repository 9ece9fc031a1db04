// The facades over the local back-ends the desktop and headless game use.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/FrameLoop.h"
#include "platform/sdk/LocalServices.h"
#include "studio_library/features/advertising/AppLovinManager.h"
#include "studio_library/features/analytics/AdInteractionEvent.h"
#include "studio_library/features/analytics/LarkAnalytics.h"
#include "studio_library/features/analytics/appsflyer/AppsFlyerManager.h"
#include "studio_library/features/analytics/devtodev/DevToDevManager.h"
#include "studio_library/features/cloud_saves/CloudSavesManager.h"
#include "studio_library/features/purchasing/PurchasingManager.h"
#include "studio_library/features/support/RecordingSdk.h"
#include "support/TempDataFolder.h"

namespace {

using namespace Larkspire::Utilities::Features;

// The managers under test are static and outlive a fixture, so each test installs its own
// back-ends over the shared scheduler and TearDown clears them again.
class LocalBackEndsTest : public ::testing::Test {
protected:
    // GoogleTest runs this before the fixture's members are destroyed, so the implementations are
    // dropped while the scheduler they were built with is still alive. Without it the next test
    // would start with this one's facades installed.
    void TearDown() override {
        Analytics::LarkAnalytics::Reset();
        Analytics::AppsFlyer::AppsFlyerManager::SetImplementation(nullptr);
        Analytics::DevToDev::DevToDevManager::SetImplementation(nullptr);
        CloudSaves::CloudSavesManager::SetImplementation(nullptr);
        Purchasing::PurchasingManager::SetImplementation(nullptr);
    }
    // Declared ahead of the scheduler, so the folder is made before it and outlasts it when the
    // fixture is destroyed.
    Testing::TempDataFolder folder;
    Testing::ScopedScheduler time;
};

// The same ad view is logged as two event types, one per back-end, and each must end up only in
// its own file. Three Log calls therefore give two attribution lines and one analytics line.
TEST_F(LocalBackEndsTest, HubEventsLandAsJsonLinesPerBackEnd) {
    Platform::Sdk::LocalAttributionService attribution;
    Platform::Sdk::LocalPushMessaging push;
    Platform::Sdk::LocalGameAnalyticsService game;
    Analytics::LarkAnalytics::Reset();
    Analytics::AppsFlyer::AppsFlyerManager::SetImplementation(
        std::make_unique<Analytics::AppsFlyer::AppsFlyerMobile>(attribution, push));
    Analytics::DevToDev::DevToDevManager::SetImplementation(
        std::make_unique<Analytics::DevToDev::DevToDevLocal>(game));
    // Both back-ends are initialised before the first Log, so the hub already has them to route
    // events to.
    Analytics::DevToDev::DevToDevManager::Initialize();
    Analytics::AppsFlyer::AppsFlyerManager::Initialize();

    Analytics::LarkAnalytics::Log(
        Analytics::AppsFlyer::AppsFlyerAdInteractionEvent(Analytics::AdEventContext::View, "Shop"));
    Analytics::LarkAnalytics::Log(
        Analytics::AdInteractionEvent(Analytics::AdEventContext::View, "Shop"));
    Analytics::LarkAnalytics::Log(Analytics::AppsFlyer::AppsFlyerGenericEvent("rv_finish"));

    // No consent value is set in this test, so the lines are written without one. They keep the
    // order of the Log calls, with the analytics event between them left out.
    const auto attributed = attribution.File().ReadAll();
    ASSERT_EQ(attributed.size(), 2u);
    EXPECT_EQ(attributed[0]["name"], "af_ad_view");
    EXPECT_EQ(attributed[0]["parameters"]["placement"], "Shop");
    EXPECT_EQ(attributed[1]["name"], "rv_finish");
    const auto analysed = game.File().ReadAll();
    ASSERT_EQ(analysed.size(), 1u);
    EXPECT_EQ(analysed[0]["name"], "video_ads");
    EXPECT_EQ(analysed[0]["mask"], 3);
    EXPECT_EQ(analysed[0]["parameters"]["context"], "View");
}

// Two platform objects live one after the other, and the second must load what the first one
// saved. The only things they share are the scheduler and what was stored outside the objects.
TEST_F(LocalBackEndsTest, CloudSlotSurvivesARestart) {
    const CloudSaves::Bytes save{0x50, 0x56, 0x01, 0x02};
    const CloudSaves::SaveMetadata metadata(Core::DateTime(2026, 12, 26, 9, 0, 0),
                                            Core::TimeSpan(1, 30, 0));
    {
        Platform::Sdk::LocalPlayGamesPlatform platform(time.scheduler);
        CloudSaves::CloudSavesManager::SetImplementation(
            std::make_unique<CloudSaves::CloudSavesMobile>(platform));
        // An empty optional tells a callback that never ran apart from one that answered false,
        // and the check below fails for both.
        std::optional<bool> signedIn;
        CloudSaves::CloudSavesManager::Initialize([&](bool ok) { signedIn = ok; });
        time.scheduler.RunDue();
        ASSERT_EQ(signedIn, true);
        CloudSaves::CloudSavesManager::Save(save, metadata);
        // Sign-in is given one pass, while saves, loads and deletes are given two, so that work
        // queued during the first pass still gets its turn.
        time.scheduler.RunDue();
        time.scheduler.RunDue();
        // The facade was built over the `platform` of this block, so it is dropped before the
        // block ends and that object is destroyed.
        CloudSaves::CloudSavesManager::SetImplementation(nullptr);
    }
    Platform::Sdk::LocalPlayGamesPlatform platform(time.scheduler);
    CloudSaves::CloudSavesManager::SetImplementation(
        std::make_unique<CloudSaves::CloudSavesMobile>(platform));
    CloudSaves::CloudSavesManager::Initialize([](bool) {});
    time.scheduler.RunDue();
    std::optional<CloudSaves::Bytes> loaded;
    CloudSaves::CloudSavesManager::Load([&](auto bytes) { loaded = bytes; });
    time.scheduler.RunDue();
    time.scheduler.RunDue();
    EXPECT_EQ(loaded, save);

    // The cloud copy has 90 minutes; a save with less play time is refused.
    CloudSaves::CloudSavesManager::Save(
        {9},
        CloudSaves::SaveMetadata(Core::DateTime(2026, 12, 26, 10, 0, 0), Core::TimeSpan(0, 10, 0)));
    // The refused save is dated an hour later than the stored one, 10:00 against 9:00. Play time
    // decides here, 10 minutes against 90, and not the newer date.
    time.scheduler.RunDue();
    time.scheduler.RunDue();
    std::optional<bool> deleted;
    CloudSaves::CloudSavesManager::Load([&](auto bytes) { loaded = bytes; });
    time.scheduler.RunDue();
    time.scheduler.RunDue();
    EXPECT_EQ(loaded, save);
    // Deleting comes last because the loads above need the slot to hold its bytes.
    CloudSaves::CloudSavesManager::Delete([&](bool ok) { deleted = ok; });
    time.scheduler.RunDue();
    time.scheduler.RunDue();
    EXPECT_EQ(deleted, true);
}

// Follows one purchase from the catalogue on disk to a closed transaction: the product is granted
// once, its transaction is recorded once, and nothing is left open at the billing service.
TEST_F(LocalBackEndsTest, SandboxPurchaseOfTheShippedCatalogueIsGranted) {
    // One object plays the purchase, its source, the processor and the event handler, so the grant
    // count and the transaction list can be checked in one place.
    struct Gems : Purchasing::IInAppPurchase,
                  Purchasing::IInAppSource,
                  Purchasing::IPurchaseProcessor,
                  Purchasing::IPurchasingEventsHandler {
        int granted = 0;
        std::vector<std::string> transactions;
        std::string ProductID() const override { return "gems_pack_small"; }
        Purchasing::ProductType ProductType() const override {
            return Purchasing::ProductType::Consumable;
        }
        // Counts the grant and reports success in one step: the first call raises the count to 1,
        // and 1 > 0 gives true.
        bool TryApplyPurchase() override { return ++granted > 0; }
        std::vector<Purchasing::IInAppPurchase*> InAppPurchases() const override {
            // The method is const but has to hand out mutable pointers. The cast is valid because
            // `game` itself is not a const object.
            return {const_cast<Gems*>(this)};
        }
        Purchasing::IInAppPurchase* GetInAppPurchase(const std::string& id) const override {
            return id == ProductID() ? const_cast<Gems*>(this) : nullptr;
        }
        bool IsAvailable() override { return true; }
        // Answers from the list that OnPurchaseCompleted fills, so an id counts as completed only
        // once that event has been heard.
        bool IsTransactionCompleted(const std::string& id) override {
            return std::find(transactions.begin(), transactions.end(), id) != transactions.end();
        }
        void OnPurchaseCompleted(const std::string& id, Purchasing::IInAppPurchase*,
                                 const Purchasing::ProductData&) override {
            transactions.push_back(id);
        }
    } game;
    // Reads the catalogue from the source tree and not a test copy, so changing the id or the
    // price of this product there means changing the expectations here.
    Platform::Sdk::SandboxBillingService billing(
        time.scheduler, std::filesystem::path(PARAVAULT_SOURCE_DIR) / "data/store/catalogue.json");
    Purchasing::PurchasingManager::SetImplementation(
        std::make_unique<Purchasing::PurchasingMobile>(billing, time.scheduler));
    // The source and the handler are in place before Initialize, so the product and its listener
    // are known when start-up runs.
    Purchasing::PurchasingManager::RegisterSource(&game);
    Purchasing::PurchasingManager::RegisterHandler(&game);
    Purchasing::PurchasingManager::Initialize(&game);
    time.scheduler.RunDue();
    EXPECT_EQ(Purchasing::PurchasingManager::GetProductData("gems_pack_small").priceString,
              "$0.99");
    Purchasing::PurchasingManager::InitiatePurchase("gems_pack_small");
    // The wait is taken from the service's own settings, so the test keeps working when the
    // latency is changed.
    time.scheduler.Advance(billing.Settings().latency);
    EXPECT_EQ(game.granted, 1);
    ASSERT_EQ(game.transactions.size(), 1u);
    EXPECT_EQ(billing.OpenTransactionCount(), 0u);
}

}  // namespace

namespace {

// The game's own wiring: default facades over the local back-ends, timed by the frame loop.
TEST(DefaultServicesTest, RewardedAdRunsEndToEndOnTheFrameLoop) {
    // This test has no fixture, so it resets the statics itself, here before it begins and again
    // at its end.
    Testing::TempDataFolder folder;
    Platform::Engine::FrameLoop::Reset();
    Analytics::LarkAnalytics::Reset();
    Advertising::AppLovin::AppLovinManager::SetImplementation(nullptr);
    // A frame lasts 0.1 seconds, so frames(10) moves the game on by one second and frames(2) by
    // 0.2.
    const auto frames = [](int count) {
        for (int i = 0; i < count; ++i)
            Platform::Engine::FrameLoop::RunFrame(0.1f);
    };

    bool initialised = false;
    Advertising::AppLovin::AppLovinManager::Initialize([&] { initialised = true; });
    frames(1);
    EXPECT_TRUE(initialised);
    // Start-up must also have published a consent value, not just called the callback.
    ASSERT_NE(Analytics::LarkAnalytics::ConsentData().Value(), nullptr);
    auto* rewarded = Advertising::AppLovin::AppLovinManager::Rewarded();
    ASSERT_NE(rewarded, nullptr);
    // One second of frames gives the first load time to finish, and the unit must then be ready
    // before Show is called.
    frames(10);
    ASSERT_TRUE(rewarded->IsReady().Value());

    struct Handler : Advertising::IAdUnitEventsHandler {
        std::vector<Analytics::AdEventContext> heard;
        void OnAdEvent(Analytics::AdEventContext context) override { heard.push_back(context); }
    } handler;
    rewarded->Show(&handler);
    frames(2);
    EXPECT_EQ(handler.heard,
              (std::vector{Analytics::AdEventContext::View, Analytics::AdEventContext::Finish}));
    frames(10);
    EXPECT_TRUE(rewarded->IsReady().Value());  // loaded again for the next offer

    // The facade goes before the frame loop that times it is reset.
    Advertising::AppLovin::AppLovinManager::SetImplementation(nullptr);
    Analytics::LarkAnalytics::Reset();
    Platform::Engine::FrameLoop::Reset();
}

}  // namespace
