/*
 * Turns the root canvas's safe area into anchors on the object's RectTransform, again on every
 * update, so a changed safe area or canvas size is picked up.
 */
#include "platform/ui/SafeAreaPadding.h"

#include "platform/ui/RectTransform.h"

namespace Platform::Ui {

void SafeAreaPadding::Apply() {
    auto* rect = GetSceneObject().GetBehaviour<RectTransform>();
    Canvas* canvas = Canvas::Of(GetSceneObject());
    if (!rect || !canvas) return;
    canvas = canvas->RootCanvas();
    const Vector2 size = canvas->size;
    // An empty canvas would make the divisions below meaningless, so the rectangle keeps its
    // values.
    if (size.x <= 0 || size.y <= 0) return;
    const Rect safe = canvas->safeArea;
    // Anchors are fractions: a safe area from y 96 to 1824 on a height of 1920 gives 0.05 and
    // 0.95.
    rect->anchorMin = {safe.x / size.x, safe.y / size.y};
    rect->anchorMax = {safe.xMax() / size.x, safe.yMax() / size.y};
    rect->anchoredPosition = {};
    rect->sizeDelta = {};
}

void SafeAreaPadding::OnDisable() {
    if (auto* rect = GetSceneObject().GetBehaviour<RectTransform>()) {
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->anchoredPosition = {};
        rect->sizeDelta = {};
    }
}

std::unique_ptr<Engine::Behaviour> SafeAreaPadding::Clone() const {
    return std::make_unique<SafeAreaPadding>();
}

}  // namespace Platform::Ui
