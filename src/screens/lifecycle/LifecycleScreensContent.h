#pragma once

namespace Project {

// Registers the JSON forms of the lifecycle's screens (loading, technical message,
// confirmation, settings, welcome-back) and of the loading tips. Safe to call more than once.
void RegisterLifecycleScreensContent();

}  // namespace Project
