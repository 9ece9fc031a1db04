/*
 * Works out what a center earned while the player was away and pays it out in separate steps. The
 * controller measures the time away, lets its records take their starting rates, computes each
 * record for a number of hours and a bonus factor, and finally applies them. Computing can be
 * repeated with a new factor before payment, because the amounts are replaced and not added up.
 * The cells differ: their first computation already drains the monsters, and later ones only
 * rescale the result. Records count in real hours and convert to game hours through the center
 * clock's scale where they need to.
 */
#include "facility/centers/OfflineController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "economy/core/wallet/CurrencyCost.h"
#include "facility/centers/CenterComponents.h"
#include "facility/centers/CenterController.h"
#include "facility/contracts/CellContracts.h"
#include "facility/facilities/FacilitiesStatus.h"
#include "facility/facilities/FacilityBehaviour.h"
#include "facility/rooms/ContainmentRoomController.h"
#include "facility/rooms/LaboratoryController.h"
#include "facility/rooms/ObeliskController.h"
#include "framework/entities/Entity.h"
#include "framework/entities/time/DateTimeComponent.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/contracts/ICenterMechanic.h"
#include "lifecycle/contracts/IOfflineHoursBonus.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/time/IntradayTimeController.h"
#include "lifecycle/time/IntradayTimeSettings.h"
#include "lifecycle/time/ServerClock.h"

