#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Larkspire::Utilities::Features::Purchasing {

enum class ProductType : std::int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };

// The first seven follow the billing service's own reasons value for value.
enum class PurchaseFailureReason : std::int32_t {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7
};

// Throws std::out_of_range("reason") for a value outside the enum.
const char* PurchaseFailureReasonName(PurchaseFailureReason reason);

enum class PaymentType : std::int32_t { Google = 0, Yandex = 1 };

// A product as the store sells it; the default value (isValid false) stands for no data.
struct ProductData {
    ProductData() = default;
    ProductData(std::string id, std::optional<std::string> receipt, double price,
                std::string currency, std::string priceString)
        : isValid(true),
          id(std::move(id)),
          receipt(std::move(receipt)),
          price(price),
          currency(std::move(currency)),
          priceString(std::move(priceString)) {}

    bool isValid = false;
    std::string id;
    std::optional<std::string> receipt;  // null when the product has no receipt
    double price = 0.0;
    std::string currency;
    std::string priceString;
};

// A purchasable product of the game.
class IInAppPurchase {
public:
    virtual ~IInAppPurchase() = default;
    virtual std::string ProductID() const = 0;
    virtual Purchasing::ProductType ProductType() const = 0;
    // Grants the purchase; false when it cannot be granted now.
    virtual bool TryApplyPurchase() = 0;
};

// A list of the game's purchasable products.
class IInAppSource {
public:
    virtual ~IInAppSource() = default;
    virtual std::vector<IInAppPurchase*> InAppPurchases() const = 0;
    // nullptr when the source does not know the product.
    virtual IInAppPurchase* GetInAppPurchase(const std::string& productID) const = 0;
};

// Says whether purchases may be started and granted now, and which were granted already.
class IPurchaseProcessor {
public:
    virtual ~IPurchaseProcessor() = default;
    virtual bool IsAvailable() = 0;
    virtual bool IsTransactionCompleted(const std::string& transactionID) = 0;
};

// Every step of a purchase; each default does nothing.
class IPurchasingEventsHandler {
public:
    virtual ~IPurchasingEventsHandler() = default;
    virtual void OnInitializeFailed(const std::string& error, const std::string& message) {}
    virtual void OnPurchaseInitiated(const std::string& productID) {}
    virtual void OnProductNotAvailable(const std::string& productID) {}
    virtual void OnPurchaseNotAvailable(const std::string& productID) {}
    virtual void OnReceiptNotAvailable(const std::string& productID) {}
    virtual void OnTransactionAlreadyCompleted(const std::string& productID) {}
    virtual void OnPurchaseFailed(const std::string& productID, PurchaseFailureReason reason,
                                  const std::string& message) {}
    virtual void OnPurchaseCompleted(const std::string& transactionID, IInAppPurchase* purchase,
                                     const ProductData& productData) {}
};

// Calls the same operation of each handler, in the order added.
class CompositeEventsHandler final : public IPurchasingEventsHandler {
public:
    void Add(IPurchasingEventsHandler* handler) {
        if (handler != nullptr) handlers.push_back(handler);
    }

    void OnInitializeFailed(const std::string& error, const std::string& message) override {
        for (auto* h : Snapshot())
            h->OnInitializeFailed(error, message);
    }
    void OnPurchaseInitiated(const std::string& productID) override {
        for (auto* h : Snapshot())
            h->OnPurchaseInitiated(productID);
    }
    void OnProductNotAvailable(const std::string& productID) override {
        for (auto* h : Snapshot())
            h->OnProductNotAvailable(productID);
    }
    void OnPurchaseNotAvailable(const std::string& productID) override {
        for (auto* h : Snapshot())
            h->OnPurchaseNotAvailable(productID);
    }
    void OnReceiptNotAvailable(const std::string& productID) override {
        for (auto* h : Snapshot())
            h->OnReceiptNotAvailable(productID);
    }
    void OnTransactionAlreadyCompleted(const std::string& productID) override {
        for (auto* h : Snapshot())
            h->OnTransactionAlreadyCompleted(productID);
    }
    void OnPurchaseFailed(const std::string& productID, PurchaseFailureReason reason,
                          const std::string& message) override {
        for (auto* h : Snapshot())
            h->OnPurchaseFailed(productID, reason, message);
    }
    void OnPurchaseCompleted(const std::string& transactionID, IInAppPurchase* purchase,
                             const ProductData& productData) override {
        for (auto* h : Snapshot())
            h->OnPurchaseCompleted(transactionID, purchase, productData);
    }

private:
    std::vector<IPurchasingEventsHandler*> Snapshot() const { return handlers; }
    std::vector<IPurchasingEventsHandler*> handlers;
};

}  // namespace Larkspire::Utilities::Features::Purchasing
