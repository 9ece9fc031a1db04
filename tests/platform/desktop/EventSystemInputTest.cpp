/*
 * Hand-built SDL events go through the translator into the event-system sink, and the checks read
 * what the game would see: clicks on a panel, the polled mouse, key and touch state, and the
 * gesture of a frame. Handling an event only posts it, so each test runs frames of the world
 * before it reads any result.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/desktop/EventSystemInput.h"
#include "platform/desktop/EventTranslator.h"
#include "platform/input/Input.h"
#include "support/InputWorld.h"

using namespace Platform;
using Platform::Desktop::EventTranslator;
using Platform::Input::GestureKind;
using InputState = Platform::Input::Input;
using Platform::Input::KeyCode;

namespace {

// The window's events, from SDL's form to what the game's event system does with them.
class EventSystemInputTest : public ::testing::Test {
protected:
    EventSystemInputTest() {
        // A phone-sized window of one pixel per unit.
        events.SetWindowSize(1080, 1920, 1080, 1920);
        // The sink is held while events arrive; input is declared before events, so it is
        // destroyed after it.
        events.SetSink(&input);
    }

    // SDL_Event is a union, so the position must go into the member that matches the type: motion
    // for moves, button for presses and releases.
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        events.Handle(e, 0);
    }
    // The gestures of the frames until everything posted has been applied.
    std::vector<GestureKind> Gestures() {
        std::vector<GestureKind> kinds;
        // Stops after 100 frames, so a queue that never empties fails the test instead of hanging
        // it. A frame adds at most one gesture, and with nothing pending no frame runs.
        for (int i = 0; i < 100 && Platform::Input::InputEvents::Pending() > 0; ++i) {
            world.Frames();
            if (const auto* gesture = InputState::FrameGesture()) kinds.push_back(gesture->kind);
        }
        return kinds;
    }

    Testing::InputWorld world;
    Desktop::EventSystemInput input;
    EventTranslator events;
};

TEST_F(EventSystemInputTest, AClickInTheWindowClicksTheButtonUnderIt) {
    auto& panel = world.Panel("Accept", {100, 100}, {200, 100});
    int clicks = 0;
    panel.AddBehaviour<Platform::Ui::Button>().onClick.push_back([&] { ++clicks; });
    // SDL counts rows from the top: 1920 - 150 is 150 from the bottom, inside the button.
    Mouse(SDL_MOUSEBUTTONDOWN, 150, 1770);
    Mouse(SDL_MOUSEBUTTONUP, 150, 1770);
    world.Drain();
    EXPECT_EQ(clicks, 1);
    Mouse(SDL_MOUSEBUTTONDOWN, 150, 1500);  // above it
    Mouse(SDL_MOUSEBUTTONUP, 150, 1500);
    world.Drain();
    EXPECT_EQ(clicks, 1);
    // No motion event was sent, so the position comes from the button events: 1920 - 1500 = 420.
    EXPECT_EQ(InputState::MousePosition(), (Vector2{150, 420}));
}

TEST_F(EventSystemInputTest, DragsAndTheWheelBecomeGesturesAndEscapeTheBackKey) {
    Mouse(SDL_MOUSEBUTTONDOWN, 500, 1000);
    // This 40-pixel move yields two gestures, the start and the first swipe, so two moves and a
    // release make four.
    Mouse(SDL_MOUSEMOTION, 540, 1000);
    Mouse(SDL_MOUSEMOTION, 580, 1000);
    Mouse(SDL_MOUSEBUTTONUP, 580, 1000);
    EXPECT_EQ(Gestures(), (std::vector<GestureKind>{GestureKind::SwipeStart, GestureKind::Swipe,
                                                    GestureKind::Swipe, GestureKind::SwipeEnd}));

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1;
    wheel.wheel.mouseX = 540;
    wheel.wheel.mouseY = 960;
    events.Handle(wheel, 1.0);
    world.Frames();
    EXPECT_EQ(InputState::MouseScrollDelta(), (Vector2{0, 1}));
    // Asserted rather than expected, because the next lines dereference the pointer.
    ASSERT_NE(InputState::FrameGesture(), nullptr);
    EXPECT_EQ(InputState::FrameGesture()->kind, GestureKind::Pinch);
    EXPECT_GT(InputState::FrameGesture()->spread, 0) << "the wheel away from the player zooms in";
    // A wheel has no release event, so the pinch ends by time: one second after the turn at 1.0 is
    // long enough.
    events.Update(2.0);
    EXPECT_EQ(Gestures(), (std::vector<GestureKind>{GestureKind::PinchEnd}));

    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    events.Handle(escape, 0);
    world.Frames();
    EXPECT_TRUE(InputState::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(InputState::GetButtonDown("Cancel"));
}

TEST_F(EventSystemInputTest, FingersAreTouches) {
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 12345;
    // Finger positions are fractions of the window from the top left: 0.5 × 1080 = 540, and 1920 -
    // 0.25 × 1920 = 1440.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    events.Handle(finger, 0);
    world.Frames();
    ASSERT_EQ(InputState::TouchCount(), 1);
    // SDL's own id, 12345, is replaced by a small pointer number counted from 0.
    EXPECT_EQ(InputState::GetTouch(0).fingerId, 0);
    EXPECT_EQ(InputState::GetTouch(0).position, (Vector2{540, 1440}));
}

}  // namespace
