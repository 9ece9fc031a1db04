/*
 * Runs purchases from the catalogue through start, delivery, granting and confirmation, and checks
 * the receipt parser. RecordingBilling plays the shop and calls back into PurchasingMobile; Store
 * is both purchase processor and events handler, and Product decides whether a grant succeeds.
 * They write to one shared log, so the tests check the order of steps across all of them. A usable
 * delivery that cannot be granted at once is queued and tried again by a poll on the scheduler.
 */
#include "studio_library/features/purchasing/PurchasingManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "studio_library/features/purchasing/Receipt.h"
#include "studio_library/features/support/RecordingSdk.h"

namespace {

using namespace Larkspire::Utilities::Features::Purchasing;
using Platform::Sdk::PurchaseProcessingResult;
using Testing::RecordingBilling;

struct Product : IInAppPurchase {
    Product(std::string id, Testing::CallLog& log) : id(std::move(id)), log(log) {}
    std::string id;
    Testing::CallLog& log;
    // When false, the purchase is refused, which keeps a delivered transaction in the queue.
    bool grants = true;
    std::string ProductID() const override { return id; }
    // The return type is fully qualified because the method has the same name as the type, and
    // inside the class the short name would mean the method.
    Larkspire::Utilities::Features::Purchasing::ProductType ProductType() const override {
        return Larkspire::Utilities::Features::Purchasing::ProductType::Consumable;
    }
    bool TryApplyPurchase() override {
        // Logged even when refused, so a refused grant can be told from one that was never tried.
        log.push_back("grant " + id + (grants ? "" : " refused"));
        return grants;
    }
};

// Holds plain pointers and owns nothing; the products are members of the fixture.
struct Source : IInAppSource {
    std::vector<Product*> products;
    std::vector<IInAppPurchase*> InAppPurchases() const override {
        // Builds the result from the two iterators, turning each Product pointer into an interface
        // pointer.
        return {products.begin(), products.end()};
    }
    IInAppPurchase* GetInAppPurchase(const std::string& id) const override {
        for (auto* p : products) {
            if (p->id == id) return p;
        }
        // Null tells the caller that this source does not know the ID, as happens with
        // "legacy_pack".
        return nullptr;
    }
};

// Plays both roles with the same data: what the handler side stores in granted is what the
// processor side uses to recognise a repeated transaction.
struct Store : IPurchaseProcessor, IPurchasingEventsHandler {
    explicit Store(Testing::CallLog& log) : log(log) {}
    Testing::CallLog& log;
    bool available = true;
    std::vector<std::string> granted;
    std::vector<ProductData> completed;
    bool IsAvailable() override { return available; }
    bool IsTransactionCompleted(const std::string& id) override {
        // A transaction counts as completed only after OnPurchaseCompleted has recorded its ID, so
        // a delivery whose grant was refused can be tried again.
        return std::find(granted.begin(), granted.end(), id) != granted.end();
    }
    void OnInitializeFailed(const std::string& error, const std::string& message) override {
        log.push_back("OnInitializeFailed " + error);
    }
    void OnPurchaseInitiated(const std::string& id) override {
        log.push_back("OnPurchaseInitiated " + id);
    }
    void OnProductNotAvailable(const std::string& id) override {
        log.push_back("OnProductNotAvailable " + id);
    }
    void OnPurchaseNotAvailable(const std::string& id) override {
        log.push_back("OnPurchaseNotAvailable " + id);
    }
    void OnReceiptNotAvailable(const std::string& id) override {
        log.push_back("OnReceiptNotAvailable " + id);
    }
    void OnTransactionAlreadyCompleted(const std::string& id) override {
        log.push_back("OnTransactionAlreadyCompleted " + id);
    }
    void OnPurchaseFailed(const std::string& id, PurchaseFailureReason reason,
                          const std::string& message) override {
        log.push_back("OnPurchaseFailed " + id + " " + PurchaseFailureReasonName(reason));
    }
    void OnPurchaseCompleted(const std::string& transactionId, IInAppPurchase* purchase,
                             const ProductData& data) override {
        granted.push_back(transactionId);
        completed.push_back(data);
        log.push_back("OnPurchaseCompleted " + transactionId + " " + purchase->ProductID() + " " +
                      (data.isValid ? "valid" : "invalid"));
    }
};

class PurchasingManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        billing.AddProduct("gems");
        billing.AddProduct("no_ads");
        billing.AddProduct("legacy_pack");  // sold by the store, known to no source
        source.products = {&gems, &noAds};
        auto mobile = std::make_unique<PurchasingMobile>(billing, time.scheduler);
        // The manager takes ownership on the next line. This pointer gives access to the queue
        // state and is valid until TearDown.
        implementation = mobile.get();
        PurchasingManager::SetImplementation(std::move(mobile));
        // Sources and handlers are registered before Initialize, which takes the product
        // definitions for the shop from the sources.
        PurchasingManager::RegisterSource(&source);
        PurchasingManager::RegisterHandler(&store);
        PurchasingManager::SetPaymentProcessor(PaymentType::Google);
        // The shop has not answered yet at this point; a test calls StoreReady or reports a
        // failure itself.
        PurchasingManager::Initialize(&store);
    }
    void TearDown() override { PurchasingManager::SetImplementation(nullptr); }
    void StoreReady() {
        billing.CompleteInitialization();
        log.clear();
    }
    // Ticks fall due at whole poll intervals from the first queued purchase; stepping from half
    // an interval keeps every step on exactly one tick.
    void HalfInterval() { time.scheduler.Advance(PurchasingMobile::PollIntervalSeconds / 2); }
    void Tick() { time.scheduler.Advance(PurchasingMobile::PollIntervalSeconds); }

    Testing::ScopedScheduler time;
    // Must stay above billing, the products and store, whose initialisers take it.
    Testing::CallLog log;
    RecordingBilling billing{log};
    Product gems{"gems", log};
    Product noAds{"no_ads", log};
    Source source;
    Store store{log};
    PurchasingMobile* implementation = nullptr;
};

