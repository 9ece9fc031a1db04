/*
 * Builds small UI scenes by hand, draws them into an offscreen target and reads pixels back to
 * check order, placement, scaling, tinting and text. The fixture owns the scene and the engine
 * state, and its static helpers add boxes, images and texts under a canvas whose size is set
 * directly. Tests that rely on the canvas scaler or the safe area must set the screen and run a
 * loop frame before they draw. Text tests also look at the layout, the log and the renderer's
 * counters, because pixels alone cannot tell which face was used or whether a texture was made
 * anew.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/assets/ContentLoader.h"
#include "platform/desktop/DesktopFrontEnd.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/engine/Screen.h"
#include "platform/runtime/EngineUpdates.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/SafeAreaPadding.h"
#include "support/LogCapture.h"

using namespace Platform;
using namespace Platform::Ui;
using Platform::Desktop::OffscreenTarget;

namespace {

using Rgb = std::array<std::uint8_t, 3>;
constexpr Rgb Black{0, 0, 0};

struct Box {
    // The defaults make an empty box, since right -1 is less than left 0. With inclusive edges a
    // height is bottom - top + 1.
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive, pixels from the top-left
    bool Empty() const { return right < left; }
};

class CanvasRendererTest : public ::testing::Test {
protected:
    // The scene manager, the screen and the content folder are reached through static calls, so
    // what one test sets would carry over into the next. This body runs before the members are
    // destroyed, so the loop and the update registration still exist while the scenes are reset.
    ~CanvasRendererTest() override {
        Engine::SceneManager::Reset();
        Engine::Screen::Reset();
        Engine::ContentFolder::Override({});
    }

    // Opaque black is what Drawn compares against: another clear colour would make the whole
    // target count as drawn.
    static Desktop::CanvasRenderer::Settings BlackClear() {
        Desktop::CanvasRenderer::Settings settings;
        settings.clearColor = {0, 0, 0, 1};
        return settings;
    }

    // A canvas of one unit per pixel over the whole target.
    Canvas& MakeCanvas(const char* name, int sortingOrder, int width, int height) {
        auto& canvas = scene.CreateObject(name).AddBehaviour<Canvas>();
        canvas.size = {static_cast<float>(width), static_cast<float>(height)};
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }
    // A box whose lower-left corner is `x`, `y` units from the parent's.
    static Engine::SceneObject& MakeBox(Engine::SceneObject& parent, const char* name, float x,
                                        float y, float width, float height) {
        auto& object = parent.AddChild(name);
        auto& rect = object.AddBehaviour<RectTransform>();
        // With both anchors and the pivot at the parent's lower-left corner, the position is the
        // offset between the two lower-left corners and sizeDelta is the plain size. Heights count
        // upwards here but pixel rows count downwards: a box at y 0, 50 high, on a target of 100
        // rows covers rows 50 to 99.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = {x, y};
        rect.sizeDelta = {width, height};
        return object;
    }
    static Image& MakeImage(Engine::SceneObject& parent, const char* name, float x, float y,
                            float width, float height, Color color) {
        auto& image = MakeBox(parent, name, x, y, width, height).AddBehaviour<Image>();
        image.color = color;
        return image;
    }
    static Text& MakeText(Engine::SceneObject& parent, const char* name, float x, float y,
                          float width, float height, std::string content, float size) {
        auto& text = MakeBox(parent, name, x, y, width, height).AddBehaviour<Text>();
        text.text = std::move(content);
        text.fontSize = size;
        return text;
    }

    // The pixels that are not the clear colour.
    static Box Drawn(const OffscreenTarget& target, int width, int height) {
        // Starts inside out, so the first drawn pixel sets all four edges. If nothing is drawn,
        // right stays -1 and Empty() is true; check that before using the edges.
        Box box{width, height, -1, -1};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (target.Pixel(x, y) != Black) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x);
                    box.bottom = std::max(box.bottom, y);
                }
        return box;
    }

    Engine::HeadlessLoop loop;
    Engine::FrameRegistration updates = Engine::AttachEngineUpdates();
    // Members are initialised in this order, so the engine updates are attached before the scene
    // is created. A test that resets the scene manager itself goes on with a scene it creates
    // afterwards, not with this reference or MakeCanvas, which uses it.
    Engine::Scene& scene = Engine::SceneManager::CreateScene("UI");
};

TEST_F(CanvasRendererTest, CanvasesDrawBySortingOrderWithTheirGroupsAlpha) {
    OffscreenTarget target(200, 100, BlackClear());
    ASSERT_TRUE(target.Valid());
    // The higher canvas is created first on purpose: drawing in creation order would put the green
    // over the red and fail the check at x 75.
    auto& top = MakeCanvas("Top", 1, 200, 100).GetSceneObject();
    auto& bottom = MakeCanvas("Bottom", 0, 200, 100).GetSceneObject();
    MakeImage(top, "Red", 0, 0, 100, 100, {1, 0, 0, 1});
    // Covers x 50 to 149, so it shares 50 to 99 with the red image of the other canvas.
    MakeImage(bottom, "Green", 50, 0, 100, 100, {0, 1, 0, 1});
    auto& faded = MakeBox(bottom, "Faded", 150, 0, 50, 50);
    // The alpha sits on the parent, not on the image, so the blue only fades if the group reaches
    // its children: 0.5 * 255 is 127.5, hence 128 with a tolerance of 2.
    faded.AddBehaviour<CanvasGroup>().alpha = 0.5f;
    MakeImage(faded, "Blue", 0, 0, 50, 50, {0, 0, 1, 1});
    MakeImage(bottom, "Hidden", 150, 50, 50, 50, {1, 1, 1, 1}).GetSceneObject().SetActive(false);
    target.DrawFrame();

    EXPECT_EQ(target.Pixel(25, 50), (Rgb{255, 0, 0}));
    EXPECT_EQ(target.Pixel(75, 50), (Rgb{255, 0, 0})) << "the higher canvas covers the lower";
    EXPECT_EQ(target.Pixel(125, 50), (Rgb{0, 255, 0}));
    const Rgb blended = target.Pixel(175, 75);  // 25 pixels from the bottom
    EXPECT_EQ(blended[0], 0);
    EXPECT_NEAR(blended[2], 128, 2) << "half of the blue over black";
    EXPECT_EQ(target.Pixel(175, 25), Black) << "an inactive image draws nothing";
    // Red, green and blue; the inactive image is not counted either.
    EXPECT_EQ(target.Canvas().LastFrame().images, 3);
}

TEST_F(CanvasRendererTest, TheScreenFitsWindowsOfAnySizeInsideTheSafeArea) {
    struct Case {
        int width, height;
        float safeBottom, safeTop;  // pixels
    } cases[] = {{270, 480, 0, 0}, {480, 270, 0, 0}, {270, 480, 20, 30}};
    for (const auto& c : cases) {
        Engine::SceneManager::Reset();
        Engine::Scene& ui = Engine::SceneManager::CreateScene("UI");
        Engine::Screen::SetResolution(c.width, c.height);
        // The rectangle is measured from the bottom, so the bottom inset is its y. The third case
        // gives y 20 and height 480 - 20 - 30 = 430.
        Engine::Screen::SetSafeArea(
            {0, c.safeBottom, static_cast<float>(c.width), c.height - c.safeBottom - c.safeTop});
        auto& root = ui.CreateObject("Expanded");
        root.AddBehaviour<Canvas>();
        auto& scaler = root.AddBehaviour<CanvasScaler>();
        scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = {1080, 1920};
        scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
        auto& safe = root.AddChild("Safe");
        safe.AddBehaviour<RectTransform>();
        safe.AddBehaviour<SafeAreaPadding>();
        // A bar along the bottom of the safe area, 200 units high, the whole width.
        auto& bar = safe.AddChild("Bar");
        auto& rect = bar.AddBehaviour<RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 0};
        rect.pivot = {0.5f, 0};
        // The anchors span the parent's width, so a width delta of 0 means exactly that width.
        // Vertically they coincide, so 200 is the height itself.
        rect.sizeDelta = {0, 200};
        bar.AddBehaviour<Image>().color = {1, 1, 0, 1};
        // The frame has to run after the screen is set and before drawing, as it lets the scaler
        // and the padding take up the new screen.
        loop.RunFrame();

        OffscreenTarget target(c.width, c.height, BlackClear());
        target.DrawFrame();
        // Expand takes the smaller ratio, so the whole reference area fits. 270x480 gives 0.25 on
        // both axes and a bar of 50 pixels; 480x270 gives min(0.444, 0.1406) and a bar of about
        // 28. The ratio uses the full screen, not the safe area: with a bottom inset of 20 the bar
        // still has 50 rows, ending at row 480 - 1 - 20 = 459.
        const float scale = std::min(c.width / 1080.0f, c.height / 1920.0f);
        const Box drawn = Drawn(target, c.width, c.height);
        const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(drawn.left, 0) << at;
        EXPECT_EQ(drawn.right, c.width - 1) << at;
        EXPECT_EQ(drawn.bottom, c.height - 1 - static_cast<int>(c.safeBottom)) << at;
        EXPECT_NEAR(drawn.bottom - drawn.top + 1, 200 * scale, 1) << at;
    }
}

TEST_F(CanvasRendererTest, ASpriteShowsItsPictureWhenItHasOneAndItsColourOtherwise) {
    Engine::ContentFolder::Override(std::string(PARAVAULT_FIXTURES_DIR) + "/desktop");
    OffscreenTarget target(200, 100, BlackClear());
    auto& canvas = MakeCanvas("Canvas", 0, 200, 100).GetSceneObject();
    Engine::Sprite halves, missing, outside, plain;
    halves.image = "sprites/halves.png";  // yellow above, green below
    halves.color = {0, 0, 1, 1};          // not drawn: the picture is
    missing.image = "sprites/none.png";
    missing.color = {1, 0, 1, 1};
    // Climbs out of the overridden content folder. The sprite is then drawn in its colour like the
    // missing one, and an error is logged as well.
    outside.image = "../content/addressables.json";
    outside.color = {0, 1, 1, 1};
    plain.color = {0.5f, 0.5f, 0.5f, 1};
    // The images are handed the addresses of these local sprites, so the sprites must live at
    // least until the frame is drawn.
    MakeImage(canvas, "Picture", 0, 0, 40, 80, {1, 1, 1, 1}).sprite = &halves;
    MakeImage(canvas, "Missing", 50, 0, 40, 40, {1, 1, 1, 1}).sprite = &missing;
    MakeImage(canvas, "Outside", 100, 0, 40, 40, {1, 1, 1, 1}).sprite = &outside;
    // The image's colour tints the sprite's.
    MakeImage(canvas, "Tinted", 150, 0, 40, 40, {1, 0, 0, 1}).sprite = &plain;
    // Must be in place before the frame, since the message checked below is logged while drawing.
    Testing::LogCapture log;
    target.DrawFrame();

    // The picture is 80 high and stands on the bottom edge, so it covers rows 20 to 99 and changes
    // colour at row 60. Testing rows 30 and 90 would also catch a picture drawn upside down.
    EXPECT_EQ(target.Pixel(20, 30), (Rgb{255, 220, 0}));
    EXPECT_EQ(target.Pixel(20, 90), (Rgb{0, 160, 0}));
    EXPECT_EQ(target.Pixel(70, 80), (Rgb{255, 0, 255}));
    EXPECT_EQ(target.Pixel(120, 80), (Rgb{0, 255, 255}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a file of the content folder"));
    // Channel by channel: red 1 * 0.5 * 255 rounds to 128, while green and blue are multiplied by
    // 0.
    EXPECT_EQ(target.Pixel(170, 80), (Rgb{128, 0, 0}));
}

// Glyph shapes and face names depend on the installed fonts. A skip in SetUp also keeps the test
// body from running, so a machine lacking either font reports skipped tests, not failures.
class TextRenderingTest : public CanvasRendererTest {
protected:
    void SetUp() override {
        Desktop::FontFaces probe({});
        if (probe.Locate("DejaVuSans.ttf").empty() || probe.Locate("PTS55F.ttf").empty())
            GTEST_SKIP() << "DejaVu Sans or PT Sans is not installed (scripts/install-deps "
                            "installs fonts-dejavu-core and fonts-paratype)";
    }
};

TEST_F(TextRenderingTest, ATextIsDrawnInsideItsBoxInItsColourAndPlace) {
    OffscreenTarget target(300, 100, BlackClear());
    auto& canvas = MakeCanvas("Canvas", 0, 300, 100).GetSceneObject();
    Text& left = MakeText(canvas, "Left", 10, 10, 130, 80, "Hi", 24);
    left.alignment = TextAnchor::UpperLeft;
    left.color = {1, 0, 0, 1};
    Text& right = MakeText(canvas, "Right", 160, 10, 130, 80, "Hi", 24);
    right.alignment = TextAnchor::LowerRight;
    target.DrawFrame();

    const Box drawn = Drawn(target, 300, 100);
    ASSERT_FALSE(drawn.Empty());
    // The outer limits of both boxes together: x from 10 to 160 + 130 - 1 = 289, rows from 10 to
    // 89.
    EXPECT_GE(drawn.left, 10);
    EXPECT_LE(drawn.right, 289);
    EXPECT_GE(drawn.top, 10);
    EXPECT_LE(drawn.bottom, 89);
    // The left text in the upper-left corner of its box, red.
    Rgb reddest{};
    // Glyph edges blend into the black, so the strongest red in the corner is looked for instead
    // of one fixed pixel. The whole pixel is kept, so its green can be checked too.
    for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 50; ++x)
            if (target.Pixel(x, y)[0] > reddest[0]) reddest = target.Pixel(x, y);
    EXPECT_GT(reddest[0], 200);
    EXPECT_EQ(reddest[1], 0);
    // The right one in its lower-right corner, white.
    bool whiteNearCorner = false;
    // This text's colour was never set, so white is the expected default.
    for (int y = 60; y < 90; ++y)
        for (int x = 250; x < 290; ++x)
            whiteNearCorner = whiteNearCorner || target.Pixel(x, y) == Rgb{255, 255, 255};
    EXPECT_TRUE(whiteNearCorner);
    // Inside the right text's box but far from its lower-right corner, so it would catch a wrong
    // alignment.
    EXPECT_EQ(target.Pixel(200, 20), Black);
}

TEST_F(TextRenderingTest, TextGrowsWithTheCanvasScale) {
    int heights[2] = {};
    for (int i = 0; i < 2; ++i) {
        Engine::SceneManager::Reset();
        Engine::Scene& ui = Engine::SceneManager::CreateScene("UI");
        auto& canvas = ui.CreateObject("Canvas").AddBehaviour<Canvas>();
        canvas.scaleFactor = i == 0 ? 1.0f : 2.0f;
        // Dividing by the factor keeps the canvas at 300x100 pixels: with factor 2 it is 150x50
        // units. Only the size of a unit changes between the passes, so the same font size of 20
        // should come out twice as tall.
        canvas.size = {300 / canvas.scaleFactor, 100 / canvas.scaleFactor};
        MakeText(canvas.GetSceneObject(), "Text", 0, 0, 100, 40, "H", 20);
        OffscreenTarget target(300, 100, BlackClear());
        target.DrawFrame();
        const Box drawn = Drawn(target, 300, 100);
        ASSERT_FALSE(drawn.Empty());
        heights[i] = drawn.bottom - drawn.top + 1;
    }
    EXPECT_NEAR(heights[1], 2 * heights[0], 2);
}

TEST_F(TextRenderingTest, TheFontModelPicksTheFaceOfEachCharacter) {
    OffscreenTarget target(300, 100, BlackClear());
    Font latin, cyrillic, lost;
    // The space is code 32 and so belongs to this range, which is why the first run below is "Hi "
    // with its space.
    latin.ranges = {{32, 126}};
    latin.face = "DejaVuSans.ttf";
    cyrillic.ranges = {{0x400, 0x4FF}};
    cyrillic.face = "PTS55F.ttf";
    lost.ranges = {{32, 126}};
    lost.face = "NoSuchFace.ttf";
    auto& canvas = MakeCanvas("Canvas", 0, 300, 100).GetSceneObject();
    Text& text = MakeText(canvas, "Text", 0, 0, 300, 100, "Hi Жук", 20);
    // Lays the text out without drawing it and returns the face file name of each run in the first
    // line, while `texts` receives the matching pieces. The text is captured by reference, so font
    // changes made between calls take effect. Run bounds are byte offsets into UTF-8: "Hi " is
    // bytes 0 to 3 and "Жук", two bytes a letter, 3 to 9.
    const auto faceNames = [&](std::vector<std::string>& texts) {
        std::vector<Desktop::FontFaces::Face> faces;
        const auto layout = target.Canvas().Texts().Layout(text, 20, 300, 100, faces);
        std::vector<std::string> names;
        texts.clear();
        for (const auto& run : layout.lines.at(0).runs) {
            names.push_back(faces[run.face].file.filename().string());
            texts.push_back(text.text.substr(run.begin, run.end - run.begin));
        }
        return names;
    };
    std::vector<std::string> runs;

    text.font = &latin;
    latin.fallbacks = {&cyrillic};
    EXPECT_EQ(faceNames(runs), (std::vector<std::string>{"DejaVuSans.ttf", "PTS55F.ttf"}));
    EXPECT_EQ(runs, (std::vector<std::string>{"Hi ", "Жук"}));

    // Without the fallback no font of the text has Cyrillic: a default face draws it.
    latin.fallbacks.clear();
    // One run, not two: the default face is the same file as the Latin one, so the text is no
    // longer split.
    EXPECT_EQ(faceNames(runs), (std::vector<std::string>{"DejaVuSans.ttf"}));

    // A font whose file is missing is drawn with the default faces, and said so once.
    Testing::LogCapture log;
    text.font = &lost;
    EXPECT_EQ(faceNames(runs), (std::vector<std::string>{"DejaVuSans.ttf"}));
    // Looks the missing face up again after the layout above, giving a second chance to warn; the
    // count below must still be 1.
    target.DrawFrame();
    EXPECT_EQ(target.Canvas().LastFrame().texts, 1);
    int warnings = 0;
    for (const auto& entry : log.Entries())
        warnings += entry.message.find("NoSuchFace.ttf") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(TextRenderingTest, AnUnchangedTextIsDrawnAgainFromItsTexture) {
    OffscreenTarget target(300, 100, BlackClear());
    auto& canvas = MakeCanvas("Canvas", 0, 300, 100).GetSceneObject();
    Text& text = MakeText(canvas, "Text", 0, 0, 300, 100, "Score 10", 20);
    auto& texts = target.Canvas().Texts();
    target.DrawFrame();
    target.DrawFrame();
    // Colour and alpha both change, yet the count of renders must stay at 1 after three frames.
    // Only the new string below may raise it.
    text.color = {0, 1, 0, 0.5f};  // a tint, not a new texture
    target.DrawFrame();
    EXPECT_EQ(texts.Renders(), 1);
    text.text = "Score 11";
    target.DrawFrame();
    EXPECT_EQ(texts.Renders(), 2);

    // A text gone for a while gives its texture back.
    Engine::SceneManager::Destroy(text.GetSceneObject());
    // Runs KeepFrames + 2 frames, enough to pass the limit. The count must then reach 0, so the
    // textures of both "Score 10" and "Score 11" have to be gone.
    for (std::uint64_t i = 0; i <= Desktop::TextRenderer::KeepFrames + 1; ++i)
        target.DrawFrame();
    EXPECT_EQ(texts.Cached(), 0u);
}

}  // namespace
