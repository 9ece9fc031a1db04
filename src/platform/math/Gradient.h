#pragma once

#include <cstdint>
#include <vector>

#include "platform/assets/Asset.h"

namespace Platform::Engine {

// A colour gradient over 0..1 of colour keys and alpha keys, each sorted by time.
class Gradient {
public:
    enum class Mode : std::int32_t { Blend = 0, Fixed = 1 };
    struct ColorKey {
        Color color;
        float time = 0;
    };
    struct AlphaKey {
        float alpha = 1;
        float time = 0;
    };

    Mode mode = Mode::Blend;
    // Kept sorted by time; an empty list stands for white (colour) or opaque (alpha).
    std::vector<ColorKey> colorKeys;
    std::vector<AlphaKey> alphaKeys;

    void SetKeys(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas);
    // The colour at t, clamped to 0..1: before the first key its value, after the last the last
    // one's; between two keys blended linearly (Blend) or the later key's value (Fixed).
    Color Evaluate(float t) const;
};

}  // namespace Platform::Engine
