#pragma once

namespace Project {

// Registers the screens' settings components. Registers the subsystems below first; safe to call
// more than once.
void RegisterScreensContent();

}  // namespace Project
