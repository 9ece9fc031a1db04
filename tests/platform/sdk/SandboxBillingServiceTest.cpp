/*
 * Runs the sandbox store against a small catalogue file and checks what the store tells its
 * listener, in order. A purchase goes from InitiatePurchase through the scheduler to
 * ProcessPurchase, whose answer either closes the transaction or leaves it open, or else to
 * OnPurchaseFailed. Open transactions and owned products are kept on disk, so starting another
 * service in the same data folder acts as a restart. The catalogue must be written before Start,
 * and nothing is heard until the scheduler runs.
 */
#include "platform/sdk/BillingService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/storage/DataFolder.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

using namespace Platform::Sdk;

// A store listener that records what the store tells it and answers as told.
struct Listener : IStoreListener {
    IStoreController* controller = nullptr;
    std::vector<std::string> heard;
    // Complete closes the transaction at once. Pending leaves it open until it is confirmed, or
    // until a later start offers it again and gets Complete.
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
    std::vector<std::string> receipts;

    void OnInitialized(IStoreController& c) override {
        controller = &c;
        heard.push_back("initialized");
    }
    void OnInitializeFailed(InitializationFailureReason reason, const std::string&) override {
        heard.push_back("initialize failed " + std::to_string(static_cast<int>(reason)));
    }
    PurchaseProcessingResult ProcessPurchase(StoreProduct& product) override {
        heard.push_back("process " + product.definition.id);
        // The receipt is copied during the call because a consumable no longer has one once its
        // purchase is closed.
        receipts.push_back(product.receipt);
        return answer;
    }
    // The reason is recorded as its number, so the tests fix these values: 1 for a product with an
    // open transaction, 2 for one not available, 6 for one already owned.
    void OnPurchaseFailed(StoreProduct& product, const PurchaseFailureDescription& f) override {
        heard.push_back("failed " + product.definition.id + " " + std::to_string(f.reason));
    }
};

class SandboxBillingServiceTest : public ::testing::Test {
protected:
    // Gives one product of each kind the tests need: a consumable, a non-consumable and one marked
    // unavailable. The first two leave out "available" and can still be bought, so it defaults to
    // true.
    void SetUp() override {
        catalogue = folder.Path() / "catalogue.json";
        WriteCatalogue(R"({"products":[
            {"id":"gems","type":"Consumable","price":0.99,"currency":"USD","priceString":"$0.99","title":"Gems"},
            {"id":"no_ads","type":"NonConsumable","price":2.99,"currency":"USD","priceString":"$2.99","title":"No ads"},
            {"id":"retired","type":"Consumable","price":1,"currency":"USD","priceString":"$1","title":"Old","available":false}
        ]})");
    }
    void WriteCatalogue(const std::string& text) {
        ASSERT_TRUE(Platform::DataFolder::WriteAtomic(catalogue, text));
    }
    // Asks for four products although the catalogue has three; "unknown" is there to show that a
    // definition without an entry is left out.
    std::unique_ptr<SandboxBillingService> Start(Listener& listener) {
        auto service = std::make_unique<SandboxBillingService>(scheduler, catalogue);
        service->Initialize(listener, {{"gems", StoreProductType::Consumable},
                                       {"no_ads", StoreProductType::NonConsumable},
                                       {"retired", StoreProductType::Consumable},
                                       {"unknown", StoreProductType::Consumable}});
        // The clock does not move here, so initialisation and the replay of open transactions must
        // be due at once, with no purchase latency.
        scheduler.RunDue();
        return service;
    }

    Testing::TempDataFolder folder;
    std::filesystem::path catalogue;
    ManualScheduler scheduler;
};

TEST_F(SandboxBillingServiceTest, SellsTheDefinedProductsOfTheCatalogue) {
    Listener listener;
    auto service = Start(listener);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"initialized"}));
    ASSERT_EQ(service->All().size(), 3u);  // "unknown" is not in the catalogue
    const StoreProduct* gems = service->WithID("gems");
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->metadata.localizedPriceString, "$0.99");
    // An unavailable product is still listed and can be looked up; only buying it is refused.
    EXPECT_FALSE(service->WithID("retired")->availableToPurchase);
    EXPECT_EQ(service->WithID("unknown"), nullptr);
}

