#pragma once

#include "platform/math/Vector.h"
#include "platform/rx/Observable.h"
#include "platform/scene/SceneObject.h"

namespace Project {

// An object focused through another: the camera focuses the object this answers.
class ICameraFocus {
public:
    virtual ~ICameraFocus() = default;
    virtual Platform::Engine::SceneObject* GetTarget() = 0;
};

// The current center as the camera's preparation reads it (the center's scene behaviour, built
// with the facility): its camera bounds and the point the camera first looks at.
class ICameraCenter {
public:
    virtual ~ICameraCenter() = default;
    virtual Platform::Engine::SceneObject* CameraLeftBottomBound() = 0;
    virtual Platform::Engine::SceneObject* CameraRightTopBound() = 0;
    virtual Platform::Vector3 CameraFocusPosition() = 0;
};

// What the camera reads of the game root: the loaded center and the announcement that it
// starts unloading.
class ICameraGame {
public:
    virtual ~ICameraGame() = default;
    // Null while no center is loaded.
    virtual ICameraCenter* CurrentCenterBehaviour() = 0;
    // Emits whenever the current center starts unloading.
    virtual Platform::Rx::Observable<Platform::Rx::Unit> OnCenterUnload() = 0;
};

// The running game as the camera sees it; set by the game root (and tests), null without one.
class CameraGame {
public:
    static ICameraGame* Current() { return current; }
    static void SetCurrent(ICameraGame* game) { current = game; }

private:
    static inline ICameraGame* current = nullptr;
};

}  // namespace Project
