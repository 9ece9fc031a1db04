/*
 * Moves a content rectangle under a viewport by changing its anchoredPosition. Drag and wheel
 * events are both turned into a delta for Scroll(), which applies it on the enabled axes and
 * clamps the result. Listeners are not told at that moment: a late-update check, registered while
 * the component is enabled, compares the position with the last one reported and sends the
 * normalised value.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace Platform::Ui {
namespace {

// With a view starting at 100 and a box of 900 starting at -200 under a view of 300, the range is
// 600 and the result 300 / 600 = 0.5. Content that fits has no range and gives only 0 or 1.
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
    // For a view from 0 to 300 and a box of 900, a start at 20 returns -20, and a start at -650
    // ends at 250 and returns 50.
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
    // Both rectangles are in unscaled canvas space, so a difference between them can be added
    // directly to anchoredPosition.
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
    // Inverts Normalized(): value 0 aligns the bottom edges, value 1 puts the box a full range
    // lower so that the top edges meet.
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
        // The box was read before the move, so it is shifted too; Clamped() must see the new place
        // to return the right correction.
        box.x += delta.x;
        c.anchoredPosition.x += Clamped(box.x, box.width, view.x, view.width, false);
    }
    if (vertical) {
        c.anchoredPosition.y += delta.y;
        box.y += delta.y;
        c.anchoredPosition.y += Clamped(box.y, box.height, view.y, view.height, true);
    }
}

// anchoredPosition is measured in the parent's space, so the parent's mapping counts and the
// content's own scale does not. With scaleFactor 2 and a parent scale of 1.5, 30 pixels become 10
// units; a zero scale gives no movement.
Vector2 ScrollRect::PixelsToContentUnits(Vector2 pixels) const {
    float perUnitX = 1, perUnitY = 1;
    if (Canvas* canvas = Canvas::Of(GetSceneObject())) {
        const Canvas* root = canvas->RootCanvas();
        if (root && root->scaleFactor > 0) perUnitX = perUnitY = root->scaleFactor;
    }
    if (const RectTransform* c = Content(); c && c->GetSceneObject().Parent()) {
        if (const RectTransform* parent = RectTransform::Of(*c->GetSceneObject().Parent())) {
            Vector2 scale, offset;
            parent->CanvasMapping(scale, offset);
            perUnitX *= std::abs(scale.x);
            perUnitY *= std::abs(scale.y);
        }
    }
    return {perUnitX > 0 ? pixels.x / perUnitX : 0, perUnitY > 0 ? pixels.y / perUnitY : 0};
}

void ScrollRect::OnBeginDrag(const Input::PointerEventData& eventData) {
    const RectTransform* c = Content();
    if (eventData.button != Input::InputButton::Left || !c || !IsActiveAndEnabled()) return;
    dragging = true;
    // From where the pointer went down: the content moves as far as the pointer has, the drag
    // threshold included.
    pointerStart = eventData.pressPosition;
    contentStart = c->anchoredPosition;
}

void ScrollRect::OnDrag(const Input::PointerEventData& eventData) {
    const RectTransform* c = Content();
    if (!dragging || eventData.button != Input::InputButton::Left || !c) return;
    // Where the pointer's whole way from the press puts the content, so a drag past the end
    // and back finds the content where it left it.
    const Vector2 moved = PixelsToContentUnits(eventData.position - pointerStart);
    const Vector2 wanted = contentStart + moved;
    // Scroll() takes a step, so the target is expressed relative to where the content is now,
    // after any earlier clamping.
    Scroll(wanted - c->anchoredPosition);
}

void ScrollRect::OnEndDrag(const Input::PointerEventData& eventData) {
    if (eventData.button == Input::InputButton::Left) dragging = false;
}

void ScrollRect::OnScroll(const Input::PointerEventData& eventData) {
    Vector2 notches = eventData.scrollDelta;
    // Only a strictly larger sideways component replaces y: notches (3, 1) scroll a vertical view
    // by 3.
    if (vertical && !horizontal && std::abs(notches.x) > std::abs(notches.y)) notches.y = notches.x;
    if (horizontal && !vertical && std::abs(notches.y) > std::abs(notches.x)) notches.x = notches.y;
    // Away from the player shows the top: the content goes down; a notch to the right shows
    // more of the right: the content goes left.
    Scroll({-notches.x * scrollSensitivity, -notches.y * scrollSensitivity});
}

void ScrollRect::LateUpdateCheck() {
    const RectTransform* c = Content();
    if (!c || !IsActiveAndEnabled()) return;
    // The first check always reports, as there is no previous position. Disabling keeps the stored
    // position, which is how a move made meanwhile is noticed later.
    if (hasPrevious && c->anchoredPosition == previousPosition) return;
    hasPrevious = true;
    // Stored before the listeners run, so content moved by a listener is reported by the next
    // check.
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
    // A drag cut off here does not resume on enabling; OnDrag() ignores events until a new
    // OnBeginDrag().
    dragging = false;
}

std::unique_ptr<Engine::Behaviour> ScrollRect::Clone() const {
    // Listeners, drag state and the last reported position are not copied, so the copy's first
    // check reports afresh.
    auto copy = std::make_unique<ScrollRect>();
    copy->content = content.CloneFor(*this);
    copy->viewport = viewport.CloneFor(*this);
    copy->horizontal = horizontal;
    copy->vertical = vertical;
    copy->scrollSensitivity = scrollSensitivity;
    return copy;
}

}  // namespace Platform::Ui
