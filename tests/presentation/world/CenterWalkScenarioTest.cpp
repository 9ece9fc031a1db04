// The first center's authored walkable geometry, with walkways laid over it, driven headless:
// figures walk to interaction points, work there and go on, as the agents' tasks will have them do.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "framework/state_machines/SequenceSSM.h"
#include "platform/assets/ContentLoader.h"
#include "platform/engine/Time.h"
#include "presentation/world/Interactions.h"
#include "presentation/world/WorldContent.h"
#include "presentation/world/WorldFixture.h"
#include "presentation/world/movement/NavMeshHelpers.h"
#include "support/LogCapture.h"

using namespace WorldTesting;
using namespace Project;
using Platform::Engine::Ref;

namespace {

// Notes who reported, in which frame, and whether the point was occupied at that very moment. The
// flag is copied because the point changes later: it must be set when work starts and already
// cleared when an interruption is reported.
struct Journal : IInteractionHandler {
    struct Entry {
        IAgent* agent;
        std::int64_t frame;
        bool occupied;
    };
    std::vector<Entry> started, completed, interrupted;
    void OnStarted(IAgent* a, InteractionInfo* i) override {
        started.push_back({a, Platform::Engine::Time::FrameCount(), i->IsOccupied});
    }
    void OnCompleted(IAgent* a, InteractionInfo* i) override {
        completed.push_back({a, Platform::Engine::Time::FrameCount(), i->IsOccupied});
    }
    void OnInterrupted(IAgent* a, InteractionInfo* i) override {
        interrupted.push_back({a, Platform::Engine::Time::FrameCount(), i->IsOccupied});
    }
};

class CenterWalkScenarioTest : public WorldTest {
protected:
    void SetUp() override {
        // Comes first: the walkways template read below can only be made once its behaviour types
        // are registered.
        RegisterPresentationWorldContent();
        const auto at = Platform::Engine::ContentContext{"scenes/Center1Navigation.json", ""};
        auto geometry = std::shared_ptr<Platform::Nav::NavMeshGeometry>(
            Platform::Nav::NavMeshGeometry::FromJson(
                Platform::Engine::ReadContentJson("scenes/Center1Navigation.json"), at));
        auto& navigation = scene.CreateObject("Navigation");
        // The geometry is set before the surface is attached, so the surface never joins the scene
        // without it.
        auto surfaceOwned = std::make_unique<Platform::Nav::NavMeshSurface>();
        surfaceOwned->geometry = geometry;
        // Taken before the move, which leaves the owning pointer empty; from then on the
        // navigation object owns the surface.
        surface = surfaceOwned.get();
        navigation.Attach(std::move(surfaceOwned));
        std::ifstream file(std::string(PARAVAULT_FIXTURES_DIR) +
                           "/world/templates/Center1Walkways.json");
        // A missing fixture file fails here, since parsing an empty stream throws.
        nlohmann::json walkwaysJson = nlohmann::json::parse(file);
        walkwaysJson["name"] = "Center1Walkways";  // the asset database's name
        walkwaysTemplate = Platform::Engine::ContentTypes::MakeTemplate(
            walkwaysJson, {"templates/Center1Walkways.json", ""});
        auto& walkways = SceneManager::Instantiate(*walkwaysTemplate);
        walkways.SetActive(true);
        system = walkways.GetBehaviour<MovementSystem>();
        buffer = walkways.GetBehaviour<AnimationCommandBuffer>();
        yard = walkways.Find("HangAroundYard")->GetBehaviour<RectAreas>();

        auto& tool = scene.CreateObject("WrenchTemplate");
        tool.SetActive(false);
        tool.AddBehaviour<Item>().slotType = SlotType::RightHand;
        wrench = std::make_shared<Core::SceneObjectSource>();
        wrench->sourceType = Core::SourceType::Project;
        wrench->sceneObject = Ref<SceneObject>(&tool);
    }

    TestAgent& Figure(const std::string& name, Vector3 at) {
        TestAgent& agent = SpawnAgent(name, at);
        // The bones are added before Bind, so that the equipment can find the right hand; the
        // wrench is later expected under hand.R.
        agent.GetSceneObject().AddChild("Armature").AddChild("hand.R").localPosition = {0.3f, 1, 0};
        agent.EquipmentController()->Bind();
        return agent;
    }
    std::shared_ptr<InteractionInfo> Point(Vector3 at) {
        auto& desk = scene.CreateObject("Desk");
        desk.localPosition = at;
        auto info = std::make_shared<InteractionInfo>();
        info->approach = Ref<SceneObject>(&desk);
        info->items = {wrench};
        info->agentState = Hash("Action");
        info->AddHandler(&journal);
        // Points are paired with agents by index, so they must be made in the same order as the
        // figures that use them.
        points.push_back(info);
        return info;
    }

