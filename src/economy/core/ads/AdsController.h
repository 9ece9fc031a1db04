#pragma once

#include <cstdint>
#include <unordered_map>

#include "economy/core/ads/AdsStatusComponent.h"
#include "framework/controllers/EntityController.h"
#include "framework/serialization/TypeAliasFwd.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subscription.h"

namespace Project {

// The ads state of the session: the no-ads purchase, the count of watched ads, and the day
// steps seen since the game was loaded.
class AdsController : public Core::EntityController {
public:
    AdsController() = default;
    ~AdsController() override = default;

    Core::TypeAlias GetTypeAlias() const override;

    // The ads controller of the loaded game, or null.
    static AdsController* Current();

    // Takes the entity's status (added when missing).
    void SetEntity(Core::Entity* entity) override;
    void Bind(AdsStatusComponent* status);
    // Subscribes to DayTimerCompleted on the game's broker.
    Platform::Tasks::Task<bool> Initialize() override;
    // Ends the day subscription.
    void Disable() override;

    Platform::Rx::ReadOnlyReactiveProperty<bool> NoAdsStatus() const;
    bool HasNoAds() const;
    // Sets the flag; nothing sets it back.
    void PurchaseNoAds();
    std::int32_t TotalAdsWatched() const;
    // One more watched ad, unless the player has no-ads.
    void OnAddViewed();

    // Whether a day step was received since the game was loaded.
    bool OfferUpdateTimerCompleted() const { return lastDayStep > 0; }
    // The number of the last day step received since the game was loaded (1 for the first),
    // 0 before any.
    std::int64_t LastDayStep() const { return lastDayStep; }
    // Whether a day step newer than the last one this owner applied has happened; it is then
    // recorded as applied for the owner. A daily reset (a center's ad counter and ad chest) asks
    // this when its center initialises and at each day step, so a day step resets it once,
    // however often the center is loaded again during the game.
    bool ApplyDayStep(std::int32_t owner);

    AdsStatusComponent* Status() const { return adsStatusComponent; }

private:
    AdsStatusComponent* adsStatusComponent = nullptr;
    Platform::Rx::Subscription daySub;
    std::int64_t lastDayStep = 0;
    std::unordered_map<std::int32_t, std::int64_t> appliedDaySteps;
};

}  // namespace Project
