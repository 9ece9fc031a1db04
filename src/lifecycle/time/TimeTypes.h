#pragma once

namespace Project {

// Registers the aliased classes of game time (timers, times of day, the day clock) with the type
// registry, the day clock settings' blueprint entry and the time-of-day handler's content type.
// Safe to call more than once.
void RegisterTimeTypes();

}  // namespace Project
