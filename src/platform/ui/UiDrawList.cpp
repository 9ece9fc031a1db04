/*
 * Walks the object tree under a canvas, works out each graphic's box, opacity and raycast
 * blocking, and hands the results to two users: the draw list and the raycaster.
 * ForEachCanvasGraphic sets up the starting frame and Walk carries it down, by value, so that
 * siblings don't affect one another. Because both users share this walk, a graphic is hit where it
 * is drawn. Boxes are in canvas units; the root canvas's scale factor converts between them and
 * screen pixels.
 */
#include "platform/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Graphics.h"

namespace Platform::Ui {
namespace {

// What a walk down a canvas carries from an object to its children: the mapping of the nearest
// rectangle's box to canvas space, that box's unscaled size, and the canvas groups so far.
struct Frame {
    // A point p in the box maps to p * scale + offset in canvas space.
    Vector2 scale{1, 1};
    Vector2 offset;
    Vector2 size;
    float alpha = 1;
    bool blocks = true;
};

// A graphic with where the walk found it.
struct Found {
    Graphic& graphic;
    int depth;
    Rect rect;  // canvas space, scales applied
    float alpha;
    bool blocks;
};

void ApplyGroups(const Engine::SceneObject& object, Frame& frame) {
    float alpha = 1;
    bool blocks = true, ignores = false, any = false;
    for (const auto& b : object.Behaviours()) {
        auto* group = dynamic_cast<CanvasGroup*>(b.get());
        if (!group || group->IsDestroyed() || !group->Enabled()) continue;
        any = true;
        alpha *= group->alpha;
        blocks = blocks && group->blocksRaycasts;
        ignores = ignores || group->ignoreParentGroups;
    }
    // Without a group here, the inherited values pass through unchanged.
    if (!any) return;
    frame.alpha = ignores ? alpha : frame.alpha * alpha;
    frame.blocks = ignores ? blocks : frame.blocks && blocks;
}

// Visits an object before its children, so a child gets a higher depth than its parent and lies
// over it. The depth is passed by reference to give one running count for the whole canvas, while
// each call has its own copy of the frame.
template <typename F>
void Walk(const Engine::SceneObject& object, const Canvas& canvas, Frame frame, int& depth,
          F& visit) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    const RectTransform* rect = nullptr;
    bool hasGraphic = false;
    for (const auto& b : object.Behaviours()) {
        if (b->IsDestroyed()) continue;
        // Another canvas, enabled or not, ends the walk for its object and everything below, since
        // this canvas lists only its own graphics.
        if (auto* own = dynamic_cast<Canvas*>(b.get()); own && own != &canvas) return;
        if (!rect) rect = dynamic_cast<RectTransform*>(b.get());
        hasGraphic = hasGraphic || dynamic_cast<Graphic*>(b.get());
    }
    // The canvas's own groups and rectangle are already in the starting frame; applying them again
    // here would, for instance, turn an alpha of 0.5 into 0.25.
    if (&object != &canvas.GetSceneObject()) {
        ApplyGroups(object, frame);
        if (rect) {
            const Rect local = rect->LocalRectIn(frame.size);
            const Vector3 s3 = object.localScale;
            const Vector2 po{local.width * rect->pivot.x, local.height * rect->pivot.y};
            const Vector2 pivotPoint{local.x + po.x, local.y + po.y};
            const Vector2 up = frame.scale;
            // Scaling happens around the pivot, so the pivot point stays in place. With a box at x
            // 10, width 100, pivot 0.5 and scale 2 under an unscaled parent, the pivot is at 60
            // and the left edge moves to 60 - 50 * 2 = -40.
            frame.offset = {(pivotPoint.x - po.x * s3.x) * up.x + frame.offset.x,
                            (pivotPoint.y - po.y * s3.y) * up.y + frame.offset.y};
            frame.scale = {up.x * s3.x, up.y * s3.y};
            // The size stays unscaled because children are laid out against it; the scale reaches
            // them through frame.scale.
            frame.size = {local.width, local.height};
        }
    }
    if (hasGraphic && rect) {
        const float x0 = frame.offset.x, y0 = frame.offset.y;
        const float x1 = frame.size.x * frame.scale.x + x0, y1 = frame.size.y * frame.scale.y + y0;
        // A negative scale swaps the corners, so they are put in order to keep width and height
        // from going negative.
        const Rect box{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
        for (const auto& b : object.Behaviours()) {
            auto* g = dynamic_cast<Graphic*>(b.get());
            // A graphic that is skipped here uses up no depth number.
            if (!g || !g->IsActiveAndEnabled()) continue;
            visit(Found{*g, depth++, box, frame.alpha, frame.blocks});
        }
    }
    for (std::size_t i = 0; i < object.Children().size(); ++i)
        Walk(*object.Children()[i], canvas, frame, depth, visit);
}

// Calls visit(Found) for the graphics a canvas draws itself, in hierarchy order.
template <typename F>
void ForEachCanvasGraphic(const Canvas& canvas, F visit) {
    const Engine::SceneObject& object = canvas.GetSceneObject();
    Frame start;
    if (const auto* rect = object.GetBehaviour<RectTransform>()) {
        rect->CanvasMapping(start.scale, start.offset);
        const Rect local = rect->LocalRect();
        start.size = {local.width, local.height};
    } else {
        start.size = canvas.size;
    }
    // The walk starts at the canvas, so the effect of groups on the objects above it has to be
    // fetched separately.
    if (object.Parent()) {
        start.alpha = CanvasGroup::GroupAlpha(*object.Parent());
        start.blocks = CanvasGroup::BlocksRaycasts(*object.Parent());
    }
    ApplyGroups(object, start);
    int depth = 0;
    Walk(object, canvas, start, depth, visit);
}

}  // namespace

void CollectDrawList(std::vector<DrawItem>& items) {
    items.clear();
    for (Canvas* canvas : Canvas::InRenderOrder()) {
        const float scale = canvas->RootCanvas()->scaleFactor;
        const int order = canvas->SortingOrder();
        ForEachCanvasGraphic(*canvas, [&](const Found& found) {
            const Rect& r = found.rect;
            DrawItem item;
            item.graphic = &found.graphic;
            item.canvas = canvas;
            // With a scale factor of 2, a box at x 10 and width 50 covers 100 pixels from x 20.
            item.screenRect = {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
            item.color = found.graphic.color;
            item.color.a *= found.alpha;
            item.sortingOrder = order;
            items.push_back(item);
        });
    }
}

// GraphicRaycaster

Canvas* GraphicRaycaster::GetCanvas() const {
    return GetSceneObject().GetBehaviour<Canvas>();
}

void GraphicRaycaster::Raycast(Vector2 screenPosition, std::vector<RaycastResult>& results) const {
    const Canvas* canvas = GetCanvas();
    if (!IsActiveAndEnabled() || !canvas || !canvas->IsDrawn()) return;
    RaycastAt(screenPosition, canvas->RenderOrder(), results);
}

// The object must have a canvas, which is not checked here: Raycast tests for it, and RaycastAll
// starts from the canvases themselves.
void GraphicRaycaster::RaycastAt(Vector2 screenPosition, int renderOrder,
                                 std::vector<RaycastResult>& results) const {
    Canvas* canvas = GetCanvas();
    const float scale = canvas->RootCanvas()->scaleFactor;
    // A scale that is not positive gives no hits and would spoil the division below.
    if (scale <= 0) return;
    const Vector2 point{screenPosition.x / scale, screenPosition.y / scale};
    const int order = canvas->SortingOrder();
    const std::size_t first = results.size();
    ForEachCanvasGraphic(*canvas, [&](const Found& found) {
        if (!found.graphic.raycastTarget || !found.blocks || !found.rect.Contains(point)) return;
        results.push_back({&found.graphic.GetSceneObject(), &found.graphic, this, order,
                           renderOrder, found.depth, screenPosition});
    });
    // Only the hits added by this call are sorted; results the caller already had keep their
    // places at the front.
    std::stable_sort(results.begin() + static_cast<std::ptrdiff_t>(first), results.end(), IsOnTop);
}

// Later drawn means nearer the top, so larger numbers come first. Sorting order outweighs render
// order, and both outweigh depth: order 1 at depth 0 beats order 0 at depth 9. Equal hits must
// compare false, as the sort requires a strict ordering.
bool GraphicRaycaster::IsOnTop(const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.renderOrder != b.renderOrder) return a.renderOrder > b.renderOrder;
    return a.depth > b.depth;
}

void GraphicRaycaster::RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& results) {
    const std::size_t first = results.size();
    // The render order of every canvas at once, rather than once per raycaster.
    const std::vector<Canvas*> drawn = Canvas::InRenderOrder();
    for (std::size_t i = 0; i < drawn.size(); ++i)
        for (GraphicRaycaster* raycaster :
             drawn[i]->GetSceneObject().GetBehaviours<GraphicRaycaster>())
            if (raycaster->IsActiveAndEnabled())
                raycaster->RaycastAt(screenPosition, static_cast<int>(i), results);
    // Each raycaster sorted only its own hits; this pass puts those of different canvases in order
    // among each other.
    std::stable_sort(results.begin() + static_cast<std::ptrdiff_t>(first), results.end(), IsOnTop);
}

std::unique_ptr<Engine::Behaviour> GraphicRaycaster::Clone() const {
    return std::make_unique<GraphicRaycaster>();
}

}  // namespace Platform::Ui
