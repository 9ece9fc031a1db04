/*
 * Converts SDL events into pointer, swipe, pinch and back-key calls on a sink, and window events
 * into application focus, pause and quit. The mouse and a single finger share one press state,
 * which becomes a swipe once it has moved far enough; two fingers make a pinch instead. The wheel
 * acts as a pinch too, and as it has no end event, Update must be called regularly to close it.
 * Positions reach the sink in pixels from the bottom-left corner, so the window size has to be set
 * before input is handled.
 */
#include "platform/desktop/EventTranslator.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/app/Application.h"

namespace Platform::Desktop {
namespace {

float Distance(Vector2 a, Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

void EventTranslator::SetWindowSize(int windowW, int windowH, int pixelW, int pixelH) {
    // At least 1, because FromWindow divides by the window's size.
    windowWidth = static_cast<float>(std::max(windowW, 1));
    windowHeight = static_cast<float>(std::max(windowH, 1));
    pixelWidth = static_cast<float>(std::max(pixelW, 1));
    pixelHeight = static_cast<float>(std::max(pixelH, 1));
}

Vector2 EventTranslator::FromWindow(float x, float y) const {
    // For a window of 800 by 600 units and 1600 by 1200 pixels, the point (100, 150) becomes (200,
    // 900).
    return {x * pixelWidth / windowWidth, pixelHeight - y * pixelHeight / windowHeight};
}

Vector2 EventTranslator::FromTouch(float x, float y) const {
    // SDL gives touches as fractions of the window, so no window size is needed: (0.25, 0.25) in
    // 1600 by 1200 pixels is (400, 900).
    return {x * pixelWidth, (1 - y) * pixelHeight};
}

void EventTranslator::PressStarted(Vector2 position) {
    pressed = true;
    swiping = false;
    pressAt = lastAt = position;
}

void EventTranslator::Dragged(Vector2 position) {
    if (!pressed) return;
    if (!swiping) {
        // Small movements are held back, so an unsteady click or tap does not become a swipe.
        if (Distance(position, pressAt) < DragThreshold) return;
        swiping = true;
        // The swipe starts at the press, not where the threshold was passed, so the steps add up
        // to the full way. A press at x 100 that first counts at x 130 sends a start at 100 and
        // then a step of 30.
        sink->SwipeStart(pressAt);
        lastAt = pressAt;
    }
    sink->Swipe(position, {position.x - lastAt.x, position.y - lastAt.y});
    lastAt = position;
}

void EventTranslator::PressEnded(Vector2 position) {
    // A press that stayed within the threshold ends without any swipe call.
    if (swiping) sink->SwipeEnd(position);
    pressed = swiping = false;
}

float EventTranslator::FingerSpread(Vector2& centre) const {
    // Needs at least two fingers down; it measures the first two entries and leaves further ones
    // out.
    auto it = fingers.begin();
    const Vector2 a = it->second.position;
    const Vector2 b = std::next(it)->second.position;
    centre = {(a.x + b.x) / 2, (a.y + b.y) / 2};
    return Distance(a, b);
}

void EventTranslator::HandleTouch(const SDL_Event& event) {
    const SDL_TouchFingerEvent& touch = event.tfinger;
    const Vector2 position = FromTouch(touch.x, touch.y);
    const long long id = static_cast<long long>(touch.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        // A second down for a finger already held would give it a new number, so it is ignored.
        if (fingers.contains(id)) return;
        // Numbers are reused: with 0 and 1 down and 0 lifted, the next finger is 0 again.
        int pointer = 0;  // the lowest number no finger down has
        while (std::any_of(fingers.begin(), fingers.end(),
                           [&](const auto& f) { return f.second.pointer == pointer; }))
            ++pointer;
        fingers[id] = {pointer, position};
        sink->PointerDown(pointer, position);
        // One finger may become a swipe and a second starts a pinch; further ones only report
        // their pointer.
        if (fingers.size() == 1) {
            PressStarted(position);
        } else if (fingers.size() == 2) {
            // A second finger turns the swipe into a pinch.
            PressEnded(lastAt);
            Vector2 centre;
            // The starting distance, from which the first pinch step is counted: fingers 200 apart
            // that move to 230 send 30.
            spread = FingerSpread(centre);
            pinching = true;
        }
        return;
    }
    auto it = fingers.find(id);
    // Movement or release of a finger whose press was not recorded is dropped.
    if (it == fingers.end()) return;
    // Stored before the spread is measured, which reads the positions from the map.
    it->second.position = position;
    const int pointer = it->second.pointer;
    if (event.type == SDL_FINGERMOTION) {
        sink->PointerMove(pointer, position);
        if (fingers.size() == 1) {
            Dragged(position);
        } else if (pinching) {
            Vector2 centre;
            const float now = FingerSpread(centre);
            // Fingers that move together keep their distance and send no pinch, nor does a third
            // finger moving alone.
            if (now != spread) sink->Pinch(centre, now - spread);
            spread = now;
        }
        return;
    }
    sink->PointerUp(pointer, position);
    fingers.erase(it);
    // Going from three fingers to two keeps the pinch; it ends when one is left.
    if (pinching && fingers.size() < 2) {
        pinching = false;
        sink->PinchEnd();
        // The finger left down swipes only after it moves past the threshold again.
        if (fingers.size() == 1) PressStarted(fingers.begin()->second.position);
        return;
    }
    // Also closes the press that was started anew for the finger left after a pinch.
    if (fingers.empty()) PressEnded(position);
}

// Works in two stages: application and window events are handled even without a sink, input events
// only with one. The time given must come from the same clock as Update's.
EventTranslator::WindowChange EventTranslator::Handle(const SDL_Event& event, double now) {
    WindowChange change;
    switch (event.type) {
        case SDL_QUIT:
            Application::Quit();
            return change;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Application::SetFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Application::SetFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    // True only when the state really changes: a minimise followed by a hide
                    // reports it once.
                    change.visibility = !hidden;
                    hidden = true;
                    Application::SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    change.visibility = hidden;
                    hidden = false;
                    Application::SetPaused(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    change.resized = true;
                    break;
                default:
                    break;
            }
            return change;
        default:
            break;
    }
    // With no sink, input stops here and leaves the press and finger state untouched.
    if (!sink) return change;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;  // touches come as fingers
            const Vector2 at =
                FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            // The first side button of the mouse acts as the back key and starts no press.
            if (event.button.button == SDL_BUTTON_X1) {
                sink->BackKey();
            } else if (event.button.button == SDL_BUTTON_LEFT && fingers.empty()) {
                sink->PointerDown(MousePointer, at);
                PressStarted(at);
            }
            break;
        }
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            // A release counts only after a press that was recorded, and not while fingers are
            // down, since they then own the press state.
            if (event.button.button != SDL_BUTTON_LEFT || !pressed || !fingers.empty()) break;
            const Vector2 at =
                FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            sink->PointerUp(MousePointer, at);
            PressEnded(at);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            const Vector2 at =
                FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            sink->PointerMove(MousePointer, at);
            // The pointer's movement is reported even with fingers down, but it must not drag
            // their swipe.
            if (fingers.empty()) Dragged(at);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // Systems with reversed scrolling deliver negated values; this turns them back to the
            // usual direction.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            const Vector2 delta{event.wheel.preciseX * flip, event.wheel.preciseY * flip};
            const Vector2 at = FromWindow(static_cast<float>(event.wheel.mouseX),
                                          static_cast<float>(event.wheel.mouseY));
            sink->Scroll(at, delta);
            // Vertical steps also pinch around the mouse: two steps up send twice
            // WheelPinchPixels, steps down a negative amount.
            if (delta.y != 0) {
                sink->Pinch(at, delta.y * WheelPinchPixels);
                wheelPinching = true;
                lastWheel = now;
            }
            break;
        }
        case SDL_KEYDOWN:
            // A held key repeats its down event; only the first one counts as a back key.
            if (event.key.repeat == 0 &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
                sink->BackKey();
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleTouch(event);
            break;
        default:
            break;
    }
    return change;
}

void EventTranslator::Update(double now) {
    // Each vertical wheel step renews lastWheel, so a run of steps is one pinch that ends after
    // WheelPinchRest without another.
    if (wheelPinching && now - lastWheel >= WheelPinchRest) {
        wheelPinching = false;
        if (sink) sink->PinchEnd();
    }
}

}  // namespace Platform::Desktop
