/*
 * Answers which canvas an object belongs to and in what order canvases are drawn. Both rest on
 * walks up the parent chain that are made anew on each call, so a change to the hierarchy or to a
 * sorting field needs no notification. InRenderOrder filters with IsDrawn, groups the canvases by
 * SortingRoot and sorts them; RenderOrder is a position in that list.
 */
#include <algorithm>

#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"

namespace Platform::Ui {
namespace {

// Starts at the parent, so a canvas does not find itself. It tests no Enabled flag; IsDrawn does
// that.
Canvas* ParentCanvas(const Canvas& canvas) {
    for (auto* p = canvas.GetSceneObject().Parent(); p; p = p->Parent())
        if (auto* c = p->GetBehaviour<Canvas>()) return c;
    return nullptr;
}

}  // namespace

Canvas* Canvas::Of(const Engine::SceneObject& object) {
    for (const Engine::SceneObject* o = &object; o; o = o->Parent())
        if (auto* c = o->GetBehaviour<Canvas>()) return c;
    return nullptr;
}

bool Canvas::IsRootCanvas() const {
    return ParentCanvas(*this) == nullptr;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    while (Canvas* up = ParentCanvas(*root))
        root = up;
    return root;
}

// The nearest canvas, this one included, that overrides sorting, or else the topmost. A nested
// canvas without the override has its own sortingOrder ignored.
Canvas* Canvas::SortingRoot() {
    Canvas* c = this;
    while (!c->overrideSorting)
        if (Canvas* up = ParentCanvas(*c))
            c = up;
        else
            break;
    return c;
}

int Canvas::SortingOrder() const {
    return const_cast<Canvas*>(this)->SortingRoot()->sortingOrder;
}

bool Canvas::IsDrawn() const {
    if (!IsActiveAndEnabled()) return false;
    for (Canvas* up = ParentCanvas(*this); up; up = ParentCanvas(*up))
        if (!up->Enabled()) return false;
    return true;
}

std::vector<Canvas*> Canvas::InRenderOrder() {
    std::vector<Canvas*> all;
    for (Canvas* c : Engine::SceneManager::FindObjectsOfType<Canvas>())
        if (c->IsDrawn()) all.push_back(c);
    // Hierarchy order is the order found; a sorting root goes before the canvases drawn with it.
    std::vector<std::size_t> index(all.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        index[i] = i;
    auto rootIndex = [&](std::size_t i) {
        Canvas* root = all[i]->SortingRoot();
        auto it = std::find(all.begin(), all.end(), root);
        // A root that is not among the drawn canvases has no index, so the canvas then stands for
        // itself.
        return it == all.end() ? i : static_cast<std::size_t>(it - all.begin());
    };
    std::vector<std::size_t> roots(all.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        roots[i] = rootIndex(i);
    std::stable_sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) {
        const int oa = all[roots[a]]->sortingOrder, ob = all[roots[b]]->sortingOrder;
        if (oa != ob) return oa < ob;
        // Keeps a root's canvases together. With A holding C (overriding, same order) and then B,
        // the roots are 0, 1, 0 and the result is A, B, C.
        if (roots[a] != roots[b]) return roots[a] < roots[b];
        return a < b;
    });
    std::vector<Canvas*> ordered;
    ordered.reserve(all.size());
    for (std::size_t i : index)
        ordered.push_back(all[i]);
    return ordered;
}

// Gives -1 for a canvas that is not drawn. Each call rebuilds the whole list, so a caller with
// many canvases does better to take InRenderOrder once.
int Canvas::RenderOrder() const {
    const auto ordered = InRenderOrder();
    auto it = std::find(ordered.begin(), ordered.end(), this);
    return it == ordered.end() ? -1 : static_cast<int>(it - ordered.begin());
}

std::unique_ptr<Engine::Behaviour> Canvas::Clone() const {
    auto copy = std::make_unique<Canvas>();
    copy->size = size;
    copy->safeArea = safeArea;
    copy->sortingOrder = sortingOrder;
    copy->overrideSorting = overrideSorting;
    copy->scaleFactor = scaleFactor;
    return copy;
}

}  // namespace Platform::Ui
