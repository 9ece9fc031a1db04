#pragma once

#include <cstdint>

#include "economy/core/store/OffersUpdateTimerSettings.h"
#include "economy/core/store/OffersUpdateTimerStatus.h"
#include "framework/controllers/EntityController.h"
#include "framework/serialization/TypeAliasFwd.h"

namespace Project {

// Owns the day and week timers of the session entity: each publishes its message on the game's
// broker at fixed calendar steps (DayTimerCompleted, WeekTimerCompleted) and at once schedules
// the next step.
class OffersUpdateTimerController : public Core::EntityController {
public:
    Core::TypeAlias GetTypeAlias() const override;

    // Takes the settings (from the blueprint) and the status (added when missing).
    void SetEntity(Core::Entity* entity) override;
    // The same with the two components given directly. Without settings the defaults are used.
    void Bind(const OffersUpdateTimerSettings* settings, OffersUpdateTimerStatus* status);

    // Starts the day timer, then the week timer: a timer without a pending firing fires at once
    // (a new game, or a step missed while the game was closed), else its firing is listed again.
    Platform::Tasks::Task<bool> Initialize() override;

    std::int32_t DayTimeLeft() const;
    std::int32_t WeekTimeLeft() const;
    Core::DateTime WeekTimerStartDate() const;

    OffersUpdateTimerStatus* Status() const { return status; }

private:
    const OffersUpdateTimerSettings* settings = nullptr;
    OffersUpdateTimerStatus* status = nullptr;
    OffersUpdateTimerSettings defaults;
};

}  // namespace Project
