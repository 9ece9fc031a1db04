#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdk/SdkScheduler.h"

namespace Platform::Sdk {

enum class AdFormat { Interstitial = 0, Rewarded = 1 };

enum class ConsentFlowUserGeography { Unknown = 0, Gdpr = 1, Other = 2 };

struct SdkConfiguration {
    ConsentFlowUserGeography consentFlowUserGeography = ConsentFlowUserGeography::Unknown;
};

struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;
    std::string networkName;
    double revenue = 0.0;
};

struct AdErrorInfo {
    int code = 0;
    std::string message;
};

// The ad-mediation service's events. They are per format, not per unit.
class IAdMediationListener {
public:
    virtual ~IAdMediationListener() = default;
    virtual void OnSdkInitialized(const SdkConfiguration& configuration) {}
    virtual void OnAdLoaded(AdFormat format, const std::string& adUnitId, const AdInfo& info) {}
    virtual void OnAdLoadFailed(AdFormat format, const std::string& adUnitId,
                                const AdErrorInfo& error) {}
    virtual void OnAdDisplayFailed(AdFormat format, const std::string& adUnitId,
                                   const AdErrorInfo& error, const AdInfo& info) {}
    virtual void OnAdClicked(AdFormat format, const std::string& adUnitId, const AdInfo& info) {}
    virtual void OnAdHidden(AdFormat format, const std::string& adUnitId, const AdInfo& info) {}
    virtual void OnAdRevenuePaid(AdFormat format, const std::string& adUnitId, const AdInfo& info) {
    }
    virtual void OnAdReceivedReward(const std::string& adUnitId, const AdInfo& info) {}
};

// The ad-mediation service's calls.
class IAdMediationService {
public:
    virtual ~IAdMediationService() = default;
    // A listener removed while an event is being delivered hears no more of it.
    virtual void AddListener(IAdMediationListener* listener) = 0;
    virtual void RemoveListener(IAdMediationListener* listener) = 0;

    virtual void SetInvokeEventsOnMainThread(bool value) = 0;
    virtual void SetVerboseLogging(bool value) = 0;
    virtual void SetHasUserConsent(bool value) = 0;
    virtual void InitializeSdk() = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;
};

// How the local ad service behaves; tests change it to drive every path.
struct LocalAdSettings {
    bool initializes = true;  // false: the service never reports itself initialised
    double initLatency = 0.0;
    ConsentFlowUserGeography geography = ConsentFlowUserGeography::Other;
    bool fill = true;  // false: every load fails with "no fill"
    double loadLatency = 0.5;
    bool failDisplay = false;  // a loaded ad fails to display
    bool watchToEnd = true;    // a rewarded ad earns its reward before it is hidden
    bool clickDuringShow = false;
    double showDuration = 0.0;
    double revenue = 0.01;
    std::string networkName = "Local";
};

// Local ad mediation: ad units that load after a latency (or fail for lack of fill), show,
// reward and report revenue, with every event delivered through the scheduler on the main
// thread.
class LocalAdMediationService final : public IAdMediationService {
public:
    explicit LocalAdMediationService(IScheduler& scheduler, LocalAdSettings settings = {});

    LocalAdSettings& Settings() { return settings; }
    bool HasUserConsent() const { return hasUserConsent; }
    bool Initialized() const { return initialized; }
    int LoadRequests(const std::string& adUnitId) const;

    void AddListener(IAdMediationListener* listener) override;
    void RemoveListener(IAdMediationListener* listener) override;
    void SetInvokeEventsOnMainThread(bool value) override {}
    void SetVerboseLogging(bool value) override {}
    void SetHasUserConsent(bool value) override { hasUserConsent = value; }
    void InitializeSdk() override;
    void LoadInterstitial(const std::string& adUnitId) override {
        Load(AdFormat::Interstitial, adUnitId);
    }
    bool IsInterstitialReady(const std::string& adUnitId) const override {
        return IsLoaded(adUnitId);
    }
    void ShowInterstitial(const std::string& adUnitId) override {
        Show(AdFormat::Interstitial, adUnitId);
    }
    void LoadRewardedAd(const std::string& adUnitId) override {
        Load(AdFormat::Rewarded, adUnitId);
    }
    bool IsRewardedAdReady(const std::string& adUnitId) const override {
        return IsLoaded(adUnitId);
    }
    void ShowRewardedAd(const std::string& adUnitId) override {
        Show(AdFormat::Rewarded, adUnitId);
    }

private:
    struct Unit {
        bool loaded = false;
        bool loading = false;
        int loadRequests = 0;
    };

    void Load(AdFormat format, const std::string& adUnitId);
    void Show(AdFormat format, const std::string& adUnitId);
    bool IsLoaded(const std::string& adUnitId) const;
    AdInfo MakeInfo(AdFormat format, const std::string& adUnitId) const;
    void Later(double delay, std::function<void()> call);
    template <typename Call>
    void Deliver(Call call);

    IScheduler& scheduler;
    LocalAdSettings settings;
    std::vector<IAdMediationListener*> listeners;
    std::unordered_map<std::string, Unit> units;
    // Calls still scheduled when the service goes away find this expired and do nothing.
    std::shared_ptr<char> lifetime = std::make_shared<char>();
    bool hasUserConsent = false;
    bool initialized = false;
};

}  // namespace Platform::Sdk
