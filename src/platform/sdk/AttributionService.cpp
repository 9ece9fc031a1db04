/*
 * Turns callback text into a map and writes attribution events as JSON records to a local file.
 * SendEvent does not depend on StartSdk: an event sent earlier is written too, with started false,
 * so the record shows the order of the calls.
 */
#include "platform/sdk/AttributionService.h"

#include "platform/assets/JsonFields.h"
#include "platform/log/Log.h"

#include <nlohmann/json.hpp>

namespace Platform::Sdk {

std::map<std::string, nlohmann::json> CallbackStringToDictionary(const std::string& text) {
    std::map<std::string, nlohmann::json> values;
    auto parsed = Engine::ParseJsonTextOrDiscarded(text);
    if (parsed.is_discarded() || !parsed.is_object()) return values;
    for (auto& [key, value] : parsed.items())
        values.emplace(key, value);
    return values;
}

LocalAttributionService::LocalAttributionService() : file("analytics/attribution.jsonl") {}

void LocalAttributionService::InitSdk(const std::string& devKey, const std::string& appId,
                                      IConversionDataListener* listener) {
    // An organic desktop install: no conversion data ever arrives.
}

void LocalAttributionService::SetConsentData(const AttributionConsent& value) {
    consent = value;
    hasConsent = true;
}

void LocalAttributionService::SendEvent(const std::string& eventName,
                                        const AttributionParameters& values) {
    // Starting from an empty object makes an event without parameters carry {} instead of null. A
    // repeated name keeps its first place and takes the last value: a=1, b=2, a=3 is written as
    // a=3, b=2.
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto& [name, value] : values)
        parameters[name] = value;
    nlohmann::ordered_json record;
    record["service"] = "attribution";
    record["mask"] = 4;
    record["name"] = eventName;
    record["parameters"] = std::move(parameters);
    record["started"] = started;
    file.Append(record);
}

void LocalAttributionService::AFLog(const std::string& methodName, const std::string& text) {
    Log::Info("AppsFlyer " + methodName + ": " + text);
}

}  // namespace Platform::Sdk
