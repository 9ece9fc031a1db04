/*
 * Checks the UI helpers that pass events up the object tree, raise a rect above the rest, move
 * rects a frame later, and measure lines, overlaps and the top inset. Small handler behaviours
 * write what they receive to a log or a counter. PlaceOnTop and the position resets finish their
 * work in a later frame, so their tests call the helper, look at the state at once, run frames and
 * look again. Two of them also destroy the rect in between, while that work is still waiting.
 */
#include "presentation/ui/utilities/UiExtension.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/engine/HeadlessLoop.h"
#include "platform/engine/Screen.h"
#include "platform/runtime/EngineUpdates.h"
#include "platform/scene/Scene.h"
#include "platform/ui/GraphicRaycaster.h"
#include "presentation/ui/elements/UIElement.h"

namespace Core::UI {
namespace {

using Platform::Engine::SceneManager;
using Platform::Engine::SceneObject;
using Platform::Ui::RectTransform;

// What a list panel is, and a more special one.
class Panel : public Platform::Engine::Behaviour {};
// Deriving from Panel is what lets a handler of Panel receive an offer panel too. The reverse does
// not hold: a handler of OfferPanel never gets a plain Panel.
class OfferPanel : public Panel {};

// A screen that handles clicks of panels (and so of every kind of panel).
class PanelScreen : public Platform::Engine::Behaviour, public IChildClickHandler<Panel> {
public:
    std::string name;
    // Points to the fixture's log and is not owned. It must be set before the first click, since
    // OnChildClick writes through it unchecked; the fixture's Screen helper does this.
    std::vector<std::string>* log = nullptr;
    void OnChildClick(Panel& child) override {
        log->push_back(name + "<-" + child.GetSceneObject().Name());
    }
};

// A screen that handles only offer panels.
class OfferScreen : public Platform::Engine::Behaviour, public IChildClickHandler<OfferPanel> {
public:
    std::vector<std::string>* log = nullptr;
    void OnChildClick(OfferPanel& child) override {
        log->push_back("offers<-" + child.GetSceneObject().Name());
    }
};

// Counts changes of any kind of Panel. The test reports an OfferPanel, so it also covers the match
// by base type.
class ChangeWatcher : public Platform::Engine::Behaviour, public IElementChangedHandler<Panel> {
public:
    int changes = 0;
    void OnElementChanged(Panel&) override { ++changes; }
};

class UiExtensionTest : public ::testing::Test {
protected:
    // Resolution and safe area are global, and the last test changes both. Without the reset a
    // later test would start with a 540 by 960 screen.
    ~UiExtensionTest() override {
        SceneManager::Reset();
        Platform::Engine::Screen::Reset();
    }
    PanelScreen& Screen(SceneObject& object, const char* name) {
        auto& screen = object.AddBehaviour<PanelScreen>();
        screen.name = name;
        screen.log = &log;
        return screen;
    }

    Platform::Engine::HeadlessLoop loop;
    Platform::Engine::FrameRegistration engine = Platform::Engine::AttachEngineUpdates();
    Platform::Engine::Scene& scene = SceneManager::CreateScene("UI");
    std::vector<std::string> log;
};

TEST_F(UiExtensionTest, AChildClickReachesEveryHandlerOfTheNearestAncestorOnly) {
    SceneObject& root = scene.CreateObject("Root");
    Screen(root, "root");
    SceneObject& list = root.AddChild("List");
    Screen(list, "list-a");
    Screen(list, "list-b");
    SceneObject& panelObject = list.AddChild("Panel");
    Screen(panelObject, "self");  // the child's own object is never asked
    auto& panel = panelObject.AddBehaviour<Panel>();
    UiExtension::ChildClick(panel);
    // The search starts at the parent and ends at the first object with a fitting handler. All
    // handlers on that object are called, in the order they were added, and root gets nothing
    // although it could take the click.
    EXPECT_EQ(log, (std::vector<std::string>{"list-a<-Panel", "list-b<-Panel"}));

    // A handler of the base type takes a derived child; one of another type is passed by.
    log.clear();
    SceneObject& offers = root.AddChild("Offers");
    offers.AddBehaviour<OfferScreen>().log = &log;
    auto& plain = offers.AddChild("Plain").AddBehaviour<Panel>();
    auto& offer = offers.AddChild("Offer").AddBehaviour<OfferPanel>();
    UiExtension::ChildClick(plain);
    UiExtension::ChildClick(offer);
    // The plain panel finds only an OfferScreen on its parent, so its click climbs on to root. The
    // offer panel is taken by that same parent, and root is not asked.
    EXPECT_EQ(log, (std::vector<std::string>{"root<-Plain", "offers<-Offer"}));

    // A disabled handler does not count; with none left above nothing happens.
    log.clear();
    // Root held the last handler that fits a plain panel on this path; the screens on List are no
    // ancestors of it.
    root.GetBehaviour<PanelScreen>()->SetEnabled(false);
    UiExtension::ChildClick(plain);
    EXPECT_TRUE(log.empty());

    auto& watcher = root.AddBehaviour<ChangeWatcher>();
    // The offer's parent handles clicks but not changes, so the event climbs past it to the
    // watcher on root.
    UiExtension::ElementChanged(offer);
    EXPECT_EQ(watcher.changes, 1);
}

TEST_F(UiExtensionTest, PlacingOnTopRaisesTheRectAndHidesItsTextsForOneFrame) {
    SceneObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddBehaviour<Platform::Ui::Canvas>();
    SceneObject& target = canvasObject.AddChild("Highlight");
    auto& rect = target.AddBehaviour<RectTransform>();
    auto& label = target.AddChild("Label").AddBehaviour<Platform::Ui::Text>();
    auto& off = target.AddChild("Off").AddBehaviour<Platform::Ui::Text>();
    // Switched off beforehand to show that PlaceOnTop remembers which texts it hid. Turning on
    // every text afterwards would make this one appear.
    off.SetEnabled(false);
    UiExtension::PlaceOnTop(rect);
    auto* canvas = target.GetBehaviour<Platform::Ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->SortingOrder(), 10000);
    EXPECT_NE(target.GetBehaviour<Platform::Ui::GraphicRaycaster>(), nullptr);
    // Hidden within the call itself, before any frame has run.
    EXPECT_FALSE(label.Enabled());
    loop.RunFrame();
    loop.RunFrame();
    EXPECT_TRUE(label.Enabled());
    EXPECT_FALSE(off.Enabled());  // it was off before
    // Undoes the raising by removing both the canvas and the raycaster that PlaceOnTop added, so
    // the rect can be raised again below.
    UiExtension::CancelPlaceOnTop(rect);
    EXPECT_EQ(target.GetBehaviour<Platform::Ui::Canvas>(), nullptr);
    EXPECT_EQ(target.GetBehaviour<Platform::Ui::GraphicRaycaster>(), nullptr);