TEST_F(PurchasingManagerTest, RegistersTheCatalogueAndReportsPrices) {
    // The shop sells three products, but only the two known to the source are registered.
    ASSERT_EQ(billing.definitions.size(), 2u);
    EXPECT_EQ(billing.definitions[0].id, "gems");
    EXPECT_FALSE(PurchasingManager::GetProductData("gems").isValid);  // store not ready yet

    StoreReady();
    const ProductData data = PurchasingManager::GetProductData("gems");
    EXPECT_TRUE(data.isValid);
    EXPECT_EQ(data.currency, "USD");
    EXPECT_FALSE(data.receipt.has_value());
    billing.WithID("no_ads")->availableToPurchase = false;
    const ProductData unavailable = PurchasingManager::GetProductData("no_ads");
    EXPECT_FALSE(unavailable.isValid);
    // An unavailable product gives empty data, without even its ID, so callers must look at
    // isValid first.
    EXPECT_TRUE(unavailable.id.empty());
}

TEST_F(PurchasingManagerTest, InitiatePurchaseRefusalsAndTheSecondStart) {
    StoreReady();
    // An unavailable processor refuses the purchase silently: no handler event and no call to the
    // shop.
    store.available = false;
    PurchasingManager::InitiatePurchase("gems");
    EXPECT_TRUE(log.empty());
    store.available = true;

    PurchasingManager::InitiatePurchase("missing");
    PurchasingManager::InitiatePurchase("legacy_pack");
    PurchasingManager::InitiatePurchase("gems");
    PurchasingManager::InitiatePurchase("gems");
    // "missing" is unknown to the shop, while "legacy_pack" is sold there but belongs to no
    // source, hence the two different reports. The second start of "gems" leaves no trace, because
    // the first is still under way.
    EXPECT_EQ(log, (Testing::CallLog{"OnProductNotAvailable missing",
                                     "OnPurchaseNotAvailable legacy_pack",
                                     "OnPurchaseInitiated gems", "store.InitiatePurchase gems"}));
}

TEST_F(PurchasingManagerTest, DeliveredPurchaseIsGrantedOnceAndCanBeBoughtAgain) {
    StoreReady();
    PurchasingManager::InitiatePurchase("gems");
    // The result is what the shop gets back: Complete ends the transaction, while Pending leaves
    // it open to be delivered again.
    EXPECT_EQ(billing.Deliver("gems", RecordingBilling::ReceiptFor("t1")),
              PurchaseProcessingResult::Complete);
    // Delivered again: already granted, nothing granted twice.
    EXPECT_EQ(billing.Deliver("gems", RecordingBilling::ReceiptFor("t1")),
              PurchaseProcessingResult::Complete);
    // Works only because the delivery ended the purchase under way; otherwise this start would be
    // ignored.
    PurchasingManager::InitiatePurchase("gems");
    EXPECT_EQ(log, (Testing::CallLog{"OnPurchaseInitiated gems", "store.InitiatePurchase gems",
                                     "grant gems", "OnPurchaseCompleted t1 gems valid",
                                     "OnTransactionAlreadyCompleted gems",
                                     "OnPurchaseInitiated gems", "store.InitiatePurchase gems"}));
}

