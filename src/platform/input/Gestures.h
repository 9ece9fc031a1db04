#pragma once

#include <memory>

#include "platform/math/Vector.h"
#include "platform/rx/Observable.h"
#include "platform/scene/SceneObject.h"

namespace Platform::Input {

// A one-finger swipe step. Positions are screen pixels.
struct SwipeData {
    int fingerIndex = 0;
    Vector2 startPosition;
    Vector2 position;
    Vector2 delta;  // since the previous step
    // Whether the swipe began over a UI graphic.
    bool overUi = false;
    int touchCount = 1;
};

// A two-finger pinch step: `delta` is how far the fingers' distance changed, in pixels (never
// negative; whether they moved apart or together is the event it comes with).
struct PinchData {
    Vector2 center;
    float delta = 0;
    // Whether the pinch began over a UI graphic.
    bool overUi = false;
};

// The touch-gesture library: swipes and pinches, reported while a GestureInput component is
// enabled. Over-UI tests raycast the canvases' graphics.
class Gestures {
public:
    static Rx::Observable<SwipeData> OnSwipeStart();
    static Rx::Observable<SwipeData> OnSwipe();
    static Rx::Observable<SwipeData> OnSwipeEnd();
    // Every pinch step (the first one starts the pinch), then OnPinchOut (fingers apart) or
    // OnPinchIn (together).
    static Rx::Observable<PinchData> OnPinch();
    static Rx::Observable<PinchData> OnPinchIn();
    static Rx::Observable<PinchData> OnPinchOut();
    static Rx::Observable<PinchData> OnPinchEnd();

    static bool IsPointerOverUi(Vector2 screenPosition);
    // Whether the finger of the running gesture is over a UI graphic now (false without one).
    static bool IsPointerOverUiObject(int fingerIndex);
    static bool SwipeRunning();
    static bool PinchRunning();
};

// The gesture library's component: while enabled it reports the gesture steps posted through
// InputEvents (one per frame, see Input.h); while disabled they are dropped. Switching it off
// ends a running swipe or pinch (its end is reported), so listeners never wait for one.
class GestureInput : public Engine::Behaviour {
protected:
    void OnEnable() override;
    void Update(float deltaTime) override;
    void OnDisable() override;
    std::unique_ptr<Engine::Behaviour> Clone() const override;
};

}  // namespace Platform::Input
