/*
 * Connects the analytics hub to the attribution service. Initialize sets up the service and
 * registers the implementation with the hub, but Start waits for the first consent data, which the
 * hub delivers through a subscription. Events are flattened into one reused list of text
 * parameters and sent under their ID. Conversion data comes back through the listener callbacks
 * and is published as attributionData. The implementation and the pending subscription share one
 * static state, since the subscription refers to the implementation.
 */
#include "studio_library/features/analytics/appsflyer/AppsFlyerManager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/sdk/LocalServices.h"
#include "studio_library/features/analytics/LarkAnalytics.h"

namespace Larkspire::Utilities::Features::Analytics::AppsFlyer {

namespace {

struct FacadeState {
    std::unique_ptr<AppsFlyerImplementation> implementation;
    // Declared after the implementation so that it is destroyed first; its callback holds a
    // reference to that implementation.
    Platform::Rx::Subscription consentWait;
};

FacadeState& State() {
    static FacadeState state;
    return state;
}

std::string Text(const std::map<std::string, nlohmann::json>& values, const char* key) {
    const auto found = values.find(key);
    // A missing key, a JSON null or a number all give an empty string, so AttributionData can be
    // built from partial data without throwing.
    if (found == values.end() || !found->second.is_string()) return {};
    return found->second.get<std::string>();
}

}  // namespace

AttributionData::AttributionData(const std::map<std::string, nlohmann::json>& values)
    : status(Text(values, "af_status")),
      mediaSource(Text(values, "media_source")),
      campaign(Text(values, "campaign")),
      channel(Text(values, "af_channel")) {}

std::string AttributionData::ToString() const {
    return "af_status: " + status + "\nmedia_source: " + mediaSource + "\ncampaign: " + campaign +
           "\naf_channel: " + channel + "\n";
}

// The search is linear over the names of one event; the list keeps insertion order, which a map
// sorted by name would lose.
void AppsFlyerParameters::Put(const std::string& name, std::string value) {
    // A name is added at most once per event; a repeat keeps the first value.
    for (const auto& entry : parameters) {
        if (entry.first == name) return;
    }
    parameters.emplace_back(name, std::move(value));
}

void AppsFlyerParameters::Add(const std::string& name, int value) {
    Put(name, std::to_string(value));
}

void AppsFlyerParameters::Add(const std::string& name, double value) {
    Put(name, fmt::format("{}", value));
}

void AppsFlyerParameters::Add(const std::string& name, const std::optional<std::string>& value) {
    // A null text is sent as an empty string under its name, so the parameter itself is still
    // present.
    Put(name, value.value_or(std::string()));
}

std::string AppsFlyerParameters::ToString() const {
    std::string text;
    for (const auto& [name, value] : parameters)
        text += name + ": " + value + "\n";
    return text;
}

void AppsFlyerMobile::SetConsentData(const ConsentData& data) {
    // The two usage flags count only for a GDPR user; with isGdprUser false they are ignored,
    // whatever their values.
    service.SetConsentData(data.isGdprUser ? Platform::Sdk::AttributionConsent::ForGDPRUser(
                                                 data.forDataUsage, data.forAdsPersonalization)
                                           : Platform::Sdk::AttributionConsent::ForNonGDPRUser());
}

void AppsFlyerMobile::Initialize() {
    service.SetIsDebug(false);
    const AppsFlyerSettings& values =
        settings != nullptr ? *settings : SettingsOrDefault<AppsFlyerSettings>();
    // Passing this makes the object the conversion listener, so results arrive in the
    // onConversionData methods below. The numeric store id is converted because it is passed as
    // text.
    service.InitSdk(values.devKey, std::to_string(values.appStoreId), this);
    service.EnableTCFDataCollection(true);
}

void AppsFlyerMobile::Start() {
    service.StartSdk();
    service.SetMinTimeBetweenSessions(300);
    pushMessaging.SubscribeTokenReceived(
        [this](const std::string& token) { service.UpdateServerUninstallToken(token); });
}

void AppsFlyerMobile::HandleEvent(const IAnalyticsEvent& ev) {
    // Emptied even when filling or sending throws, so the next event starts clean.
    struct ClearOnExit {
        // The list is a member shared by all events, and since a repeated name keeps its first
        // value, a leftover "placement" would displace the next event's own.
        AppsFlyerParameters& parameters;
        ~ClearOnExit() { parameters.Clear(); }
    } clear{parameters};
    ev.FillParameters(parameters);
    service.SendEvent(ev.ID(), parameters.Values());
}

void AppsFlyerMobile::onConversionDataSuccess(const std::string& conversionData) {
    service.AFLog("didReceiveConversionData", conversionData);
    // Each success publishes a new object, replacing the earlier data; a failure only logs and
    // leaves the current value as it was.
    attributionData.SetValue(std::make_shared<const AttributionData>(
        Platform::Sdk::CallbackStringToDictionary(conversionData)));
}

void AppsFlyerMobile::onConversionDataFail(const std::string& error) {
    service.AFLog("didReceiveConversionDataWithError", error);
}

void AppsFlyerMobile::onAppOpenAttribution(const std::string& attribution) {
    service.AFLog("onAppOpenAttribution", attribution);
}

void AppsFlyerMobile::onAppOpenAttributionFailure(const std::string& error) {
    service.AFLog("onAppOpenAttributionFailure", error);
}

AppsFlyerImplementation& AppsFlyerManager::Implementation() {
    auto& slot = State().implementation;
    if (!slot) {
        slot = std::make_unique<AppsFlyerMobile>(Platform::Sdk::LocalServices::Attribution(),
                                                 Platform::Sdk::LocalServices::PushMessaging());
    }
    return *slot;
}

void AppsFlyerManager::SetImplementation(std::unique_ptr<AppsFlyerImplementation> implementation) {
    // The wait is dropped before the old implementation is destroyed, because its callback would
    // otherwise call Start on an object that is gone.
    State().consentWait.Dispose();
    State().implementation = std::move(implementation);
}

void AppsFlyerManager::Initialize() {
    AppsFlyerImplementation& implementation = Implementation();
    implementation.Initialize();
    // Registration does not wait for consent, so HandleEvent can be called before Start has run.
    LarkAnalytics::Register(&implementation);
    // If consent data already exists, the callback runs during Subscribe and the service starts
    // before this method returns. Otherwise it runs once, when the first non-null value is set.
    State().consentWait =
        LarkAnalytics::FirstConsentData().Subscribe([&implementation](const ConsentDataPtr& data) {
            // A user outside GDPR is declared as such before the service starts. For a GDPR user
            // no consent object is passed here; Initialize has turned on TCF data collection.
            if (!data->isGdprUser) implementation.SetConsentData(*data);
            implementation.Start();
        });
}

}  // namespace Larkspire::Utilities::Features::Analytics::AppsFlyer
