#pragma once

namespace Project {

// Registers the authored forms of the day and night lighting: its presets (config assets) and
// the materials controller.
void RegisterLightingContent();

}  // namespace Project
