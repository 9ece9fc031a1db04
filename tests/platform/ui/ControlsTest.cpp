/*
 * Drives buttons, a scroll view, rich text and cached graphic meshes by calling the controls
 * directly, with no input events in between. A test creates objects in the fixture's scene,
 * attaches behaviours, and then calls the control or runs a frame by hand. Callbacks append what a
 * control reports to the fixture's vectors, so an extra redraw or report fails a comparison just
 * as a missing one does.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/MeshEffect.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/TextMarkup.h"

namespace {

using namespace Platform;
using namespace Platform::Ui;

class ControlsTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so callbacks holding `this` can still write
    // to `states` while the scene is torn down. Both managers live outside the fixture and would
    // carry objects and frame work into the next test.
    void TearDown() override {
        Engine::SceneManager::Reset();
        Engine::FrameLoop::Reset();
    }
    // Records the states a control draws (the scene goes first at the end: a control draws its
    // normal state once more when destroyed).
    void Record(Selectable& control) {
        // Appends a callback and never removes it: calling this twice for one control would record
        // its states twice.
        control.onStateTransition.push_back(
            [this](SelectionState s, bool) { states.push_back(s); });
    }
    std::vector<SelectionState> states;
    std::vector<float> reported;
    Engine::Scene& scene = Engine::SceneManager::CreateScene("UI");
};

// Four pointer calls give five states, because selecting is a transition of its own: enter gives
// Highlighted, down gives Selected and then Pressed, up gives Selected, and exit gives Selected
// again.
TEST_F(ControlsTest, PointerEventsDriveTheButtonStates) {
    auto& object = scene.CreateObject("Button");
    auto& button = object.AddBehaviour<Button>();
    Record(button);

    button.OnPointerEnter();
    button.OnPointerDown();
    button.OnPointerUp();
    button.OnPointerExit();
    // A press selects the button, then presses it; it stays selected after the pointer left.
    EXPECT_EQ(states, (std::vector{SelectionState::Highlighted, SelectionState::Selected,
                                   SelectionState::Pressed, SelectionState::Selected,
                                   SelectionState::Selected}));

    // Pressing another button takes the selection away.
    auto& other = scene.CreateObject("Other").AddBehaviour<Button>();
    // `button` alone is recorded, so after this the one expected entry is its own fall back to
    // Normal; the states `other` goes through leave no trace here.
    states.clear();
    other.OnPointerDown();
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Normal);
    EXPECT_EQ(states, (std::vector{SelectionState::Normal}));
    EXPECT_EQ(Selectable::CurrentSelected(), &other);
}

TEST_F(ControlsTest, InteractableChangesRedrawAndARepeatedValueDoesNot) {
    auto& button = scene.CreateObject("Button").AddBehaviour<Button>();
    Record(button);
    button.SetInteractable(true);  // unchanged: nothing drawn
    EXPECT_TRUE(states.empty());
    // Switching off and on again redraws even though the flag ends where it was.
    button.SetInteractable(false);
    button.SetInteractable(true);
    EXPECT_EQ(states, (std::vector{SelectionState::Disabled, SelectionState::Normal}));

    int clicks = 0;
    button.onClick.push_back([&] { ++clicks; });
    // Click is called directly, past the pointer events, so Click itself has to refuse while the
    // button is not interactable.
    button.SetInteractable(false);
    button.Click();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Disabled);
}

TEST_F(ControlsTest, DisablingAControlForgetsAPressInProgress) {
    auto& object = scene.CreateObject("Button");
    auto& button = object.AddBehaviour<Button>();
    button.OnPointerDown();
    ASSERT_EQ(button.CurrentSelectionState(), SelectionState::Pressed);
    // Switching the object off must drop the selection as well as the press: a button that was
    // still selected would come back as Selected instead of Normal.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Normal);
    EXPECT_EQ(Selectable::CurrentSelected(), nullptr);
}

// Builds a 1000 by 1000 canvas, a 400 by 400 view and content 1000 tall. The content overhangs by
// 1000 - 400 = 600, so its anchored y runs from 0 (top, normalized 1) to 600 (bottom, normalized
// 0). The pointers refer to behaviours attached to scene objects and must not be used after the
// scene is reset.
struct ScrollFixture {
    explicit ScrollFixture(Engine::Scene& scene) {
        auto& root = scene.CreateObject("Canvas");
        root.AddBehaviour<Canvas>().size = {1000, 1000};
        auto& view = root.AddChild("View");
        viewRect = &view.AddBehaviour<RectTransform>();
        viewRect->sizeDelta = {400, 400};
        auto& content = view.AddChild("Content");
        contentRect = &content.AddBehaviour<RectTransform>();
        // Anchored to the top of the viewport, 1000 units tall, hanging down from it.
        contentRect->anchorMin = contentRect->anchorMax = {0.5f, 1};
        contentRect->pivot = {0.5f, 1};
        contentRect->sizeDelta = {400, 1000};
        scroll = &view.AddBehaviour<ScrollRect>();
        scroll->content = contentRect;
        scroll->horizontal = false;
    }
    RectTransform* viewRect;
    RectTransform* contentRect;
    ScrollRect* scroll;
};

TEST_F(ControlsTest, ScrollViewsClampTheContentAndReportMovesAfterTheFrame) {
    ScrollFixture f(scene);
    auto sub = f.scroll->OnValueChanged().Subscribe([&](Vector2 p) { reported.push_back(p.y); });
    // The first frame reports the starting position although nothing has scrolled yet.
    Engine::FrameLoop::RunFrame(0.016f);
    EXPECT_EQ(reported, (std::vector<float>{1}));  // at the top

    f.scroll->Scroll({50, 300});
    EXPECT_EQ(f.contentRect->anchoredPosition, (Vector2{0, 300}));  // no horizontal scroll
    // 300 + 1000 would be 1300, past the 600 of overhang, so the content stops at 600.
    f.scroll->Scroll({0, 1000});
    EXPECT_EQ(f.contentRect->anchoredPosition.y, 600);  // the bottom end
    // Two Scroll calls came before this frame, yet one report arrives, carrying the final
    // position.
    Engine::FrameLoop::RunFrame(0.016f);
    EXPECT_EQ(reported, (std::vector<float>{1, 0}));  // one report per frame that moved
    Engine::FrameLoop::RunFrame(0.016f);
    EXPECT_EQ(reported.size(), 2u);

    // A move while switched off is reported once the view is on again.
    f.scroll->SetEnabled(false);
    // Half of the 600 units of range is 300. The content moves at once even though the view is
    // off; it is the report that waits.
    f.scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_EQ(f.contentRect->anchoredPosition.y, 300);
    Engine::FrameLoop::RunFrame(0.016f);
    EXPECT_EQ(reported.size(), 2u);
    f.scroll->SetEnabled(true);
    Engine::FrameLoop::RunFrame(0.016f);
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_FLOAT_EQ(reported.back(), 0.5f);
}

TEST_F(ControlsTest, EscapedTextShowsAsGivenAndOpensNoTag) {
    struct Case {
        const char* raw;
        const char* visible;
    };
    // Markup on the left, what a reader sees on the right. A sprite tag leaves a placeholder
    // character instead of vanishing, and an unknown tag stays as text.
    const Case cases[] = {
        {"<b>1,99 €</b>", "1,99 €"},       {"<sprite=3> x", "\xEF\xBF\xBC x"},
        {"a < b > c", "a < b > c"},  // no known tag
        {"<noparse><b></noparse>", "<b>"}, {"<UNKNOWN>", "<UNKNOWN>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RichText::VisibleText(c.raw), c.visible) << c.raw;
    // Escaping and then reading the visible text must return the input unchanged. The second input
    // opens with the closing noparse tag, which would end a plain noparse wrapper early and let
    // the colour tag through.
    for (const char* outside : {"<b>US$ 1</b>", "</noparse><color=red>9", "<<>>", "plain"})
        EXPECT_EQ(RichText::VisibleText(RichText::Escape(outside)), outside) << outside;
}

// Counts the passes over the mesh of the graphic it sits beside.
class CountingEffect : public BaseMeshEffect {
public:
    int passes = 0;
    // Leaves the vertices alone, so the corner checked below is the image's own.
    void ModifyMesh(VertexHelper& vh) override {
        if (IsActiveAndEnabled()) ++passes;
    }
};

TEST_F(ControlsTest, AGraphicRebuildsItsMeshOnlyWhenSomethingChanged) {
    auto& object = scene.CreateObject("Image");
    object.AddBehaviour<RectTransform>().sizeDelta = {100, 50};
    auto& image = object.AddBehaviour<Image>();
    // Attached before the first GetMesh, so the effect sees the first build and its count can
    // match MeshBuilds.
    auto& effect = object.AddBehaviour<CountingEffect>();
    const auto& mesh = image.GetMesh();
    ASSERT_EQ(mesh.CurrentVertCount(), 4);
    UIVertex corner;
    mesh.PopulateUIVertex(corner, 0);
    // The 100 by 50 rect is centred on its pivot, which puts the first corner at -100/2 and -50/2.
    EXPECT_EQ(corner.position, (Vector3{-50, -25, 0}));
    image.GetMesh();
    EXPECT_EQ(image.MeshBuilds(), 1);

    // The colour is assigned without a dirty call and still has to cause a rebuild;
    // SetVerticesDirty then forces one with nothing changed. With the first build that makes 1 + 1
    // + 1 = 3.
    image.color = {1, 0, 0, 1};
    image.GetMesh();
    image.SetVerticesDirty();
    image.GetMesh();
    EXPECT_EQ(image.MeshBuilds(), 3);
    EXPECT_EQ(effect.passes, 3);

    image.SetFillAmount(1.5f);
    EXPECT_EQ(image.fillAmount, 1);
}

}  // namespace
