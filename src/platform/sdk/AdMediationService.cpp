/*
 * Simulates an ad network in memory: loads and shows change a per-unit loaded flag, and their
 * outcomes reach listeners as events. Load and Show do their bookkeeping at once, then hand the
 * event to Later, which runs it through the scheduler, and Deliver passes it to the listeners. A
 * unit must have finished loading before Show succeeds, and each Show uses up the loaded ad.
 * Settings are mostly read when a scheduled call runs, so changing them in between alters the
 * outcome.
 */
#include "platform/sdk/AdMediationService.h"

#include <algorithm>

namespace Platform::Sdk {

namespace {
constexpr int NoFillCode = 204;
constexpr int NotReadyCode = -24;
constexpr int DisplayFailedCode = -23;

const char* FormatName(AdFormat format) {
    return format == AdFormat::Rewarded ? "REWARDED" : "INTER";
}
}  // namespace

LocalAdMediationService::LocalAdMediationService(IScheduler& scheduler, LocalAdSettings settings)
    : scheduler(scheduler), settings(std::move(settings)) {}

// Uses find, so asking about an unknown unit answers 0 without creating it.
int LocalAdMediationService::LoadRequests(const std::string& adUnitId) const {
    auto found = units.find(adUnitId);
    return found == units.end() ? 0 : found->second.loadRequests;
}

void LocalAdMediationService::AddListener(IAdMediationListener* listener) {
    // A second registration would make the listener hear each event twice.
    if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) {
        listeners.push_back(listener);
    }
}

void LocalAdMediationService::RemoveListener(IAdMediationListener* listener) {
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

void LocalAdMediationService::Later(double delay, std::function<void()> call) {
    // The closure holds only a weak pointer; a shared one would keep the token alive and the check
    // would always pass.
    scheduler.Schedule(delay, [alive = std::weak_ptr<char>(lifetime), call = std::move(call)] {
        if (!alive.expired()) call();
    });
}

template <typename Call>
void LocalAdMediationService::Deliver(Call call) {
    // Callbacks may add or remove listeners, so the loop walks a copy. A listener added during an
    // event first hears the next one.
    const std::vector<IAdMediationListener*> snapshot = listeners;
    for (IAdMediationListener* listener : snapshot) {
        if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) continue;
        call(*listener);
    }
}

void LocalAdMediationService::InitializeSdk() {
    if (!settings.initializes) return;
    Later(settings.initLatency, [this] {
        initialized = true;
        const SdkConfiguration configuration{settings.geography};
        Deliver([&](IAdMediationListener& l) { l.OnSdkInitialized(configuration); });
    });
}

bool LocalAdMediationService::IsLoaded(const std::string& adUnitId) const {
    // Units are keyed by id alone, so the ready checks of both formats give the same answer for
    // one id.
    auto found = units.find(adUnitId);
    return found != units.end() && found->second.loaded;
}

AdInfo LocalAdMediationService::MakeInfo(AdFormat format, const std::string& adUnitId) const {
    return AdInfo{adUnitId, FormatName(format), settings.networkName, settings.revenue};
}

void LocalAdMediationService::Load(AdFormat format, const std::string& adUnitId) {
    Unit& unit = units[adUnitId];
    // Requests are not merged: two overlapping loads count as two and deliver two results.
    ++unit.loadRequests;
    unit.loading = true;
    Later(settings.loadLatency, [this, format, adUnitId] {
        Unit& target = units[adUnitId];
        target.loading = false;
        if (settings.fill) {
            // Set before delivery, so a listener can show the ad straight from OnAdLoaded.
            target.loaded = true;
            const AdInfo info = MakeInfo(format, adUnitId);
            Deliver([&](IAdMediationListener& l) { l.OnAdLoaded(format, adUnitId, info); });
        } else {
            // A failed reload also discards an ad loaded earlier.
            target.loaded = false;
            const AdErrorInfo error{NoFillCode, "No fill"};
            Deliver([&](IAdMediationListener& l) { l.OnAdLoadFailed(format, adUnitId, error); });
        }
    });
}

void LocalAdMediationService::Show(AdFormat format, const std::string& adUnitId) {
    // Built once here, so later changes to revenue or network name do not affect this show's
    // events.
    const AdInfo info = MakeInfo(format, adUnitId);
    Unit& unit = units[adUnitId];
    if (!unit.loaded || settings.failDisplay) {
        // The error is chosen before the flag is cleared below. An unloaded unit reports "not
        // ready" even when failDisplay is set.
        const AdErrorInfo error = unit.loaded ? AdErrorInfo{DisplayFailedCode, "Display failed"}
                                              : AdErrorInfo{NotReadyCode, "Ad not ready"};
        unit.loaded = false;
        Later(0.0, [this, format, adUnitId, info, error] {
            Deliver([&](IAdMediationListener& l) {
                l.OnAdDisplayFailed(format, adUnitId, error, info);
            });
        });
        return;
    }
    // A shown ad is spent; the unit has to load again.
    unit.loaded = false;
    // Scheduled ahead of the hide event. With a showDuration of 0 both have the same delay, and
    // their order rests on the scheduler keeping insertion order.
    Later(0.0, [this, format, adUnitId, info] {
        Deliver([&](IAdMediationListener& l) { l.OnAdRevenuePaid(format, adUnitId, info); });
        if (settings.clickDuringShow) {
            Deliver([&](IAdMediationListener& l) { l.OnAdClicked(format, adUnitId, info); });
        }
    });
    Later(settings.showDuration, [this, format, adUnitId, info] {
        // The reward comes before the hide event, so a listener already knows when the ad closes
        // whether it was earned.
        if (format == AdFormat::Rewarded && settings.watchToEnd) {
            Deliver([&](IAdMediationListener& l) { l.OnAdReceivedReward(adUnitId, info); });
        }
        Deliver([&](IAdMediationListener& l) { l.OnAdHidden(format, adUnitId, info); });
    });
}

}  // namespace Platform::Sdk
