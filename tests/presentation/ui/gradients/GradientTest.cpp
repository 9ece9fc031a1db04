/*
 * Checks the colours that two gradient effects write into an image's vertices. An effect maps each
 * vertex position to a value t across the rectangle, picks a colour for t and multiplies it with
 * the colour the vertex already has. Tests read the result through the image's mesh, which is
 * rebuilt on demand, or pass a hand-made vertex to ModifyMesh to look at a single position.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/Scene.h"
#include "platform/ui/Graphics.h"
#include "presentation/ui/gradients/UIGradient.h"

namespace {

using Core::UI::UIGradientComplex;
using Core::UI::UIGradientSimple;
using Platform::Engine::Color;
using Platform::Ui::Color32;
using Platform::Ui::Image;
using Platform::Ui::UIVertex;

const Color Red{1, 0, 0, 1};
const Color Blue{0, 0, 1, 1};

class GradientTest : public ::testing::Test {
protected:
    // A white image of the size with a vertex at the centre of the left edge added to its quad.
    Image& MakeImage(float width, float height) {
        auto& object = scene.CreateObject("Picture");
        auto& rect = object.AddBehaviour<Platform::Ui::RectTransform>();
        rect.sizeDelta = {width, height};
        return object.AddBehaviour<Image>();
    }
    static Color32 VertexColor(Image& image, int i) {
        UIVertex v;
        // GetMesh first rebuilds a dirty mesh, so the colour read here includes changes made since
        // the last read.
        image.GetMesh().PopulateUIVertex(v, i);
        return v.color;
    }
    // The scene and its objects go away here, so references from MakeImage last for one test.
    void TearDown() override { Platform::Engine::SceneManager::Reset(); }
    Platform::Engine::Scene& scene = Platform::Engine::SceneManager::CreateScene("Gradients");
};

// The quad's vertices: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
TEST_F(GradientTest, AtAngleZeroTheBottomTakesColor2AndTheTopColor1) {
    Image& image = MakeImage(100, 100);
    auto& gradient = image.GetSceneObject().AddBehaviour<UIGradientSimple>();
    gradient.UpdateColor(Red, Blue);
    EXPECT_EQ(VertexColor(image, 0), Color32::From(Blue));
    EXPECT_EQ(VertexColor(image, 3), Color32::From(Blue));
    EXPECT_EQ(VertexColor(image, 1), Color32::From(Red));
    EXPECT_EQ(VertexColor(image, 2), Color32::From(Red));

    // A vertex at mid-height lies halfway; at angle 90 the gradient runs from left to right.
    Platform::Ui::VertexHelper vh;
    // The origin is the rectangle's centre, so t is 0.5 and each end colour gives 127.5, rounded
    // to 128.
    vh.AddVert({{0, 0, 0}, {}, {}});
    gradient.ModifyMesh(vh);
    EXPECT_EQ(vh.Vertices()[0].color, (Color32{128, 0, 128, 255}));
    gradient.m_angle = 90;
    // The angle was written directly, so the test marks the mesh itself; the next read then builds
    // with the new direction.
    image.SetVerticesDirty();
    EXPECT_EQ(VertexColor(image, 0), Color32::From(Blue));
    EXPECT_EQ(VertexColor(image, 3), Color32::From(Red));
}

TEST_F(GradientTest, TheGraphicsOwnColourMultipliesTheGradient) {
    Image& image = MakeImage(100, 100);
    image.color = {1, 1, 1, 0.5f};
    auto& gradient = image.GetSceneObject().AddBehaviour<UIGradientSimple>();
    gradient.m_color1 = {1, 1, 1, 1};
    gradient.m_color2 = {1, 1, 1, 0.5f};
    // 0.5 of 255 rounds to 128; half of it again (0.25 alpha at the bottom) to 64.
    EXPECT_EQ(VertexColor(image, 1).a, 128);
    EXPECT_EQ(VertexColor(image, 0).a, 64);
}

TEST_F(GradientTest, AnglesAndTheAspectRatio) {
    // At 45 degrees in the normalised space the corners reach t = 0.5 +- 0.7071: pure end colours.
    Image& square = MakeImage(100, 100);
    auto& diagonal = square.GetSceneObject().AddBehaviour<UIGradientSimple>();
    diagonal.m_angle = 45;
    diagonal.UpdateColor(Red, Blue);
    EXPECT_EQ(VertexColor(square, 0), Color32::From(Blue));
    EXPECT_EQ(VertexColor(square, 2), Color32::From(Red));
    // The top-left corner lies across the 45 degree direction, where the x and y parts cancel: t =
    // 0.5 - 0.354 + 0.354.
    EXPECT_EQ(VertexColor(square, 1), (Color32{128, 0, 128, 255}));

    // Kept on screen for a rectangle twice as wide as high: the direction is (0.5 cos 45,
    // sin 45) normalised, which the top-left and bottom-right corners show.
    const Platform::Ui::Rect wide{-100, -50, 200, 100};
    // Height over width is 0.5, so (0.707, 0.707) becomes (0.354, 0.707); divided by its length
    // 0.791 that is (0.447, 0.894).
    const auto dir = Core::UI::UIGradientUtils::CompensateAspectRatio(
        wide, Core::UI::UIGradientUtils::RotationDir(45));
    EXPECT_NEAR(dir.x, 1 / std::sqrt(5.0f), 1e-5f);
    EXPECT_NEAR(dir.y, 2 / std::sqrt(5.0f), 1e-5f);
    const auto local = Core::UI::UIGradientUtils::LocalPositionMatrix(wide, dir);
    EXPECT_NEAR((local * Platform::Vector2{0, 0}).y, 0.5f, 1e-6f);
    // The corner normalises to (-0.5, 0.5). Its x is weighted by dir.y and its y by dir.x, so the
    // value is 0.5 - 0.447 + 0.224 = 0.276.
    EXPECT_NEAR((local * Platform::Vector2{-100, 50}).y, 0.5f + (dir.x - dir.y) / 2, 1e-6f);
    // A zero direction has no length to divide by and must come back as zero.
    EXPECT_EQ(Core::UI::UIGradientUtils::CompensateAspectRatio(wide, {0, 0}),
              (Platform::Vector2{0, 0}));
}

TEST_F(GradientTest, ADisabledEffectLeavesTheMeshAndUpdateColorRebuildsOnce) {
    Image& image = MakeImage(50, 20);
    image.color = {0.2f, 0.4f, 0.6f, 1};
    auto& gradient = image.GetSceneObject().AddBehaviour<UIGradientSimple>();
    // With equal end colours the position of a vertex plays no part in this test.
    gradient.m_color1 = Red;
    gradient.m_color2 = Red;
    gradient.SetEnabled(false);
    EXPECT_EQ(VertexColor(image, 1), Color32::From(image.color));
    // The count is taken after the read above, so that build is already included.
    const int builds = image.MeshBuilds();
    gradient.SetEnabled(true);
    gradient.UpdateColor(Blue, Blue);
    // The image's blue of 0.6 gives 153, and the blue gradient multiplies red and green to zero.
    EXPECT_EQ(VertexColor(image, 2), (Color32{0, 0, 153, 255}));
    // Enabling and recolouring are two changes, but they share the one rebuild done by the next
    // read.
    EXPECT_EQ(image.MeshBuilds(), builds + 1);
    image.GetMesh();
    EXPECT_EQ(image.MeshBuilds(), builds + 1);
}

TEST_F(GradientTest, TheComplexEffectEvaluatesItsGradient) {
    Image& image = MakeImage(100, 100);
    auto& gradient = image.GetSceneObject().AddBehaviour<UIGradientComplex>();
    // Colour and alpha have separate keys, each a value with its time; alpha falls from 1 at the
    // bottom to 0 at the top.
    gradient.gradient.SetKeys({{Blue, 0}, {Red, 1}}, {{1, 0}, {0, 1}});
    EXPECT_EQ(VertexColor(image, 0), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(VertexColor(image, 1), (Color32{255, 0, 0, 0}));
    gradient.gradient.mode = Platform::Engine::Gradient::Mode::Fixed;
    Platform::Ui::VertexHelper vh;
    // Ten units above the centre of a 100 high rectangle is t = 0.6. Fixed mode takes the key at
    // time 1 unblended, where blending would give (153, 0, 102, 102).
    vh.AddVert({{0, 10, 0}, {}, {}});
    gradient.ModifyMesh(vh);
    EXPECT_EQ(vh.Vertices()[0].color, (Color32{255, 0, 0, 0}));
}

}  // namespace
