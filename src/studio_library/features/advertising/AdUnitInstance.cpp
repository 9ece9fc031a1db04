/*
 * Takes one ad unit through load, show and reload, driven by the callbacks of the mediation
 * service. The base class deals with loading, retries, display failures and clicks, while the two
 * subclasses decide which callback ends a show. The isReady flag takes the service's answer after
 * a load and drops to false when an ad is spent; the handler field is the listener of the current
 * show. Callbacks that carry a format test it first, so that events of another format change
 * nothing here.
 */
#include "studio_library/features/advertising/AdUnitInstance.h"

#include <algorithm>
#include <cmath>

namespace Larkspire::Utilities::Features::Advertising {

AdUnitInstance::AdUnitInstance(std::string id, Platform::Sdk::AdFormat format,
                               Platform::Sdk::IAdMediationService& service,
                               Platform::Sdk::IScheduler& scheduler)
    : id(std::move(id)), format(format), service(service), scheduler(scheduler) {
    service.AddListener(this);
}

AdUnitInstance::~AdUnitInstance() {
    service.RemoveListener(this);
    // The scheduled retry captures this, so a pending one must not outlive the unit.
    if (retryTimer != 0) scheduler.Cancel(retryTimer);
}

double AdUnitInstance::RetryDelaySeconds(int failures) {
    // The first failure in a row waits 2 seconds, the second 4, and from the sixth on the wait
    // stays at 64. A successful load resets the count.
    return std::pow(2.0, std::min(failures, 6));
}

bool AdUnitInstance::Show(IAdUnitEventsHandler* showHandler) {
    if (!IsLoaded()) return false;
    // Without ads the loaded ad is not used and stays ready.
    if (showsAds) isReady.SetValue(false);
    // Set before the show starts, so that a callback arriving during InnerShow already finds the
    // handler.
    handler = showHandler;
    Tell(AdEventContext::View);
    if (!showsAds) {
        handler = nullptr;
        return true;
    }
    InnerShow();
    return true;
}

void AdUnitInstance::Tell(AdEventContext context) {
    if (handler != nullptr) handler->OnAdEvent(context);
}

void AdUnitInstance::OnAdLoaded(Platform::Sdk::AdFormat eventFormat, const std::string&,
                                const Platform::Sdk::AdInfo&) {
    if (!Mine(eventFormat)) return;
    loadRetries = 0;
    isReady.SetValue(IsLoaded());
}

void AdUnitInstance::OnAdLoadFailed(Platform::Sdk::AdFormat eventFormat, const std::string&,
                                    const Platform::Sdk::AdErrorInfo&) {
    if (!Mine(eventFormat)) return;
    ++loadRetries;
    isReady.SetValue(IsLoaded());
    if (retryTimer != 0) scheduler.Cancel(retryTimer);
    retryTimer = scheduler.Schedule(RetryDelaySeconds(loadRetries), [this] {
        // Zero means that no retry is pending. It is cleared before the load because a load that
        // fails at once schedules the next timer, whose id would otherwise be wiped.
        retryTimer = 0;
        InnerLoad();
    });
}

void AdUnitInstance::OnAdDisplayFailed(Platform::Sdk::AdFormat eventFormat, const std::string&,
                                       const Platform::Sdk::AdErrorInfo&,
                                       const Platform::Sdk::AdInfo&) {
    if (!Mine(eventFormat)) return;
    isReady.SetValue(false);
    InnerLoad();
    // The handler is detached before it is told, so it may start a new show from inside OnAdEvent
    // and the handler of that show is not cleared afterwards.
    IAdUnitEventsHandler* failed = handler;
    handler = nullptr;
    if (failed != nullptr) failed->OnAdEvent(AdEventContext::Fail);
}

void AdUnitInstance::OnAdClicked(Platform::Sdk::AdFormat eventFormat, const std::string&,
                                 const Platform::Sdk::AdInfo&) {
    if (!Mine(eventFormat)) return;
    Tell(AdEventContext::Click);
}

void InterstitialAdUnitInstance::OnAdHidden(Platform::Sdk::AdFormat eventFormat, const std::string&,
                                            const Platform::Sdk::AdInfo&) {
    if (!Mine(eventFormat)) return;
    InnerLoad();
    IAdUnitEventsHandler* finished = handler;
    handler = nullptr;
    if (finished != nullptr) finished->OnAdEvent(AdEventContext::Finish);
}

void RewardedAdUnitInstance::OnAdHidden(Platform::Sdk::AdFormat eventFormat, const std::string&,
                                        const Platform::Sdk::AdInfo&) {
    if (!Mine(eventFormat)) return;
    // The handler is kept, so a reward that arrives after the hiding still finds someone to tell.
    InnerLoad();
}

void RewardedAdUnitInstance::OnAdReceivedReward(const std::string&, const Platform::Sdk::AdInfo&) {
    InnerLoad();
    IAdUnitEventsHandler* finished = handler;
    handler = nullptr;
    if (finished != nullptr) finished->OnAdEvent(AdEventContext::Finish);
}

}  // namespace Larkspire::Utilities::Features::Advertising
