#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Time.h"
#include "presentation/world/WorldFixture.h"
#include "presentation/world/movement/MoveState.h"
#include "presentation/world/movement/MovementSystem.h"
#include "support/LogCapture.h"

using namespace WorldTesting;
using Project::MovementStatus;

namespace {

class MovementTest : public WorldTest {};

}  // namespace

TEST_F(MovementTest, AtMostThreeArrivalsAreCompletedPerFrameSoonestFirst) {
    std::vector<TestAgent*> agents;
    for (int i = 0; i < 5; ++i)
        agents.push_back(&SpawnAgent("A" + std::to_string(i), {2, 0, 1.0f + i * 1.5f}));
    std::vector<std::pair<int, std::int64_t>> arrivals;  // agent, frame
    // Registered in reverse order of distance, so the list order is the estimates' own.
    for (int i = 4; i >= 0; --i) {
        TestAgent& agent = *agents[i];
        agent.MovementBehaviour()->MoveTo(
            {6.0f + 0.001f * i, 0, 1.0f + i * 1.5f}, 2.0f,
            [&arrivals, i] { arrivals.emplace_back(i, Platform::Engine::Time::FrameCount()); },
            false, 0);
    }
    ASSERT_EQ(system->Infos().size(), 5u);
    for (std::size_t k = 0; k + 1 < system->Infos().size(); ++k)
        EXPECT_GE(system->Infos()[k]->arriveTime, system->Infos()[k + 1]->arriveTime);
    loop.RunFor(3);
    ASSERT_EQ(arrivals.size(), 5u);
    const std::int64_t first = arrivals[0].second;
    EXPECT_EQ((std::vector<int>{arrivals[0].first, arrivals[1].first, arrivals[2].first}),
              (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(arrivals[2].second, first);
    EXPECT_EQ(arrivals[3].second, first + 1);
    EXPECT_EQ(arrivals[4].second, first + 1);
    EXPECT_TRUE(system->Infos().empty());
}

TEST_F(MovementTest, ATargetWithinStoppingDistanceCompletesInsideMoveTo) {
    TestAgent& agent = SpawnAgent("A", {2, 0, 5});
    bool arrived = false;
    agent.MovementBehaviour()->MoveTo(
        {2.05f, 0, 5}, 2, [&] { arrived = true; }, false, 0);
    EXPECT_TRUE(arrived);
    EXPECT_TRUE(system->Infos().empty());
    EXPECT_FALSE(agent.MovementBehaviour()->PerformingMovement.Value());
}

TEST_F(MovementTest, ASecondMovementCancelsTheFirstWithoutItsCallback) {
    TestAgent& agent = SpawnAgent("A", {2, 0, 5});
    int first = 0, second = 0;
    auto* movement = agent.MovementBehaviour();
    movement->MoveTo(
        {10, 0, 5}, 2, [&] { ++first; }, false, 0);
    auto firstEntry = movement->CurrentMovement();
    movement->MoveTo(
        {3, 0, 5}, 2, [&] { ++second; }, false, 0);
    EXPECT_EQ(firstEntry->status, MovementStatus::Canceled);
    loop.RunFor(6);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(system->Infos().empty());
}

TEST_F(MovementTest, AnAgentOffTheMeshLogsAndKeepsWaiting) {
    Testing::LogCapture log;
    TestAgent& agent = SpawnAgent("Lost", {2, 0, 40});
    bool arrived = false;
    agent.MovementBehaviour()->MoveTo(
        {3, 0, 3}, 2, [&] { arrived = true; }, false, 0);
    EXPECT_TRUE(
        log.Contains(Platform::LogLevel::Error,
                     "Этот персонаж не попал в navMesh Lost (2.00, 0.00, 40.00) помогите ему"));
    EXPECT_TRUE(agent.MovementBehaviour()->PerformingMovement.Value());
    EXPECT_TRUE(agent.MovementBehaviour()->HasCallback());
    EXPECT_TRUE(system->Infos().empty());
    loop.RunFrames(10);
    EXPECT_FALSE(arrived);
    agent.MovementBehaviour()->InterruptMovement();
    EXPECT_FALSE(agent.MovementBehaviour()->HasCallback());
}

TEST_F(MovementTest, DisablingTheSystemForgetsEveryMovementWithoutCallbacks) {
    TestAgent& agent = SpawnAgent("A", {2, 0, 5});
    bool arrived = false;
    agent.MovementBehaviour()->MoveTo(
        {4, 0, 5}, 2, [&] { arrived = true; }, false, 0);
    system->GetSceneObject().SetActive(false);
    EXPECT_TRUE(system->Infos().empty());
    EXPECT_EQ(Project::MovementSystem::Current(), nullptr);
    loop.RunFor(3);
    EXPECT_FALSE(arrived);
}

TEST_F(MovementTest, TheEstimateCountsTheFirstThirtyCornersAndMayLieInThePast) {
    TestAgent& agent = SpawnAgent("A", {2, 0, 5});
    Platform::Nav::NavMeshPath path;
    path.status = Platform::Nav::NavMeshPathStatus::PathComplete;
    for (int i = 0; i < 40; ++i)
        path.corners.push_back({2.0f + i, 0, 5});  // 1 unit apart
    auto* mesh = agent.MeshAgent();
    mesh->speed = 2;
    ASSERT_TRUE(mesh->SetPath(path));
    loop.RunFrame();
    const float now = static_cast<float>(Platform::Engine::Time::ScaledTime());
    auto info = system->AddAgentsPath(*agent.MovementBehaviour(), path, 0);
    EXPECT_FLOAT_EQ(info->arriveTime, now + 29.0f / 2);
    auto early = system->AddAgentsPath(*agent.MovementBehaviour(), path, 40);
    EXPECT_LT(early->arriveTime, now);
    // The past estimate is the soonest: last in the list.
    EXPECT_EQ(system->Infos().back(), early);
}

TEST_F(MovementTest, AnEqualEstimateGoesInFrontSoTheOlderIsExaminedFirst) {
    TestAgent& a = SpawnAgent("A", {2, 0, 5});
    Platform::Nav::NavMeshPath path;
    path.status = Platform::Nav::NavMeshPathStatus::PathComplete;
    path.corners = {{2, 0, 5}, {6, 0, 5}};
    a.MeshAgent()->SetPath(path);
    auto older = system->AddAgentsPath(*a.MovementBehaviour(), path, 0);
    auto newer = system->AddAgentsPath(*a.MovementBehaviour(), path, 0);
    ASSERT_EQ(system->Infos().size(), 2u);
    EXPECT_EQ(system->Infos()[0], newer);
    EXPECT_EQ(system->Infos()[1], older);
    EXPECT_EQ(system->BinarySearch(*older), 0);  // an equal time is found at once
}

TEST_F(MovementTest, WarpToMovesAtOnceAndReportsCompletion) {
    TestAgent& agent = SpawnAgent("A", {2, 0, 5});
    bool done = false;
    agent.MovementBehaviour()->WarpTo({20, 0, 8}, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_NEAR(agent.GetSceneObject().Position().x, 20, 1e-4);
    EXPECT_TRUE(agent.MeshAgent()->IsOnNavMesh());
}

TEST_F(MovementTest, AFigureDestroyedMidWalkDropsOutOfTheSystem) {
    TestAgent& agent = SpawnAgent("A", {2, 0, 5});
    bool arrived = false;
    agent.MovementBehaviour()->MoveTo(
        {12, 0, 5}, 2, [&] { arrived = true; }, false, 0);
    auto entry = agent.MovementBehaviour()->CurrentMovement();
    loop.RunFrames(10);
    SceneManager::Destroy(agent.GetSceneObject());
    EXPECT_EQ(entry->status, MovementStatus::Canceled);
    loop.RunFor(8);
    EXPECT_FALSE(arrived);
    EXPECT_TRUE(system->Infos().empty());
}

TEST_F(MovementTest, ACallbackThatUnloadsTheCenterStopsTheFramesOtherCompletions) {
    std::vector<int> arrived;
    for (int i = 0; i < 3; ++i) {
        TestAgent& agent = SpawnAgent("A" + std::to_string(i), {2, 0, 2.0f + 2 * i});
        agent.MovementBehaviour()->MoveTo(
            {5, 0, 2.0f + 2 * i}, 2,
            [this, &arrived, i] {
                arrived.push_back(i);
                system->GetSceneObject().SetActive(false);  // the center goes
            },
            false, 0);
    }
    loop.RunFor(3);
    EXPECT_EQ(arrived, std::vector<int>{0});
    EXPECT_TRUE(system->Infos().empty());
}

TEST_F(MovementTest, AWalkerThatCannotMoveWaitsBehindTheOthers) {
    TestAgent& stuck = SpawnAgent("Stuck", {2, 0, 2});
    TestAgent& walker = SpawnAgent("Walker", {2, 0, 6});
    bool arrived = false;
    stuck.MovementBehaviour()->MoveTo(
        {8, 0, 2}, 0, [] {}, false, 0);
    walker.MovementBehaviour()->MoveTo(
        {4, 0, 6}, 2, [&] { arrived = true; }, false, 0);
    ASSERT_EQ(system->Infos().size(), 2u);
    EXPECT_EQ(system->Infos()[0], stuck.MovementBehaviour()->CurrentMovement());
    loop.RunFor(2);
    EXPECT_TRUE(arrived);
}

namespace {

// A box carved out of the floor of the test center.
SceneObject& Crate(Platform::Engine::Scene& scene, Vector3 center, Vector3 size) {
    SceneObject& crate = scene.CreateObject("Crate");
    crate.localPosition = center;
    crate.AddBehaviour<Platform::Nav::NavMeshObstacle>().size = size;
    return crate;
}

}  // namespace

// Three walkers whose floor is carved away under them hold the three places examined each
// frame: they must wait aside, keep their targets and still arrive once the floor is back, and
// the walker behind them must not be held up meanwhile.
TEST_F(MovementTest, WalkersCarvedOffTheMeshWaitAsideAndStillArrive) {
    std::vector<TestAgent*> cut;
    std::vector<int> arrived(3, 0);
    for (int i = 0; i < 3; ++i) {
        cut.push_back(&SpawnAgent("Cut" + std::to_string(i), {2, 0, 2.0f + 3 * i}));
        cut[i]->MovementBehaviour()->MoveTo(
            {5, 0, 2.0f + 3 * i}, 2, [&arrived, i] { ++arrived[i]; }, false, 0);
    }
    TestAgent& far = SpawnAgent("Far", {20, 0, 5});
    bool farArrived = false;
    far.MovementBehaviour()->MoveTo(
        {28, 0, 5}, 4, [&] { farArrived = true; }, false, 0);
    loop.RunFrame();
    // Their targets are under it: no plan can reach them until it goes.
    SceneObject& crate = Crate(scene, {6, 1, 5}, {24, 2, 12});
    loop.RunFor(4);
    EXPECT_TRUE(farArrived);
    EXPECT_EQ(arrived, (std::vector<int>{0, 0, 0}));
    for (TestAgent* agent : cut) {
        EXPECT_TRUE(agent->MovementBehaviour()->PerformingMovement.Value());
        EXPECT_TRUE(agent->MeshAgent()->PathPending());
    }

    SceneManager::Destroy(crate);
    loop.RunFor(8);
    EXPECT_EQ(arrived, (std::vector<int>{1, 1, 1}));
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(cut[i]->GetSceneObject().Position().x, 5, 0.2) << i;
    EXPECT_TRUE(system->Infos().empty());
    EXPECT_TRUE(system->Pending().empty());
}

// A crate dropped on a walker puts it on the nearest floor and it goes on to its target.
TEST_F(MovementTest, AWalkerUnderACrateIsPutBackOnTheFloorAndGoesOn) {
    TestAgent& agent = SpawnAgent("A", {2, 0, 5});
    bool arrived = false;
    agent.MovementBehaviour()->MoveTo(
        {12, 0, 5}, 2, [&] { arrived = true; }, false, 0);
    loop.RunFor(1);  // at about x = 4
    Crate(scene, {4, 1, 5}, {2, 2, 2});
    loop.RunFor(0.1);
    EXPECT_TRUE(agent.MeshAgent()->IsOnNavMesh());
    loop.RunFor(6);
    EXPECT_TRUE(arrived);
    EXPECT_NEAR(agent.GetSceneObject().Position().x, 12, 0.2);
}

// Planned while a wall stood, the path ended at the wall; once the wall goes the walker is
// bound for its own target, not for where that path ended.
TEST_F(MovementTest, AfterTheMeshChangesAWalkerReplansToItsTargetNotToItsPathsEnd) {
    SceneObject& wall = Crate(scene, {15, 1, 5}, {1, 2, 12});
    loop.RunFrame();
    TestAgent& agent = SpawnAgent("A", {2, 0, 5});
    bool arrived = false;
    agent.MovementBehaviour()->MoveTo(
        {25, 0, 5}, 4, [&] { arrived = true; }, false, 0);
    ASSERT_EQ(agent.MeshAgent()->Path().status, Platform::Nav::NavMeshPathStatus::PathPartial);
    loop.RunFor(1);
    SceneManager::Destroy(wall);
    loop.RunFor(6);
    EXPECT_TRUE(arrived);
    EXPECT_NEAR(agent.GetSceneObject().Position().x, 25, 0.2);
}

// A walker whose path changed (or who is slower than thought) is estimated again, so the one
// behind it is not examined only after it.
TEST_F(MovementTest, AReplannedWalkerIsEstimatedAgain) {
    TestAgent& detour = SpawnAgent("Detour", {2, 0, 5});
    detour.MovementBehaviour()->MoveTo(
        {8, 0, 5}, 2, [] {}, false, 0);
    loop.RunFrame();
    const float first = detour.MovementBehaviour()->CurrentMovement()->arriveTime;
    // A wall with a gap at the far side: the way round is much longer.
    Crate(scene, {6, 1, 4}, {1, 2, 8});
    loop.RunFor(0.1);
    ASSERT_EQ(system->Infos().size(), 1u);
    EXPECT_GT(detour.MovementBehaviour()->CurrentMovement()->arriveTime, first + 1);
}

// Three walkers held up on the way (slowed to a crawl) are late for their estimates: estimated
// again, they give up the three places examined each frame, and the walker behind them is
// reported as it arrives.
TEST_F(MovementTest, LateWalkersDoNotHoldUpTheArrivalsBehindThem) {
    std::vector<TestAgent*> slow;
    for (int i = 0; i < 3; ++i) {
        slow.push_back(&SpawnAgent("Slow" + std::to_string(i), {2, 0, 2.0f + 3 * i}));
        slow[i]->MovementBehaviour()->MoveTo(
            {6, 0, 2.0f + 3 * i}, 2, [] {}, false, 0);
    }
    TestAgent& behind = SpawnAgent("Behind", {12, 0, 5});
    std::int64_t arrivedAt = -1;
    behind.MovementBehaviour()->MoveTo(
        {20, 0, 5}, 2, [&] { arrivedAt = Platform::Engine::Time::FrameCount(); }, false, 0);
    loop.RunFrame();
    for (TestAgent* agent : slow)
        agent->MeshAgent()->speed = 0.01f;
    std::int64_t reached = -1;
    while (arrivedAt < 0 && Platform::Engine::Time::ScaledTime() < 10) {
        loop.RunFrame();
        if (reached < 0 && behind.MovementBehaviour()->CheckForComplete())
            reached = Platform::Engine::Time::FrameCount();
    }
    ASSERT_GE(reached, 0);
    EXPECT_EQ(arrivedAt, reached);
}

// A figure set somewhere by its transform (a warp of the scene, an animation) walks on from
// there instead of jumping back to where its mesh agent stood.
TEST_F(MovementTest, AFigureMovedByItsTransformWalksFromWhereItWasPut) {
    TestAgent& agent = SpawnAgent("A", {2, 0, 5});
    SceneObject& object = agent.GetSceneObject();
    object.localPosition = {20, 0, 5};
    loop.RunFrame();
    EXPECT_NEAR(object.Position().x, 20, 1e-3);
    bool arrived = false;
    agent.MovementBehaviour()->MoveTo(
        {22, 0, 5}, 2, [&] { arrived = true; }, false, 0);
    loop.RunFor(0.25);
    EXPECT_NEAR(object.Position().x, 20.5, 0.1);
    // Moved again while walking: it goes on from the new place.
    object.localPosition = {24, 0, 5};
    loop.RunFor(2);
    EXPECT_TRUE(arrived);
    EXPECT_NEAR(object.Position().x, 22, 0.2);
}
