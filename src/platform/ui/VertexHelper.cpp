#include "platform/ui/VertexHelper.h"

#include <algorithm>
#include <cmath>

namespace Platform::Ui {
namespace {

std::uint8_t ToChannel(float value) {
    // nearbyint rounds half to even in the default rounding mode; NaN counts as 0.
    const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(std::nearbyint(clamped * 255.0f));
}

}  // namespace

Color32 Color32::From(const Engine::Color& color) {
    return {ToChannel(color.r), ToChannel(color.g), ToChannel(color.b), ToChannel(color.a)};
}

Engine::Color Color32::ToColor() const {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

}  // namespace Platform::Ui
