#include <gtest/gtest.h>

#include <vector>

#include "platform/input/Input.h"
#include "platform/ui/ScrollRect.h"
#include "support/InputWorld.h"

namespace {

using Platform::Vector2;
using Platform::Input::InputEvents;
using namespace Platform::Ui;

// A list 600 canvas units tall at (100, 200) of the screen, its content 1800 tall with a button
// on its first row: the content may go up by 1200.
class ScrollDragTest : public ::testing::Test {
protected:
    ScrollDragTest() {
        auto& view = world.Panel("View", {100, 200}, {400, 600});
        canvas = view.Parent()->GetBehaviour<Canvas>();
        auto& contentObject = view.AddChild("Content");
        content = &contentObject.AddBehaviour<RectTransform>();
        content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1};
        content->sizeDelta = {400, 1800};
        auto& row = contentObject.AddChild("Row");
        auto& rowRect = row.AddBehaviour<RectTransform>();
        rowRect.anchorMin = rowRect.anchorMax = rowRect.pivot = {0.5f, 1};
        rowRect.sizeDelta = {400, 100};
        row.AddBehaviour<Image>();
        button = &row.AddBehaviour<Button>();
        button->onClick.push_back([this] { ++clicks; });
        scroll = &view.AddBehaviour<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        reports = scroll->OnValueChanged().Subscribe([this](Vector2 p) { seen.push_back(p.y); });
    }
    // A drag with the mouse, or with a finger, from `from` by `by` screen pixels in steps.
    void Drag(Vector2 from, Vector2 by, bool finger = false) {
        const Vector2 half{from.x + by.x / 2, from.y + by.y / 2};
        const Vector2 to{from.x + by.x, from.y + by.y};
        if (finger) {
            InputEvents::PostTouchDown(0, from);
            InputEvents::PostTouchMove(0, half);
            InputEvents::PostTouchMove(0, to);
            InputEvents::PostTouchUp(0, to);
        } else {
            InputEvents::PostMouseMove(from);
            InputEvents::PostMouseDown(0, from);
            InputEvents::PostMouseMove(half);
            InputEvents::PostMouseMove(to);
            InputEvents::PostMouseUp(0, to);
        }
        world.Drain();
    }

    Testing::InputWorld world;
    Canvas* canvas = nullptr;
    RectTransform* content = nullptr;
    Button* button = nullptr;
    ScrollRect* scroll = nullptr;
    int clicks = 0;
    std::vector<float> seen;
    Platform::Rx::Subscription reports;
};

TEST_F(ScrollDragTest, ADragOverTheListMovesItsContentWithThePointerWithinTheRange) {
    world.Frames();
    seen.clear();
    // Up by 300 pixels from the button's row: the content follows, the button is not clicked.
    Drag({300, 750}, {0, 300});
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 300);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(scroll->Dragging());
    ASSERT_FALSE(seen.empty());
    EXPECT_FLOAT_EQ(seen.back(), 0.75f);
    // Sideways movement does nothing to a vertical list; past the end it stops at the end, and a
    // finger drags as the mouse does.
    Drag({300, 300}, {150, 2000}, true);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 1200);
    Drag({300, 700}, {0, -500});
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 700);
    // A canvas scaled up two times: 300 pixels are 150 canvas units.
    canvas->scaleFactor = 2;
    Drag({300, 700}, {0, -300});
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 550);
    canvas->scaleFactor = 1;

    // A tap without moving still clicks the row and scrolls nothing.
    content->anchoredPosition.y = 0;
    InputEvents::PostClick({300, 750});
    world.Drain();
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);

    // A switched-off list is not dragged.
    scroll->SetEnabled(false);
    Drag({300, 750}, {0, 300});
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
}

TEST_F(ScrollDragTest, TheWheelOverTheListScrollsItByItsSensitivity) {
    content->anchoredPosition.y = 600;
    InputEvents::PostMouseMove({300, 500});
    InputEvents::PostScroll({0, 1});  // away from the player: towards the top
    world.Drain();
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 560);
    scroll->scrollSensitivity = 100;
    InputEvents::PostScroll({0, -2.5f});
    world.Drain();
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 810);
    // A vertical list takes a sideways wheel as its own; off the list the wheel does nothing.
    InputEvents::PostScroll({-1, 0});
    world.Drain();
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 910);
    InputEvents::PostMouseMove({900, 1500});
    InputEvents::PostScroll({0, 5});
    world.Drain();
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 910);
}

}  // namespace
