#pragma once

#include <string>

#include "platform/rx/ReactiveProperty.h"
#include "platform/sdk/AdMediationService.h"
#include "platform/sdk/SdkScheduler.h"
#include "studio_library/features/analytics/AdInteractionEvent.h"

namespace Larkspire::Utilities::Features::Advertising {

using Analytics::AdEventContext;

// Hears the stages of one ad show.
class IAdUnitEventsHandler {
public:
    virtual ~IAdUnitEventsHandler() = default;
    virtual void OnAdEvent(AdEventContext context) = 0;
};

class IAdUnit {
public:
    virtual ~IAdUnit() = default;
    // Whether an ad is loaded, as the last load callback said.
    virtual Platform::Rx::ReadOnlyReactiveProperty<bool> IsReady() = 0;
    virtual void Load() = 0;
    // The handler must stay alive until it hears Finish or Fail, or the next show. Answers
    // whether the show began (the handler heard View); false when no ad was loaded.
    virtual bool Show(IAdUnitEventsHandler* handler) = 0;
};

// One ad unit kept loaded: reloads after every show and retries failed loads after
// 2^min(failures, 6) seconds. It hears its format's service events for as long as it lives.
class AdUnitInstance : public IAdUnit, protected Platform::Sdk::IAdMediationListener {
public:
    AdUnitInstance(std::string id, Platform::Sdk::AdFormat format,
                   Platform::Sdk::IAdMediationService& service,
                   Platform::Sdk::IScheduler& scheduler);
    ~AdUnitInstance() override;
    AdUnitInstance(const AdUnitInstance&) = delete;
    AdUnitInstance& operator=(const AdUnitInstance&) = delete;

    Platform::Rx::ReadOnlyReactiveProperty<bool> IsReady() override {
        return isReady.ToReadOnlyReactiveProperty();
    }
    void Load() override { InnerLoad(); }
    // A shown ad is spent: the unit is not ready from then until its reload has loaded.
    bool Show(IAdUnitEventsHandler* handler) override;

    // Without ads (the wrapper's debug mode) a show tells only View and keeps no handler: what
    // stands in for the ad reports its end to the handler itself.
    void SetShowsAds(bool value) { showsAds = value; }

    const std::string& Id() const { return id; }
    int LoadRetries() const { return loadRetries; }
    IAdUnitEventsHandler* Handler() const { return handler; }

    // The wait before the retry that follows the given number of failures in a row.
    static double RetryDelaySeconds(int failures);

protected:
    virtual void InnerLoad() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void InnerShow() = 0;

    void Tell(AdEventContext context);
    void ForgetHandler() { handler = nullptr; }

    void OnAdLoaded(Platform::Sdk::AdFormat format, const std::string& adUnitId,
                    const Platform::Sdk::AdInfo& info) override;
    void OnAdLoadFailed(Platform::Sdk::AdFormat format, const std::string& adUnitId,
                        const Platform::Sdk::AdErrorInfo& error) override;
    void OnAdDisplayFailed(Platform::Sdk::AdFormat format, const std::string& adUnitId,
                           const Platform::Sdk::AdErrorInfo& error,
                           const Platform::Sdk::AdInfo& info) override;
    void OnAdClicked(Platform::Sdk::AdFormat format, const std::string& adUnitId,
                     const Platform::Sdk::AdInfo& info) override;

    bool Mine(Platform::Sdk::AdFormat eventFormat) const { return eventFormat == format; }

    std::string id;
    Platform::Sdk::AdFormat format;
    Platform::Sdk::IAdMediationService& service;
    Platform::Sdk::IScheduler& scheduler;
    Platform::Rx::ReactiveProperty<bool> isReady{false};
    int loadRetries = 0;
    bool showsAds = true;
    IAdUnitEventsHandler* handler = nullptr;
    Platform::Sdk::TimerId retryTimer = 0;
};

// Hiding the interstitial finishes the show.
class InterstitialAdUnitInstance final : public AdUnitInstance {
public:
    InterstitialAdUnitInstance(std::string id, Platform::Sdk::IAdMediationService& service,
                               Platform::Sdk::IScheduler& scheduler)
        : AdUnitInstance(std::move(id), Platform::Sdk::AdFormat::Interstitial, service, scheduler) {
    }

protected:
    void InnerLoad() override { service.LoadInterstitial(id); }
    bool IsLoaded() const override { return service.IsInterstitialReady(id); }
    void InnerShow() override { service.ShowInterstitial(id); }
    void OnAdHidden(Platform::Sdk::AdFormat format, const std::string& adUnitId,
                    const Platform::Sdk::AdInfo& info) override;
};

// The reward finishes the show; hiding only reloads, so a closed ad finishes nothing.
class RewardedAdUnitInstance final : public AdUnitInstance {
public:
    RewardedAdUnitInstance(std::string id, Platform::Sdk::IAdMediationService& service,
                           Platform::Sdk::IScheduler& scheduler)
        : AdUnitInstance(std::move(id), Platform::Sdk::AdFormat::Rewarded, service, scheduler) {}

protected:
    void InnerLoad() override { service.LoadRewardedAd(id); }
    bool IsLoaded() const override { return service.IsRewardedAdReady(id); }
    void InnerShow() override { service.ShowRewardedAd(id); }
    void OnAdHidden(Platform::Sdk::AdFormat format, const std::string& adUnitId,
                    const Platform::Sdk::AdInfo& info) override;
    void OnAdReceivedReward(const std::string& adUnitId,
                            const Platform::Sdk::AdInfo& info) override;
};

}  // namespace Larkspire::Utilities::Features::Advertising
