/*
 * Drives the ad mediation service behind a replaceable implementation that is created on first
 * use. Start-up runs in two steps: Initialize builds the ad units, passes the consent flag and
 * starts the service, and the service's later OnSdkInitialized callback loads the ads, publishes
 * consent data to the analytics hub and then completes start-up. The manager wraps the caller's
 * callback so that the service, an exception and a time-out share one answer. Paid revenue arrives
 * through the same listener and is passed to the registered handlers.
 */
#include "studio_library/features/advertising/AppLovinManager.h"

#include "platform/sdk/LocalServices.h"
#include "platform/storage/PlayerPrefs.h"
#include "studio_library/features/analytics/LarkAnalytics.h"
#include "studio_library/features/common/ServiceCallbacks.h"

namespace Larkspire::Utilities::Features::Advertising::AppLovin {

namespace {

// "cnsnt" is 1 once the player accepted the consent dialog; before that the player has not
// been asked, which is no consent.
bool PlayerConsented() {
    return Platform::PlayerPrefs::GetInt("cnsnt", -1) == 1;
}

// The default implementation listens to the local ad service until it is destroyed, so the
// service is made before the slot: statics go in the reverse order they were made, and the
// slot (with whatever implementation it then holds) goes first at exit.
std::unique_ptr<AppLovinImplementation>& Slot() {
    [[maybe_unused]] static Platform::Sdk::IAdMediationService& service =
        Platform::Sdk::LocalServices::AdMediation();
    static std::unique_ptr<AppLovinImplementation> implementation;
    return implementation;
}

}  // namespace

AppLovinMobile::AppLovinMobile(Platform::Sdk::IAdMediationService& service,
                               Platform::Sdk::IScheduler& scheduler,
                               const AppLovinMAXSettings* settings)
    : service(service), scheduler(scheduler), settings(settings) {}

AppLovinMobile::~AppLovinMobile() {
    // Initialize registers this object by raw pointer, so it has to be taken off before it goes,
    // or the service would keep a dangling listener.
    service.RemoveListener(this);
}

void AppLovinMobile::Initialize(std::function<void()> onComplete) {
    const AppLovinMAXSettings& chosen =
        settings != nullptr ? *settings : SettingsOrDefault<AppLovinMAXSettings>();
    const AdUnitInfo& units = chosen.AdUnits();
    debugMode = chosen.debugMode;
    // An empty id leaves the unit null, so Interstitial() or Rewarded() then returns nullptr and
    // OnSdkInitialized has nothing to load for it.
    interstitial = units.interstitialAdId.empty() ? nullptr
                                                  : std::make_unique<InterstitialAdUnitInstance>(
                                                        units.interstitialAdId, service, scheduler);
    rewarded = units.rewardedAdId.empty() ? nullptr
                                          : std::make_unique<RewardedAdUnitInstance>(
                                                units.rewardedAdId, service, scheduler);
    for (AdUnitInstance* unit : {interstitial.get(), rewarded.get()})
        if (unit != nullptr) unit->SetShowsAds(!debugMode);
    service.SetInvokeEventsOnMainThread(true);
    service.SetVerboseLogging(false);
    // Consent is passed before InitializeSdk so that the service starts with the stored answer; a
    // later change comes through SetHasUserConsent.
    service.SetHasUserConsent(PlayerConsented());
    onInitComplete = std::move(onComplete);
    // The callback is stored and the listener added before the service starts, so a report made
    // from inside InitializeSdk still finds both.
    service.AddListener(this);
    service.InitializeSdk();
}

void AppLovinMobile::SetHasUserConsent(bool hasConsent) {
    service.SetHasUserConsent(hasConsent);
}

void AppLovinMobile::OnSdkInitialized(const Platform::Sdk::SdkConfiguration& configuration) {
    if (interstitial) interstitial->Load();
    if (rewarded) rewarded->Load();
    const bool gdpr =
        configuration.consentFlowUserGeography == Platform::Sdk::ConsentFlowUserGeography::Gdpr;
    // Only the GDPR flag comes from the configuration; the other three are always false.
    // Publishing this non-null value is what ends a wait on FirstConsentData, and it happens
    // before the start-up callback runs.
    Analytics::LarkAnalytics::SetConsentData(
        std::make_shared<const Analytics::ConsentData>(gdpr, false, false, false));
    // The member is emptied before the call, so a repeated report finds no callback, and a
    // callback that calls Initialize again does not have its new one wiped afterwards.
    auto complete = std::move(onInitComplete);
    onInitComplete = nullptr;
    if (complete) complete();
}

void AppLovinMobile::OnAdRevenuePaid(Platform::Sdk::AdFormat, const std::string&,
                                     const Platform::Sdk::AdInfo& info) {
    handlers.OnAdRevenuePaid(AdRevenueData(AdRevenueData::Source::AppLovin, info.adUnitIdentifier,
                                           info.adFormat, info.networkName, info.revenue, "USD"));
}

AppLovinImplementation& AppLovinManager::Implementation() {
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_unique<AppLovinMobile>(Platform::Sdk::LocalServices::AdMediation(),
                                                Platform::Sdk::SdkScheduler::Current());
    }
    return *slot;
}

void AppLovinManager::SetImplementation(std::unique_ptr<AppLovinImplementation> implementation) {
    // Assigning destroys the previous implementation along with the handlers registered on it;
    // they do not carry over to the new one.
    Slot() = std::move(implementation);
}

void AppLovinManager::Initialize(std::function<void()> onInitComplete) {
    auto answer = AnswerOnce(Platform::Sdk::SdkScheduler::Current(), InitializationTimeoutSeconds,
                             std::function<void()>(std::move(onInitComplete)));
    try {
        Implementation().Initialize(answer);
    } catch (...) {
        // Initialize received a copy of answer, so this one is still usable here. Start-up goes on
        // without ads, and the exception does not reach the caller.
        answer();
    }
}

}  // namespace Larkspire::Utilities::Features::Advertising::AppLovin
