// The tab scroll of long lists: how much of a tab a window shows, which tab the scroll position
// selects, radio groups, and focusing a tab by its button.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "presentation/ui/UiTestWorld.h"
#include "presentation/ui/widgets/TabScroll.h"
#include "support/LogCapture.h"

namespace {

using namespace Core::UI;
using Platform::Engine::SceneManager;
using Platform::Engine::SceneObject;
using Platform::Ui::RectTransform;

// A content rectangle (pivot at its top) and a tab child spanning from y = -100 to y = -300.
class BoundsDetectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& root = scene.CreateObject("Content");
        root.AddBehaviour<Platform::Ui::Canvas>().size = {500, 1000};
        auto& tab = root.AddChild("Tab");
        auto& rect = tab.AddBehaviour<RectTransform>();
        rect.anchorMin = rect.anchorMax = {0.5f, 1};
        rect.pivot = {0.5f, 0.5f};
        rect.sizeDelta = {500, 200};
        rect.SetLocalPosition({0, -200 + 500});  // the canvas pivot is its centre
        detector = &tab.AddBehaviour<VerticalBoundsDetector>();
        detector->upperBound = &rect;
        detector->bottomBound = &rect;
    }
    void TearDown() override { SceneManager::Reset(); }
    Platform::Engine::Scene& scene = SceneManager::CreateScene("Bounds");
    VerticalBoundsDetector* detector = nullptr;
};

TEST_F(BoundsDetectorTest, VisibilityOfATabInAWindow) {
    // Local positions here are relative to the canvas centre (y 500 is the top): the tab spans
    // from 400 to 200.
    struct Case {
        float top, bottom;
        VisibilityInfo expected;
    };
    const Case cases[] = {
        {500, 100, VisibilityInfo::FullyVisible(200)},       // the tab inside the window
        {300, -100, VisibilityInfo::PartiallyVisible(100)},  // the lower half
        {500, 350, VisibilityInfo::PartiallyVisible(50)},    // the upper quarter
        {350, 250, VisibilityInfo::FullyVisible(100)},       // the window inside the tab
        {100, -300, VisibilityInfo::NotVisibleAtAll()},      // below it
        {900, 600, VisibilityInfo::NotVisibleAtAll()},       // above it
    };
    for (const auto& c : cases)
        EXPECT_EQ(detector->BoundsInfo(c.top, c.bottom), c.expected) << c.top << ".." << c.bottom;
    detector->GetSceneObject().SetActive(false);
    EXPECT_EQ(detector->BoundsInfo(500, 100), VisibilityInfo::NotVisibleAtAll());
}

