/*
 * Declares the purchasing interface, its store-backed implementation and a static front that
 * forwards to whichever implementation is installed. Callers register sources and handlers and
 * then call Initialize; the billing service reports back through a privately inherited listener,
 * which keeps those callbacks off the public surface. Payment providers sit behind an interface of
 * their own, and a purchase that must wait is held as a small record for the retry queue. Sources,
 * purchases and the purchase processor are raw pointers whose owners must keep them alive.
 */
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/BillingService.h"
#include "platform/sdk/SdkScheduler.h"
#include "studio_library/features/purchasing/InAppPurchasing.h"

namespace Larkspire::Utilities::Features::Purchasing {

using StoreProduct = Platform::Sdk::StoreProduct;

// Starts and confirms purchases with one payment provider.
class PaymentProcessor {
public:
    virtual ~PaymentProcessor() = default;
    virtual void Initialize(const std::vector<StoreProduct*>& products) = 0;
    // Returning false makes ChooseProcessor fall back to the Google processor.
    virtual bool CanHandlePurchase(const StoreProduct& product) = 0;
    virtual void InitiatePurchase(StoreProduct& product) = 0;
    // Tells the store that a purchase it was asked to keep pending is now closed; CheckQueue calls
    // it after the grant, not before.
    virtual void ConfirmPendingPurchase(StoreProduct& product) = 0;
};

// Forwards to the store controller and accepts every product, which is what lets ChooseProcessor
// use it as the fallback.
class GooglePaymentProcessor final : public PaymentProcessor {
public:
    explicit GooglePaymentProcessor(Platform::Sdk::IStoreController& storeController)
        : storeController(storeController) {}

