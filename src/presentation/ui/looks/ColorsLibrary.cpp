/*
 * Finds colours by name with a linear scan, and rebuilds the cached name list only when it is
 * empty or on request.
 */
#include "presentation/ui/looks/ColorsLibrary.h"

namespace Core::UI {

const std::vector<std::string>& ColorsLibrary::ColorNames() {
    if (colorNames.empty()) RefreshNames();
    return colorNames;
}

void ColorsLibrary::RefreshNames() {
    // Cleared first so that a repeated refresh does not list names twice.
    colorNames.clear();
    for (const auto& style : colors)
        colorNames.push_back(style.colorName);
}

Platform::Engine::Color ColorsLibrary::GetColor(const std::string& colorName) const {
    for (const auto& style : colors)
        if (style.colorName == colorName) return style.color;
    return {1, 1, 1, 1};
}

}  // namespace Core::UI
