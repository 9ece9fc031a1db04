#pragma once

#include <memory>

#include "economy/core/ads/AdSource.h"

namespace Project {

// What a rewarded ad is watched for: its placement and what to do when the ad was watched to
// the end (grant the reward) or failed or was skipped.
class IAdAction {
public:
    IAdAction() = default;
    // A copy is another action with its own lifetime.
    IAdAction(const IAdAction&) : life(std::make_shared<const char>()) {}
    IAdAction& operator=(const IAdAction&) { return *this; }
    virtual ~IAdAction() = default;

    virtual Project::AdSource AdSource() const = 0;
    virtual void OnFinish() = 0;
    virtual void OnFail() = 0;

    // Expires when the action is destroyed: an ad that ends after its action is gone (a screen
    // hidden and released meanwhile) calls nothing on it.
    std::weak_ptr<const char> Life() const { return life; }

private:
    std::shared_ptr<const char> life = std::make_shared<const char>();
};

}  // namespace Project
