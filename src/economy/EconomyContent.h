#pragma once

namespace Project {

// Registers the economy's session-wide controllers and the weekly event's controller, and
// installs the event's status step in the lifecycle's flows. Registers the subsystems below first;
// safe to call more than once.
void RegisterEconomyContent();

}  // namespace Project
