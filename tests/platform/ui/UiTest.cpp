/*
 * Checks rectangle layout, font fallback and the conditions for a button click on plain scene
 * objects, without frames or input events. Results are read straight from the behaviours, and the
 * scene manager is reset after each test.
 */
#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectTransform.h"

using namespace Platform;
using namespace Platform::Ui;

namespace {

class UiTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::SceneManager::Reset(); }
    Engine::Scene& scene = Engine::SceneManager::CreateScene("UI");
};

}  // namespace

TEST_F(UiTest, RectsFollowAnchorsPivotAndParents) {
    auto& root = scene.CreateObject("Canvas");
    root.AddBehaviour<Canvas>().size = {1000, 2000};
    auto& panel = root.AddChild("Panel");
    auto& panelRect = panel.AddBehaviour<RectTransform>();
    // Stretched over the top half with a 10-unit margin.
    panelRect.anchorMin = {0, 0.5f};
    panelRect.anchorMax = {1, 1};
    panelRect.sizeDelta = {-20, -20};
    // The anchors span 1000 by 1000 units starting at y = 1000. The size delta takes 20 off both
    // sides, and the centred pivot splits that into 10 per edge.
    EXPECT_EQ(panelRect.WorldRect(), (Rect{10, 1010, 980, 980}));
    auto& button = panel.AddChild("Button");
    auto& buttonRect = button.AddBehaviour<RectTransform>();
    buttonRect.anchorMin = buttonRect.anchorMax = {1, 0};
    buttonRect.pivot = {1, 0};
    buttonRect.sizeDelta = {100, 50};
    buttonRect.anchoredPosition = {-5, 5};
    // The anchor sits at the panel's right edge, x = 980, and pivot x = 1 puts the whole width to
    // its left: 980 - 5 - 100 = 875. The world rect adds the panel's origin, (10, 1010).
    EXPECT_EQ(buttonRect.LocalRect(), (Rect{875, 5, 100, 50}));
    EXPECT_EQ(buttonRect.WorldRect(), (Rect{885, 1015, 100, 50}));
}

TEST_F(UiTest, FontFallbacksCoverMissingCharactersWithoutLooping) {
    Font latin, cyrillic;
    latin.ranges = {{32, 126}};
    cyrillic.ranges = {{0x400, 0x4FF}};
    cyrillic.fallbacks = {&latin};  // a loop back to the base font must not hang
    auto& object = scene.CreateObject("Label");
    auto& text = object.AddBehaviour<Text>();
    text.font = &latin;
    text.text = "Привет, world";
    EXPECT_FALSE(text.CanRender());
    latin.fallbacks = {&cyrillic};
    EXPECT_TRUE(text.CanRender());
    EXPECT_EQ(latin.FontFor(U'ж'), &cyrillic);
    // Neither font has this character, so the search meets the latin-cyrillic loop and must end
    // with null.
    EXPECT_EQ(latin.FontFor(U'漢'), nullptr);
    text.text = "\xD0";  // a cut UTF-8 sequence is not drawable
    EXPECT_FALSE(text.CanRender());
}

TEST_F(UiTest, ButtonsClickOnlyWhenInteractableAndActive) {
    auto& object = scene.CreateObject("Button");
    auto& button = object.AddBehaviour<Button>();
    int clicks = 0;
    button.onClick.push_back([&] { ++clicks; });
    button.Click();
    // The field is written directly, with no setter call, so Click has to read it at the time of
    // the call.
    button.interactable = false;
    button.Click();
    button.interactable = true;
    object.SetActive(false);
    button.Click();
    EXPECT_EQ(clicks, 1);
}
