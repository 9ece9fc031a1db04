#pragma once

#include <functional>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/input/PointerEvents.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Link.h"
#include "platform/ui/RectTransform.h"

namespace Platform::Ui {

// A scroll view: a content rectangle moved inside a viewport (its own rectangle unless one is
// set) along the enabled axes. After every frame in which the content moved, an enabled
// scroll view tells its listeners the normalised position (0 at the bottom or left end of the
// scroll range, 1 at the top or right end). A disabled one tells nothing, and tells the move it
// missed once it is enabled again. The player moves the content by dragging over the scroll
// view with the left button or a finger (the content follows the pointer, kept inside the
// scroll range) and with the wheel.
class ScrollRect : public Engine::Behaviour,
                   public Input::IBeginDragHandler,
                   public Input::IDragHandler,
                   public Input::IEndDragHandler,
                   public Input::IScrollHandler {
public:
    Engine::Link<RectTransform> content;
    Engine::Link<RectTransform> viewport;
    RectTransform* Content() const { return content.Get(*this); }
    bool horizontal = true;
    bool vertical = true;
    // Canvas units the content moves for one notch of the wheel.
    float scrollSensitivity = 40;
    // The normalised position after each frame that moved the content.
    Rx::Observable<Vector2> OnValueChanged() const { return onValueChanged; }

    RectTransform* Viewport() const;
    Vector2 NormalizedPosition() const;
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    // Moves the content so that the position along y is `value` (0..1) of the scroll range.
    void SetVerticalNormalizedPosition(float value);
    // A drag or wheel step of the player: moves the content by `delta` along the enabled axes,
    // kept inside the scroll range. Nothing while disabled.
    void Scroll(Vector2 delta);

    // Runs the end-of-frame check now (what the frame loop's late update does).
    void LateUpdateCheck();

    bool Dragging() const { return dragging; }
    void OnBeginDrag(const Input::PointerEventData& eventData) override;
    void OnDrag(const Input::PointerEventData& eventData) override;
    void OnEndDrag(const Input::PointerEventData& eventData) override;
    // A notch away from the player (y > 0) shows more of the top; a scroll view that moves
    // along one axis only takes the wheel's larger component along it.
    void OnScroll(const Input::PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Engine::Behaviour> Clone() const override;

private:
    // The content's offset past the viewport's bottom-left corner, per axis, and the range it
    // may take (content size minus viewport size, at least 0).
    bool Extents(Rect& view, Rect& box) const;
    // Screen pixels as units of the content's parent (the canvas scale and the local scales
    // above the content divided out).
    Vector2 PixelsToContentUnits(Vector2 pixels) const;

    Rx::Subject<Vector2> onValueChanged;
    Engine::FrameRegistration lateUpdate;
    Vector2 previousPosition;
    bool hasPrevious = false;
    bool dragging = false;
    Vector2 pointerStart;
    Vector2 contentStart;
};

}  // namespace Platform::Ui
