/*
 * Keeps a scene's navigation mesh in step with its obstacles and agents, and answers mesh queries
 * across all enabled surfaces. Surfaces and obstacles enter shared lists when enabled and leave
 * them when disabled. An obstacle is queued on its scene's surface, carved at that surface's next
 * Update, and the agents are told which region changed before they step. An obstacle's carvedIn
 * and handle always change together and tie it to one mesh, so whatever drops a mesh must reset
 * both.
 */
#include "platform/nav/NavMeshSurface.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/Scene.h"

namespace Platform::Nav {
namespace {

// Created on first use and ordered by when surfaces were enabled, an order the lookups below
// depend on. An entry can have become null, so readers test it first.
std::vector<Engine::Ref<NavMeshSurface>>& Surfaces() {
    static std::vector<Engine::Ref<NavMeshSurface>> surfaces;
    return surfaces;
}

std::vector<Engine::Ref<NavMeshObstacle>>& Obstacles() {
    static std::vector<Engine::Ref<NavMeshObstacle>> obstacles;
    return obstacles;
}

// Sweeps out null entries along with the item; an item that is not in the list is no error.
template <typename T>
void Remove(std::vector<Engine::Ref<T>>& list, const T* item) {
    std::erase_if(list, [item](const Engine::Ref<T>& r) { return !r || r.Get() == item; });
}

}  // namespace

// --- NavMeshSurface --------------------------------------------------------------------------

bool NavMeshSurface::Build() {
    const Engine::Scene* scene = GetSceneObject().GetScene();
    sceneName = scene ? scene->Name() : GetSceneObject().Name();
    // Handles belong to the mesh about to be dropped. Carve skips an obstacle whose carvedIn is
    // set, so one left marked here would be missing from the new mesh.
    for (NavMeshObstacle* obstacle : NavMeshObstacle::ActiveObstacles())
        if (obstacle->carvedIn == this) {
            obstacle->carvedIn = nullptr;
            obstacle->handle = -1;
        }
    data.reset();
    // Queued obstacles need no separate handling, since the loop over active obstacles below
    // carves those of this scene.
    toCarve.clear();
    if (!geometry) {
        Log::Error("The navigation mesh of scene \"" + sceneName +
                   "\" was not built: the surface has no walkable geometry");
        return false;
    }
    // No extra obstacles are passed in: run-time ones go through Carve afterwards, so that each
    // gets a handle by which it can be removed later.
    NavMeshData::BuildResult result = NavMeshData::Build(*geometry, {}, sceneName);
    // Counts failed builds too, but not the early return for missing geometry.
    ++buildCount;
    if (!result.mesh) {
        Log::Error(result.error);
        return false;
    }
    data = std::move(result.mesh);
    for (NavMeshObstacle* obstacle : NavMeshObstacle::ActiveObstacles())
        if (obstacle->GetSceneObject().GetScene() == scene) Carve(*obstacle);
    // Carves the obstacles just added before any agent looks at the mesh. The returned region is
    // not needed, as agents are told that everything changed.
    data->Update();
    // The whole mesh is new: every walker checks its footing and its way.
    constexpr float Far = 1e30f;
    for (auto& agent : agents)
        if (agent) agent->AfterRebuild({-Far, -Far, -Far}, {Far, Far, Far});
    return true;
}

// Only queues, so obstacles enabled together share one rebuild. A duplicate entry does no harm:
// Carve returns once the first has been carved.
void NavMeshSurface::QueueCarve(NavMeshObstacle& obstacle) {
    toCarve.emplace_back(&obstacle);
}

// The box is taken from the object's position at this moment. When the cache is full the handle
// stays negative and carvedIn null, so the next Build tries the obstacle again.
void NavMeshSurface::Carve(NavMeshObstacle& obstacle) {
    if (!data || obstacle.carvedIn) return;
    obstacle.handle = data->AddObstacle(obstacle.WorldBox());
    if (obstacle.handle < 0) {
        Log::Error("The navigation mesh of scene \"" + sceneName + "\" holds no more obstacles: " +
                   obstacle.GetSceneObject().Name() + " is not carved");
        return;
    }
    obstacle.carvedIn = this;
}

// Leaving the queue comes first, so an obstacle disabled before it was carved never reaches the
// mesh. The floor itself returns at the next data->Update. Calling this twice is harmless.
void NavMeshSurface::Uncarve(NavMeshObstacle& obstacle) {
    Remove(toCarve, &obstacle);
    if (obstacle.carvedIn != this) return;
    if (data) data->RemoveObstacle(obstacle.handle);
    obstacle.carvedIn = nullptr;
    obstacle.handle = -1;
}

void NavMeshSurface::ApplyObstacleChanges() {
    if (!data) return;
    for (std::size_t i = 0; i < toCarve.size(); ++i)
        if (NavMeshObstacle* obstacle = toCarve[i].Get()) Carve(*obstacle);
    toCarve.clear();
    const auto change = data->Update();
    // With nothing rebuilt, the agents are left undisturbed and updateCount stands still.
    if (!change) return;
    ++updateCount;
    for (auto& agent : agents)
        if (agent) agent->AfterRebuild(change->min, change->max);
}

// If a scene has several surfaces, the one enabled first is the answer.
NavMeshSurface* NavMeshSurface::ForScene(const Engine::Scene* scene) {
    for (auto& surface : Surfaces())
        if (surface && surface->GetSceneObject().GetScene() == scene) return surface.Get();
    return nullptr;
}

std::vector<NavMeshSurface*> NavMeshSurface::ActiveSurfaces() {
    std::vector<NavMeshSurface*> result;
    for (auto& surface : Surfaces())
        if (surface) result.push_back(surface.Get());
    return result;
}

void NavMeshSurface::OnEnable() {
    // Listed and built before the agents below attach. Obstacles enabled earlier found no surface
    // to queue on; Build picks them up from the active list.
    Surfaces().emplace_back(this);
    if (!data) Build();
    // Agents enabled before their surface stand on it now.
    for (NavMeshAgent* agent : Engine::SceneManager::FindObjectsOfType<NavMeshAgent>())
        if (!agent->surface && agent->GetSceneObject().GetScene() == GetSceneObject().GetScene())
            agent->Attach();
}

void NavMeshSurface::OnDisable() {
    Remove(Surfaces(), this);
    // The mesh goes: every agent on it is off the mesh from now on.
    std::vector<Engine::Ref<NavMeshAgent>> leaving;
    // Empties the member list before the agents are reset, so the loop runs over a list that
    // nothing else changes.
    leaving.swap(agents);
    for (auto& agent : leaving)
        if (agent) {
            agent->surface.Reset();
            agent->placed = false;
            agent->pending = false;
            agent->path.ClearCorners();
        }
    // A carvedIn left behind would keep every other surface from carving the obstacle. Entries
    // still in toCarve may stay, as the Build on the next enable clears them.
    for (NavMeshObstacle* obstacle : NavMeshObstacle::ActiveObstacles())
        if (obstacle->carvedIn == this) {
            obstacle->carvedIn = nullptr;
            obstacle->handle = -1;
        }
    data.reset();
}

void NavMeshSurface::Update(float deltaTime) {
    // Obstacles go first, so that agents step on the mesh as it now stands.
    ApplyObstacleChanges();
    StepAgents(deltaTime);
}

// Dead entries are only noted during the loop and erased after it, so that indices do not shift
// underfoot. An agent added by a step is itself stepped in the same pass.
void NavMeshSurface::StepAgents(float deltaTime) {
    bool sawDead = false;
    // Indexing, since a step may enable another agent.
    for (std::size_t i = 0; i < agents.size(); ++i) {
        NavMeshAgent* agent = agents[i].Get();
        if (!agent) {
            sawDead = true;
            continue;
        }
        agent->Step(deltaTime);
    }
    if (sawDead) std::erase_if(agents, [](const Engine::Ref<NavMeshAgent>& a) { return !a; });
}

// Only the geometry is carried over; the copy builds its own mesh when enabled and starts without
// agents.
std::unique_ptr<Engine::Behaviour> NavMeshSurface::Clone() const {
    auto copy = std::make_unique<NavMeshSurface>();
    copy->geometry = geometry;
    return copy;
}

// Adding an agent twice would step it twice per update, hence the search.
void NavMeshSurface::AddAgent(NavMeshAgent& agent) {
    for (auto& a : agents)
        if (a.Get() == &agent) return;
    agents.emplace_back(&agent);
}

void NavMeshSurface::RemoveAgent(NavMeshAgent& agent) {
    Remove(agents, &agent);
}

// --- NavMeshObstacle -------------------------------------------------------------------------

NavObstacleBox NavMeshObstacle::WorldBox() const {
    // The centre is an offset from the object's position; rotation and scale play no part. An
    // object at (10, 0, 5) with centre (0, 1, 0) gives a box around (10, 1, 5).
    return {GetSceneObject().Position() + center, size};
}

std::vector<NavMeshObstacle*> NavMeshObstacle::ActiveObstacles() {
    std::vector<NavMeshObstacle*> result;
    for (auto& obstacle : Obstacles())
        if (obstacle) result.push_back(obstacle.Get());
    return result;
}

void NavMeshObstacle::OnEnable() {
    Obstacles().emplace_back(this);
    if (NavMeshSurface* surface = NavMeshSurface::ForScene(GetSceneObject().GetScene()))
        surface->QueueCarve(*this);
}

void NavMeshObstacle::OnDisable() {
    Remove(Obstacles(), this);
    // Takes the obstacle out of the queue even if it was never carved. The second call covers an
    // obstacle carved in a surface other than the one found here; otherwise carvedIn is already
    // null.
    if (NavMeshSurface* surface = NavMeshSurface::ForScene(GetSceneObject().GetScene()))
        surface->Uncarve(*this);
    if (carvedIn) carvedIn->Uncarve(*this);
}

// The handle and carvedIn are not copied, since the hole belongs to the original; the copy is
// queued for its own when enabled.
std::unique_ptr<Engine::Behaviour> NavMeshObstacle::Clone() const {
    auto copy = std::make_unique<NavMeshObstacle>();
    copy->center = center;
    copy->size = size;
    return copy;
}

// --- NavMesh ---------------------------------------------------------------------------------

std::optional<NavMeshHit> NavMesh::SamplePosition(Vector3 point, float maxDistance, int areaMask) {
    std::optional<NavMeshHit> best;
    for (auto& surface : Surfaces()) {
        if (!surface || !surface->Data()) continue;
        auto hit = surface->Data()->SamplePosition(point, maxDistance, areaMask);
        // On equal distances the surface enabled earlier keeps its place.
        if (hit && (!best || hit->distance < best->distance)) best = hit;
    }
    return best;
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) {
    // Cleared up front so that without any mesh the caller gets an invalid, empty path and not the
    // previous one. After that the first surface to answer true wins, with no comparison between
    // surfaces.
    path.ClearCorners();
    for (auto& surface : Surfaces())
        if (surface && surface->Data() && surface->Data()->CalculatePath(from, to, areaMask, path))
            return true;
    return false;
}

bool NavMesh::Raycast(Vector3 from, Vector3 to, int areaMask, NavMeshHit& hit) {
    // The first surface with a mesh decides alone. Without any mesh the walk counts as blocked
    // where it starts.
    for (auto& surface : Surfaces())
        if (surface && surface->Data()) return surface->Data()->Raycast(from, to, areaMask, hit);
    hit = {};
    hit.position = from;
    hit.hit = true;
    return true;
}

}  // namespace Platform::Nav
