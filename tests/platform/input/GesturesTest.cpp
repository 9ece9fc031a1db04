/*
 * Posts raw swipe and pinch events, drains the world and compares what subscribers to the gesture
 * streams received. The fixture's handlers turn each event into one short string in a shared log,
 * so one comparison checks order, distance and the ui or world flag together. A test posts,
 * drains, then takes the log, which also empties it for the next step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/InputWorld.h"

using namespace Platform::Input;
using Platform::Vector2;
using Testing::InputWorld;

namespace {

class GesturesTest : public ::testing::Test {
protected:
    GesturesTest() {
        auto swipe = [this](const char* name) {
            return [this, name](const SwipeData& d) {
                // Only x is logged, cut to a whole number, so a change in y would not show in the
                // expected strings.
                log.push_back(std::string(name) + "(" + std::to_string(int(d.delta.x)) + "," +
                              (d.overUi ? "ui" : "world") + ")");
            };
        };
        auto pinch = [this](const char* name) {
            return [this, name](const PinchData& d) {
                log.push_back(std::string(name) + "(" + std::to_string(int(d.delta)) + "," +
                              (d.overUi ? "ui" : "world") + ")");
            };
        };
        subs.push_back(Gestures::OnSwipeStart().Subscribe(swipe("start")));
        subs.push_back(Gestures::OnSwipe().Subscribe(swipe("swipe")));
        subs.push_back(Gestures::OnSwipeEnd().Subscribe(swipe("end")));
        subs.push_back(Gestures::OnPinch().Subscribe(pinch("pinch")));
        subs.push_back(Gestures::OnPinchIn().Subscribe(pinch("in")));
        subs.push_back(Gestures::OnPinchOut().Subscribe(pinch("out")));
        subs.push_back(Gestures::OnPinchEnd().Subscribe(pinch("pinchEnd")));
    }
    // Leaves the log empty, so each comparison sees only what arrived since the last one.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    InputWorld world;
    std::vector<std::string> log;
    // Declared last and so destroyed first: the subscriptions go before the log their handlers
    // write to.
    std::vector<Platform::Rx::Subscription> subs;
};

using Strings = std::vector<std::string>;

TEST_F(GesturesTest, SwipesAndPinchesCarryTheirDeltasAndWhereTheyBegan) {
    world.Panel("Hud", {0, 0}, {1080, 200});
    InputEvents::PostSwipeStart({500, 1000});
    InputEvents::PostSwipe({530, 1000});
    // Deltas count from the previous point, not the start: 520 - 530 gives -10.
    InputEvents::PostSwipe({520, 1000});
    InputEvents::PostSwipeEnd({520, 1000});
    InputEvents::PostSwipeStart({500, 100});  // on the panel
    // The end lies on the panel too, and carries the last stretch: 600 - 500 = 100.
    InputEvents::PostSwipeEnd({600, 100});
    InputEvents::PostPinch({500, 1000}, 40);
    // A negative step is reported as its size, 15; the direction shows in which stream follows, in
    // rather than out.
    InputEvents::PostPinch({500, 1000}, -15);
    InputEvents::PostPinchEnd();
    InputEvents::PostPinch({500, 1000}, 5, true);  // flagged by the poster
    InputEvents::PostPinchEnd();
    world.Drain();
    EXPECT_EQ(Take(), (Strings{"start(0,world)", "swipe(30,world)", "swipe(-10,world)",
                               "end(0,world)", "start(0,ui)", "end(100,ui)", "pinch(40,world)",
                               "out(40,world)", "pinch(15,world)", "in(15,world)",
                               "pinchEnd(0,world)", "pinch(5,ui)", "out(5,ui)", "pinchEnd(0,ui)"}));
    // Steps without a start are dropped.
    InputEvents::PostSwipe({1, 1});
    InputEvents::PostSwipeEnd({1, 1});
    InputEvents::PostPinchEnd();
    world.Drain();
    EXPECT_TRUE(Take().empty());
}

TEST_F(GesturesTest, SwitchedOffTheComponentEndsWhatRunsAndDropsTheRest) {
    InputEvents::PostSwipeStart({500, 1000});
    InputEvents::PostPinch({500, 1000}, 10);
    world.Drain();
    Take();
    world.gestures->SetEnabled(false);
    // No Drain comes before this, so both ends must be delivered within SetEnabled itself.
    EXPECT_EQ(Take(), (Strings{"end(0,world)", "pinchEnd(0,world)"}));
    InputEvents::PostSwipeStart({500, 1000});
    InputEvents::PostSwipe({510, 1000});
    world.Drain();
    EXPECT_TRUE(Take().empty());
    world.gestures->SetEnabled(true);
    InputEvents::PostSwipe({520, 1000});  // that swipe's start was never reported
    InputEvents::PostSwipeStart({0, 1000});
    world.Drain();
    EXPECT_EQ(Take(), (Strings{"start(0,world)"}));
    // A second component reports each gesture once.
    world.eventSystemObject->AddBehaviour<GestureInput>();
    InputEvents::PostSwipe({10, 1000});
    world.Drain();
    // 10 - 0 from the start reported above, and a single entry although two components now listen.
    EXPECT_EQ(Take(), (Strings{"swipe(10,world)"}));
}

}  // namespace
