/*
 * Draws fixed world pictures into an offscreen target and compares single pixels. The fixture
 * installs its own picture source, which hands over the items, tint and fog that a test has put
 * into it; the test then draws a frame and reads pixels back. With a target 100 high, a height y
 * counted from the bottom lands in pixel row 99 - y. One test adds a canvas to show how the user
 * interface and the world stack.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "platform/assets/ContentLoader.h"
#include "platform/desktop/DesktopFrontEnd.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/frontend/WorldDrawList.h"
#include "platform/runtime/EngineUpdates.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectTransform.h"

using namespace Platform;
using Platform::Desktop::OffscreenTarget;

namespace {

using Rgb = std::array<std::uint8_t, 3>;
constexpr Rgb Black{0, 0, 0};

// A world that hands the window a fixed picture.
class FixedPicture final : public IWorldPictureSource {
public:
    // Copies the fields into the list at every call, so a test can change them between two
    // DrawFrame calls. Both integers are ignored: the boxes stay as the test gave them.
    void Collect(WorldDrawList& list, int, int) override {
        list.hasCamera = hasCamera;
        list.tint = tint;
        list.fog = fog;
        list.fogColor = {1, 1, 1, 1};
        for (const auto& item : items)
            list.items.push_back(item);
    }
    std::vector<WorldDrawItem> items;
    Engine::Color tint{1, 1, 1, 1};
    float fog = 0;
    bool hasCamera = true;
};

WorldDrawItem Item(float x, float y, float width, float height, Engine::Color color,
                   WorldDrawLayer layer = WorldDrawLayer::Object, float depth = 0) {
    WorldDrawItem item;
    item.x = x;
    item.y = y;
    item.width = width;
    item.height = height;
    item.color = color;
    item.layer = layer;
    item.depth = depth;
    return item;
}

class WorldRendererTest : public ::testing::Test {
protected:
    WorldRendererTest() { WorldPicture::SetSource(&world); }
    // The source points at a member of this fixture, so it has to be withdrawn before that member
    // is gone. A destructor's body runs before the members are destroyed, which gives the right
    // order.
    ~WorldRendererTest() override {
        WorldPicture::SetSource(nullptr);
        // Scenes and the content folder setting are reached through static functions and would
        // otherwise carry over into the next test.
        Engine::SceneManager::Reset();
        Engine::ContentFolder::Override({});
    }
    static Desktop::CanvasRenderer::Settings BlackClear() {
        Desktop::CanvasRenderer::Settings settings;
        settings.clearColor = {0, 0, 0, 1};
        return settings;
    }

    Engine::HeadlessLoop loop;
    Engine::FrameRegistration updates = Engine::AttachEngineUpdates();
    FixedPicture world;
};

// Pixels are counted from the top; the picture's boxes from the bottom.
TEST_F(WorldRendererTest, TheWorldDrawsUnderTheCanvasesFarToNearInItsTint) {
    OffscreenTarget target(200, 100, BlackClear());
    ASSERT_TRUE(target.Valid());
    // Handed over near first: the far one must still be drawn first.
    world.items.push_back(Item(20, 20, 60, 60, {0, 1, 0, 1}, WorldDrawLayer::Object, 5));
    // The larger depth is farther away. Both boxes cover pixel (50, 50), where the one with depth
    // 5 has to show.
    world.items.push_back(Item(0, 0, 60, 60, {1, 0, 0, 1}, WorldDrawLayer::Object, 9));
    world.items.push_back(Item(100, 0, 100, 100, {0.5f, 0.5f, 0.5f, 1}, WorldDrawLayer::Floor));
    world.items.push_back(Item(150, 50, 20, 20, {1, 1, 1, 1}, WorldDrawLayer::Wall));
    // A canvas image over part of the floor.
    Engine::Scene& ui = Engine::SceneManager::CreateScene("UI");
    auto& canvas = ui.CreateObject("Canvas").AddBehaviour<Ui::Canvas>();
    canvas.size = {200, 100};
    auto& box = canvas.GetSceneObject().AddChild("Panel");
    auto& rect = box.AddBehaviour<Ui::RectTransform>();
    // With anchors and pivot in the lower left corner the position is in plain canvas pixels: the
    // panel covers x from 180 to 200, on top of the floor.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = {180, 0};
    rect.sizeDelta = {20, 100};
    box.AddBehaviour<Ui::Image>().color = {0, 0, 1, 1};
    target.DrawFrame();

    EXPECT_EQ(target.Pixel(10, 90), (Rgb{255, 0, 0})) << "the far one alone";
    EXPECT_EQ(target.Pixel(50, 50), (Rgb{0, 255, 0})) << "the near one over it";
    // Half of 255 is 127.5, which rounds to 128.
    EXPECT_EQ(target.Pixel(120, 50), (Rgb{128, 128, 128}));
    EXPECT_EQ(target.Pixel(160, 40), (Rgb{255, 255, 255})) << "a wall over the floor";
    EXPECT_EQ(target.Pixel(190, 50), (Rgb{0, 0, 255})) << "the canvases over the world";
    EXPECT_EQ(target.Pixel(90, 50), Black);
    // The count takes in the four world items but not the canvas panel.
    EXPECT_EQ(target.World().LastFrame().items, 4);

    // Night: every element in the tint, then fog over all of it.
    world.tint = {0.5f, 0.5f, 1, 1};
    target.DrawFrame();
    EXPECT_EQ(target.Pixel(10, 90), (Rgb{128, 0, 0}));
    world.fog = 1;
    target.DrawFrame();
    const Rgb fogged = target.Pixel(10, 90);
    // The tinted red has no green in it, so green above 100 has to come from the white fog. A
    // lower bound leaves the exact strength of the blend open.
    EXPECT_GT(fogged[1], 100) << "the fog lightens what it covers";
    EXPECT_EQ(target.Pixel(190, 50), (Rgb{0, 0, 255})) << "but not the canvases";
}

TEST_F(WorldRendererTest, FiguresShowTheirPose) {
    OffscreenTarget target(200, 100, BlackClear());
    auto figure = [](float x, WorldPose pose, float time) {
        WorldDrawItem item = Item(x, 10, 10, 40, {1, 0, 0, 1}, WorldDrawLayer::Figure);
        item.pose = pose;
        item.poseTime = time;
        return item;
    };
    // The figures stand 50 pixels apart because a fallen one needs the room: the second has its
    // middle at x 65 and lies from 45 to 85, so the probes at 48 and 82 are near its two ends.
    world.items.push_back(figure(10, WorldPose::Idle, 0));
    world.items.push_back(figure(60, WorldPose::Stunned, 0));
    world.items.push_back(figure(110, WorldPose::Dissolve, 1));
    world.items.push_back(figure(160, WorldPose::Carried, 0));
    target.DrawFrame();
    // Standing: body and head up to 40 pixels above its foot (pixel rows 50 to 89).
    EXPECT_EQ(target.Pixel(15, 85), (Rgb{255, 0, 0}));
    // The head is asked to differ from the background, not to have the item's exact colour.
    EXPECT_NE(target.Pixel(15, 55), Black);
    // Fallen: lying 40 wide and 10 high about its middle.
    EXPECT_EQ(target.Pixel(65, 55), Black);
    EXPECT_EQ(target.Pixel(48, 85), (Rgb{255, 0, 0}));
    EXPECT_EQ(target.Pixel(82, 85), (Rgb{255, 0, 0}));
    // Dissolved away.
    for (int y = 40; y < 100; y += 5)
        EXPECT_EQ(target.Pixel(115, y), Black) << y;
    // Carried: lifted off the ground.
    EXPECT_EQ(target.Pixel(165, 85), Black);
    // The item's box reaches down to row 89, as for the standing figure, so row 85 left black and
    // row 60 red mean that the body was moved up.
    EXPECT_EQ(target.Pixel(165, 60), (Rgb{255, 0, 0}));
}

TEST_F(WorldRendererTest, APictureOfTheDataSetIsDrawnAndAMissingOneFallsBackToTheColour) {
    Engine::ContentFolder::Override(std::string(PARAVAULT_FIXTURES_DIR) + "/desktop");
    OffscreenTarget target(200, 100, BlackClear());
    const std::string halves = "sprites/halves.png";  // yellow above, green below
    const std::string missing = "sprites/none.png";
    WorldDrawItem picture = Item(0, 0, 40, 80, {1, 1, 1, 1});
    // The item holds a pointer to the name, so the string has to live until the frame has been
    // drawn.
    picture.picture = &halves;
    WorldDrawItem plain = Item(100, 0, 40, 40, {0, 0, 1, 1});
    plain.picture = &missing;
    world.items = {picture, plain};
    target.DrawFrame();
    // The box fills rows 20 to 99, so row 30 is in its upper half and row 90 in its lower one. A
    // picture drawn upside down would swap the two colours.
    EXPECT_EQ(target.Pixel(20, 30), (Rgb{255, 220, 0}));
    EXPECT_EQ(target.Pixel(20, 90), (Rgb{0, 160, 0}));
    EXPECT_EQ(target.Pixel(120, 80), (Rgb{0, 0, 255}));
}

TEST_F(WorldRendererTest, WithoutACameraOnlyTheClearColourShows) {
    OffscreenTarget target(100, 100, BlackClear());
    world.hasCamera = false;
    // A white item over the whole target proves that the missing camera, and not an empty list,
    // keeps the picture black.
    world.items.push_back(Item(0, 0, 100, 100, {1, 1, 1, 1}));
    target.DrawFrame();
    EXPECT_EQ(target.Pixel(50, 50), Black);
    // Drawing has to work with no source at all too. The fixture's destructor then clears it a
    // second time.
    WorldPicture::SetSource(nullptr);
    target.DrawFrame();
    EXPECT_EQ(target.Pixel(50, 50), Black);
}

}  // namespace
