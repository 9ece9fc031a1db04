/*
 * Turns the gesture step that Input holds for a frame into swipe and pinch notifications. The
 * Update of an enabled GestureInput hands the step to Dispatch, which keeps the running swipe and
 * pinch in one shared Hub and publishes through its subjects. The static Gestures functions expose
 * those subjects and the running state. A swipe step, or an end of either kind, is dropped when no
 * such gesture is running. The hub's list of enabled components decides when a gesture still
 * running has to be ended.
 */
#include "platform/input/Gestures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/rx/Subject.h"
#include "platform/ui/GraphicRaycaster.h"

namespace Platform::Input {
namespace {

struct Hub {
    Rx::Subject<SwipeData> swipeStart, swipe, swipeEnd;
    Rx::Subject<PinchData> pinch, pinchIn, pinchOut, pinchEnd;
    bool swipeRunning = false;
    SwipeData lastSwipe;
    bool pinchRunning = false;
    PinchData lastPinch;
    std::int64_t dispatchedFrame = -1;
    std::vector<Engine::Ref<GestureInput>> enabled;
    bool hookAdded = false;
};

Hub& H() {
    static Hub hub;
    return hub;
}

void EnsureResetHook() {
    Hub& h = H();
    if (h.hookAdded) return;
    h.hookAdded = true;
    // A reset forgets running gestures without reporting an end, and the subjects keep their
    // listeners. The frame goes back to -1 so that a frame counter that starts over cannot match
    // the frame dispatched last.
    Engine::FrameLoop::AddResetHook([] {
        Hub& hub = H();
        hub.swipeRunning = false;
        hub.pinchRunning = false;
        hub.dispatchedFrame = -1;
    });
}

// Each flag is cleared before its end is sent, so a listener that asks for the running state, or
// that leads back here, finds the gesture over and the end is sent once. No new position comes
// with this end, so it repeats the last step with a zero delta.
void EndRunning() {
    Hub& h = H();
    if (h.swipeRunning) {
        h.swipeRunning = false;
        SwipeData data = h.lastSwipe;
        data.delta = {};
        h.swipeEnd.OnNext(data);
    }
    if (h.pinchRunning) {
        h.pinchRunning = false;
        PinchData data = h.lastPinch;
        data.delta = 0;
        h.pinchEnd.OnNext(data);
    }
}

void Dispatch(const GestureEvent& e) {
    Hub& h = H();
    switch (e.kind) {
        case GestureKind::SwipeStart: {
            SwipeData data;
            data.startPosition = e.position;
            data.position = e.position;
            data.overUi = e.overUi.value_or(Gestures::IsPointerOverUi(e.position));
            data.touchCount = e.fingerCount;
            // The state is stored before the listeners run, so they can already query the swipe
            // they are told about.
            h.swipeRunning = true;
            h.lastSwipe = data;
            h.swipeStart.OnNext(data);
            return;
        }
        case GestureKind::Swipe:
        case GestureKind::SwipeEnd: {
            if (!h.swipeRunning) return;  // a step without a start is dropped
            // The start position and the over-UI flag carry over from the previous step. A start
            // at (100, 50), a step to (110, 50) and an end at (115, 50) report deltas of (10, 0)
            // and (5, 0).
            SwipeData data = h.lastSwipe;
            data.delta = e.position - data.position;
            data.position = e.position;
            // An end keeps the count of the last step; the fingerCount of its own event is
            // ignored.
            data.touchCount = e.kind == GestureKind::Swipe ? e.fingerCount : data.touchCount;
            h.lastSwipe = data;
            if (e.kind == GestureKind::Swipe) {
                h.swipe.OnNext(data);
            } else {
                h.swipeRunning = false;
                h.swipeEnd.OnNext(data);
            }
            return;
        }
        case GestureKind::Pinch: {
            PinchData data;
            data.center = e.position;
            // The sign of the spread only picks the second event: -8 reports a delta of 8 through
            // OnPinch and then OnPinchIn, while 0 reports OnPinch alone.
            data.delta = std::abs(e.spread);
            if (h.pinchRunning) {
                // Decided by the first step and kept, so a pinch that slides on or off the UI does
                // not change its flag.
                data.overUi = h.lastPinch.overUi;
            } else {
                data.overUi = e.overUi.value_or(Gestures::IsPointerOverUi(e.position));
                h.pinchRunning = true;
            }
            h.lastPinch = data;
            h.pinch.OnNext(data);
            if (!h.pinchRunning) return;  // a listener ended it
            if (e.spread > 0) h.pinchOut.OnNext(data);
            if (e.spread < 0) h.pinchIn.OnNext(data);
            return;
        }
        case GestureKind::PinchEnd: {
            if (!h.pinchRunning) return;
            h.pinchRunning = false;
            PinchData data = h.lastPinch;
            data.delta = 0;
            h.pinchEnd.OnNext(data);
            return;
        }
    }
}

}  // namespace

Rx::Observable<SwipeData> Gestures::OnSwipeStart() {
    return H().swipeStart;
}
Rx::Observable<SwipeData> Gestures::OnSwipe() {
    return H().swipe;
}
Rx::Observable<SwipeData> Gestures::OnSwipeEnd() {
    return H().swipeEnd;
}
Rx::Observable<PinchData> Gestures::OnPinch() {
    return H().pinch;
}
Rx::Observable<PinchData> Gestures::OnPinchIn() {
    return H().pinchIn;
}
Rx::Observable<PinchData> Gestures::OnPinchOut() {
    return H().pinchOut;
}
Rx::Observable<PinchData> Gestures::OnPinchEnd() {
    return H().pinchEnd;
}

bool Gestures::IsPointerOverUi(Vector2 screenPosition) {
    static std::vector<Ui::RaycastResult> hits;
    // The buffer is shared by all calls; hits left from an earlier one must not make the answer
    // true.
    hits.clear();
    Ui::GraphicRaycaster::RaycastAll(screenPosition, hits);
    return !hits.empty();
}

bool Gestures::IsPointerOverUiObject(int fingerIndex) {
    const Hub& h = H();
    // Only finger 0 is tracked. A pinch is tested at its centre and takes precedence over a swipe,
    // which is tested at its last reported position.
    if (fingerIndex != 0) return false;
    if (h.pinchRunning) return IsPointerOverUi(h.lastPinch.center);
    if (h.swipeRunning) return IsPointerOverUi(h.lastSwipe.position);
    return false;
}

bool Gestures::SwipeRunning() {
    return H().swipeRunning;
}

bool Gestures::PinchRunning() {
    return H().pinchRunning;
}

void GestureInput::Update(float) {
    EnsureResetHook();
    Hub& h = H();
    // Several components report a frame's gesture once.
    const std::int64_t frame = Engine::Time::FrameCount();
    // Marked before dispatching: the first component to update in a frame reports the step, and
    // the others return here.
    if (h.dispatchedFrame == frame) return;
    h.dispatchedFrame = frame;
    if (const GestureEvent* gesture = Input::FrameGesture()) Dispatch(*gesture);
}

void GestureInput::OnEnable() {
    EnsureResetHook();
    std::erase_if(H().enabled, [](const Engine::Ref<GestureInput>& g) { return !g; });
    H().enabled.emplace_back(this);
}

void GestureInput::OnDisable() {
    Hub& h = H();
    // Also drops components that are gone or no longer active, so that they cannot keep a gesture
    // running. With two enabled components, switching one off leaves the gesture alone; switching
    // off the second ends it.
    std::erase_if(h.enabled, [this](const Engine::Ref<GestureInput>& g) {
        return !g || g.Get() == this || !g->IsActiveAndEnabled();
    });
    if (h.enabled.empty()) EndRunning();
}

std::unique_ptr<Engine::Behaviour> GestureInput::Clone() const {
    return std::make_unique<GestureInput>();
}

}  // namespace Platform::Input