// A scroll view 'viewport' high over three tabs of 400 under a 10-unit header, each with its
// radio button (their group is the tab scroll itself).
class TabScrollTest : public ::testing::Test {
protected:
    void Build(float viewportHeight) {
        auto& canvas = world.GetScene().CreateObject("Canvas");
        canvas.AddBehaviour<Platform::Ui::Canvas>().size = {500, 2000};
        auto& view = canvas.AddChild("View");
        viewport = &view.AddBehaviour<RectTransform>();
        viewport->pivot = {0.5f, 1};
        viewport->sizeDelta = {500, viewportHeight};
        auto& contentObject = view.AddChild("Content");
        content = &contentObject.AddBehaviour<RectTransform>();
        content->anchorMin = content->anchorMax = {0.5f, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {500, 1220};
        scroll = &view.AddBehaviour<Platform::Ui::ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        auto& buttons = canvas.AddChild("Buttons");
        tabScroll = &canvas.AddBehaviour<VerticalTabScroll>();
        tabScroll->scrollRect = scroll;
        tabScroll->longread = content;
        for (int i = 0; i < 3; ++i) {
            auto& tab = contentObject.AddChild("Tab" + std::to_string(i));
            auto& rect = tab.AddBehaviour<RectTransform>();
            rect.anchorMin = rect.anchorMax = {0.5f, 1};
            rect.pivot = {0.5f, 1};
            rect.sizeDelta = {500, 400};
            rect.anchoredPosition = {0, -10.0f - 400.0f * i};
            auto& detector = tab.AddBehaviour<VerticalBoundsDetector>();
            detector.upperBound = &rect;
            detector.bottomBound = &rect;
            auto& radioObject = buttons.AddChild("Radio" + std::to_string(i));
            radioObject.AddBehaviour<Platform::Ui::Button>();
            auto& radio = radioObject.AddBehaviour<RadioButton>();
            tabScroll->tabs.push_back({&rect, &detector, &radio, {}});
            radios.push_back(&radio);
        }
        world.Frames(1);  // starts
    }
    SceneObject& Title(int i) {
        return Get(*tabScroll, tabScroll->tabs[static_cast<std::size_t>(i)].title)
            ->GetSceneObject();
    }
    int ActiveAt(float y) {
        content->SetLocalPosition({0, y});
        tabScroll->OnScroll();
        return tabScroll->ActivatedTabIndex;
    }
    Testing::UiTestWorld world;
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    Platform::Ui::ScrollRect* scroll = nullptr;
    VerticalTabScroll* tabScroll = nullptr;
    std::vector<RadioButton*> radios;
};

TEST_F(TabScrollTest, TheScrollPositionSelectsATab) {
    struct Case {
        float viewport, y;
        int active;
    };
    const Case cases[] = {
        {500, 0, 0},    // tab 0 whole, tab 1 in part
        {500, 350, 1},  // tab 1 whole, tab 2 in part
        {500, 720, 2},  // the bottom end
        {300, 260, 1},  // tabs 0 and 1 each show 150: the later one
        {300, 100, 0},  // the window inside tab 0
    };
    for (const auto& c : cases) {
        Build(c.viewport);
        EXPECT_EQ(ActiveAt(c.y), c.active) << c.viewport << " at " << c.y;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(radios[static_cast<std::size_t>(i)]->Selected(), i == c.active);
        SceneManager::Destroy(*world.GetScene().Roots().back());
        SceneManager::FlushDestroyed();
        radios.clear();
    }
}

TEST_F(TabScrollTest, HiddenTabsAreSkippedAndLockedWhileHidden) {
    Build(500);
    auto& lockObject = world.GetScene().CreateObject("Lock");
    auto& lockIcon = lockObject.AddBehaviour<Platform::Ui::Image>();
    auto& locked = lockObject.AddBehaviour<TabLockedState>();
    locked.icon = &lockIcon;
    tabScroll->tabs[1].lockedState = &locked;
    Title(1).SetActive(false);
    tabScroll->SetActiveButton(1);  // its title is hidden: the first shown tab instead
    EXPECT_EQ(tabScroll->ActivatedTabIndex, 0);
    EXPECT_TRUE(radios[0]->Selected());
    EXPECT_FALSE(radios[1]->Button()->interactable);
    EXPECT_EQ(lockIcon.color.a, locked.lockedAlpha);

    // Every detector hidden: nothing shows, tab 0 is taken.
    for (int i = 0; i < 3; ++i)
        Title(i).SetActive(i == 2);
    content->SetLocalPosition({0, 0});
    tabScroll->OnScroll();
    EXPECT_EQ(tabScroll->ActivatedTabIndex, 2);  // tab 0's title is hidden: the first shown one
}

TEST_F(TabScrollTest, AButtonFocusesItsTabWithTheScrollOffMeanwhile) {
    Build(500);
    tabScroll->EnableScroll();
    radios[2]->Button()->Click();  // reported to the tab scroll above it
    EXPECT_EQ(tabScroll->ActivatedTabIndex, 2);
    EXPECT_FALSE(scroll->Enabled());
    world.Seconds(0.5);
    EXPECT_FLOAT_EQ(content->LocalPosition().y, 720);  // 810 clamped to the scroll range
    EXPECT_TRUE(scroll->Enabled());

    // Destroyed in the middle of a focus: the tween goes with it.
    radios[0]->Button()->Click();
    world.Frames(2);
    SceneManager::Destroy(tabScroll->GetSceneObject());
    SceneManager::FlushDestroyed();
    world.Seconds(0.5);
    EXPECT_EQ(Platform::Tweening::Tweens::TotalActive(), 0);
}

TEST_F(TabScrollTest, SetTabJumpsOneFrameLater) {
    Build(500);
    tabScroll->SetTab(StoreTab::Cards);  // tab 2
    EXPECT_EQ(content->LocalPosition().y, 0);
    world.Frames(2);
    EXPECT_EQ(content->LocalPosition().y, 720);
}

TEST(RadioButtonsGroupTest, SelectsByClickAndRefusesStrangers) {
    Testing::UiTestWorld world;
    auto& groupObject = world.GetScene().CreateObject("Group");
    auto& group = groupObject.AddBehaviour<RadioButtonsGroup>();
    std::vector<RadioButton*> radios;
    for (int i = 0; i < 3; ++i) {
        auto& child = groupObject.AddChild("Radio" + std::to_string(i));
        child.AddBehaviour<Platform::Ui::Button>();
        radios.push_back(&child.AddBehaviour<RadioButton>());
        group.radioButtons.push_back(radios.back());
    }
    auto& stranger = groupObject.AddChild("Stranger");
    stranger.AddBehaviour<Platform::Ui::Button>();
    stranger.AddBehaviour<RadioButton>();
    world.Frames(1);
    std::vector<int> selected;
    auto sub = group.CurrentSelected().Subscribe([&](int i) { selected.push_back(i); });

    radios[2]->Button()->Click();
    EXPECT_TRUE(radios[2]->Selected());
    EXPECT_FALSE(radios[0]->Selected());
    radios[2]->Button()->Click();  // already selected: nothing
    Testing::LogCapture log;
    stranger.GetBehaviour<RadioButton>()->Button()->Click();
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Stranger не входит в группу Group"));
    EXPECT_EQ(selected, (std::vector<int>{0, 2}));
}

}  // namespace
