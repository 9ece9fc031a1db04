/*
 * Works out where on the screen a scene object can be clicked, or says why it cannot. A path is
 * first resolved to an object by FindObject; the object's UI rectangle or collider then gives a
 * centre point, which has to lie on the screen. Reasons travel back in `problem` with `found` left
 * unset. AllClickable goes the other way, from the click handlers in the scenes to paths and
 * positions.
 */
#include "platform/frontend/ScreenTarget.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/engine/Screen.h"
#include "platform/input/PointerEvents.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"

namespace Platform {
namespace {

using Engine::SceneObject;

// Every branch of the path is searched among `objects` (a scene's roots or an object's
// children), so a duplicate name earlier in the hierarchy does not hide the live object;
// `inactive` keeps the first match that is not active.
SceneObject* FindAmong(const std::vector<std::unique_ptr<SceneObject>>& objects,
                       std::string_view path, SceneObject*& inactive) {
    // For "A/B/C" the head is "A" and the recursion gets "B/C". Without a slash, substr up to npos
    // makes the whole text the head.
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& object : objects) {
        if (object->IsDestroyed() || object->Name() != head) continue;
        if (slash == std::string_view::npos) {
            // An active match ends the search. An inactive one is only remembered, and the
            // reference is shared by the whole search, so the first one found stays.
            if (object->ActiveInHierarchy()) return object.get();
            if (!inactive) inactive = object.get();
            continue;
        }
        if (auto* found = FindAmong(object->Children(), path.substr(slash + 1), inactive))
            return found;
    }
    return nullptr;
}

// The upper edges are exclusive: at a width of 540, x = 539.5 is on the screen and 540 is not.
bool OnScreen(Vector2 p) {
    return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(Engine::Screen::Width()) &&
           p.y < static_cast<float>(Engine::Screen::Height());
}

// Most reasons start with a verb, because Of(path) puts the path in front of them.
ScreenTarget Problem(std::string text) {
    ScreenTarget target;
    target.problem = std::move(text);
    return target;
}

ScreenTarget At(Vector2 position) {
    ScreenTarget target;
    target.found = true;
    target.position = position;
    return target;
}

ScreenTarget OfRect(const Ui::RectTransform& rect) {
    Ui::Canvas* canvas = Ui::Canvas::Of(rect.GetSceneObject());
    if (!canvas) return Problem("is not under a canvas");
    if (!canvas->IsDrawn()) return Problem("is on a canvas that is not drawn");
    // The root canvas's factor turns canvas units into pixels, also for a nested canvas. A box at
    // x = 100 with width 50 and factor 2 has its centre at (100 + 25) * 2 = 250.
    const float scale = canvas->RootCanvas()->scaleFactor;
    const Ui::Rect box = rect.ScaledWorldRect();
    const Vector2 centre{(box.x + box.width * 0.5f) * scale, (box.y + box.height * 0.5f) * scale};
    if (!OnScreen(centre)) return Problem("has its centre outside the screen");
    return At(centre);
}

ScreenTarget OfCollider(const Engine::BoxCollider& collider) {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return Problem("is in the world, and there is no main camera");
    const Vector3 centre = collider.WorldCenter();
    const Vector3 screen = camera->WorldToScreenPoint(centre);
    const Vector2 point{screen.x, screen.y};
    // The depth must lie between the clip planes, and the point inside the camera's own pixel
    // area, which need not be the whole screen. OnScreen is tested as well, since that area is not
    // compared with the screen's size here.
    const bool inView =
        screen.z >= camera->nearClipPlane && screen.z <= camera->farClipPlane &&
        point.x >= camera->PixelX() && point.x < camera->PixelX() + camera->PixelWidth() &&
        point.y >= camera->PixelY() && point.y < camera->PixelY() + camera->PixelHeight();
    if (!inView || !OnScreen(point)) return Problem("is outside the main camera's view");
    return At(point);
}

}  // namespace

SceneObject* ScreenTarget::FindObject(std::string_view path) {
    if (path.empty()) return nullptr;
    SceneObject* inactive = nullptr;
    for (const auto& scene : Engine::SceneManager::LoadedScenes())
        if (auto* found = FindAmong(scene->Roots(), path, inactive)) return found;
    if (auto* found = FindAmong(Engine::SceneManager::PersistentScene().Roots(), path, inactive))
        return found;
    // Reached when no scene has an active match. Returning the inactive object lets Of report "is
    // not active" rather than "no object"; null means the path matched nothing.
    return inactive;
}

ScreenTarget ScreenTarget::Of(std::string_view path) {
    const SceneObject* object = FindObject(path);
    if (!object) return Problem("no object " + std::string(path));
    ScreenTarget target = Of(*object);
    // Joins path and reason, such as "Menu/Play is not active".
    if (!target.found) target.problem = std::string(path) + " " + target.problem;
    return target;
}

ScreenTarget ScreenTarget::Of(const SceneObject& object) {
    if (!object.ActiveInHierarchy()) return Problem("is not active");
    // The UI rectangle takes precedence: if it yields a problem, a collider on the same object is
    // not tried.
    if (const auto* rect = object.GetBehaviour<Ui::RectTransform>()) return OfRect(*rect);
    if (const auto* collider = object.GetBehaviour<Engine::BoxCollider>();
        collider && collider->IsActiveAndEnabled())
        return OfCollider(*collider);
    return Problem("has neither a UI rectangle nor an enabled collider to click");
}

std::string ScreenTarget::PathOf(const SceneObject& object) {
    std::string path = object.Name();
    // Walks up to the root and puts each name in front, giving the form FindObject reads. Siblings
    // with the same name get the same path.
    for (const SceneObject* p = object.Parent(); p; p = p->Parent())
        path = p->Name() + "/" + path;
    return path;
}

std::vector<ScreenTarget::Clickable> ScreenTarget::AllClickable() {
    std::vector<Clickable> found;
    for (auto* handler : Engine::SceneManager::FindObjectsOfType<Input::IPointerClickHandler>()) {
        // The handler interface is cast across to Behaviour to reach its state and object; a
        // handler that is no Behaviour gives null and is skipped.
        auto* behaviour = dynamic_cast<Engine::Behaviour*>(handler);
        if (!behaviour || !behaviour->IsActiveAndEnabled()) continue;
        const SceneObject& object = behaviour->GetSceneObject();
        // Keeps an object with several handlers from being listed repeatedly. Only the entry added
        // last is compared, by its path.
        if (!found.empty() && found.back().path == PathOf(object)) continue;
        // Measures the object itself instead of looking its path up again, which could lead to
        // another object of the same name.
        const ScreenTarget target = Of(object);
        if (target.found) found.push_back({PathOf(object), target.position});
    }
    return found;
}

}  // namespace Platform
