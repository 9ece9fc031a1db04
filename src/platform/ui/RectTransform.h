#pragma once

#include <array>
#include <vector>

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

    // The four corners in canvas space with the local scales of this object and the ones above
    // applied (each about its pivot): bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;
    // The box of the world corners: what is drawn and hit.
    Rect ScaledWorldRect() const;
    // The pivot's offset from the parent's pivot, unscaled (what the engine calls the local
    // position); setting it moves the anchored position by the same amount.
    Vector2 LocalPosition() const;
    void SetLocalPosition(Vector2 position);
    // The rectangle for a parent box of that size (what LocalRect gives for the real parent).
    Rect LocalRectIn(Vector2 parentSize) const;
    // Maps a point of its own box (origin at its lower-left corner, unscaled) to canvas space:
    // canvas = point * scale + offset.
    void CanvasMapping(Vector2& scale, Vector2& offset) const;
    enum class Axis { Horizontal = 0, Vertical = 1 };
    // Makes the box that long along the axis, keeping its anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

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
// notch or rounded corner covers. A canvas below another one draws with it, unless it overrides
// the sorting; canvases draw in their sorting order (lower first), then in hierarchy order. A
// disabled canvas draws nothing of its subtree.
class Canvas : public Engine::Behaviour {
public:
    Vector2 size{1080, 1920};
    Rect safeArea{0, 0, 1080, 1920};
    Rect ScreenRect() const { return {0, 0, size.x, size.y}; }

    int sortingOrder = 0;
    bool overrideSorting = false;
    // Screen pixels per canvas unit; set by a canvas scaler on a root canvas.
    float scaleFactor = 1;

    // No canvas above it.
    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // The canvas that this one draws with: itself when it is a root or overrides the sorting.
    Canvas* SortingRoot();
    // The sorting order it draws with.
    int SortingOrder() const;
    // Enabled, on an active object, and every canvas above it enabled.
    bool IsDrawn() const;
    // Its place in InRenderOrder(), -1 when it is not drawn.
    int RenderOrder() const;
    // Every drawn canvas, first drawn first.
    static std::vector<Canvas*> InRenderOrder();
    // The nearest canvas on the object or above it.
    static Canvas* Of(const Engine::SceneObject& object);

protected:
    std::unique_ptr<Engine::Behaviour> Clone() const override;
};

}  // namespace Platform::Ui
