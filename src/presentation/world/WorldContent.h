#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/ContentLoader.h"
#include "presentation/world/movement/NavMeshHelpers.h"

namespace Project {

// Registers the world presentation's saved types, blueprint entries and authored content types
// (walkable geometry, rect areas, navigation and animation behaviours).
void RegisterPresentationWorldContent();

// The authored form of rect areas: {"rects": [{"rect": [x, z, width, depth], "height": y}]};
// at least one rectangle, sizes not negative.
std::unique_ptr<RectAreas> ReadRectAreas(const nlohmann::json& value,
                                         const Platform::Engine::ContentContext& at);

}  // namespace Project
