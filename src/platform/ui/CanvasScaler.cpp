/*
 * Turns the screen size into a canvas scale and writes the scale, size and safe area into the root
 * canvas. ScaleFor is a pure calculation; Handle applies it and overwrites the canvas fields each
 * time it runs.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Screen.h"
#include "platform/ui/RectTransform.h"

namespace Platform::Ui {

float CanvasScaler::ScaleFor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // Keeps zero and negative sizes away from the divisions and logarithms below, and gives Handle
    // a scale it can divide by.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1;
    const float byWidth = screen.x / referenceResolution.x;
    const float byHeight = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blends the ratios as powers of two, so doubling and halving weigh the same. A 2160 × 1920
    // screen against 1080 × 1920 has ratios 2 and 1; a match of 0.5 gives 2^0.5, about 1.41, while
    // Expand gives 1 and Shrink 2.
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logScale = std::log2(byWidth) * (1 - match) + std::log2(byHeight) * match;
    return std::exp2(logScale);
}

void CanvasScaler::Handle() {
    auto* canvas = GetSceneObject().GetBehaviour<Canvas>();
    // A nested canvas is left alone.
    if (!canvas || !canvas->IsRootCanvas()) return;
    const Vector2 screen{static_cast<float>(Engine::Screen::Width()),
                         static_cast<float>(Engine::Screen::Height())};
    const float scale = ScaleFor(screen);
    canvas->scaleFactor = scale;
    canvas->size = {screen.x / scale, screen.y / scale};
    const auto safe = Engine::Screen::SafeArea();
    canvas->safeArea = {safe.x / scale, safe.y / scale, safe.width / scale, safe.height / scale};
}

std::unique_ptr<Engine::Behaviour> CanvasScaler::Clone() const {
    auto copy = std::make_unique<CanvasScaler>();
    copy->uiScaleMode = uiScaleMode;
    copy->scaleFactor = scaleFactor;
    copy->referenceResolution = referenceResolution;
    copy->screenMatchMode = screenMatchMode;
    copy->matchWidthOrHeight = matchWidthOrHeight;
    return copy;
}

}  // namespace Platform::Ui
