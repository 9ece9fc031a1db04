/*
 * Turns purchase, store and ad-revenue reports into analytics events and passes delivered events
 * to the game-analytics service. The report methods only build an event and give it to
 * LarkAnalytics::Log; the service gets events through HandleEvent, which the hub can call once
 * DevToDevManager::Initialize has registered the back-end. A single slot holds the current
 * back-end, created on first use.
 */
#include "studio_library/features/analytics/devtodev/DevToDevManager.h"

#include "platform/sdk/LocalServices.h"
#include "studio_library/features/analytics/JsonEventParameters.h"
#include "studio_library/features/analytics/LarkAnalytics.h"

namespace Larkspire::Utilities::Features::Analytics::DevToDev {

namespace {

// Returned by reference so that SetImplementation can replace or empty the pointer that
// Implementation reads. The static is built on the first call, so the start-up order between files
// does not matter.
std::unique_ptr<DevToDevImplementation>& Slot() {
    static std::unique_ptr<DevToDevImplementation> implementation;
    return implementation;
}

// For reports that carry only a product: additional_context and message stay missing, unlike in
// OnPurchaseFailed, which fills all four texts.
void LogPurchase(const char* context, const std::string& productID) {
    LarkAnalytics::Log(InAppPurchaseEvent(context, productID, std::nullopt, std::nullopt));
}

}  // namespace

void InAppPurchaseEvent::FillParameters(IEventParameters& parameters) const {
    LarkAnalytics::AppendGlobalParameters(parameters);
    parameters.Add("context", context);
    parameters.Add("product_id", productID);
    parameters.Add("additional_context", additionalContext);
    parameters.Add("message", message);
}

void InAppStoreInitializationFailedEvent::FillParameters(IEventParameters& parameters) const {
    LarkAnalytics::AppendGlobalParameters(parameters);
    // The context is fixed and no product_id is sent, since a failed store start concerns no
    // single product.
    parameters.Add("context", "initialization_failed");
    parameters.Add("additional_context", error);
    parameters.Add("message", message);
}

void DevToDevImplementation::OnInitializeFailed(const std::string& error,
                                                const std::string& message) {
    LarkAnalytics::Log(InAppStoreInitializationFailedEvent(error, message));
}

void DevToDevImplementation::OnPurchaseInitiated(const std::string& productID) {
    LogPurchase("initiated", productID);
}

void DevToDevImplementation::OnProductNotAvailable(const std::string& productID) {
    LogPurchase("not_available", productID);
}

void DevToDevImplementation::OnPurchaseNotAvailable(const std::string& productID) {
    LogPurchase("no_in_app_found", productID);
}

void DevToDevImplementation::OnReceiptNotAvailable(const std::string& productID) {
    LogPurchase("no_receipt", productID);
}

void DevToDevImplementation::OnTransactionAlreadyCompleted(const std::string& productID) {
    LogPurchase("transaction_already_completed", productID);
}

void DevToDevImplementation::OnPurchaseFailed(const std::string& productID,
                                              Purchasing::PurchaseFailureReason reason,
                                              const std::string& message) {
    LarkAnalytics::Log(InAppPurchaseEvent("failed", productID,
                                          Purchasing::PurchaseFailureReasonName(reason), message));
}

void DevToDevImplementation::OnAdRevenuePaid(const Advertising::AdRevenueData& data) {
    LarkAnalytics::Log(AdRevenueEvent(static_cast<float>(data.revenue)));
}

void DevToDevLocal::HandleEvent(const IAnalyticsEvent& ev) {
    JsonEventParameters parameters;
    // The event writes its own parameters, so a new event type needs no change here.
    ev.FillParameters(parameters);
    service.LogEvent(ev.ID(), static_cast<int>(ev.Mask()), parameters.Values());
}

DevToDevImplementation& DevToDevManager::Implementation() {
    auto& slot = Slot();
    // The slot is empty at first use and after SetImplementation(nullptr); both cases get the
    // local back-end here.
    if (!slot)
        slot = std::make_unique<DevToDevLocal>(Platform::Sdk::LocalServices::GameAnalytics());
    return *slot;
}

void DevToDevManager::SetImplementation(std::unique_ptr<DevToDevImplementation> implementation) {
    // The previous back-end is destroyed here, so references and handler pointers taken from it
    // earlier end with it.
    Slot() = std::move(implementation);
}

void DevToDevManager::Initialize() {
    // Started before it is registered, so the hub is not given a back-end that has yet to start;
    // an exception from Initialize leaves it unregistered.
    Implementation().Initialize();
    LarkAnalytics::Register(&Implementation());
}

}  // namespace Larkspire::Utilities::Features::Analytics::DevToDev
