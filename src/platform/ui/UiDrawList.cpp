#include "platform/ui/UiDrawList.h"

#include <algorithm>

#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Graphics.h"

namespace Platform::Ui {
namespace {

template <typename F>
void Walk(const Engine::SceneObject& object, const Canvas& canvas, int& depth, F& visit) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    if (Canvas* own = object.GetBehaviour<Canvas>(); own && own != &canvas) return;
    for (Graphic* g : object.GetBehaviours<Graphic>())
        if (g->IsActiveAndEnabled() && object.GetBehaviour<RectTransform>()) visit(*g, depth++);
    for (std::size_t i = 0; i < object.Children().size(); ++i)
        Walk(*object.Children()[i], canvas, depth, visit);
}

// Calls visit(graphic, depth) for the graphics a canvas draws itself, in hierarchy order.
template <typename F>
void ForEachCanvasGraphic(const Canvas& canvas, F visit) {
    int depth = 0;
    Walk(canvas.GetSceneObject(), canvas, depth, visit);
}

}  // namespace

void CollectDrawList(std::vector<DrawItem>& items) {
    items.clear();
    for (Canvas* canvas : Canvas::InRenderOrder()) {
        const float scale = canvas->RootCanvas()->scaleFactor;
        const int order = canvas->SortingOrder();
        ForEachCanvasGraphic(*canvas, [&](Graphic& g, int) {
            const Rect r = g.GetSceneObject().GetBehaviour<RectTransform>()->ScaledWorldRect();
            DrawItem item;
            item.graphic = &g;
            item.canvas = canvas;
            item.screenRect = {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
            item.color = g.color;
            item.color.a *= CanvasGroup::GroupAlpha(g.GetSceneObject());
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
    Canvas* canvas = GetCanvas();
    if (!IsActiveAndEnabled() || !canvas || !canvas->IsDrawn()) return;
    const float scale = canvas->RootCanvas()->scaleFactor;
    if (scale <= 0) return;
    const Vector2 point{screenPosition.x / scale, screenPosition.y / scale};
    const int order = canvas->SortingOrder();
    const int renderOrder = canvas->RenderOrder();
    const std::size_t first = results.size();
    ForEachCanvasGraphic(*canvas, [&](Graphic& g, int depth) {
        if (!g.raycastTarget) return;
        const auto& object = g.GetSceneObject();
        if (!object.GetBehaviour<RectTransform>()->ScaledWorldRect().Contains(point)) return;
        if (!CanvasGroup::BlocksRaycasts(object)) return;
        results.push_back(
            {&g.GetSceneObject(), &g, this, order, renderOrder, depth, screenPosition});
    });
    std::stable_sort(results.begin() + static_cast<std::ptrdiff_t>(first), results.end(), IsOnTop);
}

bool GraphicRaycaster::IsOnTop(const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.renderOrder != b.renderOrder) return a.renderOrder > b.renderOrder;
    return a.depth > b.depth;
}

void GraphicRaycaster::RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& results) {
    const std::size_t first = results.size();
    for (GraphicRaycaster* raycaster : Engine::SceneManager::FindObjectsOfType<GraphicRaycaster>())
        raycaster->Raycast(screenPosition, results);
    std::stable_sort(results.begin() + static_cast<std::ptrdiff_t>(first), results.end(), IsOnTop);
}

std::unique_ptr<Engine::Behaviour> GraphicRaycaster::Clone() const {
    return std::make_unique<GraphicRaycaster>();
}

}  // namespace Platform::Ui
