#pragma once

#include "platform/math/Vector.h"

namespace Platform::Engine {

// The device screen in pixels: its size, density and the safe area (the part that no notch or
// rounded corner covers; x/y its lower-left corner). The desktop front end sets it from the
// window, headless runs keep the phone default (1080 × 1920, all safe).
class Screen {
public:
    struct PixelRect {
        float x = 0, y = 0, width = 0, height = 0;
        friend bool operator==(const PixelRect&, const PixelRect&) = default;
    };

    static int Width();
    static int Height();
    static float Dpi();
    static PixelRect SafeArea();

    // A size below 1 pixel is refused (logged). The safe area is reset to the whole screen.
    static void SetResolution(int width, int height);
    // Clamped to the screen.
    static void SetSafeArea(PixelRect area);
    static void SetDpi(float dpi);
    // Back to the phone default (tests).
    static void Reset();
};

}  // namespace Platform::Engine