TEST_F(PurchasingManagerTest, ACompletedPurchaseCarriesItsProductEvenWhenNoLongerForSale) {
    StoreReady();
    // A price query would now return empty data, but a purchase already paid for must still carry
    // its full product data to the handler.
    billing.WithID("gems")->availableToPurchase = false;
    const std::string receipt = RecordingBilling::ReceiptFor("t1");
    EXPECT_EQ(billing.Deliver("gems", receipt), PurchaseProcessingResult::Complete);
    // Guards the reference taken from completed[0] below.
    ASSERT_EQ(store.completed.size(), 1u);
    const ProductData& data = store.completed[0];
    EXPECT_TRUE(data.isValid);
    EXPECT_EQ(data.id, "gems");
    EXPECT_EQ(data.receipt, receipt);
    EXPECT_EQ(data.currency, "USD");
    EXPECT_DOUBLE_EQ(data.price, 0.99);
}

TEST_F(PurchasingManagerTest, UnusableDeliveriesAreReportedAndLeftPending) {
    StoreReady();
    struct Case {
        const char* product;
        std::optional<std::string> receipt;
        const char* report;
    };
    // The first four rows lack a usable transaction ID: no receipt, broken JSON, no TransactionID
    // member, and an empty one. The last has a good receipt, but no source knows the product.
    const Case cases[] = {
        {"gems", std::nullopt, "OnReceiptNotAvailable gems"},
        {"gems", std::string("{not json"), "OnReceiptNotAvailable gems"},
        {"gems", std::string(R"({"Store":"GooglePlay","Payload":"{}"})"),
         "OnReceiptNotAvailable gems"},
        {"gems", std::string(R"({"Store":"GooglePlay","TransactionID":""})"),
         "OnReceiptNotAvailable gems"},
        {"legacy_pack", RecordingBilling::ReceiptFor("t9"), "OnPurchaseNotAvailable legacy_pack"},
    };
    for (const Case& c : cases) {
        log.clear();
        // Pending keeps the transaction open at the shop, so the purchase is not lost although
        // nothing was granted.
        EXPECT_EQ(billing.Deliver(c.product, c.receipt), PurchaseProcessingResult::Pending);
        EXPECT_EQ(log, (Testing::CallLog{c.report}));
    }
    EXPECT_EQ(implementation->PendingCount(), 0u);  // left to the store, nothing granted
    EXPECT_TRUE(store.granted.empty());
}

TEST_F(PurchasingManagerTest, QueuedPurchasesAreGrantedOnePerTickInOrderAndConfirmed) {
    StoreReady();
    // Both deliveries arrive while the processor is unavailable, so they are queued instead of
    // granted.
    store.available = false;
    EXPECT_EQ(billing.Deliver("gems", RecordingBilling::ReceiptFor("t1")),
              PurchaseProcessingResult::Pending);
    EXPECT_EQ(billing.Deliver("no_ads", RecordingBilling::ReceiptFor("t2")),
              PurchaseProcessingResult::Pending);
    EXPECT_TRUE(implementation->Polling());
    HalfInterval();
    // The clock stands at half an interval, so these steps end at 1.5, 2.5 and 3.5 intervals and
    // pass the polls at 1, 2 and 3.
    for (int i = 0; i < 3; ++i)
        Tick();
    EXPECT_TRUE(log.empty());  // processor unavailable: wait

    store.available = true;
    Tick();
    // The shop is told only after the grant and the completion report. Confirming first could lose
    // the purchase if the program ended in between.
    EXPECT_EQ(log, (Testing::CallLog{"grant gems", "OnPurchaseCompleted t1 gems valid",
                                     "store.ConfirmPendingPurchase gems"}));
    log.clear();
    Tick();
    // One purchase is handled per tick, so the second waits for the next poll although the
    // processor was already available.
    EXPECT_EQ(log, (Testing::CallLog{"grant no_ads", "OnPurchaseCompleted t2 no_ads valid",
                                     "store.ConfirmPendingPurchase no_ads"}));
    // The queue is empty now, but polling stops only at the next tick, which finds nothing to do.
    EXPECT_TRUE(implementation->Polling());
    Tick();
    EXPECT_FALSE(implementation->Polling());  // the tick that finds the queue empty ends it
}

