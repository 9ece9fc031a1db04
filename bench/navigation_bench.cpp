// Navigation: a path query on the first center's authored mesh, ours (NavMeshData::CalculatePath)
// against bare Detour (findNearestPoly twice, findPath, findStraightPath) on the same mesh and the
// same endpoints; one obstacle that appears or goes, and the whole build, on the center and on
// centers two and three times as wide; and one frame of 200 figures walking there (movement
// system, arrival checks, the animation buffer), with its 99th percentile. Allocations are counted
// by a replaced global operator new and by Recast's and Detour's own allocator hooks. Compare the
// two queries with --benchmark_enable_random_interleaving=true on a shared machine, so that a
// change of load does not fall on one of them only.
#include <benchmark/benchmark.h>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <RecastAlloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "framework/state_machines/SequenceSSM.h"
#include "platform/anim/Animator.h"
#include "platform/assets/ContentLoader.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/engine/Random.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/runtime/EngineUpdates.h"
#include "platform/scene/Scene.h"
#include "presentation/world/EquipmentController.h"
#include "presentation/world/animation/AnimationCommandBuffer.h"
#include "presentation/world/movement/IAgent.h"
#include "presentation/world/movement/MoveState.h"
#include "presentation/world/movement/MovementSystem.h"

namespace {

using Platform::Vector3;
using namespace Platform::Nav;

// Reads and parses the content file again on each call and gives the caller a geometry of its own,
// so use it in setup and not in a measured loop.
std::shared_ptr<NavMeshGeometry> CenterGeometry() {
    return std::shared_ptr<NavMeshGeometry>(NavMeshGeometry::FromJson(
        Platform::Engine::ReadContentJson("scenes/Center1Navigation.json"),
        {"scenes/Center1Navigation.json", ""}));
}

// The distance between two copies of the center. It has to match the width of the authored floor,
// or the copies would overlap or leave a gap.
constexpr float CenterWidth = 40;

// The first center's floor, walls and rooms repeated `times` times along x.
std::shared_ptr<NavMeshGeometry> WideGeometry(int times) {
    nlohmann::json json = Platform::Engine::ReadContentJson("scenes/Center1Navigation.json");
    // Starts as a full copy, so settings other than the three lists are kept; the lists are then
    // emptied and filled with the shifted copies.
    nlohmann::json wide = json;
    for (const char* key : {"boxes", "polygons", "obstacles"})
        wide[key] = nlohmann::json::array();
    for (int k = 0; k < times; ++k) {
        // The first copy stays in place, the second moves by 40 and the third by 80; only x
        // changes, so the center grows in one direction.
        const float dx = CenterWidth * static_cast<float>(k);
        // Taken by value on purpose: the shift is applied to a copy. By reference it would change
        // the source, and the third center would be shifted from the second one's place and not
        // from the first's.
        for (auto box : json["boxes"]) {
            box["min"][0] = box["min"][0].get<float>() + dx;
            box["max"][0] = box["max"][0].get<float>() + dx;
            wide["boxes"].push_back(box);
        }
        for (auto polygon : json["polygons"]) {
            // Here the points are changed by reference, but within the copied polygon, so the
            // source is still untouched.
            for (auto& point : polygon["points"])
                point[0] = point[0].get<float>() + dx;
            wide["polygons"].push_back(polygon);
        }
        for (auto obstacle : json["obstacles"]) {
            // An obstacle is placed by its center alone, so one shift is enough, where a box needs
            // both of its corners moved.
            obstacle["center"][0] = obstacle["center"][0].get<float>() + dx;
            wide["obstacles"].push_back(obstacle);
        }
    }
    return std::shared_ptr<NavMeshGeometry>(NavMeshGeometry::FromJson(wide, {"wide.json", ""}));
}

// Recast's and Detour's allocations, counted with the program's own.
void* CountedDetourAlloc(std::size_t size, dtAllocHint) {
    // Uses malloc because the matching hook is std::free. It also keeps these allocations out of
    // operator new, so they are counted once.
    ++Bench::AllocationCount();
    return std::malloc(size);
}
void* CountedRecastAlloc(std::size_t size, rcAllocHint) {
    ++Bench::AllocationCount();
    return std::malloc(size);
}
// Exists for its initialiser, which installs the hooks before main runs and so before the first
// mesh is built. Installed later, std::free could be handed memory that came from the libraries'
// default allocator.
const bool allocatorsCounted = [] {
    dtAllocSetCustom(CountedDetourAlloc, std::free);
    rcAllocSetCustom(CountedRecastAlloc, std::free);
    return true;
}();

// Endpoints on the mesh, the same for both queries; most cross a wall through a door.
std::vector<std::pair<Vector3, Vector3>> Endpoints(const NavMeshData& mesh, int count) {
    // A fixed seed gives the same pairs in each run, so results from different runs can be
    // compared.
    Platform::Engine::RandomGenerator random(42);
    std::vector<std::pair<Vector3, Vector3>> pairs;
    // Draws random points until one lies within 0.3 of the mesh and returns the point on the mesh,
    // not the drawn one. It has no limit on tries, so the mesh must have ground between 0.5 and
    // 39.5 in x and 0.5 and 23.5 in z.
    auto sample = [&] {
        for (;;) {
            const Vector3 p{random.Range(0.5f, 39.5f), 0, random.Range(0.5f, 23.5f)};
            if (auto hit = mesh.SamplePosition(p, 0.3f, AllAreas)) return hit->position;
        }
    };
    while (static_cast<int>(pairs.size()) < count)
        pairs.emplace_back(sample(), sample());
    return pairs;
}

struct MeshFixture {
    // Declared before `pairs`, whose initialiser samples this mesh; swapping the two members would
    // read a mesh that does not exist yet.
    std::unique_ptr<NavMeshData> mesh = NavMeshData::Build(*CenterGeometry(), {}, "Center1").mesh;
    // The count has to stay 256: the loops pick a pair with `& 255`, and the walkers take the
    // first 200 as starting points.
    std::vector<std::pair<Vector3, Vector3>> pairs = Endpoints(*mesh, 256);
};

// Built on first use and shared by both query benchmarks, which is what gives them the same mesh
// and the same endpoints.
MeshFixture& Mesh() {
    static MeshFixture fixture;
    return fixture;
}

void BM_PathQuery_Ours(benchmark::State& state) {
    MeshFixture& f = Mesh();
    NavMeshPath path;
    // Room for the longest result is set aside before the count, so an allocation seen in the loop
    // comes from the query and not from the corner list growing.
    path.corners.reserve(NavMeshData::MaxCorners);
    std::size_t i = 0;
    std::size_t corners = 0;
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        // Goes round the 256 pairs: query 256 takes pair 0 again. The mask works because the count
        // is a power of two.
        const auto& [from, to] = f.pairs[i++ & 255];
        benchmark::DoNotOptimize(f.mesh->CalculatePath(from, to, AllAreas, path));
        // The mean number of corners is reported by both query benchmarks; if the two differ
        // clearly, they are not finding the same paths and their times should not be compared.
        corners += path.corners.size();
    }
    state.counters["allocs_per_query"] =
        benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
    state.counters["corners"] =
        benchmark::Counter(static_cast<double>(corners) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PathQuery_Ours);

void BM_PathQuery_BareDetour(benchmark::State& state) {
    MeshFixture& f = Mesh();
    // The query object belongs to the mesh and is borrowed here, so creating one is not part of
    // the cost.
    const dtNavMeshQuery& query = f.mesh->Query();
    dtQueryFilter filter;
    // Lets through polygons that have at least one flag set, to match AllAreas in the other
    // benchmark.
    filter.setIncludeFlags(0xffff);
    // The same search box as NavMeshData uses, so both versions snap an endpoint to the mesh over
    // the same distance.
    const float extents[3] = {NavMeshData::SnapExtents.x, NavMeshData::SnapExtents.y,
                              NavMeshData::SnapExtents.z};
    // Fixed buffers made once, so the bare version takes no memory for its results; `straight`
    // needs three floats for each corner.
    static dtPolyRef polys[NavMeshData::MaxPathPolygons];
    static float straight[NavMeshData::MaxCorners * 3];
    std::size_t i = 0;
    std::size_t corners = 0;
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        const auto& [from, to] = f.pairs[i++ & 255];
        const float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
        dtPolyRef startRef = 0, endRef = 0;
        float start[3], end[3];
        // Snaps each endpoint to its nearest polygon. The snapped points, not the raw ones, go on
        // to the path search, which expects positions on the polygons it is given.
        query.findNearestPoly(a, extents, &filter, &startRef, start);
        query.findNearestPoly(b, extents, &filter, &endRef, end);
        int count = 0;
        // Finds the row of polygons from start to end; `count` tells the next call how much of
        // `polys` is filled.
        query.findPath(startRef, endRef, start, end, &filter, polys, &count,
                       NavMeshData::MaxPathPolygons);
        int n = 0;
        // Pulls the row of polygons tight into corner points. The corner flags and polygon
        // references are optional outputs and are not asked for.
        query.findStraightPath(start, end, polys, count, straight, nullptr, nullptr, &n,
                               NavMeshData::MaxCorners);
        benchmark::DoNotOptimize(straight);
        corners += static_cast<std::size_t>(n);
    }
    state.counters["allocs_per_query"] =
        benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
    state.counters["corners"] =
        benchmark::Counter(static_cast<double>(corners) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PathQuery_BareDetour);

// Building the whole mesh of a center one, two and three times as wide as the first (done once,
// when the center loads).
void BM_BuildCenterMesh(benchmark::State& state) {
    // Read and widened once before the loop, so parsing the content is not part of the build time.
    auto geometry = WideGeometry(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The result is local to the iteration, so freeing a mesh is timed together with building
        // it.
        auto result = NavMeshData::Build(*geometry, {}, "Center1");
        benchmark::DoNotOptimize(result.mesh);
    }
    // One more build after the loop, outside the measured time, just to read the sizes for the
    // label.
    const auto mesh = NavMeshData::Build(*geometry, {}, "Center1").mesh;
    state.SetLabel(std::to_string(mesh->PolygonCount()) + " polygons, " +
                   std::to_string(mesh->TileCount()) + " tiles");
}
BENCHMARK(BM_BuildCenterMesh)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// One obstacle change applied to the mesh, as the surface does on the frame after a crate
// appears or goes: every iteration either carves a crate at a random spot or removes the last
// one, then rebuilds the tiles it touches. It should not grow with the center's width.
void BM_ObstacleChange(benchmark::State& state) {
    const int times = static_cast<int>(state.range(0));
    auto mesh = NavMeshData::Build(*WideGeometry(times), {}, "Center1").mesh;
    Platform::Engine::RandomGenerator random(5);
    std::vector<Vector3> spots;
    // Sixty-four spots drawn beforehand, so the random numbers cost nothing in the loop. They keep
    // 1 unit away from the ends in x: for three centers they range from 1 to 119.
    for (int i = 0; i < 64; ++i)
        spots.push_back({random.Range(1.0f, CenterWidth * static_cast<float>(times) - 1), 1,
                         random.Range(1.0f, 23.0f)});
    // A negative handle means that no crate stands, so the alternation relies on AddObstacle
    // returning zero or more.
    NavMeshData::ObstacleHandle crate = -1;
    std::size_t next = 0;
    int tiles = 0;
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        // The first iteration adds, the second removes, the third adds at the next spot. There is
        // never more than one crate, so the mesh does not fill up during a long run, and the
        // result is the mean of both kinds of change.
        if (crate < 0) {
            crate = mesh->AddObstacle({spots[next++ & 63], {1.2f, 2, 1.2f}});
        } else {
            mesh->RemoveObstacle(crate);
            crate = -1;
        }
        // Adding or removing only notes the change; this call applies it, so it belongs inside the
        // loop. An empty result counts as no tiles.
        const auto change = mesh->Update();
        tiles += change ? change->tiles : 0;
    }
    state.counters["allocs_per_change"] = static_cast<double>(Bench::AllocationCount() - before) /
                                          static_cast<double>(state.iterations());
    state.counters["tiles_per_change"] =
        static_cast<double>(tiles) / static_cast<double>(state.iterations());
    // The total number of tiles, to set against tiles_per_change: the first grows with the width
    // and the second should not.
    state.SetLabel(std::to_string(mesh->TileCount()) + " tiles");
}
BENCHMARK(BM_ObstacleChange)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// A walking figure for the frame benchmark.
class Walker : public Platform::Engine::Behaviour, public Project::IAgent {
public:
    // The answers below are the least a moving agent needs: real speeds, an animator, a mesh agent
    // and a movement behaviour. Brain, equipment, interaction and patrol are null, so code run by
    // this benchmark has to manage without them.
    Project::AgentType AgentType() const override { return Project::AgentType::Engineer; }
    Platform::Engine::SceneObject* SceneTransform() override { return &GetSceneObject(); }
    Platform::Engine::SceneObject* EffectsRoot() override { return &GetSceneObject(); }
    Platform::Anim::Animator* AnimationController() override { return animator; }
    Platform::Nav::NavMeshAgent* MeshAgent() override { return mesh; }
    Project::MovementBehaviour* MovementBehaviour() override { return movement; }
    Project::IBrainController* Brain() override { return nullptr; }
    Project::EquipmentController* EquipmentController() override { return nullptr; }
    float WalkSpeed() const override { return 1.5f; }
    float RunSpeed() const override { return 3.0f; }
    Project::IInteractable* LastInteraction() const override { return nullptr; }
    void SetLastInteraction(Project::IInteractable*) override {}
    void OnInteractionStarted(float) override {}
    void OnInteractionFinished() override {}
    Platform::Rx::ReactiveProperty<Project::IAgentArea*>& CurrentArea() override { return area; }
    void OnAreaEnter(Project::IAgentArea*) override {}
    void OnAreaExit(Project::IAgentArea*) override {}
    void OnAgentEnter(IAgent*) override {}
    void OnAgentExit(IAgent*) override {}
    float CurrentHP() const override { return 1; }
    Platform::Rx::ReactiveProperty<bool>& Alive() override { return alive; }
    void ReceiveDamage(Project::StatDamage, IAgent*) override {}
    // Shares the property of Alive, so a change to one shows in the other.
    Platform::Rx::ReactiveProperty<bool>& ValidTarget() override { return alive; }
    Project::IPatrolController* PatrolController() override { return nullptr; }

