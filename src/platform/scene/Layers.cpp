/*
 * Maps layer names to numbers and back by scanning one small table, and builds bit masks from
 * names through the same lookup.
 */
#include "platform/scene/Layers.h"

#include <array>
#include <utility>

namespace Platform::Engine {
namespace {

constexpr std::array<std::pair<int, std::string_view>, 8> Names = {{
    {0, "Default"},
    {1, "TransparentFX"},
    {2, "Ignore Raycast"},
    {4, "Water"},
    {5, "UI"},
    {8, "Video"},
    {9, "Agent"},
    {10, "CombatAgent"},
}};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (const auto& [layer, n] : Names)
        if (n == name) return layer;
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    for (const auto& [l, n] : Names)
        if (l == layer) return n;
    return {};
}

std::int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // Bits are gathered unsigned and cast at the end: "UI" and "Agent" give 1 << 5 | 1 << 9, which
    // is 32 + 512 = 544.
    std::uint32_t mask = 0;
    for (std::string_view name : names)
        if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return static_cast<std::int32_t>(mask);
}

}  // namespace Platform::Engine
