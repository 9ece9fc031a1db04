#pragma once

#include <map>

#include "platform/math/Vector.h"

union SDL_Event;

namespace Platform::Desktop {

// Where the window's input goes: the event system's pointer input, its gestures and the back
// key. Positions are screen pixels, the origin at the bottom-left corner, as the canvases and
// raycasters use them.
class IInputSink {
public:
    virtual ~IInputSink() = default;
    // Pointers 0, 1, ... are touches in the order they came down; -1 is the mouse.
    virtual void PointerDown(int pointer, Vector2 position) = 0;
    virtual void PointerUp(int pointer, Vector2 position) = 0;
    virtual void PointerMove(int pointer, Vector2 position) = 0;
    virtual void Scroll(Vector2 position, Vector2 delta) = 0;
    // A press dragged past the threshold: starts where it went down, steps by the move.
    virtual void SwipeStart(Vector2 position) = 0;
    virtual void Swipe(Vector2 position, Vector2 delta) = 0;
    virtual void SwipeEnd(Vector2 position) = 0;
    // Two fingers (or the wheel) spreading (delta > 0, pixels) or closing about `centre`.
    virtual void Pinch(Vector2 centre, float delta) = 0;
    virtual void PinchEnd() = 0;
    virtual void BackKey() = 0;
};

// Turns SDL's events into the game's: mouse and touch into pointer events, a drag into a swipe,
// the wheel and two fingers into a pinch, Escape, the Android back key and the mouse's back
// button into the back key; focus and minimise into the application's focus and pause, the
// window's close into the application quit.
class EventTranslator {
public:
    static constexpr int MousePointer = -1;
    // How far (pixels) a press moves before it is a swipe rather than a tap.
    static constexpr float DragThreshold = 10;
    // A notch of the wheel pinches this many pixels.
    static constexpr float WheelPinchPixels = 40;
    // The wheel's pinch ends when the wheel has been still this long (seconds).
    static constexpr double WheelPinchRest = 0.2;

    struct WindowChange {
        bool resized = false;
        bool visibility = false;  // hidden or shown again
    };

    // Input goes nowhere while no sink is set.
    void SetSink(IInputSink* sink) { this->sink = sink; }
    // The window's size in its own units and in pixels (more on a high-density display).
    void SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // `now` in seconds of any monotonic clock.
    WindowChange Handle(const SDL_Event& event, double now);
    // Ends the wheel's pinch once the wheel rests.
    void Update(double now);
    // Minimised or hidden.
    bool Hidden() const { return hidden; }

private:
    struct Finger {
        int pointer = 0;
        Vector2 position;
    };
    Vector2 FromWindow(float x, float y) const;
    Vector2 FromTouch(float x, float y) const;
    void PressStarted(Vector2 position);
    void Dragged(Vector2 position);
    void PressEnded(Vector2 position);
    void HandleTouch(const SDL_Event& event);
    float FingerSpread(Vector2& centre) const;

    IInputSink* sink = nullptr;
    float windowWidth = 1, windowHeight = 1, pixelWidth = 1, pixelHeight = 1;
    bool hidden = false;
    // The one press a swipe follows: the mouse's, or a lone finger's.
    bool pressed = false, swiping = false;
    Vector2 pressAt, lastAt;
    // Fingers by SDL's id.
    std::map<long long, Finger> fingers;
    bool pinching = false;
    float spread = 0;
    bool wheelPinching = false;
    double lastWheel = 0;
};

}  // namespace Platform::Desktop
