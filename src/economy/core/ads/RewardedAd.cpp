#include "economy/core/ads/RewardedAd.h"

#include <utility>

#include "economy/core/ads/AdsController.h"
#include "studio_library/features/advertising/AppLovinManager.h"

namespace Project {

namespace {
// The ad service holds only a plain pointer to the handler of the ad it shows.
std::shared_ptr<AdUnitEventsHandler>& Shown() {
    static std::shared_ptr<AdUnitEventsHandler> handler;
    return handler;
}
}  // namespace

RewardedAd::Result RewardedAd::Show(IAdAction* action, std::shared_ptr<IAdAction> owner) {
    if (action == nullptr) return Result::NoAction;
    if (AdsController* ads = AdsController::Current(); ads != nullptr && ads->HasNoAds()) {
        action->OnFinish();
        return Result::GrantedAtOnce;
    }
    namespace AppLovin = Larkspire::Utilities::Features::Advertising::AppLovin;
    Larkspire::Utilities::Features::Advertising::IAdUnit* unit =
        AppLovin::AppLovinManager::Rewarded();
    if (unit == nullptr || !unit->IsReady().Value()) return Result::NotReady;
    auto handler = std::make_shared<AdUnitEventsHandler>(action, std::move(owner));
    // The previous handler stays with the unit until the unit has taken the new one; a unit
    // that shows nothing keeps the previous one.
    if (!unit->Show(handler.get())) return Result::NotReady;
    std::shared_ptr<AdUnitEventsHandler> previous = std::exchange(Shown(), handler);
    return Result::Shown;
}

std::shared_ptr<AdUnitEventsHandler> RewardedAd::LastHandler() {
    return Shown();
}

void RewardedAd::Reset() {
    Shown().reset();
}

}  // namespace Project
