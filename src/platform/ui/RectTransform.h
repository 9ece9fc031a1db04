#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/SceneObject.h"

namespace Platform::Ui {

// An axis-aligned rectangle, x/y its lower-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax();
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The layout box of a UI object: anchors in the parent's rectangle (0..1), a pivot inside itself,
// the offset of the pivot from the anchors and the size beyond the anchors' span.
class RectTransform : public Engine::Behaviour {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // The rectangle in the parent's space (the parent's lower-left corner is the origin).
    Rect LocalRect() const;
    // The rectangle in canvas space, through every RectTransform above.
    Rect WorldRect() const;
    // The parent's rectangle in canvas space: the nearest RectTransform above, else the canvas.
    Rect ParentRect() const;

    static RectTransform* Of(const Engine::SceneObject& object) {
        return object.GetBehaviour<RectTransform>();
    }

protected:
    std::unique_ptr<Engine::Behaviour> Clone() const override {
        return std::make_unique<RectTransform>(*this);
    }

public:
    RectTransform() = default;
    RectTransform(const RectTransform& other)
        : Engine::Behaviour(),
          anchorMin(other.anchorMin),
          anchorMax(other.anchorMax),
          pivot(other.pivot),
          anchoredPosition(other.anchoredPosition),
          sizeDelta(other.sizeDelta) {}
};

// The root of a UI tree: its size is the screen's; the safe area is the part of it that no
// notch or rounded corner covers.
class Canvas : public Engine::Behaviour {
public:
    Vector2 size{1080, 1920};
    Rect safeArea{0, 0, 1080, 1920};
    Rect ScreenRect() const { return {0, 0, size.x, size.y}; }
};

}  // namespace Platform::Ui
