#pragma once

namespace Project {

// Registers the facility's saved classes, controllers and blueprint entries, and installs its
// center states in the lifecycle's flows. Safe to call more than once.
void RegisterFacilityContent();

}  // namespace Project
