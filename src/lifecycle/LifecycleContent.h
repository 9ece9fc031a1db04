#pragma once

namespace Project {

// Registers the lifecycle's saved classes and controllers with the type registry and its
// authored asset and behaviour types with the content loader. Safe to call more than once.
void RegisterLifecycleContent();

}  // namespace Project
