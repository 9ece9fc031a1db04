#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/SdkScheduler.h"

namespace Platform::Sdk {

enum class StoreProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

struct ProductDefinition {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
};

struct ProductMetadata {
    double localizedPrice = 0.0;
    std::string isoCurrencyCode;
    std::string localizedPriceString;
    std::string localizedTitle;
};

struct StoreProduct {
    ProductDefinition definition;
    bool availableToPurchase = false;
    bool hasReceipt = false;
    std::string receipt;
    ProductMetadata metadata;
};

enum class InitializationFailureReason {
    PurchasingUnavailable = 0,
    NoProductsAvailable = 1,
    AppNotKnown = 2
};

// reason follows the billing service's failure reasons: PurchasingUnavailable 0,
// ExistingPurchasePending 1, ProductUnavailable 2, SignatureInvalid 3, UserCancelled 4,
// PaymentDeclined 5, DuplicateTransaction 6, Unknown 7.
struct PurchaseFailureDescription {
    std::string productId;
    int reason = 7;
    std::string message;
};

enum class PurchaseProcessingResult { Complete = 0, Pending = 1 };

// The initialised store: its products and the purchase calls.
class IStoreController {
public:
    virtual ~IStoreController() = default;
    // nullptr when the store has no product with that id. Products live as long as the store.
    virtual StoreProduct* WithID(const std::string& productId) = 0;
    virtual std::vector<StoreProduct*> All() = 0;
    virtual void InitiatePurchase(StoreProduct& product) = 0;
    // Closes a transaction that was answered pending.
    virtual void ConfirmPendingPurchase(StoreProduct& product) = 0;
};

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(IStoreController& controller) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason,
                                    const std::string& message) = 0;
    // A purchase that went through, or one delivered again; Pending keeps its transaction open.
    virtual PurchaseProcessingResult ProcessPurchase(StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(StoreProduct& product,
                                  const PurchaseFailureDescription& failure) = 0;
};

class IBillingService {
public:
    virtual ~IBillingService() = default;
    // The listener must outlive the service.
    virtual void Initialize(IStoreListener& listener, std::vector<ProductDefinition> products) = 0;
};

// One product of the sandbox catalogue.
struct CatalogueEntry {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
    double price = 0.0;
    std::string currency;
    std::string priceString;
    std::string title;
    bool available = true;
};

// Reads the sandbox catalogue, a JSON object {"products": [{"id", "type", "price", "currency",
// "priceString", "title", "available"}]}. Answers nullopt (and logs the file and field) when
// the file is missing or malformed, or holds a key it does not know.
std::optional<std::vector<CatalogueEntry>> LoadCatalogue(const std::filesystem::path& file);

// The authored catalogue: store/catalogue.json in the content folder (data/).
std::filesystem::path DefaultCataloguePath();

struct SandboxSettings {
    enum class Outcome { Succeed, Fail };
    double latency = 0.5;  // seconds between the purchase start and its answer
    Outcome outcome = Outcome::Succeed;
    int failureReason = 4;  // UserCancelled
    std::string failureMessage = "Покупка отменена";
    bool initializationFails = false;
};

// A sandbox billing service: the catalogue comes from a JSON file, purchases succeed or fail as
// the settings say, and receipts are JSON text {"Store", "TransactionID", "Payload"}.
// Transactions answered pending stay open until confirmed; they are kept in
// "store/sandbox_open_transactions.json" in the data folder and delivered again at the next
// initialisation, as a real store does after a restart. A confirmed non-consumable or
// subscription is owned ("store/sandbox_owned.json"): buying it again fails as a duplicate
// transaction, and every initialisation restores it with its receipt.
class SandboxBillingService final : public IBillingService, public IStoreController {
public:
    SandboxBillingService(IScheduler& scheduler, std::filesystem::path cataloguePath,
                          SandboxSettings settings = {});

    SandboxSettings& Settings() { return settings; }
    std::size_t OpenTransactionCount() const { return open.size(); }

    void Initialize(IStoreListener& listener, std::vector<ProductDefinition> products) override;

    StoreProduct* WithID(const std::string& productId) override;
    std::vector<StoreProduct*> All() override;
    void InitiatePurchase(StoreProduct& product) override;
    void ConfirmPendingPurchase(StoreProduct& product) override;

private:
    struct Transaction {
        std::string productId;
        std::string receipt;
    };

    void Later(double delay, std::function<void()> call);
    void Deliver(const std::string& productId, const std::string& receipt);
    std::string MakeReceipt(const StoreProduct& product);
    // A list of the data folder; a damaged one is logged and read as empty.
    static std::vector<Transaction> LoadTransactions(const char* file);
    static void SaveTransactions(const char* file, const std::vector<Transaction>& list);

    IScheduler& scheduler;
    std::filesystem::path cataloguePath;
    SandboxSettings settings;
    IStoreListener* listener = nullptr;
    std::vector<std::unique_ptr<StoreProduct>> products;
    std::vector<Transaction> open;
    std::vector<Transaction> owned;
    std::uint64_t transactionCounter = 0;
    std::shared_ptr<char> lifetime = std::make_shared<char>();
};

}  // namespace Platform::Sdk
