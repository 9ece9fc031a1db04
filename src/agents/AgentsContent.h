#pragma once

namespace Project {

// Registers the agents' saved classes. Registers the subsystems below first; safe to call more
// than once.
void RegisterAgentsContent();
// Drops what the agents keep across centers (the running transports, the dead bodies waiting
// for removal): a new game and the tests start from nothing.
void ResetAgentsSession();

}  // namespace Project
