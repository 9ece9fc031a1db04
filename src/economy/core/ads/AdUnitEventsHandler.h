#pragma once

#include <memory>

#include "economy/core/ads/IAdAction.h"
#include "studio_library/features/advertising/AdUnitInstance.h"

namespace Project {

using Larkspire::Utilities::Features::Analytics::AdEventContext;

// Relays the events of one rewarded-ad show to its action, to the ads state and to analytics.
class AdUnitEventsHandler
    : public Larkspire::Utilities::Features::Advertising::IAdUnitEventsHandler,
      public std::enable_shared_from_this<AdUnitEventsHandler> {
public:
    // `owner`, when given, shares the action and is kept until the ad ends (Finish or Fail).
    explicit AdUnitEventsHandler(IAdAction* action, std::shared_ptr<IAdAction> owner = nullptr);

    // Finish: counts the ad (when a game with an ads controller exists), calls the action's
    // OnFinish, then sends the ad analytics. Fail: OnFail, then the analytics. View: the next
    // regain of focus does not reload the game; in the ad service's debug mode the debug ad
    // screen opens with this handler; then the analytics. Any other stage: the analytics only.
    // An action destroyed before its ad ended is not called; the ad is still counted and sent.
    void OnAdEvent(AdEventContext context) override;

    // The action while it lives, else null.
    IAdAction* Action() const { return life.expired() ? nullptr : action; }
    Project::AdSource AdSource() const { return source; }

private:
    IAdAction* action;
    std::shared_ptr<IAdAction> owner;
    std::weak_ptr<const char> life;
    Project::AdSource source;
};

}  // namespace Project
