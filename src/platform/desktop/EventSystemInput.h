#pragma once

#include "platform/desktop/EventTranslator.h"

namespace Platform::Desktop {

// The window's input posted to the event system, as the headless scripts post theirs: the mouse
// as the mouse (the left button), fingers as touches, the swipes and pinches as gestures, the
// back key as Escape.
class EventSystemInput final : public IInputSink {
public:
    void PointerDown(int pointer, Vector2 position) override;
    void PointerUp(int pointer, Vector2 position) override;
    void PointerMove(int pointer, Vector2 position) override;
    void Scroll(Vector2 position, Vector2 delta) override;
    void SwipeStart(Vector2 position) override;
    void Swipe(Vector2 position, Vector2 delta) override;
    void SwipeEnd(Vector2 position) override;
    void Pinch(Vector2 centre, float delta) override;
    void PinchEnd() override;
    void BackKey() override;
};

}  // namespace Platform::Desktop