TEST_F(SandboxBillingServiceTest, SuccessfulPurchaseCarriesAJsonReceiptAndCloses) {
    Listener listener;
    auto service = Start(listener);
    service->InitiatePurchase(*service->WithID("gems"));
    EXPECT_EQ(listener.heard.size(), 1u);  // answers after the latency
    scheduler.Advance(service->Settings().latency);
    ASSERT_EQ(listener.heard.back(), "process gems");
    const auto receipt = nlohmann::json::parse(listener.receipts.back());
    EXPECT_EQ(receipt["Store"], "SandboxStore");
    EXPECT_FALSE(receipt["TransactionID"].get<std::string>().empty());
    // The payload is a string that itself contains JSON, so it has to be parsed a second time.
    EXPECT_EQ(nlohmann::json::parse(receipt["Payload"].get<std::string>())["productId"], "gems");
    EXPECT_EQ(service->OpenTransactionCount(), 0u);
    EXPECT_FALSE(service->WithID("gems")->hasReceipt);  // consumed

    service->InitiatePurchase(*service->WithID("gems"));
    scheduler.Advance(1.0);
    // The same product bought twice must give two transaction ids; otherwise the second sale could
    // be taken for a repeat of the first.
    EXPECT_NE(nlohmann::json::parse(listener.receipts.back())["TransactionID"],
              receipt["TransactionID"]);
}

TEST_F(SandboxBillingServiceTest, FailuresCarryTheSettingsReasonOrTheStoresOwn) {
    Listener listener;
    auto service = Start(listener);
    service->Settings().outcome = SandboxSettings::Outcome::Fail;
    service->Settings().failureReason = 5;
    service->InitiatePurchase(*service->WithID("gems"));
    service->InitiatePurchase(*service->WithID("retired"));
    scheduler.Advance(1.0);
    // Gems were asked for first, yet the refusal of "retired" is heard first, so it does not wait
    // behind the simulated purchase. It also keeps the store's reason 2 and does not take the 5
    // from the settings.
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"initialized", "failed retired 2", "failed gems 5"}));
}

TEST_F(SandboxBillingServiceTest, PendingTransactionStaysOpenAcrossARestartUntilConfirmed) {
    {
        Listener listener;
        listener.answer = PurchaseProcessingResult::Pending;
        auto service = Start(listener);
        service->InitiatePurchase(*service->WithID("no_ads"));
        scheduler.Advance(1.0);
        // The purchase has been processed but was answered Pending, so it still counts as open.
        EXPECT_EQ(service->OpenTransactionCount(), 1u);
        // A second purchase of the product waits for the first.
        service->InitiatePurchase(*service->WithID("no_ads"));
        scheduler.Advance(1.0);
        EXPECT_EQ(listener.heard.back(), "failed no_ads 1");
    }
    Listener restarted;
    auto service = Start(restarted);
    // The second service finds the open transaction on disk and offers it again right after
    // "initialized", without any new purchase. This listener answers Complete, the default, which
    // closes it.
    EXPECT_EQ(restarted.heard, (std::vector<std::string>{"initialized", "process no_ads"}));
    EXPECT_EQ(service->OpenTransactionCount(), 0u);  // answered complete this time

    Listener again;
    auto third = Start(again);
    // Once closed, the transaction must not be offered a third time, or the player would be
    // granted the product again.
    EXPECT_EQ(again.heard, (std::vector<std::string>{"initialized"}));
    EXPECT_EQ(third->OpenTransactionCount(), 0u);
}

