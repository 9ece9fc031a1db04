#pragma once

#include <cstdint>
#include <memory>
#include <vector>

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

class CellController;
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

// What the offline progress asks of the obelisk and of the mystic cards; the rooms and cards
// that can do it implement these (a center without them earns nothing there).
class IOfflineObelisk {
public:
    virtual ~IOfflineObelisk() = default;
    // The obelisk's data and cash production for that many real minutes, within its caps.
    virtual void CollectData(float minutes) = 0;
};
class IOfflineMysticHealth {
public:
    virtual ~IOfflineMysticHealth() = default;
    // Every mystic card regains that much Body.
    virtual void RegainBody(float amount) = 0;
};

// One kind of earnings of the time away.
class BaseOfflineData {
public:
    virtual ~BaseOfflineData() = default;
    void Setup(CenterController* owner, const CenterOfflineSettings* offlineSettings);
    // Counts only up to the offline limit.
    virtual bool IsOfflineLimited() const { return true; }
    virtual void Initialize() {}
    virtual void CalculateIncome(float offlineHours, int offlineFactor) = 0;
    virtual void Apply() = 0;
    // Real hours as the center clock's game hours.
    float ConvertToGameHours(float hours) const;

protected:
    CenterController* center = nullptr;
    const CenterOfflineSettings* settings = nullptr;
};

// The cash of one laboratory, paid into its bubble.
class LaboratoryOfflineData final : public BaseOfflineData {
public:
    explicit LaboratoryOfflineData(int index) : index(index) {}
    void Initialize() override;
    void CalculateIncome(float offlineHours, int offlineFactor) override;
    void Apply() override;

    int index;
    Core::BigNumber incomePerHour;
    Core::BigNumber IncomeReceived;
};

class ObeliskOfflineData final : public BaseOfflineData {
public:
    void CalculateIncome(float offlineHours, int offlineFactor) override;
    void Apply() override;
    float cachedTime = 0;  // real minutes
};

// The Body health every mystic card regains; not limited.
class MysticHealthOfflineData final : public BaseOfflineData {
public:
    bool IsOfflineLimited() const override { return false; }
    void CalculateIncome(float offlineHours, int offlineFactor) override;
    void Apply() override;
    std::int32_t gameHours = 0;
};

// The paraenergy and cash the scientists drained from the monsters in the cells; not limited.
// The drain itself runs once per visit, on the first computation: the cells put what they give
// into their rooms' bubbles at once; later factors only add the difference when applied.
class CellsOfflineData final : public BaseOfflineData {
public:
    struct CellStats {
        CellStats(CenterController* center, CellController* cell,
                  const CenterOfflineSettings* settings);
        // Paraenergy per game hour: the tier's collection over its duration, with the offline
        // factor; 0 for a tier of no speed or no time.
        float CollectionSpeedPerHour() const;
        // Game hours until the occupant is empty; infinite while nothing can be drained.
        float CollectionTimeLeft() const;
        // Drains what the time gives; the amounts actually taken are added up.
        void FastForwardTime(float gameHours);
        bool Occupied() const;
        void AddExtraCurrency();

        CenterController* center;
        CellController* cell;
        const CenterOfflineSettings* settings;
        Currency paraenergyType = Currency::Paraenergy_C1;
        std::int32_t paraenergyCollected = 0;
        Core::BigNumber moneyCollected;
        std::int32_t paraenergyReceived = 0;
        Core::BigNumber moneyReceived;
        bool active = false;
    };

    bool IsOfflineLimited() const override { return false; }
    void CalculateIncome(float offlineHours, int offlineFactor) override;
    void Apply() override;

    bool calculated = false;
    std::vector<CellStats> occupiedCells;

private:
    void Simulate(float gameHours);
};

// A center's offline progress (25023), on the center's entity: the time the player last left
// or saved the center, the time away measured when the player returns, and its earnings:
// laboratory cash, obelisk production, the paraenergy and cash drained from the cells' monsters
// and the mystics' health.
class OfflineController final : public Core::EntityController, public IOfflineController {
public:
    OfflineController();
    ~OfflineController() override;
    Core::TypeAlias GetTypeAlias() const override;
    // Takes or adds the entity's date-time component (the last-seen time) and takes the
    // center's offline settings.
    void SetEntity(Core::Entity* entity) override;
    // Keeps the center and hands it and the settings to every record.
    void Setup(CenterController* center);

    // The records in order: the mystics' health, then for a regular center the laboratories
    // it has (at most six), the cells and the obelisk.
    std::vector<BaseOfflineData*> Currencies() const;

    Core::DateTime LastSeen() const override;
    void SetLastSeen(Core::DateTime lastSeen) override;
    // Measures the time away since LastSeen and moves the day clock on by its remainder of
    // whole game days, into the allowed times of day.
    void CalculateAwayInterval();
    // The same measure without storing it.
    Core::TimeSpan ApproximateAwayInterval() const;
    Core::TimeSpan AwayInterval() const { return awayInterval; }
    void SetAwayInterval(Core::TimeSpan value) { awayInterval = value; }
    // The session's base cap of offline progress and the managers' extra hours.
    std::int32_t OfflineHoursLimit() const;
    Core::TimeSpan AwayLimit() const;
    // Every record's start of a visit.
    void CalculateOfflineProgress();
    // Every record's earnings for the time away (limited ones up to the limit) and the factor.
    void UpdateOfflineValues();
    Core::BigNumber IncomeReceived() const;
    std::int32_t ParaenergyReceived(Currency currency) const;
    // Pays every record's earnings, then clears the raise.
    void AddIncome() override;
    const CenterOfflineSettings* Settings() const { return settings; }

    OfflineMultiplierMechanic OfflineMultiplier;
    static constexpr int LaboratoryRecords = 6;

    MysticHealthOfflineData mysticHealth;
    CellsOfflineData cells;
    std::vector<LaboratoryOfflineData> laboratories;
    ObeliskOfflineData obelisk;

private:
    CenterController* center = nullptr;
    const CenterOfflineSettings* settings = nullptr;
    Core::DateTimeComponent* dateTimeComponent = nullptr;
    Core::TimeSpan awayInterval;
};

}  // namespace Project
