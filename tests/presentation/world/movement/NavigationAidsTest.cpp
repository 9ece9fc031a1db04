/*
 * Checks the navigation helpers on a small floor: random points in rectangles and their JSON form,
 * area and mesh queries, depth sorting, obstacles found by name, and the validator. Objects are
 * placed with At and given the behaviour under test, which is then called directly or left to act
 * when the loop runs a frame. The floor ends at x = 14, so points at x = 20 serve as the off-mesh
 * case. Several failures are visible only in the log, hence the LogCapture objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "platform/math/Rotation.h"
#include "platform/nav/NavMeshSurface.h"
#include "presentation/world/InteractionPositions.h"
#include "presentation/world/WorldContent.h"
#include "presentation/world/WorldFixture.h"
#include "presentation/world/movement/IAgent.h"
#include "presentation/world/movement/NavMeshHelpers.h"
#include "presentation/world/movement/NavMeshSystem.h"
#include "support/LogCapture.h"

using namespace Project;
using Platform::Vector3;
using Platform::Engine::Ref;
using Platform::Engine::SceneObject;
using WorldTesting::TestAgent;

namespace {

class NavigationAidsTest : public WorldTesting::WorldTest {
protected:
    // A wall along x = 14 from z 0 to 10 cuts the floor: nothing east of it is near.
    const char* FloorJson() const override {
        // The box has its top at y = 0, so points meant to be on the mesh use that height.
        return R"({"boxes": [{"min": [0, -0.2, 0], "max": [14, 0, 10]}],
                   "settings": {"cellSize": 0.25, "cellHeight": 0.1}})";
    }
    // The object has no parent, so the local position given here is also its world position.
    SceneObject& At(const char* name, Vector3 p) {
        auto& o = scene.CreateObject(name);
        o.localPosition = p;
        return o;
    }
};

// A destination publisher for the validator.
class Spot : public Platform::Engine::Behaviour, public INavigationSource {
public:
    std::vector<Vector3> points;
    // Share of the points that must lie on the mesh for the validator to accept this source; 1
    // demands all of them.
    float rate = 1;
    std::string NavigationName() const override { return "Spot"; }
    // All points go out as one group, so the rate is applied to the whole list, not point by
    // point.
    std::vector<Destination> Destinations() override { return {{&GetSceneObject(), points, rate}}; }
};

}  // namespace

TEST_F(NavigationAidsTest, RectAreasGivePointsInsideTheirRectangles) {
    auto& areas = At("Yard", {0, 0, 0}).AddBehaviour<RectAreas>();
    // The rectangle is x, y, width, height on the ground plane: its y runs along local z, and the
    // separate height, here 1, becomes the local y of each point.
    areas.rects = {{{0, 0, 2, 4}, 1}};
    for (int i = 0; i < 50; ++i) {
        const Vector3 p = *areas.RandomPointInsideAnyRect();
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, 2);
        EXPECT_FLOAT_EQ(p.y, 1);
        EXPECT_GE(p.z, 0);
        EXPECT_LE(p.z, 4);
    }
    // Turned a quarter about y and moved: local +x runs along world -z.
    areas.GetSceneObject().localPosition = {10, 0, 10};
    areas.GetSceneObject().localRotation = Platform::Rotation::AngleAxis(90, {0, 1, 0});
    // A rectangle of zero size leaves no randomness. Local (1, 0, 0) turned by 90 degrees becomes
    // (0, 0, -1), and adding the position (10, 0, 10) gives (10, 0, 9).
    const Vector3 p = areas.RandomPointInsideRect({{1, 0, 0, 0}, 0});
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 9, 1e-4);

    auto group = areas.Destinations(0.8f);
    EXPECT_EQ(group.points.size(), 100u);
    EXPECT_FLOAT_EQ(group.rate, 0.8f);
    EXPECT_EQ(group.transform, &areas.GetSceneObject());
    EXPECT_EQ(areas.rects.front().ToString(),
              "(x:0.00, y:0.00, width:2.00, height:4.00), height: 1");
}

TEST_F(NavigationAidsTest, EmptyRectAreasAnswerNoPointAndAreRefusedAsData) {
    Testing::LogCapture log;
    auto& areas = At("Yard", {0, 0, 0}).AddBehaviour<RectAreas>();
    // Starts at a value that is neither valid nor -1, so the check below proves that the call
    // wrote the index.
    int index = 7;
    EXPECT_FALSE(areas.RandomPointInsideAnyRect(index));
    EXPECT_EQ(index, -1);
    EXPECT_TRUE(areas.Destinations(0.5f).points.empty());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "has no rectangles"));

    struct Case {
        const char* json;
        const char* field;
    };
    // The field is a JSON pointer to the offending value. A missing list and an empty one both
    // report the list, a negative width reports element 2, and a wrong number of elements reports
    // the whole rect.
    const Case cases[] = {{R"({"rects": []})", "/rects"},
                          {R"({})", "/rects"},
                          {R"({"rects": [{"rect": [0, 0, -1, 2]}]})", "/rects/0/rect/2"},
                          {R"({"rects": [{"rect": [0, 0, 1]}]})", "/rects/0/rect"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            ReadRectAreas(nlohmann::json::parse(c.json), {"templates/t.json", ""});
            ADD_FAILURE() << "accepted";
        } catch (const Platform::Engine::ContentError& e) {
            EXPECT_EQ(e.Field(), c.field);
        }
    }
    auto read = ReadRectAreas(
        nlohmann::json::parse(R"({"rects": [{"rect": [1, 2, 3, 4], "height": 0.5}]})"), {"t", ""});
    ASSERT_EQ(read->rects.size(), 1u);
    // The fourth rect element is the depth, 4; the height beside the rect is the level above the
    // ground, 0.5.
    EXPECT_FLOAT_EQ(read->rects[0].rect.height, 4);
    EXPECT_FLOAT_EQ(read->rects[0].height, 0.5f);
}

TEST_F(NavigationAidsTest, AreaNumbersAndMeshChecks) {
    Testing::LogCapture log;
    EXPECT_EQ(NavMeshSystem::NumberOfArea(NavMeshArea::Walkable), 0);
    EXPECT_EQ(NavMeshSystem::NumberOfArea(NavMeshArea::InsideBuilding), 3);
    // A value outside the known areas falls back to 0, the walkable number, and logs an error.
    EXPECT_EQ(NavMeshSystem::NumberOfArea(static_cast<NavMeshArea>(5)), 0);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Не определили Area для NavMeshSource 5"));
    // The last argument is a mask with one bit per area number, so 1 means walkable. The 1 << 3
    // below asks for InsideBuilding, which this floor does not have, and fails at the very same
    // point.
    EXPECT_TRUE(NavMeshSystem::PointIsOnNavMesh({5, 0, 5}, 1));
    EXPECT_FALSE(NavMeshSystem::PointIsOnNavMesh({5, 0.5f, 5}, 1));
    EXPECT_FALSE(NavMeshSystem::PointIsOnNavMesh({20, 0, 5}, 1));
    EXPECT_FALSE(NavMeshSystem::PointIsOnNavMesh({5, 0, 5}, 1 << 3));
}

TEST_F(NavigationAidsTest, SortingFollowsDepthAndPicturesFollowTheirObject) {
    auto& object = At("Bubble", {1, 0, 2.5f});
    auto& sprite = object.AddBehaviour<Core::SpriteRenderer>();
    object.AddBehaviour<AdjustSortingLayer>().spriteRenderer = Ref<Core::SpriteRenderer>(&sprite);
    auto& picture = At("Picture", {});
    auto& adjust = object.AddBehaviour<AdjustPicture>();
    adjust.picture = Ref<SceneObject>(&picture);
    adjust.offset = {0, 2, 0};
    adjust.rotation = {0, 90, 0};
    loop.RunFrame();
    EXPECT_EQ(sprite.sortingOrder, -75);
    // Object position (1, 0, 2.5) plus the offset (0, 2, 0).
    EXPECT_EQ(picture.Position(), (Vector3{1, 2, 2.5f}));
    // A turn of 90 degrees about y swings forward from +z to +x.
    EXPECT_NEAR(Platform::Rotation::Forward(picture.localRotation).x, 1, 1e-5);
}

TEST_F(NavigationAidsTest, AComplexObstacleWithoutARootLooksForOneByName) {
    Testing::LogCapture log;
    auto& building = At("Building", {20, 0, 5});
    auto& alone = building.AddBehaviour<NavMeshComplexObstacleController>();
    loop.RunFrame();
    // With neither a root set nor a child to find, the controller logs an error and builds
    // nothing.
    EXPECT_FALSE(alone.sourcesBuilded);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Не нашли, дальше ничего делать не будем"));

    auto& lab = At("Lab", {5, 0, 5});
    // The fallback looks for a child called after the object with _NavMesh appended. Finding it
    // still logs an error, but the build goes ahead.
    auto& root = lab.AddChild("Lab_NavMesh");
    auto& wall = root.AddChild("Wall");
    wall.localPosition = {0, 1, 0};
    auto& obstacle = wall.AddBehaviour<Platform::Nav::NavMeshObstacle>();
    // Centred at (5, 1, 5), the wall spans x 4.5 to 5.5, y 0 to 2 and z 2 to 8, so it covers the
    // point tested at the end. It starts disabled because enabling it is the controller's job.
    obstacle.size = {1, 2, 6};
    obstacle.SetEnabled(false);
    root.AddBehaviour<NavMeshSource>().area =
        NavMeshArea::InsideBuilding;  // no mesh filter: skipped
    auto& controller = lab.AddBehaviour<NavMeshComplexObstacleController>();
    // Drops the messages of the first controller, so the next check can only match one from the
    // second.
    log.Clear();
    loop.RunFrame();
    EXPECT_TRUE(controller.sourcesBuilded);
    EXPECT_TRUE(
        log.Contains(Platform::LogLevel::Error, "Нашли, но лучше все же поставить его на место"));
    EXPECT_TRUE(obstacle.Enabled());
    EXPECT_TRUE(controller.Sources().empty());
    loop.RunFrame();  // the mesh is carved on the next frame
    EXPECT_FALSE(NavMeshSystem::PointIsOnNavMesh({5, 0, 5}, 1));
}

TEST_F(NavigationAidsTest, TheValidatorListsSourcesMostlyOffTheMesh) {
    Testing::LogCapture log;
    auto& good = At("Bench", {2, 0, 2}).AddBehaviour<Spot>();
    good.points = {{2, 0, 2}, {3, 0, 3}};
    auto& half = At("Crate", {13, 0, 2}).AddBehaviour<Spot>();
    half.points = {{13, 0, 2}, {20, 0, 2}};
    half.rate = 0.5f;  // half on the mesh is enough
    auto& bad = At("Door", {20, 0, 2}).AddBehaviour<Spot>();
    bad.points = {{20, 0, 2}, {13, 0, 2}};
    // One point of two is on the mesh, as for the crate, but 0.5 falls short of 0.75, so this
    // source is reported.
    bad.rate = 0.75f;
    auto& validator = At("Validator", {}).AddBehaviour<NavMeshValidator>();
    // The sources are not registered anywhere; the validator finds all three in the scene by
    // itself.
    validator.ValidateNavMesh();
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "Найдено 3 целей"));
    auto report = validator.GetReport();
    EXPECT_FALSE(report.IsEverythingFine);
    // An entry is the navigation name, a space and the object's name.
    EXPECT_EQ(report.ErrorEntries, (std::vector<std::string>{"Spot Door"}));
    bad.points = {{2, 0, 2}};
    // The report describes the last validation, so changed points count only after another run.
    validator.ValidateNavMesh();
    EXPECT_TRUE(validator.GetReport().IsEverythingFine);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "Все точки на NavMesh"));
}
