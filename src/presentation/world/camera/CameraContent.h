#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/ContentLoader.h"

namespace Project {

// Registers the authored forms of the world camera: the camera rig's controllers, camera
// targets and their tag lists, the video, render-to-texture and UI-view cameras. A camera rig
// must be tilted (its x rotation not 0) and zoom bounds must span a range; the loader names the
// file and field of a fault.
void RegisterPresentationCameraContent();

// An authored speed of a speed-based camera move or zoom (world or size units a second): a
// number above 0, since the move lasts distance / speed. For the readers of later subsystems
// (scenario steps) as well.
float ReadCameraSpeed(const nlohmann::json& value, std::string_view key, float fallback,
                      const Platform::Engine::ContentContext& at);

}  // namespace Project
