#pragma once

namespace Project {

// Registers the aliased classes of game time (timers, times of day, the day clock) with the type
// registry. Safe to call more than once.
void RegisterTimeTypes();

}  // namespace Project
