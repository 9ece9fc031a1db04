#pragma once

#include <vector>

#include "platform/assets/Asset.h"
#include "platform/ui/RectTransform.h"

namespace Platform::Ui {

class Graphic;

// One graphic as the renderer draws it.
struct DrawItem {
    const Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
    Rect screenRect;      // in screen pixels, scales applied
    Engine::Color color;  // the graphic's colour, alpha multiplied by the canvas groups above
    int sortingOrder = 0;
};

// The graphics of every drawn canvas, in draw order (first drawn first): canvases in render
// order, each canvas's own graphics (not those of canvases below it) in hierarchy order. Only
// active, enabled graphics with a rect transform are listed; the list is cleared first.
void CollectDrawList(std::vector<DrawItem>& items);

}  // namespace Platform::Ui
