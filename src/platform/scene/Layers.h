#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace Platform::Engine {

// The project's object layers (0 to 31) and masks of them. The names are the project settings
// that authored content refers to: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water"
// 4, "UI" 5, "Video" 8, "Agent" 9, "CombatAgent" 10.
class LayerMask {
public:
    static constexpr std::int32_t Everything = -1;
    // Every layer but "Ignore Raycast": what pointer rays hit unless told otherwise.
    static constexpr std::int32_t DefaultRaycastLayers = ~(1 << 2);

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // Empty for a layer without a name.
    static std::string_view LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static std::int32_t GetMask(std::initializer_list<std::string_view> names);
    static bool Contains(std::int32_t mask, int layer) {
        return layer >= 0 && layer < 32 && (static_cast<std::uint32_t>(mask) >> layer & 1u) != 0;
    }
};

}  // namespace Platform::Engine
