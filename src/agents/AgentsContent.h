#pragma once

namespace Project {

// Registers the agents' saved classes. Safe to call more than once.
void RegisterAgentsContent();

}  // namespace Project
