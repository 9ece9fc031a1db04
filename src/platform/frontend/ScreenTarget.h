#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"

namespace Platform::Engine {
class SceneObject;
}

namespace Platform {

// Where a player touches a scene object to click it: a UI object at the centre of its rectangle
// on the screen (through its canvas's scale), a world object at its collider's centre as the main
// camera shows it. What cannot be touched says why.
struct ScreenTarget {
    bool found = false;
    Vector2 position;  // screen pixels, origin at the lower-left corner
    std::string problem;

    // The object at `path` (a root's name, then its children's, separated by "/") in any loaded
    // scene or among the objects kept across scene loads; an active one is taken before an
    // inactive one of the same path.
    static Engine::SceneObject* FindObject(std::string_view path);
    static ScreenTarget Of(std::string_view path);
    static ScreenTarget Of(const Engine::SceneObject& object);

    // The path of the object from its root.
    static std::string PathOf(const Engine::SceneObject& object);
    // Every active object that takes clicks itself and can be touched now, with where, in
    // scene and hierarchy order: what a script can click.
    struct Clickable {
        std::string path;
        Vector2 position;
    };
    static std::vector<Clickable> AllClickable();
};

}  // namespace Platform
