#pragma once

namespace Project {

// Registers the authored forms of the world's effects: the effects manager, world markers and
// pooled effects with their handlers.
void RegisterEffectsContent();

}  // namespace Project
