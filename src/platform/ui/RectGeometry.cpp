// The scaled geometry of rect transforms: world corners, local positions and sizes along an
// axis.
#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace Platform::Ui {
namespace {

// Maps a point of an object's own box (origin at its lower-left corner, unscaled units) to
// canvas space.
struct Mapping {
    Vector2 scale{1, 1};
    Vector2 offset;
    Vector2 Apply(Vector2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
};

// Finds the nearest RectTransform above the object. An ancestor holding both a RectTransform and a
// Canvas yields its RectTransform; one with only a Canvas ends the search, so null means the box
// lies directly in canvas space.
const RectTransform* ParentRectTransform(const Engine::SceneObject& object) {
    for (auto* p = object.Parent(); p; p = p->Parent()) {
        if (auto* rect = p->GetBehaviour<RectTransform>()) return rect;
        if (p->GetBehaviour<Canvas>()) return nullptr;
    }
    return nullptr;
}

// Recurses to the topmost RectTransform and composes the scales on the way back down. LocalRect()
// is unscaled, so a parent's scale enters only through `up`.
Mapping MappingOf(const RectTransform& rect) {
    const RectTransform* parent = ParentRectTransform(rect.GetSceneObject());
    const Mapping up = parent ? MappingOf(*parent) : Mapping{};
    const Rect local = rect.LocalRect();
    const Vector3 s3 = rect.GetSceneObject().localScale;
    const Vector2 s{s3.x, s3.y};
    const Vector2 pivotOffset{local.width * rect.pivot.x, local.height * rect.pivot.y};
    const Vector2 pivotPoint{local.x + pivotOffset.x, local.y + pivotOffset.y};
    // q -> up(pivotPoint + (q - pivotOffset) * s)
    Mapping m;
    m.scale = {up.scale.x * s.x, up.scale.y * s.y};
    // Scaling about the pivot keeps the pivot point fixed. With no parent, a box 100 wide at x 200
    // with pivot 0.5 and scale 2 has its pivot at 250 and gets offset 250 - 50 * 2 = 150, so it
    // spans 150 to 350.
    m.offset = up.Apply({pivotPoint.x - pivotOffset.x * s.x, pivotPoint.y - pivotOffset.y * s.y});
    return m;
}

}  // namespace

Rect RectTransform::LocalRectIn(Vector2 parentSize) const {
    const float left = parentSize.x * anchorMin.x, right = parentSize.x * anchorMax.x;
    const float bottom = parentSize.y * anchorMin.y, top = parentSize.y * anchorMax.y;
    // The size is the anchors' span plus sizeDelta: in a parent 400 wide, anchors 0 and 1 with
    // sizeDelta -20 give 380, and a centred pivot without offset puts the left edge at 200 - 190 =
    // 10.
    const float width = right - left + sizeDelta.x;
    const float height = top - bottom + sizeDelta.y;
    const float pivotX = left + (right - left) * pivot.x + anchoredPosition.x;
    const float pivotY = bottom + (top - bottom) * pivot.y + anchoredPosition.y;
    return {pivotX - width * pivot.x, pivotY - height * pivot.y, width, height};
}

void RectTransform::CanvasMapping(Vector2& scale, Vector2& offset) const {
    const Mapping m = MappingOf(*this);
    scale = m.scale;
    offset = m.offset;
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
    const Mapping m = MappingOf(*this);
    const Rect local = LocalRect();
    // Two opposite corners are enough because the mapping only scales and shifts. A negative scale
    // swaps sides, so corner 0 may then lie right of or above corner 2.
    const Vector2 bl = m.Apply({0, 0}), tr = m.Apply({local.width, local.height});
    corners[0] = {bl.x, bl.y, 0};
    corners[1] = {bl.x, tr.y, 0};
    corners[2] = {tr.x, tr.y, 0};
    corners[3] = {tr.x, bl.y, 0};
}

Rect RectTransform::ScaledWorldRect() const {
    std::array<Vector3, 4> c;
    GetWorldCorners(c);
    // Ordering the corners keeps width and height from going negative under a mirrored scale.
    const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
    const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::LocalPosition() const {
    const Rect parent = ParentRect();
    const RectTransform* parentRect = ParentRectTransform(GetSceneObject());
    // Without a RectTransform above, the parent's centre serves as its pivot: in a canvas 1080
    // wide, a pivot at x 640 has local position 100.
    const Vector2 parentPivot = parentRect ? parentRect->pivot : Vector2{0.5f, 0.5f};
    const Rect local = LocalRect();
    const float pivotX = local.x + local.width * pivot.x;
    const float pivotY = local.y + local.height * pivot.y;
    return {pivotX - parent.width * parentPivot.x, pivotY - parent.height * parentPivot.y};
}

void RectTransform::SetLocalPosition(Vector2 position) {
    const Vector2 current = LocalPosition();
    anchoredPosition = anchoredPosition + (position - current);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect parent = ParentRect();
    // Solves the width formula of LocalRect() for sizeDelta: in a parent 400 wide with anchors
    // 0.25 and 0.75, a size of 300 needs sizeDelta 300 - 200 = 100.
    if (axis == Axis::Horizontal)
        sizeDelta.x = size - parent.width * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - parent.height * (anchorMax.y - anchorMin.y);
}

}  // namespace Platform::Ui
