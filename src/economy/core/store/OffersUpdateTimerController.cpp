/*
 * Links the calendars in the entity's settings to the day and week timers in its status component.
 * SetEntity finds or adds the components and passes them to Bind; Initialize then starts both
 * timers and needs a bound status. The getters read the timers through the status each time and
 * give zero or a default date when there is none.
 */
#include "economy/core/store/OffersUpdateTimerController.h"

#include "framework/serialization/TypeAlias.h"

#include <stdexcept>

#include "framework/entities/Entity.h"
#include "platform/log/Log.h"

namespace Project {

void OffersUpdateTimerController::SetEntity(Core::Entity* entity) {
    EntityController::SetEntity(entity);
    if (entity == nullptr) {
        // Detaching drops both pointers, so the getters no longer reach components of the old
        // entity.
        Bind(nullptr, nullptr);
        return;
    }
    const auto* found = dynamic_cast<const OffersUpdateTimerSettings*>(
        entity->GetStaticComponent(Core::TypeAlias::OffersUpdateTimerSettings));
    // Missing settings are not fatal: the null is bound and Initialize falls back to the defaults.
    if (found == nullptr)
        Platform::Log::Error("OffersUpdateTimerController: no OffersUpdateTimerSettings on " +
                             entity->ToString() + "; the default calendars are used");
    // The status is added when absent, so an entity without one still gets timers.
    Bind(found, &entity->GetOrAddComponent<OffersUpdateTimerStatus>(
                    Core::TypeAlias::OffersUpdateTimerStatus));
}

void OffersUpdateTimerController::Bind(const OffersUpdateTimerSettings* boundSettings,
                                       OffersUpdateTimerStatus* boundStatus) {
    // Both pointers are borrowed; the components must outlive this binding.
    settings = boundSettings;
    status = boundStatus;
}

Platform::Tasks::Task<bool> OffersUpdateTimerController::Initialize() {
    if (status == nullptr) {
        Platform::Log::Error("OffersUpdateTimerController: initialised without a status");
        return Platform::Tasks::Task<bool>::FromResult(false);
    }
    // Chosen at start time, so settings bound after this call do not affect timers already
    // started.
    const OffersUpdateTimerSettings& calendars = settings != nullptr ? *settings : defaults;
    // A status can arrive without timers, for example one made with the blank constructor.
    // Existing timers are kept because they carry the loaded state.
    if (!status->DayTimer) status->DayTimer = std::make_unique<DayTimer>();
    if (!status->WeekTimer) status->WeekTimer = std::make_unique<WeekTimer>();
    // Turning a calendar into a start date can throw; the error is turned into a failed result
    // instead of leaving this method.
    try {
        status->DayTimer->StartTimer(calendars.dayTimerSettings.StartInstant(),
                                     calendars.dayTimerSettings.GapSeconds());
        status->WeekTimer->StartTimer(calendars.weekTimerSettings.StartInstant(),
                                      calendars.weekTimerSettings.GapSeconds());
    } catch (const std::out_of_range& error) {
        // Settings are checked when read; only code-made ones get here.
        Platform::Log::Error(std::string("OffersUpdateTimerController: a start is no date: ") +
                             error.what());
        return Platform::Tasks::Task<bool>::FromResult(false);
    }
    // The base class is initialised only after both timers have started.
    return EntityController::Initialize();
}

std::int32_t OffersUpdateTimerController::DayTimeLeft() const {
    // Zero also stands for a missing status or timer, so callers cannot tell that from a timer
    // with no time left.
    return status != nullptr && status->DayTimer ? status->DayTimer->TimeLeft() : 0;
}

std::int32_t OffersUpdateTimerController::WeekTimeLeft() const {
    return status != nullptr && status->WeekTimer ? status->WeekTimer->TimeLeft() : 0;
}

Core::DateTime OffersUpdateTimerController::WeekTimerStartDate() const {
    return status != nullptr && status->WeekTimer ? status->WeekTimer->StartDate()
                                                  : Core::DateTime();
}

}  // namespace Project

// The keys of the saved and registered classes declared in OffersUpdateTimerController.h.
Core::TypeAlias Project::OffersUpdateTimerController::GetTypeAlias() const {
    return Core::TypeAlias::OffersUpdateTimerController;
}
