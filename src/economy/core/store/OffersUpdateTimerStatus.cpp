/*
 * Creates, saves and loads the pair of timers as one component. The two bodies are written back to
 * back, day first, without a marker here for which timer is present, so saving and loading must
 * keep the same order.
 */
#include "economy/core/store/OffersUpdateTimerStatus.h"
#include "framework/serialization/TypeAlias.h"

namespace Project {

OffersUpdateTimerStatus::OffersUpdateTimerStatus()
    : DayTimer(std::make_unique<Project::DayTimer>()),
      WeekTimer(std::make_unique<Project::WeekTimer>()) {}

Core::TypeAlias OffersUpdateTimerStatus::GetTypeAlias() const {
    return Core::TypeAlias::OffersUpdateTimerStatus;
}

void OffersUpdateTimerStatus::SaveBinary(Core::BinaryWriter& writer,
                                         const Core::SerializationContext* context) const {
    // A missing timer is written as one without a pending firing.
    const Project::DayTimer emptyDay;
    const Project::WeekTimer emptyWeek;
    const TimerStatus* day = DayTimer ? static_cast<const TimerStatus*>(DayTimer.get()) : &emptyDay;
    const TimerStatus* week =
        WeekTimer ? static_cast<const TimerStatus*>(WeekTimer.get()) : &emptyWeek;
    day->SaveBinary(writer, context);
    week->SaveBinary(writer, context);
}

void OffersUpdateTimerStatus::LoadBinary(Core::BinaryReader& reader,
                                         const Core::SerializationContext* context) {
    // Loading goes into new timers, so an exception midway leaves the current pair in place. The
    // Project:: prefix is needed because the member DayTimer hides the type of that name.
    auto day = std::make_unique<Project::DayTimer>();
    day->LoadBinary(reader, context);
    auto week = std::make_unique<Project::WeekTimer>();
    week->LoadBinary(reader, context);
    DayTimer = std::move(day);
    WeekTimer = std::move(week);
}

}  // namespace Project
