#pragma once

#include <cstdint>
#include <memory>

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationContext.h"
#include "framework/system/DateTime.h"
#include "lifecycle/time/ITimer.h"
#include "lifecycle/time/SimpleTimer.h"

namespace Project {

// One calendar timer: it fires at every whole multiple of the gap counted from the start date
// and, each time, schedules the next step in the game's time system.
class TimerStatus {
public:
    // Hours added to the current time before the step is worked out (only saves set it).
    float timeShift = 0.0f;
    // The pending firing, or null.
    std::shared_ptr<SimpleTimer> updateTimer;
    // Set at every initialisation from the settings; never saved.
    Core::DateTime startDate;
    std::int32_t gapTotalSeconds = 0;

    TimerStatus() = default;
    // A pending firing never calls back into a destroyed status.
    virtual ~TimerStatus();
    TimerStatus(const TimerStatus&) = delete;
    TimerStatus& operator=(const TimerStatus&) = delete;

    // Stores both; without a pending firing (or with one that has expired) fires at once,
    // else hands the pending firing to the time system again (a loaded firing whose finish
    // passed while the game was closed fires at once, a single time). A gap that is not
    // positive is logged as an error and schedules nothing.
    void StartTimer(Core::DateTime startDate, std::int32_t gapTotalSeconds);
    // The step itself: cancels the pending firing and schedules the next step.
    virtual void OnTimer(ITimer* timer);

    Core::DateTime StartDate() const { return startDate; }
    // The pending firing's time left in whole seconds (fraction dropped); 0 without one.
    std::int32_t TimeLeft() const;
    // Seconds from the current game time (plus timeShift) to the next step.
    std::int64_t CalculateTotalSeconds() const;

    // Seconds from now to the next whole multiple of gap counted from start. Whole Unix seconds
    // are 64-bit, so instants after 2038-01-19 count as any other; the remainder takes the sign
    // of the difference, so before the start the first step comes one gap after it, and a time
    // exactly on a step waits a whole gap. gap must be positive.
    static std::int64_t SecondsToNextStep(Core::DateTime now, Core::DateTime start,
                                          std::int32_t gap);
    // Whole seconds since 1970-01-01 00:00:00, truncated toward zero.
    static std::int64_t UnixSeconds(Core::DateTime instant);

    // The pending firing as an optional object record, then timeShift as a float.
    void SaveBinary(Core::BinaryWriter& writer, const Core::SerializationContext* context) const;
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context);

protected:
    // Flips to expired when the status is destroyed.
    std::weak_ptr<const char> Life() const { return life; }

private:
    void Schedule();
    std::shared_ptr<const char> life = std::make_shared<const char>();
};

// Publishes DayTimerCompleted on the game's broker at every step.
class DayTimer final : public TimerStatus {
public:
    void OnTimer(ITimer* timer) override;
};

// Publishes WeekTimerCompleted on the game's broker at every step.
class WeekTimer final : public TimerStatus {
public:
    void OnTimer(ITimer* timer) override;
};

}  // namespace Project
