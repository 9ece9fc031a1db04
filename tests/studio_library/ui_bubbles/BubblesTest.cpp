/*
 * Checks where a bubble goes relative to its anchor, first as plain geometry and then through a
 * tap in a scene. The geometry tests choose a side from the free room and slide the bubble along
 * the anchor to stay inside a frame. The scene test joins the pieces: a tap on the invoker shows a
 * bubble, and its callback aligns it using the registered service and the master frame.
 */
#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "studio_library/ui_bubbles/Bubbles.h"

using namespace Larkspire::Utilities::UI::Bubbles;
using Larkspire::Utilities::Services::ServicesRegistry;
using Platform::Ui::Rect;

TEST(Bubbles, SideChoice) {
    struct Case {
        const char* name;
        AlignMode desired;
        // Room is given in the order top, bottom, left, right.
        RectOffset room;
        Rect bubble;
        AlignMode chosen;
    };
    // The desired side is kept when its room is at least the bubble's size in that direction: 50
    // against height 40 above, 20 against width 20 on the left. Otherwise the side with the most
    // room wins, and top wins a tie. An unknown side goes straight to the most room, here 300 on
    // the left, even though the 1-unit bubble would fit above.
    const Case cases[] = {
        {"fits above", AlignMode::Top, {50, 10, 10, 10}, {0, 0, 20, 40}, AlignMode::Top},
        {"too little above, most below",
         AlignMode::Top,
         {30, 90, 10, 10},
         {0, 0, 20, 40},
         AlignMode::Bottom},
        {"strictly less is needed",
         AlignMode::Left,
         {0, 0, 20, 5},
         {0, 0, 20, 40},
         AlignMode::Left},
        {"equal room, no fit: top",
         AlignMode::Right,
         {10, 10, 10, 10},
         {0, 0, 20, 40},
         AlignMode::Top},
        {"most room right", AlignMode::Bottom, {1, 2, 3, 400}, {0, 0, 20, 40}, AlignMode::Right},
        {"unknown side", static_cast<AlignMode>(9), {1, 2, 300, 4}, {0, 0, 1, 1}, AlignMode::Left},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.room.ValidateAlignMode(c.desired, c.bubble), c.chosen) << c.name;
}

TEST(Bubbles, PositionSlidesAlongTheAnchorInsideTheFrame) {
    const Rect screen{0, 0, 1000, 1000};
    const Rect bubble{0, 0, 200, 100};
    // Near the left edge: the centre moves right to frame x + half the width.
    auto p = BubbleAlignBehaviour::GetPosition(AlignMode::Top, {10, 500, 20, 20}, screen, bubble);
    EXPECT_EQ(p, (Platform::Vector3{100, 520, 0}));
    // Left keeps x on the anchor's left edge, 500, and slides along y: the anchor's centre 995 is
    // pulled down to 1000 - 50 = 950.
    p = BubbleAlignBehaviour::GetPosition(AlignMode::Left, {500, 990, 20, 10}, screen, bubble);
    EXPECT_EQ(p, (Platform::Vector3{500, 950, 0}));
    // A frame narrower than the bubble: low when left of it, else high.
    const Rect narrow{0, 0, 100, 1000};
    // Half the bubble's width is 100, so the limits cross: low is 0 + 100 = 100, high is 100 - 100
    // = 0. The anchor centre -40 ends at 100, and the centre 150 in the next call ends at 0.
    p = BubbleAlignBehaviour::GetPosition(AlignMode::Bottom, {-50, 500, 20, 20}, narrow, bubble);
    EXPECT_EQ(p.x, 100);
    p = BubbleAlignBehaviour::GetPosition(AlignMode::Bottom, {140, 500, 20, 20}, narrow, bubble);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(BubbleAlignBehaviour::GetPivot(AlignMode::Bottom), (Platform::Vector2{0.5f, 1}));
    // An unknown mode falls back to the middle of the bottom edge.
    EXPECT_EQ(BubbleAlignBehaviour::GetPivot(static_cast<AlignMode>(7)),
              (Platform::Vector2{0.5f, 0}));
}

