/*
 * Checks navigation from authored geometry up to walking agents. The first tests parse json into
 * geometry, build a mesh from it and query that mesh directly for paths, samples, raycasts and
 * obstacle updates. The scene tests put the same geometry on a surface, add agents and obstacles
 * as behaviours, and step a headless loop, because destinations and carving take effect on a
 * frame. Most positions refer to the two-room floor, so moving its wall or door changes the
 * expected numbers in many tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/HeadlessLoop.h"
#include "platform/math/Rotation.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/runtime/EngineUpdates.h"
#include "platform/scene/Scene.h"
#include "support/LogCapture.h"

using namespace Platform;
using namespace Platform::Nav;
using Platform::Engine::ContentContext;
using Platform::Engine::ContentError;
using Platform::Engine::SceneManager;

namespace {

// Two rooms joined by a door in a wall at x = 10 (door at z 4..6), an island that cannot be
// reached, and a room on area 3 (x 12..20, z 0..4).
nlohmann::json TwoRooms() {
    // The two obstacles leave the door between them: centre z 2 with size 4 covers 0..4, centre z
    // 8 covers 6..10. The island starts at x 30, ten units past the floor's edge at 20.
    return nlohmann::json::parse(R"({
      "boxes": [{"min": [0, -0.2, 0], "max": [20, 0, 10]},
                {"min": [30, -0.2, 0], "max": [34, 0, 4]}],
      "polygons": [{"points": [[12, 0], [20, 0], [20, 4], [12, 4]], "height": 0, "area": 3}],
      "obstacles": [{"center": [10, 1, 2], "size": [0.2, 2, 4]},
                    {"center": [10, 1, 8], "size": [0.2, 2, 4]}],
      "settings": {"cellSize": 0.2, "cellHeight": 0.1}
    })");
}

std::shared_ptr<NavMeshGeometry> Geometry(const nlohmann::json& json) {
    return std::shared_ptr<NavMeshGeometry>(NavMeshGeometry::FromJson(json, {"test.json", ""}));
}

// Uses EXPECT because ASSERT needs a function returning void. After a failed build the result is
// null, which is why some callers assert the mesh before using it. The geometry is a temporary
// that dies with the Build statement, so the mesh has to stand without it.
std::unique_ptr<NavMeshData> Build(const nlohmann::json& json) {
    auto result = NavMeshData::Build(*Geometry(json), {}, "Center1");
    EXPECT_EQ(result.error, "");
    return std::move(result.mesh);
}

}  // namespace

TEST(NavMeshGeometryTest, RefusesBadAuthoredGeometryNamingTheField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // An empty field means the refusal concerns the document as a whole, as with no geometry at
    // all or a floor 5000 long. The four-point polygon is refused for its shape: it bends inwards
    // at (1, 1).
    const Case cases[] = {
        {R"({})", ""},
        {R"({"boxes": [{"min": [0, 0, 0], "max": [0, 1, 5]}]})", "/boxes/0"},
        {R"({"boxes": [{"min": [0, 0, 0], "max": [5, 1, 5], "area": 16}]})", "/boxes/0/area"},
        {R"({"boxes": [{"min": [0, 0], "max": [5, 1, 5]}]})", "/boxes/0/min"},
        {R"({"polygons": [{"points": [[0, 0], [1, 0]]}]})", "/polygons/0/points"},
        {R"({"polygons": [{"points": [[0, 0], [4, 0], [1, 1], [0, 4]]}]})", "/polygons/0/points"},
        {R"({"boxes": [{"min": [0, 0, 0], "max": [5, 1, 5]}], "settings": {"cellSize": 0}})",
         "/settings/cellSize"},
        {R"({"boxes": [{"min": [0, 0, 0], "max": [5000, 1, 5]}]})", ""},
        {R"({"boxes": [{"min": [0, 0, 0], "max": [5, 1, 5]}],
             "obstacles": [{"center": [1, 1, 1], "size": [1, 0, 1]}]})",
         "/obstacles/0/size"},
        // Misspelt keys would leave a field at its default.
        {R"({"boxes": [{"min": [0, 0, 0], "max": [5, 1, 5], "aera": 2}]})", "/boxes/0/aera"},
        {R"({"boxes": [{"min": [0, 0, 0], "max": [5, 1, 5]}], "settings": {"agentRaduis": 1}})",
         "/settings/agentRaduis"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            NavMeshGeometry::FromJson(nlohmann::json::parse(c.json), {"scenes/x.json", ""});
            // Reached only when nothing was thrown, so a case that parses quietly still fails the
            // test.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.File(), "scenes/x.json");
            EXPECT_EQ(e.Field(), c.field);
        }
    }
}

TEST(NavMeshDataTest, PlansAroundWallsThroughTheDoor) {
    auto mesh = Build(TwoRooms());
    ASSERT_TRUE(mesh);
    NavMeshPath path;
    // The straight line at z 2 runs into the wall, which stands at z 0..4 there, so a complete
    // path has to swing out to the door and back.
    ASSERT_TRUE(mesh->CalculatePath({2, 0, 2}, {18, 0, 2}, AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);  // bends at the door
    EXPECT_NEAR(path.corners.back().x, 18, 0.05);
    EXPECT_NEAR(path.corners.back().z, 2, 0.05);
    bool throughDoor = false;
    // Looks for a corner near the wall's plane, with half a unit of slack on either side of the
    // door's z 4..6.
    for (Vector3 c : path.corners)
        if (std::abs(c.x - 10) < 0.6f) throughDoor = throughDoor || (c.z > 3.5f && c.z < 6.5f);
    EXPECT_TRUE(throughDoor);
}

TEST(NavMeshDataTest, UnreachableTargetGivesPartialPathAndOffMeshStartNone) {
    auto mesh = Build(TwoRooms());
    NavMeshPath path;
    // A partial path still returns true, so callers must read the status to learn whether the
    // target is reached. The path ends on the first floor, which stops at x 20.
    ASSERT_TRUE(mesh->CalculatePath({2, 0, 2}, {32, 0, 2}, AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners.back().x, 20.1f);

    // The path object still holds the partial result, so this also checks that a failed call
    // clears the old corners.
    EXPECT_FALSE(mesh->CalculatePath({2, 0, 50}, {18, 0, 8}, AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
}

TEST(NavMeshDataTest, SamplesWithinRadiusOnTheMaskedAreas) {
    auto mesh = Build(TwoRooms());
    EXPECT_TRUE(mesh->SamplePosition({5, 0.1f, 5}, 0.2f, AllAreas));
    // The same spot from 1.0 above the floor is out of the 0.2 radius; 0.1 above was within it.
    EXPECT_FALSE(mesh->SamplePosition({5, 1.0f, 5}, 0.2f, AllAreas));
    EXPECT_FALSE(mesh->SamplePosition({25, 0, 5}, 0.2f, AllAreas));
    // The room on area 3 answers only to masks with bit 3.
    auto inside = mesh->SamplePosition({16, 0, 2}, 0.2f, 1 << 3);
    ASSERT_TRUE(inside);
    // The hit reports its area as a mask bit, 1 << 3 = 8, not as the index 3.
    EXPECT_EQ(inside->mask, 1 << 3);
    EXPECT_FALSE(mesh->SamplePosition({16, 0, 2}, 0.2f, 1 << 0));
    EXPECT_FALSE(mesh->SamplePosition({5, 0, 5}, 0.2f, 1 << 3));
}

TEST(NavMeshDataTest, RaycastStopsAtTheWallAndPassesTheDoor) {
    auto mesh = Build(TwoRooms());
    NavMeshHit hit;
    // True means the ray was blocked, and the hit then holds the stopping point short of the wall.
    // The clear line through the door at z 5 returns false.
    EXPECT_TRUE(mesh->Raycast({5, 0, 2}, {15, 0, 2}, AllAreas, hit));
    EXPECT_LT(hit.position.x, 10.0f);
    EXPECT_FALSE(mesh->Raycast({5, 0, 5}, {15, 0, 5}, AllAreas, hit));
}

// A floor of 20 x 4 tiles. A crate rebuilds the few tiles round it, however large the floor;
// a wall across many tiles is carved along its whole length.
TEST(NavMeshDataTest, ObstaclesRebuildOnlyTheTilesTheyTouch) {
    auto mesh = Build(nlohmann::json::parse(R"({
      "boxes": [{"min": [0, -0.2, 0], "max": [240, 0, 48]}],
      "settings": {"cellSize": 0.25, "cellHeight": 0.1}})"));
    ASSERT_TRUE(mesh);
    // 240 by 48 units in 20 by 4 tiles makes each tile 12 units a side, or 48 cells of 0.25.
    EXPECT_EQ(mesh->TileCount(), 20 * 4);
    EXPECT_FALSE(mesh->Update());  // nothing changed

    const NavMeshData::ObstacleHandle crate = mesh->AddObstacle({{30, 1, 30}, {2, 2, 2}});
    ASSERT_GE(crate, 0);
    auto change = mesh->Update();
    ASSERT_TRUE(change);
    // The crate covers 29..31 on x and z, far less than one tile. The reported bounds must enclose
    // at least that stretch, since they tell what changed.
    EXPECT_LE(change->tiles, 4);
    EXPECT_LE(change->min.x, 29);
    EXPECT_GE(change->max.x, 31);
    EXPECT_FALSE(mesh->SamplePosition({30, 0, 30}, 0.5f, AllAreas));

    // Along the whole floor (over 30 tiles) but for a door at x 120..122: the way from one
    // side to the other is the door.
    const NavMeshData::ObstacleHandle west = mesh->AddObstacle({{60, 1, 24}, {120, 2, 0.5f}});
    const NavMeshData::ObstacleHandle east = mesh->AddObstacle({{181, 1, 24}, {118, 2, 0.5f}});
    ASSERT_TRUE(mesh->Update());
    // Sampling at half units keeps clear of the door's edges: 119.5 and 122.5 must fail, 120.5 and
    // 121.5 must succeed. The 0.2 radius is less than the wall's half thickness of 0.25, so a
    // sample cannot reach the floor beside it.
    for (float x = 0.5f; x < 240; x += 1)
        EXPECT_EQ(static_cast<bool>(mesh->SamplePosition({x, 0, 24}, 0.2f, AllAreas)),
                  x > 120 && x < 122)
            << x;
    NavMeshPath path;
    // Both ends are at x 100, so the direct way crosses the west wall and the path must go some 20
    // units aside to the door.
    ASSERT_TRUE(mesh->CalculatePath({100, 0, 10}, {100, 0, 40}, AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    bool throughTheDoor = false;
    for (Vector3 corner : path.corners)
        throughTheDoor |= std::abs(corner.z - 24) < 1 && corner.x > 119.5f && corner.x < 122.5f;
    EXPECT_TRUE(throughTheDoor);

    mesh->RemoveObstacle(crate);
    mesh->RemoveObstacle(west);
    mesh->RemoveObstacle(east);
    // Removal, like adding, reaches the mesh only through Update; afterwards the floor under the
    // crate and the west wall can be sampled again.
    ASSERT_TRUE(mesh->Update());
    EXPECT_TRUE(mesh->SamplePosition({30, 0, 30}, 0.2f, AllAreas));
    EXPECT_TRUE(mesh->SamplePosition({60, 0, 24}, 0.2f, AllAreas));
}

TEST(NavMeshDataTest, AFailedBuildNamesTheScene) {
    // A floor narrower than the walker is no floor.
    auto geometry = Geometry(nlohmann::json::parse(
        R"({"boxes": [{"min": [0, -0.2, 0], "max": [0.3, 0, 10]}], "settings": {"cellSize": 0.1}})"));
    // The geometry itself is accepted; it is the build that fails, and it reports this through a
    // null mesh and an error text instead of throwing.
    auto result = NavMeshData::Build(*geometry, {}, "Center2");
    EXPECT_FALSE(result.mesh);
    EXPECT_NE(result.error.find("\"Center2\""), std::string::npos) << result.error;
}

class NavSceneTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the scenes go while the loop and the engine
    // registration still exist. The scene reference must not be used after it.
    void TearDown() override { SceneManager::Reset(); }

    NavMeshSurface& AddSurface(const nlohmann::json& json) {
        auto& object = scene.CreateObject("Navigation");
        auto surface = std::make_unique<NavMeshSurface>();
        // Set before Attach, because the surface builds as it is attached; one without geometry
        // logs its error at that point.
        surface->geometry = Geometry(json);
        NavMeshSurface& ref = *surface;
        object.Attach(std::move(surface));
        return ref;
    }
    NavMeshAgent& AddAgent(Vector3 at, const char* name = "Engineer") {
        auto& object = scene.CreateObject(name);
        // Placed before the behaviour is added, since tests ask whether the agent is on the mesh
        // straight after this call.
        object.localPosition = at;
        return object.AddBehaviour<NavMeshAgent>();
    }

    Engine::HeadlessLoop loop;
    Engine::FrameRegistration engine = Engine::AttachEngineUpdates();
    Engine::Scene& scene = SceneManager::CreateScene("Center1");
};

TEST_F(NavSceneTest, AgentWalksItsPathAtItsSpeedAndTurnsToFaceIt) {
    AddSurface(TwoRooms());
    NavMeshAgent& agent = AddAgent({2, 0, 5});
    ASSERT_TRUE(agent.IsOnNavMesh());
    agent.speed = 2;
    NavMeshPath path;
    ASSERT_TRUE(agent.CalculatePath({8, 0, 5}, path));
    ASSERT_TRUE(agent.SetPath(path));
    // A path handed over ready is followed at once, whereas SetDestination leaves one pending
    // until the next frame.
    EXPECT_FALSE(agent.PathPending());
    EXPECT_NEAR(agent.RemainingDistance(), 6, 0.05);
    loop.RunFrames(60);  // one second
    // One second at speed 2 goes from x 2 to 4, leaving 4 of the 6 units.
    EXPECT_NEAR(agent.GetSceneObject().Position().x, 4, 0.05);
    EXPECT_NEAR(agent.RemainingDistance(), 4, 0.05);
    // Facing +x.
    EXPECT_NEAR(Rotation::Forward(agent.GetSceneObject().localRotation).x, 1, 1e-3);
    // The remaining 4 units need two seconds; the third shows that the agent stops at the target
    // and does not overshoot.
    loop.RunFor(3);
    EXPECT_NEAR(agent.GetSceneObject().Position().x, 8, 0.05);
    EXPECT_FLOAT_EQ(agent.RemainingDistance(), 0);
}

TEST_F(NavSceneTest, DestinationIsPendingForOneFrameAndFlagsKeepTheObjectStill) {
    AddSurface(TwoRooms());
    NavMeshAgent& agent = AddAgent({2, 0, 5});
    // The agent still advances its own NextPosition, but the scene object stays at x 2.
    agent.updatePosition = false;
    ASSERT_TRUE(agent.SetDestination({8, 0, 5}));
    EXPECT_TRUE(agent.PathPending());
    loop.RunFrame();
    EXPECT_FALSE(agent.PathPending());
    EXPECT_TRUE(agent.HasPath());
    loop.RunFrames(30);
    EXPECT_GT(agent.NextPosition().x, 2.5f);
    EXPECT_FLOAT_EQ(agent.GetSceneObject().Position().x, 2);
    agent.SetStopped(true);
    const float x = agent.NextPosition().x;
    loop.RunFrames(10);
    EXPECT_FLOAT_EQ(agent.NextPosition().x, x);
}

TEST_F(NavSceneTest, AgentOffTheMeshRefusesPlacedOperationsWithAnError) {
    AddSurface(TwoRooms());
    Testing::LogCapture log;
    NavMeshAgent& agent = AddAgent({2, 0, 40}, "Lost");
    EXPECT_FALSE(agent.IsOnNavMesh());
    agent.SetStopped(true);
    // At z 40 the agent is far off the floor, which ends at z 10. The call is refused and the
    // error names the object. Warp is the one that works from here, as it puts the agent on the
    // mesh.
    EXPECT_FALSE(agent.SetDestination({3, 0, 3}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "placed on a navigation mesh (Lost)"));
    EXPECT_TRUE(agent.Warp({3, 0, 3}));
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_NEAR(agent.GetSceneObject().Position().z, 3, 0.05);
}

TEST_F(NavSceneTest, AnObstacleCarvesTheMeshOnTheNextFrameAndWalkersReplan) {
    NavMeshSurface& surface = AddSurface(TwoRooms());
    NavMeshAgent& agent = AddAgent({2, 0, 5});
    ASSERT_TRUE(agent.SetDestination({18, 0, 5}));
    // Walking in the first room, well away from the door: its way is left as it is.
    NavMeshAgent& aside = AddAgent({1, 0, 9}, "Aside");
    ASSERT_TRUE(aside.SetDestination({5, 0, 9}));
    // Both destinations are resolved in this frame, so the path versions must be read after it;
    // otherwise the first planning would look like a replan.
    loop.RunFrame();
    const std::size_t before = agent.Path().corners.size();
    const auto asideVersion = aside.PathVersion();
    const auto walkerVersion = agent.PathVersion();
    auto& crate = scene.CreateObject("Crate");
    crate.localPosition = {10, 1, 5};
    crate.AddBehaviour<NavMeshObstacle>().size = {1, 2, 2};  // closes the door
    // Adding the obstacle changes nothing yet; the carving waits for the next frame.
    EXPECT_EQ(surface.UpdateCount(), 0);
    loop.RunFrame();
    // Carved into the tiles it touches; the mesh is not built again.
    EXPECT_EQ(surface.BuildCount(), 1);
    EXPECT_EQ(surface.UpdateCount(), 1);
    // Carving and replanning happen in the same frame. The walker's version changes because its
    // way led through the door, while the other agent's version stays.
    EXPECT_EQ(agent.Path().status, NavMeshPathStatus::PathPartial);
    EXPECT_NE(agent.PathVersion(), walkerVersion);
    EXPECT_EQ(aside.PathVersion(), asideVersion);
    NavMeshPath path;
    // Accepts either outcome for a closed door, no path at all or a partial one; only a complete
    // path fails.
    EXPECT_FALSE(NavMesh::CalculatePath({2, 0, 5}, {18, 0, 5}, AllAreas, path) &&
                 path.status == NavMeshPathStatus::PathComplete);
    SceneManager::Destroy(crate);
    loop.RunFrame();
    EXPECT_EQ(surface.BuildCount(), 1);
    EXPECT_EQ(surface.UpdateCount(), 2);
    ASSERT_TRUE(NavMesh::CalculatePath({2, 0, 5}, {18, 0, 5}, AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_GE(before, 2u);
}

TEST_F(NavSceneTest, UnloadingTheSceneTakesTheMeshAndLeavesNoDanglingAgent) {
    AddSurface(TwoRooms());
    NavMeshAgent& agent = AddAgent({2, 0, 5});
    agent.SetDestination({18, 0, 8});
    loop.RunFrames(5);
    Engine::Ref<NavMeshAgent> ref(&agent);
    auto& other = SceneManager::CreateScene("Other").CreateObject("Walker");
    auto& survivor = other.AddBehaviour<NavMeshAgent>();  // no mesh in its scene
    EXPECT_FALSE(survivor.IsOnNavMesh());
    // Destroys the agent in the middle of its walk, so from here the agent and scene references
    // dangle and only the Ref may be asked. The survivor lives in the other scene and goes through
    // the following frames without a mesh.
    SceneManager::UnloadScene("Center1");
    loop.RunFrames(3);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 5}, 0.5f, AllAreas));
}

TEST_F(NavSceneTest, SurfaceWithoutGeometryLogsTheScene) {
    Testing::LogCapture log;
    auto& object = scene.CreateObject("Navigation");
    auto& surface = object.AddBehaviour<NavMeshSurface>();
    EXPECT_FALSE(surface.IsBuilt());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "scene \"Center1\""));
    NavMeshAgent& agent = AddAgent({2, 0, 5});
    EXPECT_FALSE(agent.IsOnNavMesh());
    // Frames must also run through with a surface that has no mesh and an agent that stands on
    // none.
    loop.RunFrames(2);
}
