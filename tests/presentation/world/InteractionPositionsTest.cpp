/*
 * Checks how interaction points around an object are produced, cached, reserved and chosen. The
 * fixture adds a walkable floor to the scene and makes entities that can reserve points. Three
 * kinds of provider are covered: points taken from child objects, points on a circle, and points
 * kept only where they land on the navigation mesh. Further tests cover the controller that maps a
 * context to a provider, and the helpers that sort agents by distance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "framework/controllers/ControllerTestSupport.h"
#include "platform/math/Rotation.h"
#include "platform/nav/NavMeshSurface.h"
#include "presentation/world/InteractionPositions.h"
#include "presentation/world/WorldFixture.h"
#include "presentation/world/movement/IAgent.h"
#include "support/LogCapture.h"

using namespace Project;
using Platform::Vector3;
using Platform::Engine::Ref;
using Platform::Engine::SceneObject;

namespace {

class InteractionPositionsTest : public Testing::ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        // Floor from x 0 to 10: a provider at x 9.5 has the wall of the world east of it.
        auto surface = std::make_unique<Platform::Nav::NavMeshSurface>();
        // One box of 10 by 10 whose top is at height 0, so objects placed at y 0 stand on it.
        surface->geometry = std::shared_ptr<Platform::Nav::NavMeshGeometry>(
            Platform::Nav::NavMeshGeometry::FromJson(
                nlohmann::json::parse(R"({"boxes": [{"min": [0, -0.2, 0], "max": [10, 0, 10]}],
                                          "settings": {"cellSize": 0.25}})"),
                {"t", ""}));
        // The surface is attached only once it has its geometry, so the scene never holds an empty
        // one.
        scene.CreateObject("Navigation").Attach(std::move(surface));
    }
    // The object has no parent, so its local position is also its world position.
    SceneObject& At(const char* name, Vector3 p) {
        auto& o = scene.CreateObject(name);
        o.localPosition = p;
        return o;
    }
    // Each call gives a new entity made from blueprint 7, so two calls give two different
    // occupiers. The main controller must finish initialising at once, because no frames are run
    // here.
    Core::Entity& Occupier() {
        // The blueprint has to exist before CreateEntity(7), but is registered only once in a
        // test.
        if (!blueprintMade) Blueprint(7, {}, nullptr), blueprintMade = true;
        Core::Entity* entity = general->CreateEntity(7);
        auto task = Core::EntityBindingsUtility::MainController(*entity)->Initialize();
        EXPECT_TRUE(task.IsCompleted());
        return *entity;
    }
    bool blueprintMade = false;
};

// Bearing in degrees seen from above: 0 along +z and 90 along +x, in the range -180 to 180. The
// arguments of atan2 are x first and z second for that reason.
float Angle(Vector3 from, Vector3 to) {
    return std::atan2(to.x - from.x, to.z - from.z) * 57.29578f;
}

}  // namespace

// The points lie at x 4 and x 8 and the agent at x 2, so their distances are 2 and 6.
TEST_F(InteractionPositionsTest, TransformPositionsPreferAFreeRecordOverANearerOccupiedOne) {
    auto& desk = At("Desk", {5, 0, 5});
    auto& nearPoint = desk.AddChild("Near");
    nearPoint.localPosition = {-1, 0, 0};
    auto& farPoint = desk.AddChild("Far");
    farPoint.localPosition = {3, 0, 0};
    auto& provider = desk.AddBehaviour<TransformInteractionPositions>();
    provider.positions = {Ref<SceneObject>(&nearPoint), Ref<SceneObject>(&farPoint)};
    EXPECT_FALSE(provider.PositionIsUnique());
    auto& agent = At("Agent", {2, 0, 5});
    EXPECT_EQ(provider.GetBestInteractionPosition(&agent)->position, (Vector3{4, 0, 5}));
    Core::Entity& engineer = Occupier();
    // Records come in the order of the positions list, so index 0 is the near point and index 1
    // the far one.
    provider.OccupyPosition(&engineer, provider.GetAllInteractionPositions(&agent)[0]);
    EXPECT_EQ(provider.GetBestInteractionPosition(&agent)->position, (Vector3{8, 0, 5}));
    // Every record taken: the nearest taken one.
    provider.OccupyPosition(&Occupier(), provider.GetAllInteractionPositions(&agent)[1]);
    EXPECT_EQ(provider.GetBestInteractionPosition(&agent)->position, (Vector3{4, 0, 5}));

    // Moving by less than 0.01 keeps the cache; a real move re-reads it and keeps reservations.
    desk.localPosition = {5.005f, 0, 5};
    // The child is really at x 4.005 now; getting exactly 4 shows that the cached record was
    // returned.
    EXPECT_EQ(provider.GetAllInteractionPositions(&agent)[0]->position, (Vector3{4, 0, 5}));
    desk.localPosition = {6, 0, 5};
    EXPECT_EQ(provider.GetAllInteractionPositions(&agent)[0]->position, (Vector3{5, 0, 5}));
    // The record was read again at its new place, yet the engineer still holds it, so reservations
    // must be carried over when the cache is refreshed.
    EXPECT_TRUE(provider.GetAllInteractionPositions(&agent)[0]->OccupiedBy(&engineer));

    // Both records are still taken, so the release logs an error with the count 2 and frees them
    // all the same.
    Testing::LogCapture log;
    provider.ReleaseAllPositions();
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Занято 2 точек"));
    EXPECT_FALSE(provider.GetAllInteractionPositions(&agent)[0]->Occupied());
}

TEST_F(InteractionPositionsTest, AnOccupierDestroyedFreesItsRecordByItself) {
    InteractionPositionInfo record;
    Core::Entity& engineer = Occupier();
    record.Occupy(engineer);
    EXPECT_TRUE(record.OccupiedBy(&engineer));
    // The record is never told to release. Disabling the main controller of the occupier is enough
    // to empty it.
    Core::EntityBindingsUtility::ExistingMainController(engineer)->Disable();
    EXPECT_FALSE(record.Occupied());
    EXPECT_TRUE(record.Occupier().IsDefault());
}

TEST_F(InteractionPositionsTest, RadiusPositionsStepInWholeDegrees) {
    auto& post = At("Post", {5, 0, 5});
    auto& provider = post.AddBehaviour<RadiusInteractionPositions>();
    provider.radius = 2;
    // The step is 360 divided by the tries and cut to a whole number: 360 / 3 is 120, and 360 / 7
    // is 51.4, so 51. The seventh point then lies at 306, which leaves a wider gap of 54 before
    // the circle closes.
    for (auto [tries, step] : {std::pair{3, 120}, std::pair{7, 51}}) {
        SCOPED_TRACE(tries);
        provider.totalPositionsTries = tries;
        post.localPosition.x += 1;  // refresh the cache
        // The typed null stands for no agent; listing the points does not need one.
        auto all = provider.GetAllInteractionPositions(static_cast<SceneObject*>(nullptr));
        ASSERT_EQ(all.size(), static_cast<std::size_t>(tries));
        for (int i = 0; i < tries; ++i) {
            float angle = Angle(post.Position(), all[i]->position);
            // Angle gives -120 for a point at 240, which is turned back here. The margin of half a
            // degree keeps a first point that rounding puts just below 0 from becoming almost 360.
            if (angle < -0.5f) angle += 360;
            EXPECT_NEAR(angle, static_cast<float>(i * step), 0.01f);
            EXPECT_NEAR(Vector3::Distance(post.Position(), all[i]->position), 2, 1e-4);
        }
    }
    // The post has moved twice and stands at x 7, so the best point is expected at x 5, straight
    // towards the agent. It is not one of the listed points: with a step of 51 the closest is at
    // 255 degrees, near x 5.07.
    auto& agent = At("Agent", {0, 0, post.Position().z});
    EXPECT_NEAR(provider.GetBestInteractionPosition(&agent)->position.x, post.Position().x - 2,
                1e-4);
    // An agent at the centre gives no direction to go in, and the answer is the centre itself.
    EXPECT_EQ(provider.GetBestInteractionPosition(&post)->position, post.Position());
}

TEST_F(InteractionPositionsTest, NearestOnMeshPositionsSkipDirectionsOffTheMesh) {
    auto& machine = At("Machine", {9.5f, 0, 5});
    auto& provider = machine.AddBehaviour<NearestOnNavMeshPositions>();
    // The machine is at x 9.5, so one unit to the east is x 10.5, past the edge of the floor at
    // 10.
    provider.centerOffset = 1;
    provider.stepCount = 3;
    provider.totalPositionsTries = 4;  // north, east, south, west
    auto all = provider.GetAllInteractionPositions(static_cast<SceneObject*>(nullptr));
    EXPECT_EQ(all.size(), 3u);  // east runs off the floor
    auto& agent = At("Agent", {2, 0, 5});
    auto best = provider.GetBestInteractionPosition(&agent);
    ASSERT_TRUE(best);
    // The agent is to the west, so the west point wins: 9.5 - 1 is 8.5.
    EXPECT_NEAR(best->position.x, 8.5f, 0.01f);
    // An agent that stands off the floor gets no point, although the provider has three.
    auto& outside = At("Outside", {30, 0, 5});
    EXPECT_EQ(provider.GetBestInteractionPosition(&outside), nullptr);
}

TEST_F(InteractionPositionsTest, TheControllerFallsBackToItsFirstProviderWithAnError) {
    auto& desk = At("Desk", {5, 0, 5});
    auto& provider = desk.AddBehaviour<RadiusInteractionPositions>();
    auto& controller = desk.AddBehaviour<InteractionPositionsController>();
    EXPECT_EQ(controller.DefaultBestInteractionPosition(InteractionContext::Approach), nullptr);
    controller.interactions = {
        {InteractionContext::Approach, Ref<InteractionPositions>()},
        {InteractionContext::Approach, Ref<InteractionPositions>(&provider)}};
    Testing::LogCapture log;
    // The search stops at the first entry for the context. That entry has no provider, so the
    // result is null with an error, even though the second entry has one.
    EXPECT_EQ(controller.GetInteractionPositions(InteractionContext::Approach), nullptr);
    EXPECT_TRUE(log.Contains(
        Platform::LogLevel::Error,
        "Нет интерактивных позиций типа Approach на объекте Desk в (5.00, 0.00, 5.00)"));
    controller.interactions[0].interactionPositions = Ref<InteractionPositions>(&provider);
    EXPECT_EQ(controller.GetInteractionPositions(InteractionContext::Approach), &provider);
    // Only the height is set to 0; x and z are kept.
    EXPECT_EQ(WorldService::LandPosition({1, 2, 3}), (Vector3{1, 0, 3}));
}

TEST(AgentDistanceTest, ClosestAndOrderedKeepTheFirstOfEqualDistances) {
    Platform::Engine::Scene& scene = Platform::Engine::SceneManager::CreateScene("Center1");
    std::vector<IAgent*> agents;
    for (float x : {3.0f, -1.0f, 1.0f, 2.0f}) {
        auto& o = scene.CreateObject("A");
        o.localPosition = {x, 0, 0};
        agents.push_back(&o.AddBehaviour<WorldTesting::TestAgent>());
    }
    // The agents at -1 and 1 are equally near; the one at -1 comes earlier in the list and wins.
    // The ordering below keeps the same rule, giving distances 1, 1, 2 and 3.
    EXPECT_EQ(IAgentExtensions::GetClosest(agents, {0, 0, 0}), agents[1]);
    EXPECT_EQ(IAgentExtensions::GetOrderedByDistance(agents, {0, 0, 0}),
              (std::vector<IAgent*>{agents[1], agents[2], agents[3], agents[0]}));
    EXPECT_EQ(IAgentExtensions::GetClosest(std::vector<IAgent*>{}, {0, 0, 0}), nullptr);
    // This test has no fixture to clean up after it, so it drops its scene itself.
    Platform::Engine::SceneManager::Reset();
}