    // Null until the benchmark has added the behaviours to the same object. They are borrowed: the
    // scene object owns them, and they go when it goes.
    Platform::Anim::Animator* animator = nullptr;
    Platform::Nav::NavMeshAgent* mesh = nullptr;
    Project::MovementBehaviour* movement = nullptr;
    // Keeps the current walk and tells when it is over; giving it a new one lets go of the
    // finished walk.
    std::shared_ptr<Core::SequenceSSM> flow;

private:
    Platform::Rx::ReactiveProperty<Project::IAgentArea*> area{nullptr};
    Platform::Rx::ReactiveProperty<bool> alive{true};
};

void BM_FrameOf200Walkers(benchmark::State& state) {
    Platform::Engine::HeadlessLoop loop(0.0, 7u);
    auto engine = Platform::Engine::AttachEngineUpdates();
    auto& scene = Platform::Engine::SceneManager::CreateScene("Center1");
    auto& navigation = scene.CreateObject("Navigation");
    // Given its geometry before it is attached, because attaching it to the active object enables
    // it, and the build needs the geometry then.
    auto surface = std::make_unique<NavMeshSurface>();
    surface->geometry = CenterGeometry();  // built when it is enabled
    navigation.Attach(std::move(surface));
    auto& systems = scene.CreateObject("Systems");
    systems.AddBehaviour<Project::MovementSystem>();
    systems.AddBehaviour<Project::AnimationCommandBuffer>();
    // One set of three looping states shared by the 200 animators, so its size does not add to the
    // memory of each figure.
    auto controller = std::make_shared<Platform::Anim::AnimatorController>();
    for (const char* name : {"Idle", "Walk", "Run"})
        controller->states.push_back({name, 1.0f, true, 1, {}, {}});

    const auto& pairs = Mesh().pairs;
    std::vector<Walker*> walkers;
    Platform::Engine::RandomGenerator random(9);
    for (int i = 0; i < 200; ++i) {
        auto& object = scene.CreateObject("Walker");
        // Placed on a sampled point of the mesh before the agent is added, so the agent starts on
        // walkable ground.
        object.localPosition = pairs[static_cast<std::size_t>(i)].first;
        auto& walker = object.AddBehaviour<Walker>();
        walker.mesh = &object.AddBehaviour<NavMeshAgent>();
        walker.animator = &object.AddBehaviour<Platform::Anim::Animator>();
        walker.animator->controller = controller;
        walker.movement = &object.AddBehaviour<Project::MovementBehaviour>();
        // The movement behaviour works through this agent, so it is linked before the first walk
        // is started.
        walker.movement->navMeshAgent = Platform::Engine::Ref<NavMeshAgent>(walker.mesh);
        walkers.push_back(&walker);
    }
    // Each figure walks to one endpoint after another, for ever.
    std::size_t next = 0;
    // Takes the next destination from the shared list. Figure i first walks from pair i's start to
    // its end; the first to arrive then takes number 200, and after 255 the list begins again.
    auto walk = [&](Walker& w) {
        const Vector3 to = pairs[next++ & 255].second;
        w.flow =
            Core::SequenceSSM::CreateAndRun({Project::MoveState::MoveStateBuilder(&w, to).Build()});
    };
    for (Walker* w : walkers)
        walk(*w);
    loop.RunFrames(30);  // past the first plans

    std::vector<double> frames;
    // Room for 65536 frames, far more than the 3000 that are run, so recording a time does not
    // allocate while allocations are counted.
    frames.reserve(1 << 16);
    const auto before = Bench::AllocationCount();
    std::size_t arrivals = 0;
    for (auto _ : state) {
        // New walks are started before the clock is read, so their setup is left out of the frame
        // time. Their allocations are still counted, as the counter runs across the whole loop.
        for (Walker* w : walkers)
            if (w->flow->IsFinished()) {
                ++arrivals;
                walk(*w);
            }
        const auto t0 = std::chrono::steady_clock::now();
        loop.RunFrame();
        const auto t1 = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        // The benchmark is registered with manual time, so this value, and not the library's own
        // clock, is what gets reported.
        state.SetIterationTime(seconds);
        frames.push_back(seconds);
    }
    // Sorted so that a percentile is a plain index: among 3000 frames 0.50 picks number 1500 and
    // 0.99 picks 2970, which leaves 29 slower ones. The minimum keeps a share of 1 from running
    // past the end.
    std::sort(frames.begin(), frames.end());
    const auto at = [&](double q) {
        return frames[std::min(frames.size() - 1, static_cast<std::size_t>(q * frames.size()))];
    };
    state.counters["p50_ms"] = at(0.50) * 1e3;
    state.counters["p99_ms"] = at(0.99) * 1e3;
    state.counters["max_ms"] = frames.back() * 1e3;
    state.counters["arrivals_per_frame"] =
        static_cast<double>(arrivals) / static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(Bench::AllocationCount() - before) /
                                         static_cast<double>(state.iterations());
    // The pointers are dropped before the scene that owns the figures. The walks are held by the
    // figures, so they are let go with the scene and the dropped machines are released last.
    walkers.clear();
    Platform::Engine::SceneManager::Reset();
    Core::SequenceSSM::ReleaseDroppedMachines();
}
// The number of frames is fixed because a percentile depends on it: with only a few frames the
// 99th would simply be the slowest.
BENCHMARK(BM_FrameOf200Walkers)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
