#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/JsonLinesFile.h"

namespace Platform::Sdk {

// Event parameters as the attribution service takes them: text values in insertion order.
using AttributionParameters = std::vector<std::pair<std::string, std::string>>;

// The consent object handed to the attribution service.
struct AttributionConsent {
    bool isUserSubjectToGDPR = false;
    bool hasConsentForDataUsage = false;
    bool hasConsentForAdsPersonalization = false;

    static AttributionConsent ForGDPRUser(bool hasConsentForDataUsage,
                                          bool hasConsentForAdsPersonalization) {
        return {true, hasConsentForDataUsage, hasConsentForAdsPersonalization};
    }
    static AttributionConsent ForNonGDPRUser() { return {false, false, false}; }
};

// Receives the install's conversion data (text callbacks, as the service delivers them).
class IConversionDataListener {
public:
    virtual ~IConversionDataListener() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

// The attribution service's calls.
class IAttributionService {
public:
    virtual ~IAttributionService() = default;
    virtual void SetIsDebug(bool debug) = 0;
    virtual void InitSdk(const std::string& devKey, const std::string& appId,
                         IConversionDataListener* listener) = 0;
    virtual void EnableTCFDataCollection(bool enable) = 0;
    virtual void SetConsentData(const AttributionConsent& consent) = 0;
    virtual void StartSdk() = 0;
    virtual void SetMinTimeBetweenSessions(int seconds) = 0;
    virtual void UpdateServerUninstallToken(const std::string& token) = 0;
    // The service copies what it needs before returning; the caller reuses the parameters.
    virtual void SendEvent(const std::string& eventName, const AttributionParameters& values) = 0;
    // The service's own log.
    virtual void AFLog(const std::string& methodName, const std::string& text) = 0;
};

// Turns the service's callback text (a JSON object) into a map; values keep their JSON types.
// Text that is not a JSON object gives an empty map.
std::map<std::string, nlohmann::json> CallbackStringToDictionary(const std::string& text);

// The push-messaging service's token stream, which feeds the uninstall token.
class IPushMessaging {
public:
    virtual ~IPushMessaging() = default;
    virtual void SubscribeTokenReceived(std::function<void(const std::string&)> handler) = 0;
};

// Local attribution: every event is appended to "analytics/attribution.jsonl" in the data
// folder with its name, parameters and whether the service had been started.
class LocalAttributionService final : public IAttributionService {
public:
    LocalAttributionService();

    void SetIsDebug(bool debug) override {}
    void InitSdk(const std::string& devKey, const std::string& appId,
                 IConversionDataListener* listener) override;
    void EnableTCFDataCollection(bool enable) override {}
    void SetConsentData(const AttributionConsent& consent) override;
    void StartSdk() override { started = true; }
    void SetMinTimeBetweenSessions(int seconds) override {}
    void UpdateServerUninstallToken(const std::string& token) override {}
    void SendEvent(const std::string& eventName, const AttributionParameters& values) override;
    void AFLog(const std::string& methodName, const std::string& text) override;

    const JsonLinesFile& File() const { return file; }
    bool Started() const { return started; }

private:
    JsonLinesFile file;
    bool started = false;
    bool hasConsent = false;
    AttributionConsent consent;
};

// No push messaging on the desktop: no token ever arrives.
class LocalPushMessaging final : public IPushMessaging {
public:
    void SubscribeTokenReceived(std::function<void(const std::string&)> handler) override {}
};

}  // namespace Platform::Sdk
