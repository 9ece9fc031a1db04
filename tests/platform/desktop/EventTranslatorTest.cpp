/*
 * SDL events are built by small helpers and handed to the translator, whose calls on a recording
 * sink are kept as text and compared in order. Times are passed in by hand, so the wheel's rest
 * period is tested without waiting. Window events are the exception: they show up in the
 * application's focus, pause and quit signals and in the translator's hidden and resized results,
 * not in the sink.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/app/Application.h"
#include "platform/desktop/EventTranslator.h"

using namespace Platform;
using Platform::Desktop::EventTranslator;

namespace {

// Writes down what the game would be told, one line a call.
class RecordingSink final : public Desktop::IInputSink {
public:
    std::vector<std::string> calls;

    void PointerDown(int p, Vector2 at) override { Add("down", p, at); }
    void PointerUp(int p, Vector2 at) override { Add("up", p, at); }
    void PointerMove(int p, Vector2 at) override { Add("move", p, at); }
    void Scroll(Vector2 at, Vector2 d) override {
        calls.push_back(fmt::format("scroll {},{} by {},{}", at.x, at.y, d.x, d.y));
    }
    void SwipeStart(Vector2 at) override {
        calls.push_back(fmt::format("swipe {},{}", at.x, at.y));
    }
    void Swipe(Vector2 at, Vector2 d) override {
        calls.push_back(fmt::format("swipe to {},{} by {},{}", at.x, at.y, d.x, d.y));
    }
    void SwipeEnd(Vector2 at) override {
        calls.push_back(fmt::format("swipe end {},{}", at.x, at.y));
    }
    void Pinch(Vector2 c, float d) override {
        calls.push_back(fmt::format("pinch {},{} by {}", c.x, c.y, d));
    }
    void PinchEnd() override { calls.push_back("pinch end"); }
    void BackKey() override { calls.push_back("back"); }

    // Empties the list as it returns it, so each check sees only the calls made since the previous
    // one.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

private:
    void Add(const char* what, int pointer, Vector2 at) {
        calls.push_back(fmt::format("{} {} {},{}", what, pointer, at.x, at.y));
    }
};

// The default which of 0 stands for an ordinary mouse; SDL_TOUCH_MOUSEID marks the mouse events
// SDL makes from touches.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

SDL_Event Wheel(float y, int atX, int atY) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = y;
    // The cast drops the fraction, so a turn of -0.5 leaves 0 here and only preciseY carries the
    // movement.
    e.wheel.y = static_cast<Sint32>(y);
    e.wheel.mouseX = atX;
    e.wheel.mouseY = atY;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return e;
}

SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

// x and y are fractions of the window from 0 to 1, unlike the mouse helpers, which take window
// units.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class EventTranslatorTest : public ::testing::Test {
protected:
    // Window units are doubled and rows flipped: (10, 50) becomes x = 20 and y = 400 - 100 = 300.
    EventTranslatorTest() {
        // A 100 × 200 window drawn with 200 × 400 pixels (a high-density display).
        events.SetWindowSize(100, 200, 200, 400);
        events.SetSink(&sink);
    }
    // Focus and pause belong to the application, not to the fixture, so they are put back here;
    // otherwise a test that stops halfway through could leave the next one unfocused or paused.
    ~EventTranslatorTest() override {
        Application::SetFocus(true);
        Application::SetPaused(false);
    }
    void Send(const SDL_Event& e, double now = 0) { events.Handle(e, now); }

    EventTranslator events;
    RecordingSink sink;
};

TEST_F(EventTranslatorTest, AClickIsAPointerDownAndUpInScreenPixelsFromTheBottom) {
    Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 50));
    Send(Motion(12, 52));  // within the drag threshold: still a tap
    Send(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 12, 52));
    // The mouse is pointer -1, which keeps it apart from fingers, numbered from 0. The move is 4
    // pixels each way, so no swipe starts and none has to end.
    EXPECT_EQ(sink.Take(),
              (std::vector<std::string>{"down -1 20,300", "move -1 24,296", "up -1 24,296"}));
    // Right and middle buttons press nothing; SDL's mouse copies of touches are left out.
    Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 50));
    // The touch also arrives as finger events, so passing on SDL's mouse copy would press twice
    // for one touch.
    Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 50, SDL_TOUCH_MOUSEID));
    Send(Motion(10, 10, SDL_TOUCH_MOUSEID));
    EXPECT_TRUE(sink.Take().empty());
}

TEST_F(EventTranslatorTest, ADragPastTheThresholdIsASwipeFromWhereItWentDown) {
    Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 100));
    Send(Motion(53, 100));  // 6 pixels
    Send(Motion(60, 100));  // 20 pixels: a swipe now
    Send(Motion(60, 90));
    Send(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 60, 90));
    Send(Motion(70, 90));  // released: moves only
    // The swipe starts at the press, (100, 200), and its first step covers the whole way from
    // there: 120 - 100 = 20, not the 14 since the last move. Pointer calls go on throughout, and
    // each comes before the swipe call made by the same event.
    EXPECT_EQ(sink.Take(),
              (std::vector<std::string>{"down -1 100,200", "move -1 106,200", "move -1 120,200",
                                        "swipe 100,200", "swipe to 120,200 by 20,0",
                                        "move -1 120,220", "swipe to 120,220 by 0,20",
                                        "up -1 120,220", "swipe end 120,220", "move -1 140,220"}));
}

TEST_F(EventTranslatorTest, TheWheelScrollsAndPinchesUntilItRests) {
    Send(Wheel(1, 50, 100), 1.0);
    Send(Wheel(-0.5f, 50, 100), 1.1);
    events.Update(1.2);  // 0.1 s still
    // One notch is a pinch of 40 pixels, so half a notch back gives -20. There is no pinch end
    // yet, as the last turn was only 0.1 s before the update.
    EXPECT_EQ(sink.Take(),
              (std::vector<std::string>{"scroll 100,200 by 0,1", "pinch 100,200 by 40",
                                        "scroll 100,200 by 0,-0.5", "pinch 100,200 by -20"}));
    // Now 0.21 s after the last turn, so the pinch ends; the later update must not end it a second
    // time.
    events.Update(1.31);
    events.Update(2);
    EXPECT_EQ(sink.Take(), (std::vector<std::string>{"pinch end"}));
}

TEST_F(EventTranslatorTest, EscapeTheAndroidBackKeyAndTheMouseBackButtonAreTheBackKey) {
    Send(Key(SDLK_ESCAPE));
    Send(Key(SDLK_ESCAPE, 1));  // held down: not again
    Send(Key(SDLK_AC_BACK));
    // This button acts as the back key on its press and sends no pointer down.
    Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 5, 5));
    Send(Key(SDLK_SPACE));
    // Five events give three calls: the repeated Escape and the space key add nothing.
    EXPECT_EQ(sink.Take(), (std::vector<std::string>{"back", "back", "back"}));
}

TEST_F(EventTranslatorTest, FingersArePointersAndTwoOfThemPinch) {
    Send(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
    Send(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f));  // 50 pixels: a swipe
    Send(Finger(SDL_FINGERDOWN, 78, 0.75f, 0.5f));   // a second finger: the swipe ends
    Send(Finger(SDL_FINGERMOTION, 78, 1.0f, 0.5f));  // 100 apart, then 150
    Send(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
    Send(Finger(SDL_FINGERDOWN, 79, 0.1f, 0.1f));  // takes the free pointer number
    // Finger 77 is pointer 0 and 78 is pointer 1. With 77 resting at x = 100, 78 moves from 150 to
    // 200, so the spread grows by 50 around the midpoint (100 + 200) / 2 = 150. Lifting 77 ends
    // the pinch and frees number 0, which 79 then takes at (20, 400 - 40 = 360).
    EXPECT_EQ(sink.Take(),
              (std::vector<std::string>{
                  "down 0 50,200", "move 0 100,200", "swipe 50,200", "swipe to 100,200 by 50,0",
                  "down 1 150,200", "swipe end 100,200", "move 1 200,200", "pinch 150,200 by 50",
                  "up 0 100,200", "pinch end", "down 0 20,360"}));
}

TEST_F(EventTranslatorTest, TheWindowDrivesFocusPauseAndQuit) {
    // Declared before the subscriptions, so it outlives them and their handlers can still write to
    // it.
    std::vector<std::string> seen;
    auto focus = Application::FocusChanged().Subscribe(
        [&](bool f) { seen.push_back(f ? "focus" : "blur"); });
    auto pause = Application::PauseChanged().Subscribe(
        [&](bool p) { seen.push_back(p ? "pause" : "resume"); });
    auto quit = Application::Quitting().Subscribe([&](Rx::Unit) { seen.push_back("quit"); });

    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Send(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(events.Hidden());
    Send(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(events.Hidden());
    // Calls Handle directly because Send throws away the result, and a resize is reported only
    // there in this test: it adds nothing to seen.
    EXPECT_TRUE(events.Handle(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), 0).resized);
    SDL_Event close{};
    close.type = SDL_QUIT;
    Send(close);
    // Minimizing pauses and restoring resumes, each apart from the loss and return of focus, so
    // the four signals arrive in the order the events were sent.
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "pause", "resume", "focus", "quit"}));
    EXPECT_TRUE(sink.Take().empty());
}

}  // namespace
