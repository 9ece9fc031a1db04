/*
 * Places a bubble beside the anchor of the invoker that was clicked. The click shows the bubble
 * with its context, and the callback then takes the default AlignData from BubbleService, lets the
 * invoker's modifiers change it and passes it to the bubble's BubbleAlignBehaviour. Align picks a
 * side, sets the pivot and moves the frame. The screen rectangle comes from the master frame,
 * which is registered while its behaviour is enabled.
 */
#include "studio_library/ui_bubbles/Bubbles.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/assets/ContentLoader.h"

namespace Larkspire::Utilities::UI::Bubbles {
namespace {

// Equality within the larger of a relative 1e-6 and eight times the smallest positive float.
bool Approximately(float a, float b) {
    // The fixed floor is needed for two zeros: their relative tolerance is 0, and the strict
    // comparison below would call them unequal.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(b - a) < tolerance;
}

// A frame larger than the screen makes low exceed high, which std::clamp does not allow. With a
// width of 120 on a screen from 0 to 100, low is 60 and high 40, and a centre of 50 gives 60.
float Clamp(float centre, float low, float high) {
    if (centre < low) return low;
    if (centre > high) return high;
    return centre;
}

}  // namespace

RectOffset RectOffset::Between(const Rect& from, const Rect& to) {
    // Each value is the room between an edge of `from` and the same edge of `to`, and is negative
    // where `from` sticks out.
    return {to.yMax() - from.yMax(), from.y - to.y, from.x - to.x, to.xMax() - from.xMax()};
}

AlignMode RectOffset::ValidateAlignMode(AlignMode desired, const Rect& rect) const {
    switch (desired) {
        case AlignMode::Top:
            // The comparison is strict: a frame exactly as high as the gap does not fit.
            if (rect.height < top) return desired;
            break;
        case AlignMode::Bottom:
            if (rect.height < bottom) return desired;
            break;
        case AlignMode::Left:
            if (rect.width < left) return desired;
            break;
        case AlignMode::Right:
            if (rect.width < right) return desired;
            break;
    }
    // The desired side is too small, so the roomiest one is taken, even if the frame does not fit
    // there either. With gaps of 10 top, 80 bottom and 40 left and right, a frame 30 high that
    // wants Top gets Bottom. Ties go to the first in the order tested.
    const float most = std::max({top, bottom, left, right});
    if (Approximately(top, most)) return AlignMode::Top;
    if (Approximately(bottom, most)) return AlignMode::Bottom;
    if (Approximately(left, most)) return AlignMode::Left;
    if (Approximately(right, most)) return AlignMode::Right;
    return AlignMode::Top;
}

AlignData BubbleService::DefaultAlignment(AlignMode mode, const Rect& anchorRect) const {
    // Null while no master frame is enabled; InfinityRect then stands for the screen.
    auto* master = Services::ServicesRegistry::Get<IBubbleMasterFrame>();
    return {mode, anchorRect, anchorOffset, master ? master->GetRect() : InfinityRect,
            screenEdgeOffset};
}

Rect BubbleMasterFrameBehaviour::GetRect() const {
    auto* own = rect ? rect : GetSceneObject().GetBehaviour<Platform::Ui::RectTransform>();
    return own ? own->WorldRect() : Rect{};
}

void BubbleMasterFrameBehaviour::OnEnable() {
    // The interface must be named: the slot is chosen by the type argument, and DefaultAlignment
    // looks under IBubbleMasterFrame.
    Services::ServicesRegistry::Register<IBubbleMasterFrame>(this);
}

void BubbleMasterFrameBehaviour::OnDisable() {
    // This empties the slot whichever frame filled it, so just one master frame should be enabled
    // at a time.
    Services::ServicesRegistry::Unregister<IBubbleMasterFrame>();
}

// The pivot is on the side of the bubble that faces the anchor: Top uses the middle of the bottom
// edge, so the bubble extends upwards from the anchor.
Platform::Vector2 BubbleAlignBehaviour::GetPivot(AlignMode mode) {
    switch (mode) {
        case AlignMode::Top:
            return {0.5f, 0};
        case AlignMode::Bottom:
            return {0.5f, 1};
        case AlignMode::Left:
            return {1, 0.5f};
        case AlignMode::Right:
            return {0, 0.5f};
    }
    return {0.5f, 0};
}

Platform::Vector3 BubbleAlignBehaviour::GetPosition(AlignMode mode, const Rect& anchorRect,
                                                    const Rect& screenRect, const Rect& frameRect) {
    // Keeps half the frame's width from either screen edge: on a screen from 0 to 100, a frame 40
    // wide over an anchor centred at 95 is centred at 80. Only the axis along the anchor's edge
    // uses a clamped value.
    const float cx = Clamp(anchorRect.Center().x, screenRect.x + frameRect.width / 2,
                           screenRect.xMax() - frameRect.width / 2);
    const float cy = Clamp(anchorRect.Center().y, screenRect.y + frameRect.height / 2,
                           screenRect.yMax() - frameRect.height / 2);
    switch (mode) {
        case AlignMode::Top:
            return {cx, anchorRect.yMax(), 0};
        case AlignMode::Bottom:
            return {cx, anchorRect.y, 0};
        case AlignMode::Left:
            return {anchorRect.x, cy, 0};
        case AlignMode::Right:
            return {anchorRect.xMax(), cy, 0};
    }
    return {};
}

Platform::Ui::RectTransform* BubbleAlignBehaviour::Frame() const {
    return frame ? frame : GetSceneObject().GetBehaviour<Platform::Ui::RectTransform>();
}

void BubbleAlignBehaviour::Align(AlignData data) {
    auto* rect = Frame();
    if (!rect) return;
    const Rect frameRect = rect->WorldRect();
    // Both offsets are applied before the room is measured, so the gap to the anchor and the
    // margin at the screen edge count as taken.
    data.anchorRect = RectExtensions::Expand(data.anchorRect, data.anchorOffset);
    data.screenRect = RectExtensions::Expand(data.screenRect, -data.screenEdgeOffset);
    const RectOffset offset = RectOffset::Between(data.anchorRect, data.screenRect);
    data.mode = offset.ValidateAlignMode(data.mode, frameRect);
    // Set before the rectangle is measured again below, as a new pivot can shift it; from here on
    // only the size in frameRect is used.
    rect->pivot = GetPivot(data.mode);
    const auto position = GetPosition(data.mode, data.anchorRect, data.screenRect, frameRect);
    // Move the box so its pivot lands on the position.
    const Rect placed = rect->WorldRect();
    // A box at x 10 with width 40 and pivot 0.5 has its pivot at 30, so a target of 50 adds 20.
    rect->anchoredPosition.x += position.x - (placed.x + placed.width * rect->pivot.x);
    rect->anchoredPosition.y += position.y - (placed.y + placed.height * rect->pivot.y);
    // Handlers come last, so they get the side really used and the adjusted rectangles.
    for (auto* handler : handlers)
        handler->Handle(data);
}

bool BubbleInvoker::GetContext(std::any& context) {
    // A custom context takes precedence over data. If neither gives one, OnPointerClick shows no
    // bubble.
    if (customContext.has_value()) {
        context = customContext;
        return true;
    }
    if (data && data->IsValid()) {
        context = data->Generate();
        return true;
    }
    return false;
}

void BubbleInvoker::OnPointerClick() {
    std::any context;
    if (!GetContext(context)) return;
    // The callback holds a Ref instead of `this`, because the invoker may be gone when the bubble
    // appears; Get() is then null.
    Platform::Engine::Ref<BubbleInvoker> self(this);
    ShowBubble(std::move(context), [self](Platform::Engine::SceneObject& bubble) {
        auto* invoker = self.Get();
        auto* service = Services::ServicesRegistry::Get<BubbleService>();
        if (!invoker || !service) return;
        auto* anchorRect =
            invoker->anchor ? invoker->anchor
                            : invoker->GetSceneObject().GetBehaviour<Platform::Ui::RectTransform>();
        if (!anchorRect) return;
        // Modifiers run in list order on top of the defaults, but Align still has the last word on
        // the side if the bubble does not fit.
        AlignData data = service->DefaultAlignment(invoker->mode, anchorRect->WorldRect());
        for (auto* modifier : invoker->modifiers)
            modifier->Apply(data);
        if (auto* align = bubble.GetBehaviour<BubbleAlignBehaviour>()) align->Align(data);
    });
}

}  // namespace Larkspire::Utilities::UI::Bubbles

namespace Larkspire::Utilities::UI::Bubbles {

void RegisterBubbleContent() {
    using Platform::Engine::ContentContext;
    // The names listed here and those read in the factory must stay in step. An offset left out of
    // the JSON is 0.
    Platform::Engine::ContentTypes::RegisterAsset(
        "BubbleService", {"anchorOffset", "screenEdgeOffset"},
        [](const nlohmann::json& v, const ContentContext& at) {
            auto service = std::make_unique<BubbleService>();
            service->anchorOffset = at.Float(v, "anchorOffset", 0.0f);
            service->screenEdgeOffset = at.Float(v, "screenEdgeOffset", 0.0f);
            return service;
        });
}

}  // namespace Larkspire::Utilities::UI::Bubbles