    // Nothing to prepare: the controller is passed to the constructor and each call receives its
    // product.
    void Initialize(const std::vector<StoreProduct*>& products) override {}
    bool CanHandlePurchase(const StoreProduct& product) override { return true; }
    void InitiatePurchase(StoreProduct& product) override {
        storeController.InitiatePurchase(product);
    }
    void ConfirmPendingPurchase(StoreProduct& product) override {
        storeController.ConfirmPendingPurchase(product);
    }

private:
    // Held by reference, so the controller must outlive this processor.
    Platform::Sdk::IStoreController& storeController;
};

// The product is kept by id and looked up again when the purchase is retried, so a store that
// rebuilt its product list leaves nothing dangling.
struct PendingPurchase {
    // Kept from the parsed receipt, so each retry can ask again whether this transaction was
    // completed.
    std::string transactionID;
    // Not owned. The source's purchase object must stay alive while the entry waits in the queue.
    IInAppPurchase* purchase = nullptr;
    std::string productID;
    PaymentType paymentType = PaymentType::Google;
};

// The calls that PurchasingManager forwards. The virtual destructor matters because the manager
// owns the implementation through a pointer to this type.
class PurchasingImplementation {
public:
    virtual ~PurchasingImplementation() = default;
    virtual void RegisterSource(IInAppSource* source) = 0;
    virtual void RegisterHandler(IPurchasingEventsHandler* handler) = 0;
    virtual void SetPaymentProcessor(PaymentType paymentType) = 0;
    virtual void Initialize(IPurchaseProcessor* processor) = 0;
    virtual ProductData GetProductData(const std::string& productID) = 0;
    virtual void InitiatePurchase(const std::string& productID) = 0;
};

// Store purchasing over the billing service. Purchases that cannot be granted now wait in a
// queue polled every 1.02 s and are confirmed to the store once granted. A delivered purchase
// that cannot be matched to a known product and a transaction id is reported and left pending
// in the store, never closed ungranted.
class PurchasingMobile final : public PurchasingImplementation,
                               private Platform::Sdk::IStoreListener {
public:
    // The poll period is the single-precision 1.02.
    static constexpr double PollIntervalSeconds = static_cast<double>(1.02f);

    PurchasingMobile(Platform::Sdk::IBillingService& billing, Platform::Sdk::IScheduler& scheduler);
    ~PurchasingMobile() override;

    void RegisterSource(IInAppSource* source) override;
    void RegisterHandler(IPurchasingEventsHandler* handler) override { handlers.Add(handler); }
    // Takes effect at the next ChooseProcessor call, so it can be set before or after Initialize.
    void SetPaymentProcessor(PaymentType type) override { paymentType = type; }
    void Initialize(IPurchaseProcessor* processor) override;
    ProductData GetProductData(const std::string& productID) override;
    void InitiatePurchase(const std::string& productID) override;

    std::size_t PendingCount() const { return pendingPurchases.size(); }
    // Can be true with an empty queue: the poll scheduled just before the last entry was granted
    // still has to run once.
    bool Polling() const { return pendingSub != 0; }
    bool StoreReady() const { return storeController != nullptr; }

private:
    void OnInitialized(Platform::Sdk::IStoreController& controller) override;
    void OnInitializeFailed(Platform::Sdk::InitializationFailureReason reason,
                            const std::string& message) override;
    Platform::Sdk::PurchaseProcessingResult ProcessPurchase(StoreProduct& product) override;
    void OnPurchaseFailed(StoreProduct& product,
                          const Platform::Sdk::PurchaseFailureDescription& failure) override;

    StoreProduct* GetProduct(const std::string& productID) const;
    IInAppPurchase* GetInAppPurchase(const std::string& productID) const;
    PaymentProcessor* ChooseProcessor(const StoreProduct& product) const;
    Platform::Sdk::PurchaseProcessingResult ApplyPurchase(const std::string& transactionID,
                                                          IInAppPurchase* purchase,
                                                          StoreProduct& product, PaymentType type);
    void Enqueue(PendingPurchase pending);
    void SchedulePoll();
    void CheckQueue();
    void ForgetInitiated(const std::string& productID);

    Platform::Sdk::IBillingService& billing;
    Platform::Sdk::IScheduler& scheduler;
    std::vector<IInAppSource*> sources;
    CompositeEventsHandler handlers;
    // Ids with a purchase under way. Each appears at most once, since InitiatePurchase searches
    // the list before adding.
    std::vector<std::string> initiatedPurchases;
    // Entries are taken from the front and failed retries return to the back, so one stuck
    // purchase does not block the others.
    std::deque<PendingPurchase> pendingPurchases;
    // Null until OnInitialized and again after OnInitializeFailed; StoreReady reports this state.
    Platform::Sdk::IStoreController* storeController = nullptr;
    IPurchaseProcessor* processor = nullptr;
    // Id of the scheduled poll, with zero standing for none. Enqueue relies on this to decide
    // whether to start polling.
    Platform::Sdk::TimerId pendingSub = 0;
    PaymentType paymentType = PaymentType::Google;
    // Created in OnInitialized because it needs the controller.
    std::unique_ptr<PaymentProcessor> googlePaymentProcessor;
    std::unique_ptr<PaymentProcessor> yandexPaymentProcessor;
};

// The static entry to store purchasing.
class PurchasingManager {
public:
    static PurchasingImplementation& Implementation();
    // Replaces the implementation (tests, another platform); nullptr restores the default.
    static void SetImplementation(std::unique_ptr<PurchasingImplementation> implementation);

    static void RegisterSource(IInAppSource* source) { Implementation().RegisterSource(source); }
    static void RegisterHandler(IPurchasingEventsHandler* handler) {
        Implementation().RegisterHandler(handler);
    }
    static void SetPaymentProcessor(PaymentType paymentType) {
        Implementation().SetPaymentProcessor(paymentType);
    }
    static void Initialize(IPurchaseProcessor* processor) {
        Implementation().Initialize(processor);
    }
    static ProductData GetProductData(const std::string& productID) {
        return Implementation().GetProductData(productID);
    }
    static void InitiatePurchase(const std::string& productID) {
        Implementation().InitiatePurchase(productID);
    }
};

}  // namespace Larkspire::Utilities::Features::Purchasing
