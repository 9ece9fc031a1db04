#pragma once

#include "economy/core/ads/AdSource.h"
#include "studio_library/features/analytics/AdInteractionEvent.h"

namespace Project {

// The ad, time-played and first-purchase events of the game.
class CommonEventsHelper {
public:
    using AdEventContext = Larkspire::Utilities::Features::Analytics::AdEventContext;

    // Ads watched at which "af_ad_watched_{n}" is sent.
    static constexpr int AdMilestones[] = {5, 10, 15, 20, 30};
    // Minutes played at which "af_total_time_{m}" is sent, once per device.
    static constexpr int TimePlayedMilestones[] = {20, 40, 60};

    // Nothing without a game whose ads controller exists, or for a player with no-ads. Else the
    // attribution ad event with the placement (the source's name), the default ad event when
    // asked, and for a finished ad: at the milestones of the watched count (this ad counted) the
    // milestone event to attribution and Firebase, then "rv_finish" to attribution.
    static void SendAdEvent(AdEventContext context, AdSource source, bool sendDefaultEvent);
    // The preferred autosave's time played against 20, 40 and 60 minutes in turn, stopping at
    // the first not reached: each reached milestone whose preference "af_total_time_{m}" is not
    // 1 is sent to attribution and Firebase and its preference set to 1.
    static void SendTimePlayedEvent();
    // "unique_pu" to attribution: the first purchase of the game.
    static void SendFirstPurchaseEvent();
};

}  // namespace Project