namespace Project {

bool OfflineMultiplierMechanic::IncreaseForGems() {
    // Checked before the wallet is touched, so no gems are spent while a bonus runs. The two
    // raises therefore never stack: an advertisement's x2 has to be cleared by Reset before x3 can
    // be bought.
    if (HaveActiveBonus()) return false;
    if (!CurrencyCost::Create(Currency::Gems, Core::BigNumber(gemsCost)).TrySpend()) return false;
    IncreasedForGems = true;
    return true;
}

void OfflineMultiplierMechanic::IncreaseForAds() {
    if (!HaveActiveBonus()) IncreasedForAds = true;
}

void OfflineMultiplierMechanic::Reset() {
    IncreasedForAds = false;
    IncreasedForGems = false;
}

namespace {

// Game hours that pass per real hour. The center's own clock decides; without a center or a clock
// the general factor of the settings is used.
float TimeScale(const CenterController* center) {
    const IntradayTimeController* clock =
        center != nullptr ? const_cast<CenterController*>(center)->CenterTimeController() : nullptr;
    return clock != nullptr ? static_cast<float>(clock->TimeScale())
                            : static_cast<float>(IntradayTimeSettings::TimeSpeedFactor);
}

}  // namespace

void BaseOfflineData::Setup(CenterController* owner, const CenterOfflineSettings* offlineSettings) {
    center = owner;
    settings = offlineSettings;
}

float BaseOfflineData::ConvertToGameHours(float hours) const {
    return hours * TimeScale(center);
}

void LaboratoryOfflineData::Initialize() {
    // Both amounts are cleared before the checks, so a record whose laboratory is absent earns
    // zero and not the previous visit's rate.
    incomePerHour = Core::BigNumber::Zero;
    IncomeReceived = Core::BigNumber::Zero;
    if (center == nullptr || index < 0 || index >= static_cast<int>(center->Laboratories.size()))
        return;
    const LaboratoryController* lab = center->Laboratories[static_cast<std::size_t>(index)];
    if (lab == nullptr) return;
    const float factor = settings != nullptr ? settings->moneyLaboratoryIncomeFactor : 1.0f;
    // The rate is taken once here, per game hour. CalculateIncome reuses it for every factor, so
    // this has to run first.
    incomePerHour = center->GetIncomePerHourFromLab(*lab) * Core::BigNumber(factor);
}

// With 10 cash per game hour, 2 real hours, a time scale of 12, factor 3 and no campaign, the
// income is 10 * 2 * 12 * 3 = 720. The campaign factor is asked with real hours, after the offline
// limit has been applied to them.
void LaboratoryOfflineData::CalculateIncome(float offlineHours, int offlineFactor) {
    float vip = 1.0f;
    if (center != nullptr)
        if (ICenterIncomeFactor* campaign = center->IncomeFactor())
            vip = campaign->OfflineCenterFactor(offlineHours);
    IncomeReceived = incomePerHour * Core::BigNumber(ConvertToGameHours(offlineHours) *
                                                     static_cast<float>(offlineFactor) * vip);
}

// Adds to what the bubble already holds. IncomeReceived is left as it is, so each call pays it
// again; one call belongs to one visit.
void LaboratoryOfflineData::Apply() {
    if (center == nullptr || index < 0 || index >= static_cast<int>(center->Laboratories.size()))
        return;
    LaboratoryController* lab = center->Laboratories[static_cast<std::size_t>(index)];
    if (lab == nullptr) return;
    if (FacilityCurrencyInfo* bubble = lab->CurrencyInfo())
        bubble->AddCurrency(Currency::Cash, IncomeReceived);
}

void ObeliskOfflineData::CalculateIncome(float offlineHours, int offlineFactor) {
    // The factor stretches the time and does not multiply the yield: 1.5 hours at factor 2 are
    // passed on as 180 minutes. These are real minutes, so the clock's scale plays no part.
    cachedTime = offlineHours * 60.0f * static_cast<float>(offlineFactor);
}

void ObeliskOfflineData::Apply() {
    if (center == nullptr) return;
    if (auto* production = dynamic_cast<IOfflineObelisk*>(center->obelisk))
        production->CollectData(cachedTime);
}

// The factor is left unnamed because the raise does not apply to health. Only full game hours
// count: 2.9 become 2, and less than one gives nothing.
void MysticHealthOfflineData::CalculateIncome(float offlineHours, int) {
    gameHours = static_cast<std::int32_t>(std::floor(ConvertToGameHours(offlineHours)));
}

void MysticHealthOfflineData::Apply() {
    // The health rate comes from the game's current center, while the hours were converted with
    // the clock of the record's own center.
    const auto* current = dynamic_cast<const CenterController*>(Game::CurrentCenter());
    const CenterSettings* centerSettings = current != nullptr ? current->Settings() : nullptr;
    if (centerSettings == nullptr || gameHours <= 0) return;
    const float amount =
        static_cast<float>(centerSettings->healthPerHour) * static_cast<float>(gameHours);
    if (auto* cards = dynamic_cast<IOfflineMysticHealth*>(Game::Cards())) cards->RegainBody(amount);
}

CellsOfflineData::CellStats::CellStats(CenterController* center, CellController* cell,
                                       const CenterOfflineSettings* settings)
    : center(center), cell(cell), settings(settings) {
    // The type is remembered now because the drain may leave the cell without an occupant, and the
    // payment still needs to know which currency to add.
    if (const IPrisoner* monster = cell->Prisoner().Value())
        paraenergyType = monster->ParaenergyType();
}

bool CellsOfflineData::CellStats::Occupied() const {
    return cell->Prisoner().Value() != nullptr;
}

float CellsOfflineData::CellStats::CollectionSpeedPerHour() const {
    const FacilityBehaviour* facility = cell->Facility();
    if (facility == nullptr) return 0;
    const FacilityTier tier = facility->CurrentTierInfo();
    // Seconds to real hours, then to game hours. A tier of 7200 seconds at scale 12 lasts 24 game
    // hours; with a collection of 30 and a passive factor of 0.5 the speed is 0.5 * 30 / 24 =
    // 0.625 per game hour.
    const float hoursPerCollection = (tier.time / 3600.0f) * TimeScale(center);
    // A tier without speed or time drains nothing rather than dividing by zero.
    if (tier.paraenergyCollectionSpeed <= 0 || !(hoursPerCollection > 0)) return 0;
    const float factor = settings != nullptr ? settings->paraenergyPassiveCollectionFactor : 1.0f;
    return factor * static_cast<float>(tier.paraenergyCollectionSpeed) / hoursPerCollection;
}

float CellsOfflineData::CellStats::CollectionTimeLeft() const {
    const IPrisoner* monster = cell->Prisoner().Value();
    const float speed = CollectionSpeedPerHour();
    // Infinity puts such a cell at the end of the order in Simulate, behind those that can be
    // emptied. It also avoids a division by zero speed.
    if (monster == nullptr || cell->IsCollectionForbidden || !(speed > 0))
        return std::numeric_limits<float>::infinity();
    return static_cast<float>(monster->Paraenergy()) / speed;
}

void CellsOfflineData::CellStats::FastForwardTime(float gameHours) {
    // Rounded to whole units, so a short step at low speed can ask for 0. The cap comes before the
    // cast because converting a double beyond the int32 range is undefined.
    const double amount = std::nearbyint(static_cast<double>(CollectionSpeedPerHour()) *
                                         static_cast<double>(gameHours));
    const auto clamped = static_cast<std::int32_t>(
        std::min(amount, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
    const ParaenergyDrain drain = cell->CollectParaenergy(clamped);
    // Counts what the cell reports as taken, which may differ from the amount asked for.
    paraenergyCollected += drain.paraenergy;
    moneyCollected = moneyCollected + drain.money;
}

void CellsOfflineData::CellStats::AddExtraCurrency() {
    ContainmentRoomController* room = cell->Module();
    FacilityCurrencyInfo* bubble = room != nullptr ? room->CurrencyInfo() : nullptr;
    if (bubble == nullptr) return;
    // Only the part above the drain is added. With 100 drained and factor 3, paraenergyReceived is
    // 300 and 200 go into the bubble; at factor 1 the addition is 0.
    bubble->AddCurrency(paraenergyType, Core::BigNumber(static_cast<double>(paraenergyReceived -
                                                                            paraenergyCollected)));
    bubble->AddCurrency(Currency::Cash, moneyReceived - moneyCollected);
}

// Steps from one emptied cell to the next. One scientist, cells needing 2 and 5 game hours, and 6
// hours away: the first step takes 2 hours and empties the first cell, then the scientist moves on
// and drains the second for the remaining 4.
void CellsOfflineData::Simulate(float gameHours) {
    occupiedCells.clear();
    const ICellStaffing* staffing = ICellStaffing::Current();
    int collectors =
        staffing != nullptr && center != nullptr ? staffing->ScientistCount(*center) : 0;
    // Without scientists nothing is drained this visit, whatever an earlier one gave.
    if (collectors <= 0 || center == nullptr) return;
    for (CellController* cell : center->AllCells())
        if (cell != nullptr && cell->Prisoner().Value() != nullptr)
            occupiedCells.emplace_back(center, cell, settings);
    // Cells that empty soonest are served first. Equal times keep the center's cell order, which
    // makes the result repeatable.
    std::stable_sort(occupiedCells.begin(), occupiedCells.end(),
                     [](const CellStats& a, const CellStats& b) {
                         return a.CollectionTimeLeft() < b.CollectionTimeLeft();
                     });
    // Points into occupiedCells, which must not grow or be reordered from here on.
    std::vector<CellStats*> active;
    float g = gameHours;
    const auto anyOccupied = [this] {
        return std::any_of(occupiedCells.begin(), occupiedCells.end(),
                           [](const CellStats& s) { return s.Occupied(); });
    };
    while (g > 0 && anyOccupied()) {
        for (CellStats& stats : occupiedCells) {
            if (collectors <= 0) break;
            // The flag is never cleared during the run: a cell gets its scientist once and
            // releases them only when it has no occupant left.
            if (stats.active) continue;
            stats.active = true;
            active.push_back(&stats);
            --collectors;
        }
        if (active.empty()) break;
        // The front cell is the one that empties first: cells join in sorted order, all advance by
        // the same step, and erasing keeps the order.
        const float step = std::min(g, active.front()->CollectionTimeLeft());
        // A cell that cannot be drained (no speed, no time, collection forbidden) gives no
        // step: the time left passes with nothing more to take.
        if (!(step > 0)) break;
        std::int32_t drained = 0;
        // Walks backwards so that erasing an entry does not shift those still to be visited.
        for (std::size_t i = active.size(); i-- > 0;) {
            CellStats* stats = active[i];
            const std::int32_t before = stats->paraenergyCollected;
            stats->FastForwardTime(step);
            drained += stats->paraenergyCollected - before;
            if (!stats->Occupied()) {
                active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
                // The freed scientist is assigned at the start of the next pass, so no one moves
                // within a step.
                ++collectors;
            }
        }
        // Nothing was taken in this step, so the run ends here; each further pass has to take at
        // least one unit.
        if (drained <= 0) break;
        g -= step;
    }
}

void CellsOfflineData::CalculateIncome(float offlineHours, int offlineFactor) {
    // Simulate changes the cells, so it runs once until Apply clears the flag; hours passed by
    // later calls are ignored. If 40 were drained, factor 1 gives 40 and a later call with factor
    // 3 gives 120.
    if (!calculated) {
        calculated = true;
        Simulate(ConvertToGameHours(offlineHours));
    }
    for (CellStats& stats : occupiedCells) {
        stats.paraenergyReceived = offlineFactor * stats.paraenergyCollected;
        stats.moneyReceived = stats.moneyCollected * Core::BigNumber(offlineFactor);
    }
}

void CellsOfflineData::Apply() {
    // Lets the next visit drain again. The cell list stays, so its totals can still be read after
    // payment until the next simulation.
    calculated = false;
    for (CellStats& stats : occupiedCells)
        stats.AddExtraCurrency();
}

OfflineController::OfflineController() {
    for (int i = 0; i < LaboratoryRecords; ++i)
        laboratories.emplace_back(i);
}

OfflineController::~OfflineController() = default;

// A null entity clears both pointers, after which LastSeen gives a default time. The multiplier is
// made anew because its price comes from the settings, and any raise is dropped with it.
void OfflineController::SetEntity(Core::Entity* entity) {
    EntityController::SetEntity(entity);
    dateTimeComponent = entity != nullptr ? &entity->GetOrAddDateTimeComponent() : nullptr;
    settings =
        entity != nullptr
            ? entity->GetComponent<CenterOfflineSettings>(Core::TypeAlias::CenterOfflineSettings)
            : nullptr;
    OfflineMultiplier = OfflineMultiplierMechanic();
    OfflineMultiplier.gemsCost = settings != nullptr ? settings->X3IncomeCost : 0;
}

// Call after SetEntity: the records keep the settings pointer they get here and do not notice a
// later change.
void OfflineController::Setup(CenterController* owner) {
    center = owner;
    mysticHealth.Setup(owner, settings);
    for (LaboratoryOfflineData& lab : laboratories)
        lab.Setup(owner, settings);
    cells.Setup(owner, settings);
    obelisk.Setup(owner, settings);
}

// The pointers lead to this controller's own members, so they are valid only while it lives and
// must not be deleted. The cast lets const readers walk the same list as the methods that change
// the records.
std::vector<BaseOfflineData*> OfflineController::Currencies() const {
    auto* self = const_cast<OfflineController*>(this);
    std::vector<BaseOfflineData*> records{&self->mysticHealth};
    // An event center stops here, so its cells are never simulated and its laboratories never paid
    // through this list.
    if (center != nullptr && CenterExtensions::IsEvent(center->CenterType())) return records;
    // One record per laboratory the center has: a missing one is not paid as the last again.
    const std::size_t labs =
        center != nullptr ? std::min(center->Laboratories.size(), self->laboratories.size()) : 0;
    for (std::size_t i = 0; i < labs; ++i)
        records.push_back(&self->laboratories[i]);
    records.push_back(&self->cells);
    records.push_back(&self->obelisk);
    return records;
}

Core::DateTime OfflineController::LastSeen() const {
    return dateTimeComponent != nullptr ? dateTimeComponent->dateTime : Core::DateTime();
}

void OfflineController::SetLastSeen(Core::DateTime lastSeen) {
    if (dateTimeComponent != nullptr) dateTimeComponent->dateTime = lastSeen;
}

Core::TimeSpan OfflineController::ApproximateAwayInterval() const {
    const IServerClock* clock = ServerClock::Current();
    if (clock == nullptr) return Core::TimeSpan::Zero;
    const Core::DateTime now = clock->ApproximateServerTime();
    const Core::DateTime last = LastSeen();
    // A server time at or before the last-seen time counts as no time away, never as a negative
    // span.
    return now > last ? now - last : Core::TimeSpan::Zero;
}

// Needs the old last-seen time, so it must run before that is overwritten. Each call moves the
// clock on from where it stands, so a second one would move it again.
void OfflineController::CalculateAwayInterval() {
    awayInterval = ApproximateAwayInterval();
    IntradayTimeController* clock = center != nullptr ? center->CenterTimeController() : nullptr;
    if (clock == nullptr) return;
    // Whole game days are dropped: only the time of day moves.
    const double gameHours = awayInterval.TotalHours() * static_cast<double>(clock->TimeScale());
    // 5 real hours at scale 12 are 60 game hours, of which 12 remain. A clock at 20:00 then goes
    // to 08:00, before the settings adjust it; the date stays the same even past midnight.
    const double h = std::fmod(gameHours, 24.0);
    const Core::DateTime current = clock->CenterDateTime();
    const Core::TimeSpan moved = current.Add(Core::TimeSpan::FromHours(h)).TimeOfDay();
    const Core::TimeSpan allowed = settings != nullptr ? settings->AdjustToAllowed(moved) : moved;
    clock->SetCenterDateTime(current.Date().Add(allowed));
}

std::int32_t OfflineController::OfflineHoursLimit() const {
    const GameInstanceController* session = Game::GameInstanceController();
    // A limit of 0 means that the limited records earn nothing, since UpdateOfflineValues then
    // gives them zero hours.
    if (session == nullptr) return 0;
    // The base limit of the game and the hours of the bought financial managers.
    const auto* managers = dynamic_cast<const IOfflineHoursBonus*>(Game::MasterOfCoins());
    return session->OfflineHoursLimit() +
           (managers != nullptr ? managers->GetLimitOfflineHoursLimit() : 0);
}

Core::TimeSpan OfflineController::AwayLimit() const {
    return Core::TimeSpan::FromHours(OfflineHoursLimit());
}

// Run once per visit before UpdateOfflineValues, which multiplies the laboratory rates taken here.
void OfflineController::CalculateOfflineProgress() {
    for (BaseOfflineData* record : Currencies())
        record->Initialize();
}

void OfflineController::UpdateOfflineValues() {
    const auto total = static_cast<float>(awayInterval.TotalHours());
    const auto limit = static_cast<float>(OfflineHoursLimit());
    const int factor = OfflineMultiplier.Factor();
    for (BaseOfflineData* record : Currencies()) {
        // Away for 10 hours with a limit of 8, laboratories and obelisk get 8 hours, cells and
        // mystic health the full 10. After 5 hours all get 5.
        const float hours = record->IsOfflineLimited() && total >= limit ? limit : total;
        record->CalculateIncome(hours, factor);
    }
}

// Laboratory cash only; the cash drained from the cells is not in this sum.
Core::BigNumber OfflineController::IncomeReceived() const {
    Core::BigNumber sum = Core::BigNumber::Zero;
    for (BaseOfflineData* record : Currencies())
        if (const auto* lab = dynamic_cast<const LaboratoryOfflineData*>(record))
            sum = sum + lab->IncomeReceived;
    return sum;
}

// Totals include the factor and the part that the drain already yielded, so they can exceed what
// Apply still adds.
std::int32_t OfflineController::ParaenergyReceived(Currency currency) const {
    if (center != nullptr && CenterExtensions::IsEvent(center->CenterType())) return 0;
    std::int32_t sum = 0;
    for (const CellsOfflineData::CellStats& stats : cells.occupiedCells)
        if (stats.paraenergyType == currency) sum += stats.paraenergyReceived;
    return sum;
}

// Pays the amounts of the last UpdateOfflineValues; a raise set after it has no effect on them.
// The reset comes last so that the next visit starts at factor 1.
void OfflineController::AddIncome() {
    for (BaseOfflineData* record : Currencies())
        record->Apply();
    OfflineMultiplier.Reset();
}

}  // namespace Project

// The keys of the saved and registered classes declared in OfflineController.h.
Core::TypeAlias Project::OfflineController::GetTypeAlias() const {
    return Core::TypeAlias::OfflineController;
}
