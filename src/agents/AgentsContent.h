#pragma once

namespace Project {

// Registers the agents' saved classes. Registers the subsystems below first; safe to call more
// than once.
void RegisterAgentsContent();

}  // namespace Project