    std::unique_ptr<SceneObject> walkwaysTemplate;
    RectAreas* yard = nullptr;
    std::shared_ptr<Core::SceneObjectSource> wrench;
    std::vector<std::shared_ptr<InteractionInfo>> points;
    Journal journal;
};

}  // namespace

TEST_F(CenterWalkScenarioTest, TenFiguresWalkToTheirPointsAndWorkThere) {
    Testing::LogCapture log;
    std::vector<TestAgent*> agents;
    std::vector<std::shared_ptr<Core::SequenceSSM>> flows;
    // Six in a row walk the same distance north and arrive together.
    const float row[] = {1, 2.5f, 4, 5.5f, 7, 14};
    for (int i = 0; i < 6; ++i)
        agents.push_back(&Figure("Row" + std::to_string(i), {row[i], 0, 14}));
    for (int i = 0; i < 6; ++i)
        Point({row[i], 0, 20});
    // Four go through the doors into the rooms south of the wall.
    const Vector3 starts[] = {{24, 0, 20}, {26, 0, 20}, {28, 0, 20}, {34, 0, 20}};
    const Vector3 goals[] = {{25, 0, 5}, {35, 0, 8}, {22, 0, 3}, {5, 0, 5}};
    for (int i = 0; i < 4; ++i) {
        agents.push_back(&Figure("Far" + std::to_string(i), starts[i]));
        Point(goals[i]);
    }
    for (int i = 0; i < 10; ++i) {
        Core::StackStates steps{InteractionBuilder::FromInfo(points[i]).Build(agents[i], 1.0f)};
        // The first of the row then idles a while in the yard.
        if (i == 0) {
            // The spot is random, so later checks ask only whether the first figure's wait has
            // ended, not where it stands.
            auto spot = yard->RandomPointInsideAnyRect();
            ASSERT_TRUE(spot);
            steps.push_back(
                MoveState::MoveStateBuilder(agents[i], *spot).CompleteAfterTime(25).Build());
        }
        // Each flow starts as it is created, so the walks are registered in the order of the
        // agents. The tie-break below relies on this.
        flows.push_back(Core::SequenceSSM::CreateAndRun(std::move(steps)));
    }
    // One more, left outside every floor, never gets going.
    TestAgent& lost = Figure("Lost", {5, 0, 40});
    // The goal is an ordinary one; it is the start that lies off the mesh. The figure and its flow
    // are kept out of the lists, so the loops over ten agents and points do not meet them.
    auto lostPoint = Point({3, 0, 3});
    auto lostFlow = Core::SequenceSSM::CreateAndRun(
        {InteractionBuilder::FromInfo(lostPoint).Build(&lost, 1.0f)});
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Этот персонаж не попал в navMesh Lost"));

    // Soonest estimates are examined first; the registration order breaks their ties.
    std::map<IAgent*, float> estimate;
    // Read before any frame runs, while all ten walks are still listed. Only the agents in the
    // list are looked up, so the lost figure adds no entry.
    for (const auto& info : system->Infos())
        for (TestAgent* a : agents)
            if (info->behaviour.Get() == a->MovementBehaviour()) estimate[a] = info->arriveTime;
    ASSERT_EQ(estimate.size(), 10u);

    // Each animator takes at most one request a frame.
    std::map<TestAgent*, int> requests;
    bool oneRequestPerFrame = true;
    Platform::Engine::FrameRegistration watch(Platform::Engine::FramePhase::LateUpdate, [&] {
        for (TestAgent* a : agents) {
            // The counter only grows, so its rise since the last frame is that frame's number of
            // requests. The map starts each agent at 0, so requests made before the first frame
            // count towards it.
            const int now = a->AnimationController()->RequestCount();
            if (now - requests[a] > 1) oneRequestPerFrame = false;
            requests[a] = now;
        }
    });

    loop.RunFor(1.5);
    flows[9]->Cancel();  // the longest walk is called off on the way
    EXPECT_TRUE(flows[9]->IsFailed());
    ASSERT_EQ(journal.interrupted.size(), 1u);
    // The point was already free when the handler heard of the interruption, so a handler may give
    // it away at once.
    EXPECT_FALSE(journal.interrupted[0].occupied);
    EXPECT_FALSE(agents[9]->MovementBehaviour()->PerformingMovement.Value());

    // While the row works, each of them holds a wrench in its right hand.
    loop.RunFor(2.0);
    ASSERT_GE(journal.started.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        auto items = agents[i]->EquipmentController()->EquippedItems();
        ASSERT_EQ(items.size(), 1u) << i;
        EXPECT_EQ(items[0]->GetSceneObject().Parent()->Name(), "hand.R");
        EXPECT_TRUE(points[i]->IsOccupied);
    }
    // 23.5 s have run after this: 1.5, 2 and 20.
    loop.RunFor(20);

    // Every arrival reported while its point was occupied; at most three a frame, soonest first.
    ASSERT_EQ(journal.started.size(), 9u);
    std::map<std::int64_t, int> perFrame;
    for (std::size_t k = 0; k < journal.started.size(); ++k) {
        const auto& e = journal.started[k];
        EXPECT_TRUE(e.occupied);
        // The increment comes first, so the count includes this arrival; a fourth in one frame
        // would fail.
        EXPECT_LE(++perFrame[e.frame], 3);
        if (k > 0 && journal.started[k - 1].frame == e.frame) {
            EXPECT_LE(estimate[journal.started[k - 1].agent], estimate[e.agent]);
        }
    }
    // All six of the row arrive together with equal estimates, so registration order decides:
    // figures 0 to 2 are reported in one frame and the next in the frame after.
    EXPECT_EQ(journal.started[0].agent, agents[0]);
    EXPECT_EQ(journal.started[2].frame, journal.started[0].frame);
    EXPECT_EQ(journal.started[3].frame, journal.started[0].frame + 1);
    EXPECT_EQ(journal.completed.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        // The first is excused here and in the distance check: its work is done, but its flow has
        // gone on to the yard.
        EXPECT_TRUE(flows[i]->IsCompleted() || i == 0) << i;
        EXPECT_FALSE(points[i]->IsOccupied);
        EXPECT_TRUE(agents[i]->EquipmentController()->EquippedItems().empty());
        const Vector3 goal = points[i]->approach->Position();
        if (i != 0) {
            EXPECT_LT(Vector3::Distance(agents[i]->GetSceneObject().Position(), goal), 0.3f) << i;
        }
    }
    EXPECT_TRUE(oneRequestPerFrame);

    // The first went to the yard and waits out its timer there.
    EXPECT_FALSE(flows[0]->IsFinished());
    // The yard move lasts 25 s, more than the 23.5 s run so far. Six more make 29.5 s, enough for
    // a move that began within the first 4.5 s.
    loop.RunFor(6);
    EXPECT_TRUE(flows[0]->IsCompleted());
    EXPECT_EQ(agents[0]->AnimationController()->GetCurrentAnimatorStateInfo(0).shortNameHash,
              Hash("Idle"));

    // The lost one still waits, until its task gives up.
    EXPECT_FALSE(lostFlow->IsFinished());
    // A point is occupied from the start of the walk and not from the arrival, so a figure that
    // never gets going blocks it until its flow is cancelled.
    EXPECT_TRUE(lostPoint->IsOccupied);
    lostFlow->Cancel();
    EXPECT_TRUE(lostFlow->IsFailed());
    EXPECT_FALSE(lostPoint->IsOccupied);
    // The cancelled long walk and this one; being interrupted is reported even for a figure that
    // never arrived.
    EXPECT_EQ(journal.interrupted.size(), 2u);
}

