/*
 * Feeds pointer events into small scenes and checks which ones count as clicks and who hears them.
 * The first test covers the whole path: posted touches are drained through the input modules, the
 * trigger tells a tap from a drag, and the dispatcher hands a tap to the handler above. The screen
 * tests skip the event queue, calling the trigger or the UI manager directly and running frames
 * before they read the result.
 */
#include <gtest/gtest.h>

#include "../../ui/UiTestWorld.h"
#include "../InputTestWorld.h"
#include "framework/reactive/ObservablePointerTriggers.h"
#include "presentation/ui/utilities/UiExtension.h"
#include "presentation/world/input/ClickDispatch.h"
#include "presentation/world/input/InputObject.h"

using namespace InputTesting;
using Platform::Input::InputEvents;
using Testing::InputWorld;

namespace {

// A room that takes the taps on the world objects below it.
class Room : public Platform::Engine::Behaviour,
             public Core::UI::IChildClickHandler<Project::IClickDispatcher> {
public:
    // Not cleared between steps, so the expectations below are running totals.
    std::vector<std::string> taps;
    void OnChildClick(Project::IClickDispatcher& child) override {
        // Cross-casts from the interface to the behaviour that implements it; the reference form
        // throws std::bad_cast for a child that is no behaviour, where a pointer cast would give
        // null.
        taps.push_back(dynamic_cast<Platform::Engine::Behaviour&>(child).GetSceneObject().Name());
    }
};

TEST(ClickDispatchTest, TapsWithinTheThresholdReachTheNearestHandlerAbove) {
    InputTestWorld world;
    auto& roomObject = world.scene->CreateObject("Room");
    auto& room = roomObject.AddBehaviour<Room>();
    // The desk carries the trigger and the dispatcher while Room sits on its parent, so a tap has
    // to climb one level to be heard.
    auto& desk = world.Box("Desk", 0, 0, &roomObject);
    desk.AddBehaviour<Core::ObservablePointerClickWithinThresholdTrigger>();
    auto& dispatcher = desk.AddBehaviour<Project::ClickWithinThresholdDispatcher>();
    const Vector2 at = InputWorld::ScreenOf(0, 0);

    InputEvents::PostTap(at);
    world.Drain();
    EXPECT_EQ(room.taps, (Strings{"Desk"}));

    // Moved 30 pixels (beyond 0.02 of the 1080-pixel side) and released on the desk: a drag.
    InputEvents::PostTouchDown(0, at);
    InputEvents::PostTouchMove(0, at + Vector2{30, 0});
    InputEvents::PostTouchUp(0, at + Vector2{30, 0});
    // 20 pixels is still a tap.
    InputEvents::PostTouchDown(0, at);
    // The limit is 0.02 x 1080 = 21.6 pixels, so 20 stays just inside it and 30 does not.
    InputEvents::PostTouchMove(0, at + Vector2{20, 0});
    InputEvents::PostTouchUp(0, at + Vector2{20, 0});
    world.Drain();
    EXPECT_EQ(room.taps, (Strings{"Desk", "Desk"}));

    // Restricted input delivers the tap only to an allowed object.
    world.controller->SwitchToRestricted();
    InputEvents::PostTap(at);
    world.Drain();
    EXPECT_EQ(room.taps.size(), 2u);
    // Allowing the room is enough for the desk, since an entry covers the objects below it.
    world.controller->AddAllowed(&roomObject);
    InputEvents::PostTap(at);
    world.Drain();
    EXPECT_EQ(room.taps.size(), 3u);

    // A disabled dispatcher reports nothing.
    dispatcher.SetEnabled(false);
    InputEvents::PostTap(at);
    world.Drain();
    EXPECT_EQ(room.taps.size(), 3u);
}

class ScreenClicksTest : public ::testing::Test {
protected:
    Testing::UiTestWorld world;
};

TEST_F(ScreenClicksTest, AGenericHandlerOpensItsScreenOnEveryAcceptedClick) {
    auto& object = world.GetScene().CreateObject("Shop");
    auto& trigger = object.AddBehaviour<Core::ObservablePointerClickWithinThresholdTrigger>();
    auto& handler = object.AddBehaviour<Project::GenericInputHandler>();
    handler.elementType = Core::UI::UiElementType::Store;
    world.Frames();  // started
    trigger.OnPointerClick({{10, 10}, {10, 10}});
    world.Frames(5);
    EXPECT_TRUE(world.Manager().IsShowing(Core::UI::UiElementType::Store));
    // A drag opens nothing.
    world.Manager().HideUiElement(Core::UI::UiElementType::Store,
                                  Core::UI::TransitionMode::OpenOrClose);
    // The store was hidden just before, so a true IsShowing could come only from this event, whose
    // two points lie 290 pixels apart.
    trigger.OnPointerClick({{10, 10}, {300, 10}});
    world.Frames(5);
    EXPECT_FALSE(world.Manager().IsShowing(Core::UI::UiElementType::Store));
}

TEST_F(ScreenClicksTest, APointerHidesWhileAScreenOtherThanTheGameViewIsOpen) {
    auto& object = world.GetScene().CreateObject("Target");
    auto& hand = object.AddChild("Hand");
    hand.SetActive(false);
    auto& input = object.AddBehaviour<Project::ButtonInputObject>();
    input.usePointer = true;
    input.pointerTemplate = &hand;
    input.pointerRoot = &object;
    input.hidePointerOnScreenOpened = true;
    input.InitPointer();
    // The steps below dereference Pointer(), so the test has to end here if it is null.
    ASSERT_NE(input.Pointer(), nullptr);

    auto show = [&](Core::UI::UiElementType type) {
        Testing::Await(world.Manager().ShowUiElement(type));
        world.Frames(5);
    };
    show(Core::UI::UiElementType::GameView);
    EXPECT_TRUE(input.Pointer()->ActiveSelf());
    show(Core::UI::UiElementType::Store);
    EXPECT_FALSE(input.Pointer()->ActiveSelf());
    // Closing the store is enough to bring the pointer back; no second InitPointer is needed.
    world.Manager().HideUiElement(Core::UI::UiElementType::Store,
                                  Core::UI::TransitionMode::OpenOrClose);
    world.Frames();
    EXPECT_TRUE(input.Pointer()->ActiveSelf());
}

}  // namespace