TEST_F(SandboxBillingServiceTest, OwnedProductsAreNotSoldAgainAndAreRestoredAtStart) {
    Listener listener;
    auto service = Start(listener);
    service->InitiatePurchase(*service->WithID("no_ads"));
    scheduler.Advance(service->Settings().latency);
    ASSERT_EQ(listener.heard.back(), "process no_ads");
    // Kept in a local variable so that it can be compared with the receipt the restarted service
    // loads.
    const std::string receipt = listener.receipts.back();
    // Owned: a second purchase is refused as a duplicate and grants nothing.
    service->InitiatePurchase(*service->WithID("no_ads"));
    scheduler.Advance(service->Settings().latency);
    // The refusal must not be preceded by a second "process no_ads", since that call is what
    // grants the product.
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"initialized", "process no_ads", "failed no_ads 6"}));
    // A consumable is sold again.
    service->InitiatePurchase(*service->WithID("gems"));
    scheduler.Advance(service->Settings().latency);
    EXPECT_EQ(listener.heard.back(), "process gems");

    // After a restart the owned product carries its receipt again, and is still refused.
    service.reset();
    Listener again;
    service = Start(again);
    // An owned product comes back silently, through its receipt. Only open transactions lead to a
    // "process" call at start.
    EXPECT_EQ(again.heard, (std::vector<std::string>{"initialized"}));
    EXPECT_TRUE(service->WithID("no_ads")->hasReceipt);
    EXPECT_EQ(service->WithID("no_ads")->receipt, receipt);
    // Gems were bought too, but a consumed purchase leaves no receipt behind to restore.
    EXPECT_FALSE(service->WithID("gems")->hasReceipt);
    service->InitiatePurchase(*service->WithID("no_ads"));
    scheduler.Advance(service->Settings().latency);
    EXPECT_EQ(again.heard.back(), "failed no_ads 6");
}

TEST_F(SandboxBillingServiceTest, ConfirmClosesAPendingTransaction) {
    Listener listener;
    listener.answer = PurchaseProcessingResult::Pending;
    auto service = Start(listener);
    service->InitiatePurchase(*service->WithID("gems"));
    scheduler.Advance(1.0);
    ASSERT_EQ(service->OpenTransactionCount(), 1u);
    service->ConfirmPendingPurchase(*service->WithID("gems"));
    // No scheduler run is needed: confirming closes the transaction before the call returns.
    EXPECT_EQ(service->OpenTransactionCount(), 0u);
}

TEST_F(SandboxBillingServiceTest, BadCataloguesFailInitialisationNamingTheField) {
    struct Case {
        const char* text;
        const char* logged;
    };
    // Each text breaks one rule, and the log must name the place, counting products from 0. For
    // the repeated id the second entry is blamed, so the path is products[1].id. The Russian text
    // in the first case means "is not an object".
    const Case cases[] = {
        {"[]", "не является объектом"},
        {R"({"products":{}})", "products"},
        {R"({"products":[{"type":"Consumable"}]})", "products[0].id"},
        {R"({"products":[{"id":"a","type":"Gift","price":1,"currency":"USD","priceString":"1","title":"a"}]})",
         "products[0].type"},
        {R"({"products":[{"id":"a","type":"Consumable","price":-1,"currency":"USD","priceString":"1","title":"a"}]})",
         "products[0].price"},
        {R"({"products":[{"id":"a","type":"Consumable","price":1,"priceString":"1","title":"a"}]})",
         "products[0].currency"},
        {R"({"products":[{"id":"gems","type":"Consumable","price":1,"currency":"USD","priceString":"1","title":"a"},
                         {"id":"gems","type":"Consumable","price":1,"currency":"USD","priceString":"1","title":"a"}]})",
         "products[1].id"},
    };
    for (const Case& c : cases) {
        WriteCatalogue(c.text);
        // A new capture for each case, made before Start, keeps a message logged for an earlier
        // catalogue from satisfying this check.
        Testing::LogCapture log;
        Listener listener;
        auto service = Start(listener);
        // Every bad catalogue ends in the same reason, 1, and "initialized" is never heard, so one
        // bad entry rejects the whole file.
        EXPECT_EQ(listener.heard, (std::vector<std::string>{"initialize failed 1"})) << c.text;
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, c.logged)) << c.text;
    }
}

TEST(CatalogueTest, ShippedCatalogueLoads) {
    // Loads the real data file, found from a source directory fixed at build time, so a mistake in
    // that file fails here.
    const auto entries =
        LoadCatalogue(std::filesystem::path(PARAVAULT_SOURCE_DIR) / "data/store/catalogue.json");
    // Stops the test on failure, because the next line dereferences the result.
    ASSERT_TRUE(entries);
    EXPECT_GE(entries->size(), 3u);
}

}  // namespace
