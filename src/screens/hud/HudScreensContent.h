#pragma once

namespace Project {

// The game view and its panels.
void RegisterHudScreensContent();

}  // namespace Project
