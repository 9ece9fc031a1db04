/*
 * Builds scene objects in code, gives them skins or state transitions, and checks what becomes of
 * colour, sprite, text, size and enabled state. The first group sets public fields, calls
 * ActivateSkin or a state method such as OnDisabled directly, and reads the graphic back without
 * running a frame. The tests at the end use a UiTestWorld instead, because a tweened transition
 * gets to its goal as frames pass. Skins go through a switcher that must collect its reactors with
 * FindReactors first, while a transition acts on its target as soon as it is called.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Graphics.h"
#include "presentation/PresentationFakes.h"
#include "presentation/ui/UiTestWorld.h"
#include "presentation/ui/contracts/CurrencyGroup.h"
#include "presentation/ui/looks/Skins.h"
#include "presentation/ui/looks/Transitions.h"

namespace {

using namespace Core::UI;
using namespace Core::UI::Transitions;
using Platform::Engine::Color;
using Platform::Engine::SceneManager;

// The scene is made by the member initialiser, so gtest builds a new one with the fixture of each
// test. TearDown resets the SceneManager while this reference still exists, so nothing may use the
// scene after that.
class LooksTest : public ::testing::Test {
protected:
    void TearDown() override { SceneManager::Reset(); }
    Platform::Engine::Scene& scene = SceneManager::CreateScene("Looks");
};

// The two lists have 3 and 5 colours, and skin 4 exists in the longer one alone. A reactor without
// that entry must do nothing, neither clamp the index nor wrap it.
TEST_F(LooksTest, ASkinIndexBeyondAReactorsListLeavesThatReactorAlone) {
    auto& panel = scene.CreateObject("Panel");
    auto& switcher = panel.AddBehaviour<SkinSwitcher>();
    auto& shortImage = panel.AddChild("Short").AddBehaviour<Platform::Ui::Image>();
    auto& longImage = panel.AddChild("Long").AddBehaviour<Platform::Ui::Image>();
    auto& shortList = shortImage.GetSceneObject().AddBehaviour<ColorSkinReactor>();
    shortList.graphic = &shortImage;
    shortList.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    auto& longList = longImage.GetSceneObject().AddBehaviour<ColorSkinReactor>();
    longList.graphic = &longImage;
    // Index 4 is the last of five. The four before it are black, so yellow on the image can come
    // from entry 4 alone.
    longList.colors = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {1, 1, 0, 1}};
    // A nested switcher keeps its own reactors.
    auto& nested = panel.AddChild("Nested");
    nested.AddBehaviour<SkinSwitcher>();
    nested.AddBehaviour<ToggleSceneObjectSkinReactor>();
    switcher.FindReactors();
    // Two reactors, not three: the search goes down into Short and Long but leaves out the toggle
    // reactor beside the nested switcher. It is an assert because the colour checks below need
    // both reactors found.
    ASSERT_EQ(switcher.reactors.size(), 2u);

    // This grey is none of the short list's colours. An index clamped to 2 would turn the image
    // blue and one wrapped to 1 would turn it green, so either mistake would show.
    shortImage.color = {0.5f, 0.5f, 0.5f, 1};
    switcher.ActivateSkin(4);
    EXPECT_EQ(shortImage.color, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(longImage.color, (Color{1, 1, 0, 1}));
    switcher.ActivateSkin(-1);  // nothing anywhere
    EXPECT_EQ(longImage.color, (Color{1, 1, 0, 1}));
}

// One switcher drives four kinds of reactor with the same index. Skin 1 comes first and skin 0
// second, which shows what is set anew by a skin and what stays as the previous skin left it.
TEST_F(LooksTest, SkinReactorsSwitchObjectsComponentsSizesAndTexts) {
    auto& panel = scene.CreateObject("Panel");
    auto& canvas = panel.AddBehaviour<Platform::Ui::Canvas>();
    canvas.size = {1000, 1000};
    auto& badge = panel.AddChild("Badge");
    auto& rect = badge.AddBehaviour<Platform::Ui::RectTransform>();
    rect.anchorMin = {0, 0};
    // The canvas is 1000 wide, so these anchors alone span 500. To come out 600 wide the rect
    // needs 100 on top, and to come out 100 wide it needs 400 less, so the reactor has to work out
    // the difference and cannot just copy the entry into sizeDelta.
    rect.anchorMax = {0.5f, 0};  // stretched over half the width
    auto& label = badge.AddBehaviour<Platform::Ui::Text>();
    auto& lock = badge.AddChild("Lock");

    auto& toggleObject = panel.AddBehaviour<ToggleSceneObjectSkinReactor>();
    toggleObject.target = &lock;
    toggleObject.entries = {true, false};
    auto& size = panel.AddBehaviour<ElementSizeSkinReactor>();
    size.target = &rect;
    size.sizes = {{100, 20}, {600, 40}};
    auto& texts = panel.AddBehaviour<LocalizationSkinReactor>();
    texts.text = &label;
    texts.localizableTexts = {{true, "skin.open", "Open"}, {true, "skin.locked", "Locked"}};
    auto& components = panel.AddBehaviour<ToggleSkinReactor>();
    // In the lists above an entry is the value one target gets for that skin. Here an entry names
    // a component together with its state, so skin 0 touches the label and skin 1 the rect, and
    // neither skin restores what the other one changed.
    components.entries = {{&label, false}, {&rect, false}};
    auto& switcher = panel.AddBehaviour<SkinSwitcher>();
    switcher.FindReactors();

    switcher.ActivateSkin(1);
    EXPECT_FALSE(lock.ActiveSelf());
    EXPECT_EQ(rect.LocalRect().width, 600);
    EXPECT_EQ(rect.LocalRect().height, 40);
    // The label gets the third field of the entry, not the key skin.locked; the test sets up no
    // translation for the key.
    EXPECT_EQ(label.text, "Locked");
    EXPECT_FALSE(rect.Enabled());  // entry 1 only
    EXPECT_TRUE(label.Enabled());
    switcher.ActivateSkin(0);
    EXPECT_TRUE(lock.ActiveSelf());
    // The rect was disabled by skin 1 and is still disabled here, yet its size follows the new
    // skin.
    EXPECT_EQ(rect.LocalRect().width, 100);
    EXPECT_FALSE(label.Enabled());
    EXPECT_FALSE(rect.Enabled());  // not touched by entry 0
}

// The transitions share one object and one image, but the test calls them one at a time, so each
// check sees the work of the transition just called.
TEST_F(LooksTest, TransitionsByState) {
    auto& object = scene.CreateObject("Button");
    auto& image = object.AddBehaviour<Platform::Ui::Image>();
    auto& simple = object.AddBehaviour<SimpleColorTransition>();
    simple.target = &image;
    simple.normal = {0, 1, 0, 1};
    simple.disabled = {0.5f, 0.5f, 0.5f, 1};
    simple.OnPressed();  // the normal colour also while pressed
    EXPECT_EQ(image.color, simple.normal);
    simple.OnDisabled();
    EXPECT_EQ(image.color, simple.disabled);

    Platform::Engine::Sprite up, down;
    auto& swap = object.AddBehaviour<SpriteSwapTransition>();
    swap.target = &image;
    swap.normal = &up;
    // Puts a known sprite on the image first, so that the press without a sprite of its own has
    // something to keep.
    swap.OnNormal();
    swap.OnPressed();  // no pressed sprite: the current one stays
    EXPECT_EQ(image.sprite, &up);
    swap.pressed = &down;
    swap.OnPressed();
    EXPECT_EQ(image.sprite, &down);

    auto& effect = object.AddBehaviour<Platform::Ui::UIEffect>();
    auto& modes = object.AddBehaviour<UIEffectTransition>();  // takes its own object's effect
    modes.disabledMode = Platform::Ui::UIEffect::EffectMode::Grayscale;
    modes.OnDisabled();
    EXPECT_EQ(effect.EffectModeValue(), Platform::Ui::UIEffect::EffectMode::Grayscale);
    auto& visibility = object.AddBehaviour<ToggleImageTransition>();
    // No target is set: the transition switches the image on its own object. The disabled state is
    // left at its default, which turns the image off.
    visibility.normalState = true;
    visibility.OnDisabled();
    EXPECT_FALSE(image.Enabled());
    visibility.OnNormal();
    EXPECT_TRUE(image.Enabled());
}

// The price is judged before the blocked state. Too little money gives the not-enough colours even
// when disabled, and the blocked background appears when the price could be paid but the button is
// disabled. The text knows two colours, so a blocked but payable price keeps the enough colour.
TEST_F(LooksTest, CurrencyGroupColoursFollowWhatTheWalletCanPay) {
    Testing::WalletGame game;
    auto& object = scene.CreateObject("Price");
    auto& group = object.AddBehaviour<CurrencyGroup>();
    auto& amount = object.AddChild("Amount").AddBehaviour<Platform::Ui::Text>();
    group.amountText = &amount;
    auto& background = object.AddBehaviour<Platform::Ui::Image>();
    auto& transition = object.AddBehaviour<CurrencyGroupTransition>();
    transition.group = &group;
    transition.target = &background;
    transition.text = &amount;
    transition.enoughBackgroundColor = {0, 1, 0, 1};
    transition.notEnoughBackgroundColor = {1, 0, 0, 1};
    transition.blockedBackgroundColor = {0.5f, 0.5f, 0.5f, 1};
    transition.enoughTextColor = {1, 1, 1, 1};
    transition.notEnoughTextColor = {1, 0.5f, 0.5f, 1};

    game.SetBalance(Project::Currency::Gems, 10);
    group.Show(Project::Currency::Gems, Core::BigNumber(25.0f));
    EXPECT_EQ(amount.text, "25");
    transition.OnDisabled();
    EXPECT_EQ(background.color, transition.notEnoughBackgroundColor);
    EXPECT_EQ(amount.color, transition.notEnoughTextColor);

    // 30 covers the price of 25. The price is shown again before the transition is asked, so the
    // test does not depend on the group noticing a new balance by itself.
    game.SetBalance(Project::Currency::Gems, 30);
    group.Show(Project::Currency::Gems, Core::BigNumber(25.0f));
    transition.OnDisabled();  // payable but blocked
    EXPECT_EQ(background.color, transition.blockedBackgroundColor);
    EXPECT_EQ(amount.color, transition.enoughTextColor);
    transition.OnNormal();
    EXPECT_EQ(background.color, transition.enoughBackgroundColor);
}

// Covers the text transitions with a missing material and a missing pressed style, then a gradient
// change that has to reach the label's mesh.
TEST_F(LooksTest, TextAndGradientTransitions) {
    auto& object = scene.CreateObject("Button");
    object.AddBehaviour<Platform::Ui::RectTransform>();
    auto& label = object.AddBehaviour<Platform::Ui::Text>();
    Platform::Engine::Material bright, dull;
    auto& text = object.AddBehaviour<TextColorTransition>();
    text.target = &label;
    text.normal = {&bright, {1, 1, 1, 1}};
    text.disabled = {nullptr, {0.5f, 0.5f, 0.5f, 1}};
    // No pressed style is set. The bright material on the label shows that the normal style is
    // used while pressed.
    text.OnPressed();
    EXPECT_EQ(label.fontSharedMaterial, &bright);
    text.OnDisabled();  // no disabled material: the current one stays
    EXPECT_EQ(label.fontSharedMaterial, &bright);
    // The missing material does not hold back the rest of the style: the colour is still applied.
    EXPECT_EQ(label.color, text.disabled.color);

    auto& fonts = object.AddBehaviour<FontMaterialTransition>();
    fonts.disabled = &dull;
    fonts.texts = {&label};
    fonts.OnDisabled();
    EXPECT_EQ(label.fontSharedMaterial, &dull);

    auto& words = object.AddBehaviour<TextTransition>();
    words.target = &label;
    words.normal = {true, "b.buy", "Buy"};
    words.disabled = {true, "b.soon", "Soon"};
    words.OnDisabled();
    EXPECT_EQ(label.text, "Soon");

    auto& gradient = object.AddBehaviour<Core::UI::UIGradientSimple>();
    auto& colours = object.AddBehaviour<GradientTransition>();
    colours.target = &gradient;
    colours.disabled = {{0.2f, 0.2f, 0.2f, 1}, {0.1f, 0.1f, 0.1f, 1}};
    const int builds = label.MeshBuilds();
    // Uses up the changes made to the label so far, which is the first build after the count was
    // read. The second build below can then come from the gradient alone, hence builds + 2.
    // Without this call both changes would fall into one build.
    label.GetMesh();
    colours.OnDisabled();
    label.GetMesh();
    EXPECT_EQ(gradient.m_color1, colours.disabled.top);
    EXPECT_EQ(gradient.m_color2, colours.disabled.bottom);
    EXPECT_EQ(label.MeshBuilds(), builds + 2);
}

}  // namespace

namespace {

// Three cases on one object: a tween replaced half way, a resize left to its default duration, and
// a target destroyed while its tween runs.
TEST(TweenedTransitionsTest, ANewStateReplacesTheRunningTweenAndAGoneTargetStopsIt) {
    Testing::UiTestWorld world;
    auto& object = world.GetScene().CreateObject("Button");
    object.AddBehaviour<Platform::Ui::RectTransform>().sizeDelta = {100, 100};
    auto& image = object.AddBehaviour<Platform::Ui::Image>();
    image.color = {0, 0, 0, 1};
    auto& colour = object.AddBehaviour<ColorTransition>();
    colour.picture = &image;
    colour.ease = Platform::Tweening::Ease::Linear;
    colour.duration = 1;
    colour.normal = {1, 1, 1, 1};
    // The disabled state has to be switched on before it is animated; the normal state needs no
    // such flag here.
    colour.enableDisabledTransition = true;
    colour.disabled = {0, 0, 0, 1};
    colour.OnNormal();
    world.Seconds(0.5);
    colour.OnDisabled();  // from the grey reached so far back to black
    // Longer than both tweens together. If the first one were still running it would end at white,
    // so a red value near 0 shows that it was replaced.
    world.Seconds(2);
    EXPECT_NEAR(image.color.r, 0, 0.01f);

    auto& resize = object.AddBehaviour<RectTransition>();
    resize.target = object.GetBehaviour<Platform::Ui::RectTransform>();
    resize.normalSize = {200, 50};
    resize.OnNormal();
    world.Seconds(0.2);
    EXPECT_EQ(object.GetBehaviour<Platform::Ui::RectTransform>()->LocalRect().width, 200);

    colour.OnNormal();
    // Two frames are enough to get the tween going and far too few to finish its one second.
    world.Frames(2);
    SceneManager::Destroy(object);  // image and transition go in the middle of the tween
    // Completes the removal now, so the frames that follow run with the target already gone.
    SceneManager::FlushDestroyed();
    world.Seconds(1);
    EXPECT_EQ(Platform::Tweening::Tweens::TotalActive(), 0);
}

// A move of the target stops every tween running on it first: a slide someone else started does
// not go on fighting the transition for the position.
TEST(TweenedTransitionsTest, AMoveStopsWhateverElseMovesTheTarget) {
    Testing::UiTestWorld world;
    auto& object = world.GetScene().CreateObject("Button");
    auto& rect = object.AddBehaviour<Platform::Ui::RectTransform>();
    auto& move = object.AddBehaviour<MoveTargetTransition>();
    move.target = &rect;
    move.transitionDuration = 0.5f;
    move.normalPosition = {10, 0};
    move.enablePressedTransition = true;
    move.pressedPosition = {10, -4};
    // After 0.2 s this slide still has 1.8 s to go. The 2.5 s waited below cover that as well as
    // the half second of the move, so a slide that survived would leave the rect at 300, 300.
    auto slide = Platform::Tweening::DOAnchorPos(rect, {300, 300}, 2);
    world.Seconds(0.2);
    move.OnPressed();
    // No frame has run since the press: the slide is stopped inside OnPressed itself.
    EXPECT_FALSE(slide.IsActive());
    world.Seconds(2.5);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 10);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, -4);
}

}  // namespace