TEST_F(PurchasingManagerTest, RefusedGrantStaysQueuedUntilItGoesThrough) {
    StoreReady();
    gems.grants = false;
    EXPECT_EQ(billing.Deliver("gems", RecordingBilling::ReceiptFor("t1")),
              PurchaseProcessingResult::Pending);
    HalfInterval();
    Tick();
    // The tick tried the grant again and was refused, so the purchase keeps its place in the
    // queue.
    EXPECT_EQ(implementation->PendingCount(), 1u);
    gems.grants = true;
    // Drops the refused attempts, leaving only the successful tick in the comparison.
    log.clear();
    Tick();
    EXPECT_EQ(log, (Testing::CallLog{"grant gems", "OnPurchaseCompleted t1 gems valid",
                                     "store.ConfirmPendingPurchase gems"}));
}

TEST_F(PurchasingManagerTest, PollIntervalIsTheSinglePrecisionValue) {
    // The tolerance is tight on purpose: the double 1.02 lies about 1.9e-8 away and would fail, so
    // the constant has to stay a float value widened to double.
    EXPECT_NEAR(PurchasingMobile::PollIntervalSeconds, 1.0199999809, 1e-9);
}

TEST_F(PurchasingManagerTest, FailuresMapUnknownReasonsAndEndThePurchase) {
    StoreReady();
    struct Case {
        int storeReason;
        const char* reported;
    };
    // Shop reasons arrive as plain ints, so values outside the known range, such as 42 and -1,
    // must map to Unknown.
    for (const Case& c : {Case{4, "UserCancelled"}, Case{6, "DuplicateTransaction"},
                          Case{7, "Unknown"}, Case{42, "Unknown"}, Case{-1, "Unknown"}}) {
        log.clear();
        // OnPurchaseInitiated appears in each round only if the failure of the round before ended
        // its purchase.
        PurchasingManager::InitiatePurchase("gems");
        billing.listener->OnPurchaseFailed(*billing.WithID("gems"), {"gems", c.storeReason, "m"});
        EXPECT_EQ(log, (Testing::CallLog{"OnPurchaseInitiated gems", "store.InitiatePurchase gems",
                                         std::string("OnPurchaseFailed gems ") + c.reported}));
    }
}

TEST_F(PurchasingManagerTest, StoreInitialisationFailureFindsNoProducts) {
    billing.listener->OnInitializeFailed(Platform::Sdk::InitializationFailureReason::AppNotKnown,
                                         "unknown app");
    // Looks at the last entry only, because StoreReady was not called and the log has not been
    // cleared since set-up.
    EXPECT_EQ(log.back(), "OnInitializeFailed AppNotKnown");
    PurchasingManager::InitiatePurchase("gems");
    // With the shop not initialised no product can be found, so even a registered one is reported
    // as not available.
    EXPECT_EQ(log.back(), "OnProductNotAvailable gems");
}

TEST(ReceiptParserTest, ReadsMembersByNameAndRejectsNonObjects) {
    // The members stand in another order than the checks and one is unknown: order does not matter
    // and extras are ignored.
    const auto receipt = Larkspire::Utilities::Parsing::Parser::ParseReceipt(
        R"({"Payload":"p","TransactionID":"GPA.1","Store":"GooglePlay","Extra":1})");
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->Store, "GooglePlay");
    EXPECT_EQ(receipt->TransactionID, "GPA.1");
    EXPECT_EQ(receipt->Payload, "p");
    // Valid JSON, but an array has no named members, so the parser returns no receipt.
    EXPECT_FALSE(Larkspire::Utilities::Parsing::Parser::ParseReceipt("[1,2]"));
    EXPECT_FALSE(Larkspire::Utilities::Parsing::Parser::ParseReceipt(""));
    // A member of the wrong type does not reject the receipt but reads as empty text. A delivery
    // with an empty transaction ID is then reported through OnReceiptNotAvailable.
    EXPECT_EQ(Larkspire::Utilities::Parsing::Parser::ParseReceipt(R"({"TransactionID":5})")
                  ->TransactionID,
              "");
}

}  // namespace
