/*
 * Holds the screen's size, density and safe area in one static state that the getters read. The
 * safe area depends on the size, so set the resolution first and the safe area after it.
 */
#include "platform/engine/Screen.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/log/Log.h"

namespace Platform::Engine {
namespace {

struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 440;
    Screen::PixelRect safeArea{0, 0, 1080, 1920};
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::Width() {
    return State().width;
}
int Screen::Height() {
    return State().height;
}
float Screen::Dpi() {
    return State().dpi;
}
Screen::PixelRect Screen::SafeArea() {
    return State().safeArea;
}

void Screen::SetResolution(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error(fmt::format("Screen: refused resolution {}x{}", width, height));
        return;
    }
    auto& s = State();
    s.width = width;
    s.height = height;
    s.safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

void Screen::SetSafeArea(PixelRect area) {
    auto& s = State();
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    // Clamps the corners, not the size, so a part off screen is cut away: x -50 with width 200
    // becomes x 0 with width 150. An area wholly outside ends with no size.
    const float x0 = std::clamp(area.x, 0.0f, w), y0 = std::clamp(area.y, 0.0f, h);
    const float x1 = std::clamp(area.x + area.width, x0, w);
    const float y1 = std::clamp(area.y + area.height, y0, h);
    s.safeArea = {x0, y0, x1 - x0, y1 - y0};
}

void Screen::SetDpi(float dpi) {
    // Zero, negative and NaN values are ignored without a log entry.
    if (dpi > 0) State().dpi = dpi;
}

void Screen::Reset() {
    State() = ScreenState{};
}

}  // namespace Platform::Engine
