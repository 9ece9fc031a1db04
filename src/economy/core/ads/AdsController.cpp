/*
 * Gives access to the saved no-ads flag and watched count in AdsStatusComponent, and counts day
 * steps in memory. A status must be bound through SetEntity or Bind first; without one, reads give
 * false or 0 and changes are dropped. Initialize starts listening for day steps and Disable stops
 * it, while ApplyDayStep lets each owner use up the newest step once.
 */
#include "economy/core/ads/AdsController.h"

#include "framework/serialization/TypeAlias.h"

#include <cstdint>

#include "framework/entities/Entity.h"
#include "framework/messages/EconomyMessages.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "platform/log/Log.h"
#include "platform/rx/MessageBroker.h"

namespace Project {

AdsController* AdsController::Current() {
    GameInstanceController* instance = Game::GameInstanceController();
    if (instance == nullptr) return nullptr;
    // The cast turns a controller of another class into null, so callers need just one check.
    return dynamic_cast<AdsController*>(instance->GetController(Core::TypeAlias::AdsController));
}

void AdsController::SetEntity(Core::Entity* entity) {
    EntityController::SetEntity(entity);
    // A null entity clears the plain pointer, which puts the accessors back on their defaults.
    Bind(entity != nullptr
             ? &entity->GetOrAddComponent<AdsStatusComponent>(Core::TypeAlias::AdsStatusComponent)
             : nullptr);
}

void AdsController::Bind(AdsStatusComponent* status) {
    adsStatusComponent = status;
}

Platform::Tasks::Task<bool> AdsController::Initialize() {
    if (Platform::Rx::MessageBroker* broker = Game::MessageBroker()) {
        // The callback uses this controller, so the subscription must not outlive it. Without a
        // broker, lastDayStep stays 0 and ApplyDayStep returns false.
        daySub = broker->Receive<Messages::DayTimerCompleted>().Subscribe(
            [this](const Messages::DayTimerCompleted&) { ++lastDayStep; });
    } else {
        Platform::Log::Error("AdsController: no game broker to hear the day steps on");
    }
    return EntityController::Initialize();
}

void AdsController::Disable() {
    daySub.Dispose();
}

Platform::Rx::ReadOnlyReactiveProperty<bool> AdsController::NoAdsStatus() const {
    // With no status bound, the result comes from a temporary property holding false, so a caller
    // that keeps it does not see a status bound later.
    return adsStatusComponent != nullptr
               ? adsStatusComponent->noAdsStatus.ToReadOnlyReactiveProperty()
               : Platform::Rx::ReactiveProperty<bool>(false).ToReadOnlyReactiveProperty();
}

bool AdsController::HasNoAds() const {
    return adsStatusComponent != nullptr && adsStatusComponent->noAdsStatus.Value();
}

void AdsController::PurchaseNoAds() {
    if (adsStatusComponent == nullptr) {
        Platform::Log::Error("AdsController: no-ads bought without an ads status");
        return;
    }
    adsStatusComponent->noAdsStatus.SetValue(true);
}

std::int32_t AdsController::TotalAdsWatched() const {
    return adsStatusComponent != nullptr ? adsStatusComponent->totalAdsWatched : 0;
}

void AdsController::OnAddViewed() {
    if (adsStatusComponent == nullptr || HasNoAds()) return;
    // A saved count at the top stays there instead of wrapping.
    if (adsStatusComponent->totalAdsWatched < INT32_MAX) ++adsStatusComponent->totalAdsWatched;
}

bool AdsController::ApplyDayStep(std::int32_t owner) {
    // A new owner starts at 0, and missed steps collapse into one: with lastDayStep 2 and applied
    // 0, the first call stores 2 and returns true, and the next returns false until step 3.
    std::int64_t& applied = appliedDaySteps[owner];
    if (lastDayStep <= applied) return false;
    applied = lastDayStep;
    return true;
}

}  // namespace Project

// The keys of the saved and registered classes declared in AdsController.h.
Core::TypeAlias Project::AdsController::GetTypeAlias() const {
    return Core::TypeAlias::AdsController;
}
