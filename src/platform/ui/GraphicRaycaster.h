#pragma once

#include <memory>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/SceneObject.h"

namespace Platform::Ui {

class Canvas;
class Graphic;
class GraphicRaycaster;

// One graphic under a screen point.
struct RaycastResult {
    Engine::SceneObject* sceneObject = nullptr;
    Graphic* graphic = nullptr;
    const GraphicRaycaster* module = nullptr;
    int sortingOrder = 0;  // of the canvas that draws it
    int renderOrder = 0;   // of that canvas among all drawn canvases
    int depth = 0;         // draw position within its canvas (later is on top)
    Vector2 screenPosition;
};

// Pointer hit testing for the canvas on its object: the graphics that canvas draws (not those of
// canvases below it) that are raycast targets, active and enabled, under the point, and not let
// through by a canvas group. A disabled raycaster, or a canvas that is not drawn, hits nothing.
class GraphicRaycaster : public Engine::Behaviour {
public:
    Canvas* GetCanvas() const;
    // Appends the hits at a point in screen pixels, top first.
    void Raycast(Vector2 screenPosition, std::vector<RaycastResult>& results) const;
    // The hits of every raycaster, top first: higher sorting order, then later-drawn canvas, then
    // later-drawn graphic.
    static void RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& results);
    static bool IsOnTop(const RaycastResult& a, const RaycastResult& b);

protected:
    std::unique_ptr<Engine::Behaviour> Clone() const override;

private:
    void RaycastAt(Vector2 screenPosition, int renderOrder,
                   std::vector<RaycastResult>& results) const;
};

}  // namespace Platform::Ui
