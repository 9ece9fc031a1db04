#pragma once

#include <cstdint>
#include <memory>

#include "platform/math/Vector.h"
#include "platform/scene/SceneObject.h"

namespace Platform::Ui {

// Sizes the root canvas on its object from the screen, so that one layout fits a phone and a
// desktop window: a constant number of pixels per unit, or a scale that maps the reference
// resolution onto the screen by width, by height (or between them), or so that the reference
// fits inside (expand) or covers (shrink) the screen. The canvas's size and safe area follow, in
// canvas units. Applied when it is enabled and then every frame.
class CanvasScaler : public Engine::Behaviour {
public:
    enum class ScaleMode : std::int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode : std::int32_t { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 matches the width, 1 the height (log-interpolated between).
    float matchWidthOrHeight = 0;

    // Screen pixels per canvas unit for a screen size.
    float ScaleFor(Vector2 screenSize) const;
    // Writes the scale, size and safe area into the canvas on this object.
    void Handle();

protected:
    void OnEnable() override { Handle(); }
    void Update(float) override { Handle(); }
    std::unique_ptr<Engine::Behaviour> Clone() const override;
};

}  // namespace Platform::Ui
