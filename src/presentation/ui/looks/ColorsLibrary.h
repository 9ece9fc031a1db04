#pragma once

#include <string>
#include <vector>

#include "platform/assets/Asset.h"

namespace Core::UI {

struct ColorStyle {
    std::string colorName;
    Platform::Engine::Color color;
};

// The named colours of the UI (an authored config asset).
class ColorsLibrary : public Platform::Engine::ScriptableObject {
public:
    std::vector<ColorStyle> colors;
    // The names of `colors`, kept once built.
    std::vector<std::string> colorNames;

    // The style names in order: the cache when it is not empty, else rebuilt first.
    const std::vector<std::string>& ColorNames();
    const std::vector<std::string>& GetValues() { return ColorNames(); }
    void RefreshNames();
    // The colour of the first style of exactly that name (case-sensitive), else white.
    Platform::Engine::Color GetColor(const std::string& colorName) const;
};

}  // namespace Core::UI
