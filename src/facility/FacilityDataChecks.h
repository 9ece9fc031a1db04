#pragma once

namespace Project {

// Adds the facility's rules over a whole data set to the data validator: every room, block and
// chamber a center's module settings name is a blueprint of the set.
void RegisterFacilityDataChecks();

}  // namespace Project