    // The rect destroyed within the frame: nothing is touched.
    UiExtension::PlaceOnTop(rect);
    SceneManager::Destroy(target);
    // Carries out the destruction now, so that the waiting work finds its rect gone when the
    // frames run. The test has no check after this; getting through the frames is the result.
    SceneManager::FlushDestroyed();
    loop.RunFrames(2);
}

TEST_F(UiExtensionTest, PositionResetsLandOneFrameLaterUnlessTheRectIsGone) {
    SceneObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddBehaviour<Platform::Ui::Canvas>().size = {1000, 1000};
    auto& rect = canvasObject.AddChild("Item").AddBehaviour<RectTransform>();
    rect.anchoredPosition = {3, 4};
    UiExtension::ResetAnchoredPositionX(rect, 10);
    UiExtension::ResetLocalPositionY(rect, -20);
    // Still the old values: both requests are waiting. Each one later changes a single axis, so
    // the two on the same rect add up to (10, -20) and neither undoes the other.
    EXPECT_EQ(rect.anchoredPosition, (Platform::Vector2{3, 4}));
    loop.RunFrames(2);
    EXPECT_EQ(rect.anchoredPosition, (Platform::Vector2{10, -20}));  // centred: local = anchored
    UiExtension::ResetAnchoredPosition(rect, {7, 8, 9});
    SceneManager::Destroy(rect.GetSceneObject());
    SceneManager::FlushDestroyed();
    loop.RunFrames(2);
}

TEST_F(UiExtensionTest, OnePixelLinesOverlapsAndTheTopInset) {
    // Half the canvas size in both directions, so one screen pixel equals 1080 / 540 = 2 canvas
    // units. Set before the line starts, because its height of 2 pixels * 2 = 4 units depends on
    // it.
    Platform::Engine::Screen::SetResolution(540, 960);
    SceneObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddBehaviour<Platform::Ui::Canvas>().size = {1080, 1920};
    SceneObject& lineObject = canvasObject.AddChild("Line");
    auto& lineRect = lineObject.AddBehaviour<RectTransform>();
    lineObject.AddBehaviour<OnePixelLine>().pixels = 2;
    loop.RunFrame();  // it sets its height when it starts
    EXPECT_FLOAT_EQ(lineRect.LocalRect().height, 4);

    auto& a = canvasObject.AddChild("A").AddBehaviour<RectTransform>();
    auto& b = canvasObject.AddChild("B").AddBehaviour<RectTransform>();
    a.sizeDelta = b.sizeDelta = {100, 100};
    // Working space that the caller lends to Overlaps; the test does not read what ends up in it.
    std::array<Platform::Vector3, 4> corners;
    // Both squares are 100 wide and centred on their positions: a covers -50 to 50 and b covers 50
    // to 150. A shared edge is no overlap, while an offset of 99 leaves a shared corner of 1 by 1.
    b.anchoredPosition = {100, 0};  // edges touch
    EXPECT_FALSE(RendererExtensions::Overlaps(a, b, corners));
    b.anchoredPosition = {99, 99};
    EXPECT_TRUE(RendererExtensions::Overlaps(a, b, corners));
    b.anchoredPosition = {0, -100};
    EXPECT_FALSE(RendererExtensions::Overlaps(b, a, corners));

    // The inset is the screen height minus the upper edge of the safe area, with y counted from
    // the bottom. Fractions are cut off, not rounded: 960 - (30 + 880.5) = 49.5 gives 49, and a
    // gap of 0.005 gives 0.
    struct Case {
        Platform::Engine::Screen::PixelRect safe;
        int expected;
    } cases[] = {{{0, 0, 540, 960}, 0},
                 {{0, 0, 540, 959.995f}, 0},
                 {{0, 30, 540, 880.5f}, 49},
                 {{0, 0, 540, 900}, 60}};
    for (const auto& c : cases) {
        Platform::Engine::Screen::SetSafeArea(c.safe);
        EXPECT_EQ(SafeAreaUtility::TopOffset(), c.expected) << c.safe.y << " " << c.safe.height;
    }
}

}  // namespace
}  // namespace Core::UI
