/*
 * Lays out a box from its anchors, pivot, offset and size, leaving local scales out. ParentRect()
 * and WorldRect() call each other up the tree until a canvas supplies the screen rectangle, and
 * nothing is cached, so a changed ancestor shows in the next call.
 */
#include "platform/ui/RectTransform.h"

namespace Platform::Ui {

Rect RectTransform::ParentRect() const {
    for (auto* p = GetSceneObject().Parent(); p; p = p->Parent()) {
        if (auto* rect = p->GetBehaviour<RectTransform>()) return rect->WorldRect();
        if (auto* canvas = p->GetBehaviour<Canvas>()) return canvas->ScreenRect();
    }
    // With nothing above, a box on the canvas's own object is laid out in that canvas; without one
    // the parent is empty and the anchors have no effect.
    if (auto* canvas = GetSceneObject().GetBehaviour<Canvas>()) return canvas->ScreenRect();
    return {};
}

Rect RectTransform::LocalRect() const {
    const Rect parent = ParentRect();
    const float left = parent.width * anchorMin.x, right = parent.width * anchorMax.x;
    const float bottom = parent.height * anchorMin.y, top = parent.height * anchorMax.y;
    const float width = right - left + sizeDelta.x;
    const float height = top - bottom + sizeDelta.y;
    // The pivot sits at the anchors' reference point (interpolated by the pivot) plus the offset.
    const float pivotX = left + (right - left) * pivot.x + anchoredPosition.x;
    const float pivotY = bottom + (top - bottom) * pivot.y + anchoredPosition.y;
    return {pivotX - width * pivot.x, pivotY - height * pivot.y, width, height};
}

Rect RectTransform::WorldRect() const {
    const Rect parent = ParentRect();
    Rect local = LocalRect();
    local.x += parent.x;
    local.y += parent.y;
    return local;
}

}  // namespace Platform::Ui