TEST_F(CenterWalkScenarioTest, TheCrateOfTheWalkwaysIsCarvedAndTheYardIsWalkable) {
    EXPECT_TRUE(NavMeshSystem::PointIsOnNavMesh({10, 0, 18}, Platform::Nav::AllAreas));
    loop.RunFrames(2);  // the obstacle controller starts, the crate's tiles are rebuilt
    // One full build and one update: carving the crate must not build the whole surface again.
    EXPECT_EQ(surface->BuildCount(), 1);
    EXPECT_EQ(surface->UpdateCount(), 1);
    EXPECT_FALSE(NavMeshSystem::PointIsOnNavMesh({10, 0, 18}, Platform::Nav::AllAreas));
    auto yardPoints = yard->Destinations(1.0f);
    int on = 0;
    // Each test adds 1 or 0, so the sum is the number of yard points that lie on the mesh.
    for (Vector3 p : yardPoints.points)
        on += NavMeshSystem::PointIsOnNavMesh(p, Platform::Nav::AllAreas);
    EXPECT_EQ(on, 100);
    // The building south-east is the inside area.
    EXPECT_TRUE(NavMeshSystem::PointIsOnNavMesh(
        {30, 0, 5}, 1 << NavMeshSystem::NumberOfArea(NavMeshArea::InsideBuilding)));
    // The last argument is a mask with one bit for each area. The same point is refused when only
    // area 0 is allowed, so it belongs to the inside area and not to that one.
    EXPECT_FALSE(NavMeshSystem::PointIsOnNavMesh({30, 0, 5}, 1 << 0));
}
