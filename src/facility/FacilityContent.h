#pragma once

namespace Project {

// Registers the facility's saved classes, controllers and blueprint entries, and installs its
// center states in the lifecycle's flows. Registers the subsystems below first; safe to call more
// than once.
void RegisterFacilityContent();

}  // namespace Project
