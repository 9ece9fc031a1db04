#include "facility/centers/OfflineController.h"

#include "economy/core/wallet/CurrencyCost.h"
#include "facility/centers/CenterComponents.h"
#include "framework/entities/Entity.h"
#include "framework/entities/time/DateTimeComponent.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/contracts/IOfflineHoursBonus.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/time/ServerClock.h"

namespace Project {

bool OfflineMultiplierMechanic::IncreaseForGems() {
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

void OfflineController::SetEntity(Core::Entity* entity) {
    EntityController::SetEntity(entity);
    dateTimeComponent = entity != nullptr ? &entity->GetOrAddDateTimeComponent() : nullptr;
    const auto* settings =
        entity != nullptr
            ? entity->GetComponent<CenterOfflineSettings>(Core::TypeAlias::CenterOfflineSettings)
            : nullptr;
    OfflineMultiplier = OfflineMultiplierMechanic();
    OfflineMultiplier.gemsCost = settings != nullptr ? settings->X3IncomeCost : 0;
}

void OfflineController::Setup(CenterController* owner) {
    center = owner;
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
    return now > last ? now - last : Core::TimeSpan::Zero;
}

void OfflineController::CalculateAwayInterval() {
    awayInterval = ApproximateAwayInterval();
}

std::int32_t OfflineController::OfflineHoursLimit() const {
    const GameInstanceController* session = Game::GameInstanceController();
    if (session == nullptr) return 0;
    // The base limit of the game and the hours of the bought financial managers.
    const auto* managers = dynamic_cast<const IOfflineHoursBonus*>(Game::MasterOfCoins());
    return session->OfflineHoursLimit() +
           (managers != nullptr ? managers->GetLimitOfflineHoursLimit() : 0);
}

Core::TimeSpan OfflineController::AwayLimit() const {
    return Core::TimeSpan::FromHours(OfflineHoursLimit());
}

void OfflineController::AddIncome() {
    OfflineMultiplier.Reset();
}

}  // namespace Project

// The keys of the saved and registered classes declared in OfflineController.h.
Core::TypeAlias Project::OfflineController::GetTypeAlias() const {
    return Core::TypeAlias::OfflineController;
}
