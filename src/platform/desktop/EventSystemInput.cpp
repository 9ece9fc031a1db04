/*
 * Passes each translated input straight on as an event system post, keeping no state of its own.
 * The pointer number decides the route: the mouse's special number goes to the mouse posts, any
 * other to the touch posts.
 */
#include "platform/desktop/EventSystemInput.h"

#include "platform/input/Input.h"

namespace Platform::Desktop {

using Input::InputEvents;

void EventSystemInput::PointerDown(int pointer, Vector2 position) {
    if (pointer == EventTranslator::MousePointer)
        InputEvents::PostMouseDown(0, position);
    else
        InputEvents::PostTouchDown(pointer, position);
}

void EventSystemInput::PointerUp(int pointer, Vector2 position) {
    if (pointer == EventTranslator::MousePointer)
        InputEvents::PostMouseUp(0, position);
    else
        InputEvents::PostTouchUp(pointer, position);
}

void EventSystemInput::PointerMove(int pointer, Vector2 position) {
    if (pointer == EventTranslator::MousePointer)
        InputEvents::PostMouseMove(position);
    else
        InputEvents::PostTouchMove(pointer, position);
}

void EventSystemInput::Scroll(Vector2 position, Vector2 delta) {
    // The mouse is moved first, so the scroll that follows applies where the wheel was turned.
    InputEvents::PostMouseMove(position);
    InputEvents::PostScroll(delta);
}

void EventSystemInput::SwipeStart(Vector2 position) {
    InputEvents::PostSwipeStart(position);
}

// Only the position is posted; the step since the last swipe is dropped.
void EventSystemInput::Swipe(Vector2 position, Vector2) {
    InputEvents::PostSwipe(position);
}

void EventSystemInput::SwipeEnd(Vector2 position) {
    InputEvents::PostSwipeEnd(position);
}

void EventSystemInput::Pinch(Vector2 centre, float delta) {
    InputEvents::PostPinch(centre, delta);
}

void EventSystemInput::PinchEnd() {
    InputEvents::PostPinchEnd();
}

void EventSystemInput::BackKey() {
    // A single key press post stands for the whole key stroke, as the sink gets no release.
    InputEvents::PostKeyPress(Input::KeyCode::Escape);
}

}  // namespace Platform::Desktop