namespace {

// Calls the callback at once, so alignment is finished when OnPointerClick returns. The bubble
// pointer must be set before the first tap, because it is dereferenced there.
struct TestInvoker : BubbleInvoker {
    Platform::Engine::SceneObject* bubble = nullptr;
    int shown = 0;
    std::any lastContext;
    void ShowBubble(std::any context,
                    std::function<void(Platform::Engine::SceneObject&)> callback) override {
        ++shown;
        lastContext = std::move(context);
        callback(*bubble);
    }
};

struct InvalidGenerator : IContextGenerator {
    bool IsValid() const override { return false; }
    std::any Generate() override { return 1; }
};

}  // namespace

TEST(Bubbles, TapAlignsTheBubbleBelowAnAnchorAtTheTopOfTheMasterFrame) {
    using namespace Platform::Engine;
    auto& scene = SceneManager::CreateScene("UI");
    auto& canvas = scene.CreateObject("Canvas");
    canvas.AddBehaviour<Platform::Ui::Canvas>().size = {1000, 1000};
    auto& frameObject = canvas.AddChild("Frame");
    auto& frameRect = frameObject.AddBehaviour<Platform::Ui::RectTransform>();
    // Anchors from 0 to 1 with no size delta stretch the frame over the whole 1000 x 1000 canvas.
    frameRect.anchorMin = {0, 0};
    frameRect.anchorMax = {1, 1};
    frameRect.sizeDelta = {0, 0};
    frameObject.AddBehaviour<BubbleMasterFrameBehaviour>();
    auto& button = canvas.AddChild("Button");
    auto& buttonRect = button.AddBehaviour<Platform::Ui::RectTransform>();
    buttonRect.sizeDelta = {100, 50};
    buttonRect.anchoredPosition = {0, 450};  // centred, near the top: spans y 925..975
    auto& bubble = canvas.AddChild("Bubble");
    auto& bubbleRect = bubble.AddBehaviour<Platform::Ui::RectTransform>();
    bubbleRect.sizeDelta = {300, 200};
    bubble.AddBehaviour<BubbleAlignBehaviour>();

    BubbleService service;
    service.anchorOffset = 5;
    service.screenEdgeOffset = 10;
    ServicesRegistry::Register<BubbleService>(&service);

    auto& invoker = button.AddBehaviour<TestInvoker>();
    invoker.bubble = &bubble;
    invoker.mode = AlignMode::Top;
    invoker.OnPointerClick();
    EXPECT_EQ(invoker.shown, 1);
    // No room above: shown below, its top edge on the grown anchor.
    EXPECT_EQ(bubbleRect.pivot, (Platform::Vector2{0.5f, 1}));
    // The anchor grown by 5 spans y 920..980, which leaves at most 20 above for a height of 200.
    // Below, the top edge sits at 920, so y is 920 - 200 = 720; x is the centre 500 - 150 = 350.
    EXPECT_EQ(bubbleRect.WorldRect(), (Rect{350, 720, 300, 200}));

    // A custom context wins even over an invalid generator; without one nothing shows.
    invoker.data = std::make_unique<InvalidGenerator>();
    invoker.OnPointerClick();
    EXPECT_EQ(invoker.shown, 1);
    invoker.SetCustomContext(42);
    invoker.OnPointerClick();
    EXPECT_EQ(invoker.shown, 2);
    EXPECT_EQ(std::any_cast<int>(invoker.lastContext), 42);

    // Deactivating the frame object takes it out of the registry. The default alignment then works
    // with a screen rectangle 500000 wide instead of failing.
    frameObject.SetActive(false);
    EXPECT_EQ(ServicesRegistry::Get<IBubbleMasterFrame>(), nullptr);
    EXPECT_EQ(service.DefaultAlignment(AlignMode::Left, {}).screenRect.width, 500000);
    // The service is a local variable, so its slot must be emptied before the test returns.
    ServicesRegistry::Unregister<BubbleService>();
    SceneManager::Reset();
}
