#include "platform/ui/ScrollRect.h"

#include <algorithm>

namespace Platform::Ui {
namespace {

float Normalized(float viewMin, float boxMin, float boxSize, float viewSize) {
    const float range = boxSize - viewSize;
    if (range <= 0) return viewMin > boxMin ? 1.0f : 0.0f;
    return (viewMin - boxMin) / range;
}

// The offset that keeps the content over the viewport along one axis: a content shorter than
// the viewport keeps its top (or left) edge on the viewport's.
float Clamped(float boxMin, float boxSize, float viewMin, float viewSize, bool topAligned) {
    if (boxSize <= viewSize) {
        return topAligned ? (viewMin + viewSize) - (boxMin + boxSize) : viewMin - boxMin;
    }
    if (boxMin > viewMin) return viewMin - boxMin;
    if (boxMin + boxSize < viewMin + viewSize) return (viewMin + viewSize) - (boxMin + boxSize);
    return 0;
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
    if (viewport.IsSet()) return viewport.Get(*this);
    return GetSceneObject().GetBehaviour<RectTransform>();
}

bool ScrollRect::Extents(Rect& view, Rect& box) const {
    const RectTransform* c = Content();
    const RectTransform* v = Viewport();
    if (!c || !v) return false;
    view = v->WorldRect();
    box = c->WorldRect();
    return true;
}

Vector2 ScrollRect::NormalizedPosition() const {
    Rect view, box;
    if (!Extents(view, box)) return {};
    return {Normalized(view.x, box.x, box.width, view.width),
            Normalized(view.y, box.y, box.height, view.height)};
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    Rect view, box;
    if (!Extents(view, box)) return;
    const float range = std::max(0.0f, box.height - view.height);
    const float wanted = view.y - std::clamp(value, 0.0f, 1.0f) * range;
    Content()->anchoredPosition.y += wanted - box.y;
}

void ScrollRect::Scroll(Vector2 delta) {
    if (!IsActiveAndEnabled()) return;
    Rect view, box;
    if (!Extents(view, box)) return;
    RectTransform& c = *Content();
    if (horizontal) {
        c.anchoredPosition.x += delta.x;
        box.x += delta.x;
        c.anchoredPosition.x += Clamped(box.x, box.width, view.x, view.width, false);
    }
    if (vertical) {
        c.anchoredPosition.y += delta.y;
        box.y += delta.y;
        c.anchoredPosition.y += Clamped(box.y, box.height, view.y, view.height, true);
    }
}

void ScrollRect::LateUpdateCheck() {
    const RectTransform* c = Content();
    if (!c || !IsActiveAndEnabled()) return;
    if (hasPrevious && c->anchoredPosition == previousPosition) return;
    hasPrevious = true;
    previousPosition = c->anchoredPosition;
    onValueChanged.OnNext(NormalizedPosition());
}

void ScrollRect::OnEnable() {
    Engine::Ref<ScrollRect> self(this);
    lateUpdate = Engine::FrameRegistration(Engine::FramePhase::LateUpdate, [self] {
        if (ScrollRect* scroll = self.Get()) scroll->LateUpdateCheck();
    });
}

void ScrollRect::OnDisable() {
    lateUpdate.Reset();
}

std::unique_ptr<Engine::Behaviour> ScrollRect::Clone() const {
    auto copy = std::make_unique<ScrollRect>();
    copy->content = content.CloneFor(*this);
    copy->viewport = viewport.CloneFor(*this);
    copy->horizontal = horizontal;
    copy->vertical = vertical;
    return copy;
}

}  // namespace Platform::Ui
