#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/rx/ReactiveProperty.h"
#include "platform/sdk/AttributionService.h"
#include "studio_library/features/advertising/AdRevenueData.h"
#include "studio_library/features/analytics/ConsentData.h"
#include "studio_library/features/analytics/IAnalyticsEvent.h"
#include "studio_library/features/common/ServiceSettings.h"
#include "studio_library/features/purchasing/InAppPurchasing.h"

namespace Larkspire::Utilities::Features::Analytics::AppsFlyer {

// The install's conversion data, as text.
class AttributionData {
public:
    explicit AttributionData(const std::map<std::string, nlohmann::json>& values);

    std::string status;
    std::string mediaSource;
    std::string campaign;
    std::string channel;

    std::string ToString() const;
};

// The attribution parameter sink: every value becomes text, kept in the order added.
class AppsFlyerParameters final : public IEventParameters {
public:
    AppsFlyerParameters() { parameters.reserve(20); }

    using IEventParameters::Add;
    void Add(const std::string& name, int value) override;
    void Add(const std::string& name, double value) override;
    void Add(const std::string& name, const std::optional<std::string>& value) override;
    void Clear() { parameters.clear(); }
    const Platform::Sdk::AttributionParameters& Values() const { return parameters; }
    std::string ToString() const;

private:
    void Put(const std::string& name, std::string value);
    Platform::Sdk::AttributionParameters parameters;
};

// The attribution back-end: analytics bit 4, plus (empty) purchase and revenue handlers.
class AppsFlyerImplementation : public IAnalyticsEventHandler,
                                public Purchasing::IPurchasingEventsHandler,
                                public Advertising::IAdvertisingEventsHandler {
public:
    AnalyticsMask EventMask() const override { return AnalyticsMask::AppsFlyer; }
    void OnAdRevenuePaid(const Advertising::AdRevenueData& data) override { LogAdRevenue(data); }

    virtual void SetConsentData(const ConsentData& data) = 0;
    virtual void Initialize() = 0;
    virtual void Start() = 0;
    virtual void LogAdRevenue(const Advertising::AdRevenueData& data) = 0;

    // Null until conversion data arrives.
    Platform::Rx::ReactiveProperty<std::shared_ptr<const AttributionData>> attributionData;
};

class AppsFlyerMobile final : public AppsFlyerImplementation,
                              public Platform::Sdk::IConversionDataListener {
public:
    // settings: nullptr takes the registered AppsFlyerSettings at Initialize.
    AppsFlyerMobile(Platform::Sdk::IAttributionService& service,
                    Platform::Sdk::IPushMessaging& pushMessaging,
                    const AppsFlyerSettings* settings = nullptr)
        : service(service), pushMessaging(pushMessaging), settings(settings) {}

    void SetConsentData(const ConsentData& data) override;
    void Initialize() override;
    void Start() override;
    // Fills the shared parameters, sends them and empties them again.
    void HandleEvent(const IAnalyticsEvent& ev) override;
    void LogAdRevenue(const Advertising::AdRevenueData& data) override {}

    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attribution) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

    const AppsFlyerParameters& Parameters() const { return parameters; }

private:
    Platform::Sdk::IAttributionService& service;
    Platform::Sdk::IPushMessaging& pushMessaging;
    const AppsFlyerSettings* settings;
    AppsFlyerParameters parameters;
};

// The static entry to attribution.
class AppsFlyerManager {
public:
    static AppsFlyerImplementation& Implementation();
    // Replaces the implementation (tests, another platform); nullptr restores the default. A
    // pending wait for consent is dropped with the old one.
    static void SetImplementation(std::unique_ptr<AppsFlyerImplementation> implementation);
    static Purchasing::IPurchasingEventsHandler* PurchasingEventsHandler() {
        return &Implementation();
    }
    static Advertising::IAdvertisingEventsHandler* AdvertisingEventsHandler() {
        return &Implementation();
    }

    // Initialises and registers the back-end; the service starts with the first consent data.
    static void Initialize();
};

}  // namespace Larkspire::Utilities::Features::Analytics::AppsFlyer
