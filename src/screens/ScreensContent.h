#pragma once

namespace Project {

// Registers the screens' settings components. Safe to call more than once.
void RegisterScreensContent();

}  // namespace Project
