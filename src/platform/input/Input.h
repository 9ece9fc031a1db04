#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"

namespace Platform::Input {

// Key codes; the printable keys are their lower-case character codes.
enum class KeyCode : std::int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,  // the back key of a phone
    Space = 32,
    Alpha0 = 48,
    Alpha9 = 57,
    A = 97,
    D = 100,
    S = 115,
    W = 119,
    Z = 122,
    Delete = 127,
    KeypadEnter = 271,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
};

enum class TouchPhase : std::int32_t {
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4
};
enum class TouchType : std::int32_t { Direct = 0, Indirect = 1, Stylus = 2 };

// One finger on the screen during the current frame.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    TouchType type = TouchType::Direct;
};

// The gestures the gesture component reports (see Gestures.h).
enum class GestureKind : std::int32_t { SwipeStart, Swipe, SwipeEnd, Pinch, PinchEnd };

// A gesture step as it was posted. `overUi` unset: the gesture component decides by raycasting
// the UI at the gesture's start.
struct GestureEvent {
    GestureKind kind = GestureKind::Swipe;
    Vector2 position;  // the finger (swipes) or the centre between the fingers (pinches)
    float spread = 0;  // pinches: change of the distance between the fingers, in pixels (> 0 apart)
    std::optional<bool> overUi;
    int fingerCount = 1;
};

// The device state of the current frame, as the engine's input manager answers it: the mouse,
// the touches, the keys and the named buttons and axes of the navigation. It changes only at the
// start of a frame, from the events posted through InputEvents, so every reader of one frame
// sees the same state. Positions are screen pixels with the origin at the lower-left corner.
//
// Named buttons: "Submit" (Return, keypad Enter, Space), "Cancel" (Escape), "Horizontal" (the
// left/right arrows, A and D), "Vertical" (the up/down arrows, S and W). Axes of the same names
// answer -1, 0 or 1 from the keys held.
class Input {
public:
    static Vector2 MousePosition();
    // The wheel's movement during this frame.
    static Vector2 MouseScrollDelta();
    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool MousePresent();
    static void SetMousePresent(bool present);

    static int TouchCount();
    static Touch GetTouch(int index);
    static bool TouchSupported();
    static void SetTouchSupported(bool supported);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static float GetAxisRaw(std::string_view name);

    // The gesture step of this frame, if one was posted (at most one per frame).
    static const GestureEvent* FrameGesture();

    // Applies the posted events that this frame can show (see InputEvents). The frame loop
    // calls it at the start of every frame, before any other callback.
    static void BeginFrame();
    // Forgets the state and the posted events (tests, a frame-loop reset).
    static void Reset();
};

// How the desktop window, the headless script runner and tests feed input: each call queues one
// event. Events are applied in the order posted at the start of the next frame. A frame shows a
// pointer's press and release together and collects several movements into one, but an event
// that the frame could not show apart from an earlier one (a movement after a press of the same
// pointer, a release after a movement, a second press, a press after a release, a second gesture
// step) waits for the next frame, and so does everything posted after it. So posting a whole tap or
// drag at once plays it out over as many frames as it needs, in order.
class InputEvents {
public:
    static void PostMouseMove(Vector2 position);
    // Moves the mouse to the position, then presses or releases the button (0 left, 1 right,
    // 2 middle).
    static void PostMouseDown(int button, Vector2 position);
    static void PostMouseUp(int button, Vector2 position);
    // Wheel movement at the mouse's position (y > 0 away from the user).
    static void PostScroll(Vector2 delta);

    static void PostTouchDown(int fingerId, Vector2 position);
    static void PostTouchMove(int fingerId, Vector2 position);
    static void PostTouchUp(int fingerId, Vector2 position);
    static void PostTouchCancel(int fingerId);

    static void PostKeyDown(KeyCode key);
    static void PostKeyUp(KeyCode key);

    // One-finger swipes: a start, any number of steps, an end.
    static void PostSwipeStart(Vector2 position, std::optional<bool> overUi = std::nullopt,
                               int fingerCount = 1);
    static void PostSwipe(Vector2 position, int fingerCount = 1);
    static void PostSwipeEnd(Vector2 position);
    // A pinch step around `center`: spread > 0 moves the fingers apart (pinch out), < 0 together
    // (pinch in). The first step after an end starts a new pinch.
    static void PostPinch(Vector2 center, float spread, std::optional<bool> overUi = std::nullopt);
    static void PostPinchEnd();
    static void PostGesture(const GestureEvent& gesture);

    // Shorthands: a finger down and up at one point; a left click; a key down and up.
    static void PostTap(Vector2 position, int fingerId = 0);
    static void PostClick(Vector2 position);
    static void PostKeyPress(KeyCode key);

    // Events posted and not yet applied.
    static std::size_t Pending();
    static void Clear();
};

}  // namespace Platform::Input
