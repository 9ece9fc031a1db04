/*
 * Connects the crash-reporting service to the game as an analytics handler and as a place to
 * record exceptions. Ad revenue becomes an event for the analytics hub, and HandleEvent forwards
 * delivered events to the service. Initialize registers the back-end with the hub only after a
 * successful answer, while HandleException needs no registration.
 */
#include "studio_library/features/analytics/firebase/FirebaseManager.h"

#include "platform/sdk/LocalServices.h"
#include "studio_library/features/analytics/JsonEventParameters.h"
#include "studio_library/features/analytics/LarkAnalytics.h"
#include "studio_library/features/common/ServiceCallbacks.h"

namespace Larkspire::Utilities::Features::Analytics::Firebase {

namespace {

std::unique_ptr<FirebaseImplementation>& Slot() {
    static std::unique_ptr<FirebaseImplementation> implementation;
    return implementation;
}

}  // namespace

void FirebaseAdRevenueEvent::FillParameters(IEventParameters& parameters) const {
    // The source is sent as its name, and the currency travels beside the value because the amount
    // means little without it.
    parameters.Add("ad_platform", Advertising::SourceName(data.source));
    parameters.Add("ad_source", data.networkName);
    parameters.Add("ad_unit_name", data.adUnitIdentifier);
    parameters.Add("ad_format", data.adFormat);
    parameters.Add("value", data.revenue);
    parameters.Add("currency", data.currency);
}

void FirebaseImplementation::OnAdRevenuePaid(const Advertising::AdRevenueData& data) {
    LarkAnalytics::Log(FirebaseAdRevenueEvent(data));
}

void FirebaseLocal::HandleEvent(const IAnalyticsEvent& ev) {
    JsonEventParameters parameters;
    ev.FillParameters(parameters);
    service.LogEvent(ev.ID(), static_cast<int>(ev.Mask()), parameters.Values());
}

void FirebaseLocal::Initialize(std::function<void(bool)> callback) {
    service.Initialize(std::move(callback));
}

void FirebaseLocal::HandleException(const std::exception& exception, const std::string& message) {
    service.RecordError("exception", exception.what(), message);
}

FirebaseImplementation& FirebaseManager::Implementation() {
    auto& slot = Slot();
    // Also reached from HandleException, so an error reported before Initialize still finds a
    // back-end.
    if (!slot)
        slot = std::make_unique<FirebaseLocal>(Platform::Sdk::LocalServices::CrashReporting());
    return *slot;
}

void FirebaseManager::SetImplementation(std::unique_ptr<FirebaseImplementation> implementation) {
    Slot() = std::move(implementation);
}

void FirebaseManager::Initialize(std::function<void(bool)> callback) {
    // Looked up once, so the object that is started is also the one that is registered.
    FirebaseImplementation* implementation = &Implementation();
    auto answer = AnswerOnce(
        Platform::Sdk::SdkScheduler::Current(), InitializationTimeoutSeconds,
        std::function<void(bool)>([implementation, callback = std::move(callback)](bool success) {
            // Registered before the callback runs, so the back-end is already in the hub if the
            // caller logs events from there.
            if (success) LarkAnalytics::Register(implementation);
            // The callback may be empty; registration does not depend on it.
            if (callback) callback(success);
        }),
        false);
    try {
        implementation->Initialize(answer);
    } catch (...) {
        answer(false);
    }
}

void FirebaseManager::HandleException(const std::exception& exception, const std::string& message) {
    try {
        // The lookup is inside the try as well, so a failure to create the back-end is also
        // swallowed.
        Implementation().HandleException(exception, message);
    } catch (...) {
        // Reporting an error must never raise another one.
    }
}

}  // namespace Larkspire::Utilities::Features::Analytics::Firebase
