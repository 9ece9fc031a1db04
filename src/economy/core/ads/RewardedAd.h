#pragma once

#include <memory>

#include "economy/core/ads/AdUnitEventsHandler.h"
#include "economy/core/ads/IAdAction.h"

namespace Project {

// The rule every rewarded-ad button follows.
class RewardedAd {
public:
    enum class Result {
        NoAction = 0,       // nothing was asked
        GrantedAtOnce = 1,  // the player has no-ads: OnFinish ran, no ad, no count, no event
        NotReady = 2,       // the rewarded unit has no ad loaded: nothing happened
        Shown = 3,          // the ad is showing; its handler relays the outcome
    };

    // No action: nothing. No-ads owned: the action's OnFinish at once. The rewarded unit not
    // ready, or it showed nothing: nothing (NotReady). Else the unit shows an ad with a new
    // AdUnitEventsHandler(action), kept alive until the next show; `owner`, when given, is the
    // action's shared owner, which the handler keeps alive until the ad ends.
    static Result Show(IAdAction* action, std::shared_ptr<IAdAction> owner = nullptr);
    // The handler of the last ad shown, or null.
    static std::shared_ptr<AdUnitEventsHandler> LastHandler();
    // Forgets the last handler (tests; the ad service must not be showing).
    static void Reset();
};

}  // namespace Project
