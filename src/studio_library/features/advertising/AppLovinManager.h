#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/sdk/AdMediationService.h"
#include "platform/sdk/SdkScheduler.h"
#include "studio_library/features/advertising/AdRevenueData.h"
#include "studio_library/features/advertising/AdUnitInstance.h"
#include "studio_library/features/common/ServiceSettings.h"

namespace Larkspire::Utilities::Features::Advertising::AppLovin {

class AppLovinImplementation {
public:
    virtual ~AppLovinImplementation() = default;
    virtual IAdUnit* Rewarded() = 0;
    virtual bool IsDebugMode() const = 0;
    virtual void RegisterHandler(IAdvertisingEventsHandler* handler) = 0;
    virtual void Initialize(std::function<void()> onInitComplete) = 0;
    // The player's consent changed (the consent dialog was accepted).
    virtual void SetHasUserConsent(bool hasConsent) = 0;
};

// Ad mediation over the mediation service: one interstitial and one rewarded unit, the consent
// data it produces for the analytics hub, and the revenue fan-out.
class AppLovinMobile final : public AppLovinImplementation,
                             private Platform::Sdk::IAdMediationListener {
public:
    // settings: nullptr takes the registered AppLovinMAXSettings at Initialize.
    AppLovinMobile(Platform::Sdk::IAdMediationService& service,
                   Platform::Sdk::IScheduler& scheduler,
                   const AppLovinMAXSettings* settings = nullptr);
    ~AppLovinMobile() override;

    IAdUnit* Rewarded() override { return rewarded.get(); }
    IAdUnit* Interstitial() { return interstitial.get(); }
    // The settings' debug mode, from Initialize on.
    bool IsDebugMode() const override { return debugMode; }
    void RegisterHandler(IAdvertisingEventsHandler* handler) override { handlers.Add(handler); }
    void Initialize(std::function<void()> onInitComplete) override;
    void SetHasUserConsent(bool hasConsent) override;

    static bool IsAppTrackingEnabled(const Platform::Sdk::SdkConfiguration&) { return false; }

private:
    void OnSdkInitialized(const Platform::Sdk::SdkConfiguration& configuration) override;
    void OnAdRevenuePaid(Platform::Sdk::AdFormat format, const std::string& adUnitId,
                         const Platform::Sdk::AdInfo& info) override;

    Platform::Sdk::IAdMediationService& service;
    Platform::Sdk::IScheduler& scheduler;
    const AppLovinMAXSettings* settings;
    CompositeEventsHandler handlers;
    std::unique_ptr<AdUnitInstance> interstitial;
    std::unique_ptr<AdUnitInstance> rewarded;
    std::function<void()> onInitComplete;
    bool debugMode = false;
};

// The static entry to ad mediation.
class AppLovinManager {
public:
    // How long start-up waits for the service to report itself initialised.
    static constexpr double InitializationTimeoutSeconds = 15.0;

    static AppLovinImplementation& Implementation();
    // Replaces the implementation (tests, another platform); nullptr restores the default on
    // next use.
    static void SetImplementation(std::unique_ptr<AppLovinImplementation> implementation);

    static IAdUnit* Rewarded() { return Implementation().Rewarded(); }
    static bool IsDebugMode() { return Implementation().IsDebugMode(); }
    static void RegisterHandler(IAdvertisingEventsHandler* handler) {
        Implementation().RegisterHandler(handler);
    }
    // onInitComplete runs once: when the service reports itself initialised, when starting it
    // throws, or when the time-out passes first.
    static void Initialize(std::function<void()> onInitComplete);
    static void SetHasUserConsent(bool hasConsent) {
        Implementation().SetHasUserConsent(hasConsent);
    }
};

}  // namespace Larkspire::Utilities::Features::Advertising::AppLovin
