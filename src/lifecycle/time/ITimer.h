/*
 * Declares the states of a timer and the interface for reading its times, shifting it and ending
 * it in a given state.
 */
#pragma once

#include <cstdint>

#include "framework/system/DateTime.h"
#include "framework/system/TimeSpan.h"

namespace Project {

// Saved as one byte.
enum class SimpleTimerState : std::int32_t {
    // The numbers are part of the saved form, so renumbering them would change what existing saves
    // mean.
    None = 0,
    Active = 1,
    Canceled = 2,
    Expired = 3,
    ExpiredOnRestart = 4,
};

class ITimer {
public:
    virtual ~ITimer() = default;
    virtual SimpleTimerState State() const = 0;
    virtual Core::DateTime FinishTime() const = 0;
    virtual Core::TimeSpan TimeLeft() const = 0;
    virtual void ForceAdjust(Core::TimeSpan timeSpan, bool adjustStartTime) = 0;
    virtual void Complete(SimpleTimerState state) = 0;
};

}  // namespace Project
