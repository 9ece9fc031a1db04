/*
 * Builds small UI trees and checks canvas order, scaling, layout, pointer hits, the draw list,
 * links and sibling order. Canvases sit in one scene; images and rects hang below them, and
 * results are read back through static queries over the live canvases or through the rects
 * themselves. Layout is given in canvas units, and a canvas's scale factor converts these to
 * pixels. No test runs a frame: changes to fields show at the next query, and the scaler is called
 * by hand.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "platform/engine/HeadlessLoop.h"
#include "platform/engine/Screen.h"
#include "platform/scene/Link.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeAreaPadding.h"
#include "platform/ui/UiDrawList.h"

using namespace Platform;
using namespace Platform::Ui;

namespace {

class CanvasTest : public ::testing::Test {
protected:
    // The scenes and the screen settings are global, so without these resets one test's resolution
    // or canvases would carry over into the next.
    ~CanvasTest() override {
        Engine::SceneManager::Reset();
        Engine::Screen::Reset();
    }

    Canvas& MakeCanvas(const char* name, int sortingOrder, Vector2 size = {1000, 2000}) {
        auto& object = scene.CreateObject(name);
        auto& canvas = object.AddBehaviour<Canvas>();
        canvas.size = size;
        canvas.sortingOrder = sortingOrder;
        // Needed for hits: raycasts skip a canvas that has no raycaster of its own. Canvases that
        // tests add directly do not get one.
        object.AddBehaviour<GraphicRaycaster>();
        return canvas;
    }
    // A full-size image under the parent.
    Image& MakeImage(Engine::SceneObject& parent, const char* name) {
        auto& object = parent.AddChild(name);
        auto& rect = object.AddBehaviour<RectTransform>();
        // Anchors on the parent's opposite corners with no extra size make the rect follow the
        // parent exactly.
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        return object.AddBehaviour<Image>();
    }
    // Names come back topmost first, so tests can compare the stacking order as well as the hits.
    std::vector<std::string> HitsAt(Vector2 point) {
        std::vector<RaycastResult> results;
        GraphicRaycaster::RaycastAll(point, results);
        std::vector<std::string> names;
        for (const auto& r : results)
            names.push_back(r.sceneObject->Name());
        return names;
    }

    Engine::HeadlessLoop loop;
    // Created with the fixture and owned by the scene manager, so the reference is good until the
    // destructor resets it.
    Engine::Scene& scene = Engine::SceneManager::CreateScene("UI");
};

TEST_F(CanvasTest, CanvasesDrawBySortingOrderAndNestedOnesWithTheirParentUnlessOverriding) {
    Canvas& high = MakeCanvas("High", 5);
    Canvas& low = MakeCanvas("Low", 0);
    auto& nestedObject = low.GetSceneObject().AddChild("Nested");
    Canvas& nested = nestedObject.AddBehaviour<Canvas>();
    auto& topObject = low.GetSceneObject().AddChild("Top");
    Canvas& top = topObject.AddBehaviour<Canvas>();
    top.overrideSorting = true;
    top.sortingOrder = 10000;
    // The nested canvas comes right after its parent at order 0, ahead of the one at 5. The
    // overriding one leaves its parent's place and sorts by its own 10000.
    EXPECT_EQ(Canvas::InRenderOrder(), (std::vector<Canvas*>{&low, &nested, &high, &top}));
    EXPECT_EQ(nested.SortingOrder(), 0);
    EXPECT_EQ(top.SortingOrder(), 10000);
    EXPECT_LT(low.RenderOrder(), high.RenderOrder());

    low.SetEnabled(false);  // hides everything below it, the overriding canvas too
    EXPECT_EQ(Canvas::InRenderOrder(), (std::vector<Canvas*>{&high}));
    // -1 marks a canvas that is not drawn.
    EXPECT_EQ(nested.RenderOrder(), -1);
}

TEST_F(CanvasTest, ScalerFitsTheReferenceResolutionToPhonesAndWindows) {
    CanvasScaler scaler;
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080, 1920};
    using Match = CanvasScaler::ScreenMatchMode;
    // For a 1920x1080 screen the width ratio is 1920 / 1080 = 1.778 and the height ratio 1080 /
    // 1920 = 0.5625. Match 0 takes the width, 1 the height; Expand takes the smaller ratio and
    // Shrink the larger.
    struct Case {
        Vector2 screen;
        Match mode;
        float match, expected;
    } cases[] = {
        {{1080, 1920}, Match::MatchWidthOrHeight, 0, 1},
        {{540, 960}, Match::MatchWidthOrHeight, 1, 0.5f},
        {{1920, 1080}, Match::MatchWidthOrHeight, 0, 1920.0f / 1080},
        {{1920, 1080}, Match::MatchWidthOrHeight, 1, 1080.0f / 1920},
        // halfway between the two in log space: sqrt(1.777 * 0.5625) = 1
        {{1920, 1080}, Match::MatchWidthOrHeight, 0.5f, 1},
        {{1920, 1080}, Match::Expand, 0, 1080.0f / 1920},
        {{1920, 1080}, Match::Shrink, 0, 1920.0f / 1080},
    };
    for (const auto& c : cases) {
        scaler.screenMatchMode = c.mode;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFor(c.screen), c.expected, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }

    // On a canvas: its size and safe area are the screen's in canvas units.
    Engine::Screen::SetResolution(1920, 1080);
    // 80 pixels shorter than the screen, so the safe area cannot be mistaken for the full size
    // below.
    Engine::Screen::SetSafeArea({0, 0, 1920, 1000});
    Canvas& canvas = MakeCanvas("Root", 0);
    auto& onCanvas = canvas.GetSceneObject().AddBehaviour<CanvasScaler>();
    onCanvas.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // Matching the height gives 1080 / 1920 = 0.5625 with the scaler's default reference
    // resolution, which is not set here. Dividing pixels by it gives 1920 / 0.5625 = 3413.3 wide
    // and 1080 / 0.5625 = 1920 high.
    onCanvas.matchWidthOrHeight = 1;
    onCanvas.Handle();  // as it does every frame
    EXPECT_NEAR(canvas.scaleFactor, 0.5625f, 1e-5f);
    EXPECT_NEAR(canvas.size.x, 3413.333f, 1e-2f);
    EXPECT_NEAR(canvas.size.y, 1920, 1e-2f);
    EXPECT_NEAR(canvas.safeArea.height, 1000 / 0.5625f, 1e-2f);
}

TEST_F(CanvasTest, SafeAreaPaddingCoversTheSafeAreaOnlyWhileEnabled) {
    Canvas& canvas = MakeCanvas("Root", 0);
    canvas.safeArea = {0, 100, 1000, 1800};  // a notch at the top, a bar at the bottom
    auto& safe = canvas.GetSceneObject().AddChild("Safe");
    auto& rect = safe.AddBehaviour<RectTransform>();
    auto& padding = safe.AddBehaviour<SafeAreaPadding>();
    EXPECT_EQ(rect.WorldRect(), (Rect{0, 100, 1000, 1800}));
    padding.SetEnabled(false);
    // Switching the padding off gives the rect the whole canvas again, with no frame needed in
    // between.
    EXPECT_EQ(rect.WorldRect(), (Rect{0, 0, 1000, 2000}));
}

TEST_F(CanvasTest, RaycastsFindTheTopGraphicAcrossCanvasesAndHonourGroupsAndSwitches) {
    Canvas& back = MakeCanvas("Back", 0);
    Canvas& front = MakeCanvas("Front", 1);
    MakeImage(back.GetSceneObject(), "BackImage");
    Image& frontImage = MakeImage(front.GetSceneObject(), "FrontImage");
    Image& above = MakeImage(frontImage.GetSceneObject(), "Above");  // later in hierarchy: on top
    EXPECT_EQ(HitsAt({500, 500}), (std::vector<std::string>{"Above", "FrontImage", "BackImage"}));

    auto& group = front.GetSceneObject().AddBehaviour<CanvasGroup>();
    group.blocksRaycasts = false;  // lets the pointer through the whole canvas
    EXPECT_EQ(HitsAt({500, 500}), (std::vector<std::string>{"BackImage"}));
    group.blocksRaycasts = true;
    // FrontImage remains a target, so its absence from the next result is due to the switched-off
    // raycaster alone.
    above.raycastTarget = false;
    front.GetSceneObject().GetBehaviour<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(HitsAt({500, 500}), (std::vector<std::string>{"BackImage"}));
    front.GetSceneObject().GetBehaviour<GraphicRaycaster>()->SetEnabled(true);
    front.SetEnabled(false);  // a canvas that is not drawn is not hit either
    EXPECT_EQ(HitsAt({500, 500}), (std::vector<std::string>{"BackImage"}));

    // A canvas below another one without its own raycaster is hit by nobody.
    front.SetEnabled(true);
    // FrontImage now belongs to this new canvas. The raycaster on the canvas above it is enabled
    // again but does not answer for graphics of a nested one.
    frontImage.GetSceneObject().AddBehaviour<Canvas>().overrideSorting = true;
    EXPECT_EQ(HitsAt({500, 500}), (std::vector<std::string>{"BackImage"}));

    // Screen pixels are canvas units times the scale.
    back.scaleFactor = 0.5f;
    // At scale 0.5 the 1000x2000 canvas covers 500x1000 pixels: this point is just inside, and x =
    // 501 just outside.
    EXPECT_EQ(HitsAt({499, 999}), (std::vector<std::string>{"BackImage"}));
    EXPECT_TRUE(HitsAt({501, 999}).empty());
}

TEST_F(CanvasTest, WorldCornersApplyScalesAboutEachPivot) {
    Canvas& canvas = MakeCanvas("Root", 0);
    auto& panel = canvas.GetSceneObject().AddChild("Panel");
    auto& panelRect = panel.AddBehaviour<RectTransform>();
    panelRect.sizeDelta = {200, 100};  // centred at (500, 1000), pivot in the middle
    // The scale works about the pivot, the centre here: 200 wide becomes 400, from 300 to 700, and
    // 100 high becomes 50, from 975 to 1025.
    panel.localScale = {2, 0.5f, 1};
    auto& child = panel.AddChild("Child");
    auto& childRect = child.AddBehaviour<RectTransform>();
    // Anchors and pivot in the same corner pin the child to the panel's minimum corner. It
    // inherits the panel's scale, so 10x10 shows as 20x5 at (300, 975).
    childRect.anchorMin = childRect.anchorMax = {0, 0};
    childRect.pivot = {0, 0};
    childRect.sizeDelta = {10, 10};
    std::array<Vector3, 4> corners;
    panelRect.GetWorldCorners(corners);
    EXPECT_EQ(corners[0], (Vector3{300, 975, 0}));
    EXPECT_EQ(corners[2], (Vector3{700, 1025, 0}));
    EXPECT_EQ(panelRect.WorldRect(), (Rect{400, 950, 200, 100}));  // the layout box, unscaled
    EXPECT_EQ(childRect.ScaledWorldRect(), (Rect{300, 975, 20, 5}));

    // The local position is the pivot's offset from the parent's pivot.
    EXPECT_EQ(childRect.LocalPosition(), (Vector2{-100, -50}));
    // In the panel's unscaled units the anchor lies at (-100, -50) from its pivot. Moving the
    // child to y = 0 is therefore an anchored offset of 50.
    childRect.SetLocalPosition({-100, 0});
    EXPECT_EQ(childRect.anchoredPosition, (Vector2{0, 50}));
    childRect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 4);
    EXPECT_EQ(childRect.LocalRect().height, 4);
}

TEST_F(CanvasTest, DrawListListsDrawnGraphicsInOrderWithGroupAlphaAndPixelRects) {
    Canvas& back = MakeCanvas("Back", 0);
    Canvas& front = MakeCanvas("Front", 1);
    back.scaleFactor = front.scaleFactor = 2;
    Image& backImage = MakeImage(back.GetSceneObject(), "BackImage");
    Image& frontImage = MakeImage(front.GetSceneObject(), "FrontImage");
    Image& hidden = MakeImage(front.GetSceneObject(), "Hidden");
    // An inactive object must not appear in the list, which is why two items are expected from
    // three images.
    hidden.GetSceneObject().SetActive(false);
    auto& outer = front.GetSceneObject().AddBehaviour<CanvasGroup>();
    outer.alpha = 0.5f;
    auto& inner = frontImage.GetSceneObject().AddBehaviour<CanvasGroup>();
    inner.alpha = 0.5f;
    frontImage.color.a = 0.8f;
    std::vector<DrawItem> items;
    CollectDrawList(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].graphic, &backImage);
    EXPECT_EQ(items[1].graphic, &frontImage);
    // The image's own alpha times both groups: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(items[1].color.a, 0.2f);
    EXPECT_EQ(items[0].screenRect, (Rect{0, 0, 2000, 4000}));
    // Cuts off the outer group, leaving the inner 0.5. The image's own 0.8 is not part of a
    // group's alpha.
    inner.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(frontImage.GetSceneObject()), 0.5f);

    // Deeper down, scaled and pivoted, the listed box is the scaled world box in pixels.
    frontImage.GetSceneObject().localScale = {0.5f, 2, 1};
    auto& deepObject = frontImage.GetSceneObject().AddChild("Deep");
    auto& deepRect = deepObject.AddBehaviour<RectTransform>();
    // The anchors span 0.2 of a 1000x2000 parent on each axis, so the layout size is 200 + 10 by
    // 400 - 20. With its own scale and the parent's, 210 * 3 * 0.5 = 315 and 380 * 0.25 * 2 = 190
    // units, doubled again in pixels.
    deepRect.anchorMin = {0.2f, 0.1f};
    deepRect.anchorMax = {0.4f, 0.3f};
    deepRect.pivot = {0, 1};
    deepRect.sizeDelta = {10, -20};
    deepRect.anchoredPosition = {5, 7};
    deepObject.localScale = {3, 0.25f, 1};
    Image& deep = deepObject.AddBehaviour<Image>();
    // The same vector is passed again and must hold three items, not five: the list is replaced,
    // not extended.
    CollectDrawList(items);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2].graphic, &deep);
    const Rect expected = deepRect.ScaledWorldRect();
    EXPECT_NEAR(items[2].screenRect.x, expected.x * 2, 1e-3f);
    EXPECT_NEAR(items[2].screenRect.y, expected.y * 2, 1e-3f);
    EXPECT_NEAR(items[2].screenRect.width, expected.width * 2, 1e-3f);
    EXPECT_NEAR(items[2].screenRect.height, expected.height * 2, 1e-3f);
    EXPECT_FLOAT_EQ(items[2].color.a, 0.5f);  // below the group that ignores its parents
}

// A behaviour with links, copied as templates are.
class Linker : public Engine::Behaviour {
public:
    Engine::Link<Image> image;
    Engine::Link<Engine::SceneObject> object;

protected:
    std::unique_ptr<Engine::Behaviour> Clone() const override {
        auto copy = std::make_unique<Linker>();
        // CloneFor expresses the link relative to this owner, so the copy finds the matching part
        // of its own tree. Copying the pointer would leave it aimed at the template.
        copy->image = image.CloneFor(*this);
        copy->object = object.CloneFor(*this);
        return copy;
    }
};

TEST_F(CanvasTest, LinksResolvePathsAndCopiesReferToTheirOwnParts) {
    Engine::SceneObject templ("Screen");
    auto& body = templ.AddChild("Body");
    auto& first = body.AddChild("Icon");
    first.AddBehaviour<Image>();
    auto& second = body.AddChild("Icon");
    second.AddBehaviour<Image>();
    // The second Image on the second Icon: neither the object's name nor the behaviour's type
    // alone identifies it.
    Image& target = second.AddBehaviour<Image>();
    auto& button = body.AddChild("Button");
    Linker& linker = button.AddBehaviour<Linker>();
    linker.image = &target;  // a direct pointer, as code sets it
    // Paths start at the object owning the link: up to Body, up to Screen, then down by name. Of
    // two children called Icon the first is found.
    linker.object = Engine::Link<Engine::SceneObject>::Path("../../Body/Icon");
    EXPECT_EQ(linker.object.Get(linker), &first);
    // A name would lead to the wrong Icon, so the path uses the child's index: up to Body, then
    // child 1.
    EXPECT_EQ(linker.image.CloneFor(linker).GetPath(), "../#1");

    Engine::SceneObject& copy = Engine::SceneManager::Instantiate(templ);
    Linker* copied = copy.Find("Body/Button")->GetBehaviour<Linker>();
    ASSERT_NE(copied, nullptr);
    Engine::SceneObject* copiedSecond = copy.Find("Body")->Children()[1].get();
    // The copied link also has to pick the second Image on that object, which the path text alone
    // does not tell.
    EXPECT_EQ(copied->image.Get(*copied), copiedSecond->GetBehaviours<Image>()[1]);
    EXPECT_EQ(copied->object.Get(*copied), copy.Find("Body/Icon"));

    // A name or index that leads nowhere yields null rather than an error.
    EXPECT_EQ(Engine::Link<Image>::Path("../Nowhere").Get(*copied), nullptr);
    EXPECT_EQ(Engine::Link<Image>::Path("#9").Get(*copied), nullptr);
    // The link was resolved above, so a remembered target has to be dropped once its object is
    // destroyed, even before a flush.
    Engine::SceneManager::Destroy(*copiedSecond);
    EXPECT_EQ(copied->image.Get(*copied), nullptr);  // resolved once, now gone
}

TEST_F(CanvasTest, SiblingIndexMovesAnObjectAmongItsSiblings) {
    auto& root = scene.CreateObject("Root");
    auto& a = root.AddChild("A");
    root.AddChild("B");
    auto& c = root.AddChild("C");
    // A, B, C becomes C, A, B, which moves A from index 0 to 1.
    c.SetSiblingIndex(0);
    EXPECT_EQ(root.Children()[0]->Name(), "C");
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    // An index past the end is limited to the last place, giving C, B, A.
    a.SetSiblingIndex(99);
    EXPECT_EQ(root.Children()[2]->Name(), "A");
}

}  // namespace
