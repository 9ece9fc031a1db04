#pragma once

#include "platform/engine/FrameLoop.h"

namespace Platform::Engine {

// Ties scene objects and the addressable loader to the frame loop: each frame's update phase
// first completes the loads that finished, then runs the behaviours' Start, Update and routines
// with the scaled frame time. Attached until the registration is dropped or the loop resets.
[[nodiscard]] FrameRegistration AttachEngineUpdates();

}  // namespace Platform::Engine
