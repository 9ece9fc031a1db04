#pragma once

namespace Project {

// Registers the tutorial runner and installs the input states in the lifecycle's flows. Safe
// to call more than once.
void RegisterScenariosContent();

}  // namespace Project
