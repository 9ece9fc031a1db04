/*
 * Turns product ids into store purchases and store deliveries into grants. Registered sources
 * supply the product list that Initialize sends to the billing service, which then answers through
 * the listener callbacks. InitiatePurchase starts a payment, and both ProcessPurchase and
 * OnPurchaseFailed free the id for another attempt. ApplyPurchase closes a delivery or queues it;
 * a timer then retries the queue through CheckQueue, which confirms closed entries to the store.
 * Sources should be registered before Initialize, because the product list is gathered there.
 */
#include "studio_library/features/purchasing/PurchasingManager.h"

#include <algorithm>
#include <stdexcept>

#include "platform/sdk/LocalServices.h"
#include "studio_library/features/purchasing/Receipt.h"

namespace Larkspire::Utilities::Features::Purchasing {

using Platform::Sdk::PurchaseProcessingResult;

namespace {

// Any value other than the two named cases reaches the store as a consumable.
Platform::Sdk::StoreProductType StoreType(ProductType type) {
    switch (type) {
        case ProductType::NonConsumable:
            return Platform::Sdk::StoreProductType::NonConsumable;
        case ProductType::Subscription:
            return Platform::Sdk::StoreProductType::Subscription;
        default:
            return Platform::Sdk::StoreProductType::Consumable;
    }
}

const char* InitializationFailureName(Platform::Sdk::InitializationFailureReason reason) {
    switch (reason) {
        case Platform::Sdk::InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case Platform::Sdk::InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case Platform::Sdk::InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    // Reached for a value outside the enumerators above. The switch has no default, so a compiler
    // can warn when a new one is added.
    throw std::out_of_range("reason");
}

// A function-local static is built on the first call, so the slot is usable even from static
// initializers elsewhere.
std::unique_ptr<PurchasingImplementation>& Slot() {
    static std::unique_ptr<PurchasingImplementation> implementation;
    return implementation;
}

}  // namespace

const char* PurchaseFailureReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    throw std::out_of_range("reason");
}

PurchasingMobile::PurchasingMobile(Platform::Sdk::IBillingService& billing,
                                   Platform::Sdk::IScheduler& scheduler)
    : billing(billing), scheduler(scheduler) {}

PurchasingMobile::~PurchasingMobile() {
    // The timer callback captures this, so a timer left running would call into a destroyed
    // object.
    if (pendingSub != 0) scheduler.Cancel(pendingSub);
}

// Sources are not owned and are read again on later lookups, so they must outlive this object.
// Their order matters: GetInAppPurchase returns the first match.
void PurchasingMobile::RegisterSource(IInAppSource* source) {
    if (source != nullptr) sources.push_back(source);
}

void PurchasingMobile::Initialize(IPurchaseProcessor* purchaseProcessor) {
    // Stored before billing starts, so that a purchase delivered from a callback finds the
    // processor in place.
    processor = purchaseProcessor;
    std::vector<Platform::Sdk::ProductDefinition> definitions;
    for (IInAppSource* source : sources) {
        for (IInAppPurchase* purchase : source->InAppPurchases()) {
            if (purchase == nullptr) continue;
            definitions.push_back({purchase->ProductID(), StoreType(purchase->ProductType())});
        }
    }
    billing.Initialize(*this, std::move(definitions));
}

void PurchasingMobile::OnInitialized(Platform::Sdk::IStoreController& controller) {
    storeController = &controller;
    // The payment processor keeps a reference to its controller, so each successful initialization
    // builds a new one.
    googlePaymentProcessor = std::make_unique<GooglePaymentProcessor>(controller);
    googlePaymentProcessor->Initialize(controller.All());
}

void PurchasingMobile::OnInitializeFailed(Platform::Sdk::InitializationFailureReason reason,
                                          const std::string& message) {
    // With no controller GetProduct returns null, so a purchase attempt that gets that far ends in
    // OnProductNotAvailable.
    storeController = nullptr;
    handlers.OnInitializeFailed(InitializationFailureName(reason), message);
}

// A product the store knows but does not sell gives null, just like an unknown one. CheckQueue
// asks the controller directly instead, so a purchase already delivered can still be granted after
// its product leaves sale.
StoreProduct* PurchasingMobile::GetProduct(const std::string& productID) const {
    if (storeController == nullptr) return nullptr;
    StoreProduct* product = storeController->WithID(productID);
    if (product == nullptr || !product->availableToPurchase) return nullptr;
    return product;
}

IInAppPurchase* PurchasingMobile::GetInAppPurchase(const std::string& productID) const {
    for (IInAppSource* source : sources) {
        if (IInAppPurchase* purchase = source->GetInAppPurchase(productID)) return purchase;
    }
    return nullptr;
}

namespace {

// The receipt stays nullopt when the product has none, which keeps that case distinct from an
// empty receipt text.
ProductData ProductDataOf(const StoreProduct& product) {
    std::optional<std::string> receipt;
    if (product.hasReceipt) receipt = product.receipt;
    return ProductData(product.definition.id, std::move(receipt), product.metadata.localizedPrice,
                       product.metadata.isoCurrencyCode, product.metadata.localizedPriceString);
}

}  // namespace

ProductData PurchasingMobile::GetProductData(const std::string& productID) {
    const StoreProduct* product = GetProduct(productID);
    if (product == nullptr) return {};
    return ProductDataOf(*product);
}

// The selected payment type is a preference: a provider that is absent or declines the product
// gives way to the Google one. That one is null until OnInitialized creates it, so callers check
// the result.
PaymentProcessor* PurchasingMobile::ChooseProcessor(const StoreProduct& product) const {
    PaymentProcessor* chosen = paymentType == PaymentType::Yandex ? yandexPaymentProcessor.get()
                                                                  : googlePaymentProcessor.get();
    if (chosen == nullptr || !chosen->CanHandlePurchase(product)) {
        chosen = googlePaymentProcessor.get();
    }
    return chosen;
}

// An unavailable processor or a purchase already under way ends the call silently, while a missing
// product or purchase is reported. For example, of two quick calls for "coins", the first records
// the id and starts the payment; the second finds the id recorded and returns without an event.
void PurchasingMobile::InitiatePurchase(const std::string& productID) {
    if (processor == nullptr || !processor->IsAvailable()) return;
    StoreProduct* product = GetProduct(productID);
    if (product == nullptr) {
        handlers.OnProductNotAvailable(productID);
        return;
    }
    if (GetInAppPurchase(productID) == nullptr) {
        handlers.OnPurchaseNotAvailable(productID);
        return;
    }
    if (std::find(initiatedPurchases.begin(), initiatedPurchases.end(), productID) !=
        initiatedPurchases.end()) {
        return;
    }
    PaymentProcessor* payment = ChooseProcessor(*product);
    // Leaves before the id is recorded; otherwise no store answer would come to remove it and
    // later attempts would be ignored.
    if (payment == nullptr) return;
    // Recorded before the payment starts, so a store that answers within the call finds an entry
    // to remove.
    initiatedPurchases.push_back(productID);
    handlers.OnPurchaseInitiated(productID);
    payment->InitiatePurchase(*product);
}

void PurchasingMobile::ForgetInitiated(const std::string& productID) {
    initiatedPurchases.erase(
        std::remove(initiatedPurchases.begin(), initiatedPurchases.end(), productID),
        initiatedPurchases.end());
}

PurchaseProcessingResult PurchasingMobile::ProcessPurchase(StoreProduct& product) {
    const std::string productID = product.definition.id;
    // Done ahead of the checks, so each early return below also leaves the product free to be
    // bought again.
    ForgetInitiated(productID);
    // Without a usable receipt the purchase cannot be checked against the granted ones: it is
    // reported and left open in the store, which delivers it again later.
    if (!product.hasReceipt) {
        handlers.OnReceiptNotAvailable(productID);
        return PurchaseProcessingResult::Pending;
    }
    const auto receipt = Parsing::Parser::ParseReceipt(product.receipt);
    // A JSON object without a text TransactionID still parses, with that field empty, so the id
    // needs its own test.
    if (!receipt || receipt->TransactionID.empty()) {
        handlers.OnReceiptNotAvailable(productID);
        return PurchaseProcessingResult::Pending;
    }
    // An older purchase of a product no source knows any more: keep it for a later build.
    IInAppPurchase* purchase = GetInAppPurchase(productID);
    if (purchase == nullptr) {
        handlers.OnPurchaseNotAvailable(productID);
        return PurchaseProcessingResult::Pending;
    }
    return ApplyPurchase(receipt->TransactionID, purchase, product, PaymentType::Google);
}

// Complete means the transaction is closed, either now or earlier. Pending means it was added to
// the queue, so a caller must not queue it again.
PurchaseProcessingResult PurchasingMobile::ApplyPurchase(const std::string& transactionID,
                                                         IInAppPurchase* purchase,
                                                         StoreProduct& product, PaymentType type) {
    if (processor != nullptr && processor->IsAvailable()) {
        // Asked before granting, because a store can deliver one transaction more than once; a
        // repeat is closed without a second grant.
        if (processor->IsTransactionCompleted(transactionID)) {
            handlers.OnTransactionAlreadyCompleted(product.definition.id);
            return PurchaseProcessingResult::Complete;
        }
        if (purchase->TryApplyPurchase()) {
            // What the purchase itself carries: the product may no longer be for sale.
            handlers.OnPurchaseCompleted(transactionID, purchase, ProductDataOf(product));
            return PurchaseProcessingResult::Complete;
        }
    }
    Enqueue({transactionID, purchase, product.definition.id, type});
    return PurchaseProcessingResult::Pending;
}

// One timer serves the whole queue. An entry put back during CheckQueue sees a nonzero pendingSub
// and starts no second timer.
void PurchasingMobile::Enqueue(PendingPurchase pending) {
    pendingPurchases.push_back(std::move(pending));
    if (pendingSub == 0) SchedulePoll();
}

void PurchasingMobile::SchedulePoll() {
    pendingSub = scheduler.Schedule(PollIntervalSeconds, [this] {
        // Cleared before CheckQueue, which may schedule the next poll. Clearing it afterwards
        // would wipe the new id, and the destructor could no longer cancel that timer.
        pendingSub = 0;
        CheckQueue();
    });
}

// Handles at most one entry per tick. With three grantable purchases queued, ticks one to three
// take one each, and the fourth finds the queue empty and schedules nothing.
void PurchasingMobile::CheckQueue() {
    if (pendingPurchases.empty()) return;  // the poll ends
    // Scheduled ahead of the early returns below, so polling goes on while the processor is
    // unavailable.
    SchedulePoll();
    if (processor == nullptr || !processor->IsAvailable()) return;
    PendingPurchase head = std::move(pendingPurchases.front());
    // Removed before the retry, because ApplyPurchase appends a fresh entry when it fails; leaving
    // this one would duplicate the purchase.
    pendingPurchases.pop_front();
    StoreProduct* product =
        storeController != nullptr ? storeController->WithID(head.productID) : nullptr;
    if (product == nullptr) {
        // The store forgot the product; keep the purchase rather than drop it.
        pendingPurchases.push_back(std::move(head));
        return;
    }
    // Pending here means the purchase is back at the end of the queue, so it must not be confirmed
    // yet.
    if (ApplyPurchase(head.transactionID, head.purchase, *product, head.paymentType) ==
        PurchaseProcessingResult::Pending) {
        return;
    }
    if (PaymentProcessor* payment = ChooseProcessor(*product)) {
        // The store was answered with Pending when it delivered this purchase, so closing it takes
        // an explicit confirmation.
        payment->ConfirmPendingPurchase(*product);
    }
}

void PurchasingMobile::OnPurchaseFailed(StoreProduct& product,
                                        const Platform::Sdk::PurchaseFailureDescription& failure) {
    ForgetInitiated(product.definition.id);
    // The store's numeric code is cast straight to the enum, so the enum's numbering must match
    // it. A code of 3 is cast, while -1 or 7 becomes Unknown.
    const PurchaseFailureReason reason = failure.reason >= 0 && failure.reason <= 6
                                             ? static_cast<PurchaseFailureReason>(failure.reason)
                                             : PurchaseFailureReason::Unknown;
    handlers.OnPurchaseFailed(product.definition.id, reason, failure.message);
}

// Builds the default on first use, and again after the slot was emptied. A new instance starts
// without earlier sources, handlers or processor, so these must be registered again.
PurchasingImplementation& PurchasingManager::Implementation() {
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_unique<PurchasingMobile>(Platform::Sdk::LocalServices::Billing(),
                                                  Platform::Sdk::SdkScheduler::Current());
    }
    return *slot;
}

// Destroys the previous implementation, so references obtained earlier from Implementation() must
// not be used afterwards.
void PurchasingManager::SetImplementation(
    std::unique_ptr<PurchasingImplementation> implementation) {
    Slot() = std::move(implementation);
}

}  // namespace Larkspire::Utilities::Features::Purchasing
