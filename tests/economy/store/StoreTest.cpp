/*
 * Follows purchases from a billing service through PurchasingMobile and the in-app store into the
 * game's gems, managers, ads state and purchase records. One fixture uses the sandbox service,
 * whose answers arrive as the test's scheduler advances; the other hands over a purchase at the
 * moment a test asks for it. Both install the purchasing implementation and the store in static
 * places when built and clear them when destroyed, so one test leaves nothing behind for the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "economy/core/GoldenBytes.h"
#include "economy/store/InAppPurchaseConfig.h"
#include "economy/store/InAppStore.h"
#include "economy/store/StoreFixture.h"
#include "framework/messages/EconomyMessages.h"
#include "platform/sdk/BillingService.h"
#include "studio_library/features/purchasing/PurchasingManager.h"
#include "studio_library/features/support/RecordingSdk.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

namespace Purchasing = Larkspire::Utilities::Features::Purchasing;
using Project::Currency;
using Project::FinancialManagerKind;
using Project::IncomeManagerKind;
using Project::LimitedOfferType;
using Project::PurchaseStatus;

// The game's store started over the shipped catalogue, against the sandbox billing service.
class SandboxStoreTest : public ::testing::Test {
protected:
    SandboxStoreTest() {
        auto mobile = std::make_unique<Purchasing::PurchasingMobile>(billing, clock.scheduler);
        // The raw pointer is taken before ownership moves to the manager. It serves to read the
        // pending count and is good until the implementation is replaced.
        purchasing = mobile.get();
        Purchasing::PurchasingManager::SetImplementation(std::move(mobile));
        Project::InAppStore::InitInApps(catalogue.get());
        // Scheduled work runs when the test says so; whatever start-up has queued is run here,
        // before a test buys.
        clock.scheduler.RunDue();
    }
    // The body runs before the members are destroyed, so the implementation goes while the billing
    // service and the scheduler it was given still exist, and the store is reset while its
    // catalogue does.
    ~SandboxStoreTest() override {
        Purchasing::PurchasingManager::SetImplementation(nullptr);
        Project::InAppStore::Reset();
    }
    // Moves the scheduler on by exactly the service's latency, so the answer has arrived when this
    // returns.
    void Buy(const std::string& id) {
        Purchasing::PurchasingManager::InitiatePurchase(id);
        clock.scheduler.Advance(billing.Settings().latency);
    }
    Core::BigNumber Gems() { return world.game.Balance(Currency::Gems); }

    Testing::TempDataFolder folder;
    // Has to be declared before billing, which is built with this scheduler.
    Testing::ScopedScheduler clock;
    Testing::StoreGame world;
    std::unique_ptr<Project::InAppsList> catalogue = Testing::ShippedCatalogue();
    Platform::Sdk::SandboxBillingService billing{
        clock.scheduler, std::filesystem::path(PARAVAULT_SOURCE_DIR) / "data/store/catalogue.json"};
    Purchasing::PurchasingMobile* purchasing = nullptr;
};

TEST_F(SandboxStoreTest, GemsPackGrantsGemsAndBonusAndTheFirstPurchaseIsMarkedOnce) {
    // The fixture's reader gives null when the file does not hold an InAppsList.
    ASSERT_NE(catalogue, nullptr);
    const Core::BigNumber before = Gems();
    Buy("gems_pack_small");
    // The 120 is the pack and its bonus together.
    EXPECT_EQ(Gems(), before + Core::BigNumber(120.0f));
    EXPECT_EQ(world.statuses, (std::vector{PurchaseStatus::Initiated, PurchaseStatus::Succeeded}));
    // One autosave, asked for with the cloud flag set.
    EXPECT_EQ(world.cycle.autosaves, std::vector<bool>{true});
    EXPECT_EQ(world.cycle.dontLoadOnFocus, 1);
    EXPECT_TRUE(world.Purchases().firstPurchaseWasMade.Value());
    EXPECT_EQ(world.events.Count("unique_pu"), 1);
    EXPECT_EQ(world.Purchases().transactionIds.size(), 1u);
    EXPECT_TRUE(world.Purchases().purchasedIds.empty()) << "a consumable is not listed";

    Buy("gems_pack_small");
    Buy("no_ads");
    // Two packs make 2 * 120 = 240; no_ads adds no gems.
    EXPECT_EQ(Gems(), before + Core::BigNumber(240.0f));
    EXPECT_EQ(world.events.Count("unique_pu"), 1);
    EXPECT_TRUE(world.ads.HasNoAds());
    EXPECT_EQ(world.Purchases().purchasedIds, std::vector<std::string>{"no_ads"});
    // Every applied purchase leaves its transaction id, consumable or not: two packs and no_ads
    // make three, although purchasedIds lists one product.
    EXPECT_EQ(world.Purchases().transactionIds.size(), 3u);
    EXPECT_EQ(billing.OpenTransactionCount(), 0u);
}

TEST_F(SandboxStoreTest, APurchaseDuringALoadIsAppliedOnTheRetryOnceSavingIsAllowed) {
    const Core::BigNumber before = Gems();
    // The purchase starts while saving is still allowed and the lock comes before the answer, so
    // it is the delivery that meets the lock.
    Purchasing::PurchasingManager::InitiatePurchase("gems_pack_small");
    world.cycle.forbidden = true;  // a load started while the store dialog was open
    clock.scheduler.Advance(billing.Settings().latency);
    for (int i = 0; i < 3; ++i)
        clock.scheduler.Advance(Purchasing::PurchasingMobile::PollIntervalSeconds);
    EXPECT_EQ(Gems(), before);
    // Three polls have retried and put it back: it stays pending with no gems and no success
    // status, so the player is not told of a grant that has not happened.
    EXPECT_EQ(purchasing->PendingCount(), 1u);
    EXPECT_EQ(world.statuses, std::vector{PurchaseStatus::Initiated});

    world.cycle.forbidden = false;
    clock.scheduler.Advance(Purchasing::PurchasingMobile::PollIntervalSeconds);
    EXPECT_EQ(Gems(), before + Core::BigNumber(120.0f));
    EXPECT_EQ(purchasing->PendingCount(), 0u);
    EXPECT_EQ(world.statuses, (std::vector{PurchaseStatus::Initiated, PurchaseStatus::Succeeded}));
    // Ten further polls find nothing to do, since the applied purchase has left the pending list;
    // otherwise each would add 120 gems.
    clock.scheduler.Advance(10 * Purchasing::PurchasingMobile::PollIntervalSeconds);
    EXPECT_EQ(Gems(), before + Core::BigNumber(120.0f));
}

TEST_F(SandboxStoreTest, ALimitedComboEndsItsOfferForGoodOnceBought) {
    world.master.StartLimitedOffer(LimitedOfferType::Neat);
    ASSERT_NE(world.master.LimitedOfferTimer(LimitedOfferType::Neat)->Value(), nullptr);
    // The offer is looked up by the id in the settings and is the very object of the catalogue,
    // not a copy.
    EXPECT_EQ(world.master.LimitedOffer(LimitedOfferType::Neat), catalogue->Find("neat_offer"));
    const Core::BigNumber before = Gems();
    Buy("neat_offer");
    EXPECT_EQ(world.master.LimitedOfferTimer(LimitedOfferType::Neat)->Value(), nullptr);
    // One purchase grants all the combo's parts: Doran takes the factor from 1 to 1.5, and the 800
    // gems arrive with it.
    EXPECT_TRUE(world.master.HasIncomeManager(IncomeManagerKind::Doran));
    EXPECT_FLOAT_EQ(world.master.GlobalFactor().Value(), 1.5f);
    EXPECT_EQ(Gems(), before + Core::BigNumber(800.0f));
    // The bought offer's time-system timer is gone too: it never reopens the offer.
    world.RunHours(6 * 24);
    EXPECT_FALSE(world.master.LimitedOfferFinished(LimitedOfferType::Neat)->Value());
}

// The same store code fed by a billing service that delivers what the test says.
class DeliveredPurchaseTest : public ::testing::Test {
protected:
    // The service is told the catalogue's products first and completes its initialization last,
    // once the purchasing implementation and the store are both in place to hear of it.
    DeliveredPurchaseTest() {
        for (const auto& config : catalogue->configs)
            billing.AddProduct(config->ProductId());
        auto mobile = std::make_unique<Purchasing::PurchasingMobile>(billing, clock.scheduler);
        purchasing = mobile.get();
        Purchasing::PurchasingManager::SetImplementation(std::move(mobile));
        Project::InAppStore::InitInApps(catalogue.get());
        billing.CompleteInitialization();
    }
    ~DeliveredPurchaseTest() override {
        Purchasing::PurchasingManager::SetImplementation(nullptr);
        Project::InAppStore::Reset();
    }
    // Returns the answer the billing service gets. Complete lets it close the transaction; a
    // pending answer would keep the purchase open for a retry. The transaction id travels inside
    // the receipt.
    Platform::Sdk::PurchaseProcessingResult Deliver(const std::string& id,
                                                    const std::string& transaction) {
        return billing.Deliver(id, Testing::RecordingBilling::ReceiptFor(transaction));
    }

    Testing::ScopedScheduler clock;
    Testing::StoreGame world;
    std::unique_ptr<Project::InAppsList> catalogue = Testing::ShippedCatalogue();
    // Declared before billing, which is built with it.
    Testing::CallLog log;
    Testing::RecordingBilling billing{log};
    Purchasing::PurchasingMobile* purchasing = nullptr;
};

TEST_F(DeliveredPurchaseTest, AReplayedTransactionIsNotAppliedAgainEvenAfterAReload) {
    const Core::BigNumber before = world.game.Balance(Currency::Gems);
    EXPECT_EQ(Deliver("gems_pack_small", "GPA.1"),
              Platform::Sdk::PurchaseProcessingResult::Complete);
    // The second delivery must be answered Complete too, although it grants nothing; otherwise the
    // service would keep offering a purchase that was already applied.
    EXPECT_EQ(Deliver("gems_pack_small", "GPA.1"),
              Platform::Sdk::PurchaseProcessingResult::Complete);
    EXPECT_EQ(world.game.Balance(Currency::Gems), before + Core::BigNumber(120.0f));
    EXPECT_EQ(world.statuses, std::vector{PurchaseStatus::Succeeded});

    // The applied transactions travel with the save.
    const Testing::Bytes saved = Testing::RecordOf(world.Purchases());
    const auto loaded = Testing::ReadRecord<Project::InAppsStatusComponent>(saved);
    EXPECT_TRUE(loaded->firstPurchaseWasMade.Value());
    EXPECT_EQ(loaded->transactionIds, std::vector<std::string>{"GPA.1"});
    // The ids are replaced by those read from the record, so what stops the next delivery is the
    // saved list alone.
    world.Purchases().transactionIds.clear();
    world.Purchases().transactionIds = loaded->transactionIds;
    EXPECT_EQ(Deliver("gems_pack_small", "GPA.1"),
              Platform::Sdk::PurchaseProcessingResult::Complete);
    EXPECT_EQ(world.game.Balance(Currency::Gems), before + Core::BigNumber(120.0f));
}

TEST_F(DeliveredPurchaseTest, AProductWhoseGrantIsOwnedCountsAsAppliedInsteadOfPendingForEver) {
    // Pairs a product with a step that gives the player its grant by another way beforehand.
    struct Case {
        const char* product;
        std::function<void(Testing::StoreGame&)> own;
    };
    const Case cases[] = {
        {"income_manager_doran",
         [](Testing::StoreGame& w) { w.master.PurchaseIncomeManager(IncomeManagerKind::Doran); }},
        {"offline_manager_3h",
         [](Testing::StoreGame& w) {
             w.master.PurchaseOfflineManager(FinancialManagerKind::Hours_3);
         }},
        {"no_ads", [](Testing::StoreGame& w) { w.ads.PurchaseNoAds(); }},
    };
    // Each product gets a fresh transaction id, GPA.1 to GPA.3, so none is answered Complete
    // merely as a replay.
    int transaction = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        c.own(world);
        // Cleared so that each product has to publish exactly one success of its own.
        world.statuses.clear();
        // Made anew for each product; a warning logged for an earlier one cannot satisfy the
        // check.
        Testing::LogCapture logs;
        EXPECT_EQ(Deliver(c.product, "GPA." + std::to_string(++transaction)),
                  Platform::Sdk::PurchaseProcessingResult::Complete);
        EXPECT_EQ(purchasing->PendingCount(), 0u);
        EXPECT_EQ(world.statuses, std::vector{PurchaseStatus::Succeeded});
        EXPECT_TRUE(logs.Contains(Platform::LogLevel::Warning, "засчитана без начисления"));
    }
    // The transactions are recorded even though nothing was granted, so a replay of them is
    // recognised too.
    EXPECT_EQ(world.Purchases().transactionIds.size(), 3u);
}

TEST_F(DeliveredPurchaseTest, AFailedPaymentIsPublishedAndGrantsNothing) {
    const Core::BigNumber before = world.game.Balance(Currency::Gems);
    // Calls the store directly, past the billing service, with the arguments a cancelled dialog
    // would bring.
    Project::InAppStore::Current()->OnPurchaseFailed(
        "gems_pack_small", Purchasing::PurchaseFailureReason::UserCancelled, "cancelled");
    EXPECT_EQ(world.statuses, std::vector{PurchaseStatus::Failed});
    EXPECT_EQ(world.game.Balance(Currency::Gems), before);
}

TEST_F(DeliveredPurchaseTest, ComboAnswersCountOnlyWhatIsNotOwnedYet) {
    Project::ComboOffer combo;
    // Built by hand instead of taken from the catalogue, so its parts are known: two income
    // managers, one offline manager and no-ads.
    combo.incomeManagers = {IncomeManagerKind::Doran, IncomeManagerKind::Tarrowby};
    combo.offlineManagers = {FinancialManagerKind::Hours_8};
    combo.noAds = true;
    int signals = 0;
    auto sub = combo.OnSomethingPurchased().Subscribe([&](Platform::Rx::Unit) { ++signals; });
    EXPECT_EQ(signals, 4) << "one per part at once";
    // 50 percent for Doran and 100 for Tarrowby. Once Tarrowby is owned, only Doran's 50 is left
    // to offer.
    EXPECT_EQ(combo.Income(), 150);
    world.master.PurchaseIncomeManager(IncomeManagerKind::Tarrowby);
    EXPECT_EQ(combo.Income(), 50);
    EXPECT_EQ(combo.Offline(), 8);
    EXPECT_FALSE(combo.IsEverythingPurchased());
    // This is how the test comes to own no-ads, the one part it does not buy through the master of
    // coins.
    EXPECT_EQ(Deliver("starter_offer", "GPA.9"), Platform::Sdk::PurchaseProcessingResult::Complete);
    world.master.PurchaseIncomeManager(IncomeManagerKind::Doran);
    world.master.PurchaseOfflineManager(FinancialManagerKind::Hours_8);
    EXPECT_TRUE(combo.IsEverythingPurchased()) << "the starter offer brought no-ads";
    // False because it is owned by now, though the combo's own noAds field is still true.
    EXPECT_FALSE(combo.NoAds());
    // Four at subscription, then one each for Tarrowby, no-ads, Doran and the eight hours.
    EXPECT_EQ(signals, 8);
}

}  // namespace
