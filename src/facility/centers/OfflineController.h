#pragma once

#include <cstdint>

#include "economy/core/wallet/Currency.h"
#include "framework/controllers/EntityController.h"
#include "framework/numbers/BigNumber.h"
#include "framework/system/DateTime.h"
#include "framework/system/TimeSpan.h"
#include "lifecycle/contracts/IOfflineController.h"

namespace Core {
class DateTimeComponent;
}  // namespace Core

namespace Project {

class CenterController;
class CenterOfflineSettings;

// The x3 (gems) or x2 (advertisement) raise of what a center earned while the player was away.
class OfflineMultiplierMechanic {
public:
    std::int32_t gemsCost = 0;
    bool IncreasedForAds = false;
    bool IncreasedForGems = false;

    bool HaveActiveBonus() const { return IncreasedForAds || IncreasedForGems; }
    // 3 with gems, else 2 with the advertisement, else 1.
    int Factor() const { return IncreasedForGems ? 3 : IncreasedForAds ? 2 : 1; }
    // False when a bonus is already active or the wallet cannot pay the gems; otherwise the gems
    // are spent and the raise is set.
    bool IncreaseForGems();
    // After a finished advertisement; ignored when a bonus is already active.
    void IncreaseForAds();
    void Reset();
};

// A center's offline progress (25023), on the center's entity: the time the player last left
// or saved the center, the time away measured when the player returns, and the earnings of the
// time away. The earnings' records (laboratories, cells, obelisk, mystics' health) come with
// the rooms; until then a return earns nothing and the payment only ends the raise.
class OfflineController final : public Core::EntityController, public IOfflineController {
public:
    Core::TypeAlias GetTypeAlias() const override;
    // Takes or adds the entity's date-time component (the last-seen time) and takes the
    // center's offline settings.
    void SetEntity(Core::Entity* entity) override;
    void Setup(CenterController* center);

    Core::DateTime LastSeen() const override;
    void SetLastSeen(Core::DateTime lastSeen) override;
    // The server time now minus LastSeen, zero when not later; stored in AwayInterval.
    void CalculateAwayInterval();
    // The same measure without storing it.
    Core::TimeSpan ApproximateAwayInterval() const;
    Core::TimeSpan AwayInterval() const { return awayInterval; }
    // The session's base cap of offline progress, in hours.
    std::int32_t OfflineHoursLimit() const;
    Core::TimeSpan AwayLimit() const;
    void CalculateOfflineProgress() {}
    void UpdateOfflineValues() {}
    Core::BigNumber IncomeReceived() const { return {}; }
    std::int32_t ParaenergyReceived(Currency) const { return 0; }
    // Pays every record's earnings, then clears the raise.
    void AddIncome() override;

    OfflineMultiplierMechanic OfflineMultiplier;

private:
    CenterController* center = nullptr;
    Core::DateTimeComponent* dateTimeComponent = nullptr;
    Core::TimeSpan awayInterval;
};

}  // namespace Project
