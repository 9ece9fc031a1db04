/*
 * Walks an agent over a navigation mesh: a target becomes a path of corners, and Step spends the
 * distance covered in `deltaTime` on them, then updates the scene object. `position` is the
 * agent's place on the mesh, while `objectAt` is the object's place as last seen, so FollowObject
 * can notice moves made by other code. `pending` marks a target waiting for its first plan and
 * `replanWanted` a failed plan waiting for its retry; Step settles both before walking. Placing
 * and planning need a surface, which Attach joins. AfterRebuild puts the agent back on the floor
 * when the mesh changes.
 */
#include "platform/nav/NavMeshAgent.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/math/Rotation.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/scene/Scene.h"

namespace Platform::Nav {
namespace {

std::uint64_t& ReplanCounter() {
    static std::uint64_t count = 0;
    return count;
}

}  // namespace

std::uint64_t NavMeshAgent::Replans() {
    return ReplanCounter();
}

bool NavMeshAgent::IsOnNavMesh() const {
    return placed && surface && surface->Data() != nullptr && IsActiveAndEnabled();
}

// Stays true after arrival, because arriving only moves `nextCorner` past the last corner and
// leaves the corners in place.
bool NavMeshAgent::HasPath() const {
    return path.status != NavMeshPathStatus::PathInvalid && !path.corners.empty();
}

bool NavMeshAgent::RequirePlaced(const char* operation) const {
    if (IsOnNavMesh()) return true;
    Log::Error(
        fmt::format("\"{}\" can only be called on an active agent that has been placed on "
                    "a navigation mesh ({})",
                    operation, GetSceneObject().Name()));
    return false;
}

// Adds the leg to the next corner and the legs after it. From x = 1 with corners (4,0,0) and
// (4,0,4) left, the result is 3 + 4 = 7. After arrival the loop has no corners left and gives 0.
float NavMeshAgent::RemainingDistance() const {
    if (!RequirePlaced("RemainingDistance") || !HasPath()) return 0;
    float total = 0;
    Vector3 from = position;
    for (std::size_t i = nextCorner; i < path.corners.size(); ++i) {
        total += Vector3::Distance(from, path.corners[i]);
        from = path.corners[i];
    }
    return total;
}

void NavMeshAgent::SetStopped(bool value) {
    if (!RequirePlaced("isStopped")) return;
    stopped = value;
    // The path is kept, so clearing the flag later resumes the walk from the same corner.
    if (stopped) velocity = {};
}

// Clearing `placed` first means every early return leaves the agent off the mesh. `position` then
// keeps its old value, which the recovery in Step searches around. The scene object is not moved
// here; callers do that.
void NavMeshAgent::Place(Vector3 point) {
    placed = false;
    if (!surface || !surface->Data()) return;
    auto hit = surface->Data()->FindNearest(point, PlaceExtents, areaMask);
    if (!hit) return;
    placed = true;
    position = hit->position;
}

bool NavMeshAgent::Warp(Vector3 target) {
    ForgetWalk();
    if (!surface) Attach();
    Place(target);
    if (placed) Rotation::SetWorldPosition(GetSceneObject(), position);
    // Recorded even when the placing failed; otherwise the next FollowObject could take an older
    // difference for a move from outside.
    objectAt = GetSceneObject().Position();
    return placed;
}

void NavMeshAgent::ForgetWalk() {
    pending = false;
    replanWanted = false;
    hasDestination = false;
    path.ClearCorners();
    velocity = {};
}

// Only records the target; Step plans it, so true does not mean that the target can be reached.
// Clearing `replanWanted` keeps a running retry delay from holding back the new plan.
bool NavMeshAgent::SetDestination(Vector3 target) {
    FollowObject();
    if (!RequirePlaced("SetDestination")) return false;
    pending = true;
    replanWanted = false;
    pendingTarget = target;
    destination = target;
    hasDestination = true;
    return true;
}

// Leaves the agent's own walk untouched. True also covers a partial path, so callers that need to
// arrive must check the status of `result`.
bool NavMeshAgent::CalculatePath(Vector3 target, NavMeshPath& result) const {
    result.ClearCorners();
    if (!IsOnNavMesh()) {
        Log::Error(fmt::format("CalculatePath: the agent {} is not on a navigation mesh",
                               GetSceneObject().Name()));
        return false;
    }
    return surface->Data()->CalculatePath(position, target, areaMask, result);
}

// The first corner is skipped when there are others; a path of a single corner has only index 0 to
// walk to. An empty path still replaces the old one and raises `pathVersion`, but returns false.
bool NavMeshAgent::SetPath(const NavMeshPath& value) {
    FollowObject();
    if (!RequirePlaced("SetPath")) return false;
    pending = false;
    replanWanted = false;
    path.status = value.status;
    path.corners.assign(value.corners.begin(), value.corners.end());
    // Corner 0 is where the plan started, normally where the agent stands.
    nextCorner = path.corners.size() > 1 ? 1 : 0;
    ++pathVersion;
    hasDestination = !path.corners.empty();
    if (hasDestination) destination = path.corners.back();
    return HasPath();
}

// The target is set after the plain overload, which overwrites `destination` with the path's last
// corner. It must stay a by-value parameter: Replan passes `destination` itself, and a reference
// would see that overwrite.
bool NavMeshAgent::SetPath(const NavMeshPath& value, Vector3 target) {
    if (!SetPath(value)) return false;
    destination = target;
    hasDestination = true;
    return true;
}

void NavMeshAgent::ResetPath() {
    if (!RequirePlaced("ResetPath")) return;
    ForgetWalk();
}

void NavMeshAgent::FollowObject() {
    if (!surface || !surface->Data()) return;
    const Vector3 at = GetSceneObject().Position();
    if (Vector3::Distance(at, objectAt) < 1e-4f) return;
    // Must be stored before Replan, which comes back here through SetPath: the nested call then
    // finds no difference and returns, ending the recursion.
    objectAt = at;
    Place(at);
    // A pending target needs no replan, since Step will plan it from the new position. If the
    // object lands off the mesh, the path is kept, and a later move back onto the mesh replans it.
    if (placed && hasDestination && !pending && (HasPath() || replanWanted)) Replan();
}

void NavMeshAgent::Replan() {
    ++ReplanCounter();
    NavMeshPath replanned;
    if (surface && surface->Data() &&
        surface->Data()->CalculatePath(position, destination, areaMask, replanned)) {
        SetPath(replanned, destination);
        return;
    }
    // Nowhere to go for now (the way is shut): wait and try again, still bound for the target.
    path.ClearCorners();
    velocity = {};
    // SetPath clears this flag on success, so after a call Step can read it to tell whether the
    // replan failed.
    replanWanted = true;
    retryIn = RetryInterval;
}

void NavMeshAgent::Attach() {
    if (!IsActiveAndEnabled()) return;
    const Engine::Scene* scene = GetSceneObject().GetScene();
    NavMeshSurface* found = NavMeshSurface::ForScene(scene);
    if (!found) {
        Log::Error(fmt::format("No navigation mesh in scene \"{}\" for the agent {}",
                               scene ? scene->Name() : std::string("(none)"),
                               GetSceneObject().Name()));
        return;
    }
    // Set before Place, which does nothing but clear `placed` while there is no surface.
    surface = Engine::Ref<NavMeshSurface>(found);
    found->AddAgent(*this);
    objectAt = GetSceneObject().Position();
    Place(objectAt);
}

// The surface is looked up before Attach because Attach logs an error when the scene has none.
void NavMeshAgent::OnEnable() {
    ForgetWalk();
    stopped = false;
    // A surface enabled later in the same frame attaches the agent itself.
    if (NavMeshSurface::ForScene(GetSceneObject().GetScene())) Attach();
}

void NavMeshAgent::OnDisable() {
    if (surface) surface->RemoveAgent(*this);
    surface.Reset();
    placed = false;
    ForgetWalk();
}

// Compares the bounding rectangle of each remaining leg in x and z, widened by `radius`, with the
// box; height is ignored. It may report a crossing that is not there: a leg from (0,0) to (10,10)
// counts as crossing x 8..9, z 1..2. The cost is an extra replan.
bool NavMeshAgent::PathCrosses(Vector3 lo, Vector3 hi) const {
    Vector3 from = position;
    for (std::size_t i = nextCorner; i < path.corners.size(); ++i) {
        const Vector3 to = path.corners[i];
        if (std::min(from.x, to.x) - radius <= hi.x && std::max(from.x, to.x) + radius >= lo.x &&
            std::min(from.z, to.z) - radius <= hi.z && std::max(from.z, to.z) + radius >= lo.z)
            return true;
        from = to;
    }
    return false;
}

void NavMeshAgent::AfterRebuild(Vector3 changedMin, Vector3 changedMax) {
    const bool walking = hasDestination && (HasPath() || replanWanted || pending);
    const Vector3 before = position;
    // Far from the change, with a way that keeps clear of it: nothing to look at.
    const bool near =
        before.x >= changedMin.x - PlaceExtents.x && before.x <= changedMax.x + PlaceExtents.x &&
        before.z >= changedMin.z - PlaceExtents.z && before.z <= changedMax.z + PlaceExtents.z;
    if (placed && !near && !replanWanted &&
        (!walking ||
         (path.status != NavMeshPathStatus::PathPartial && !PathCrosses(changedMin, changedMax))))
        return;
    Place(before);
    if (!placed) {
        // Carved away under its feet: back onto the nearest floor.
        auto hit = surface->Data()->FindNearest(before, RecoverExtents, areaMask);
        if (!hit) {
            // No floor near: it waits off the mesh and looks again, still bound for its target.
            if (walking) {
                ++ReplanCounter();
                path.ClearCorners();
                velocity = {};
                replanWanted = true;
                retryIn = RetryInterval;
            }
            // Without a walk there is no timed retry: the agent stays off the mesh until another
            // rebuild, a move of its object or a Warp places it.
            return;
        }
        placed = true;
        position = hit->position;
    }
    const bool moved = Vector3::Distance(before, position) > 1e-4f;
    if (moved) {
        Rotation::SetWorldPosition(GetSceneObject(), position);
        objectAt = GetSceneObject().Position();
    }
    if (!walking || pending) return;
    // A partial path may reach its target now, wherever the change was.
    if (replanWanted || moved || path.status == NavMeshPathStatus::PathPartial ||
        PathCrosses(changedMin, changedMax))
        Replan();
}

// Keeps the path and `nextCorner`, so the next step heads for the same corner from the new spot.
// Storing `objectAt` stops FollowObject from treating the push as an outside move and replanning.
bool NavMeshAgent::Nudge(Vector3 offset) {
    FollowObject();
    if (!placed || !surface || !surface->Data()) return false;
    auto hit = surface->Data()->FindNearest(position + offset, PlaceExtents, areaMask);
    if (!hit) return false;
    position = hit->position;
    if (updatePosition) {
        Rotation::SetWorldPosition(GetSceneObject(), position);
        objectAt = GetSceneObject().Position();
    }
    return true;
}

void NavMeshAgent::SyncObject(Vector3 direction) {
    Engine::SceneObject& object = GetSceneObject();
    if (updatePosition) {
        Rotation::SetWorldPosition(object, position);
        objectAt = object.Position();
    }
    // A move without any x or z part has no heading to turn to, so the object keeps its rotation.
    if (updateRotation && (direction.x != 0 || direction.z != 0))
        Rotation::SetWorldRotation(object, Rotation::YawTowards(direction));
}

void NavMeshAgent::Step(float deltaTime) {
    if (!surface || !surface->Data()) return;
    FollowObject();
    if (replanWanted) {
        // With 0.5 seconds to wait and steps of 0.2, the third step brings the value below zero
        // and tries again.
        retryIn -= deltaTime;
        if (retryIn > 0) return;
        if (!placed) {
            if (auto hit = surface->Data()->FindNearest(position, RecoverExtents, areaMask)) {
                placed = true;
                position = hit->position;
                Rotation::SetWorldPosition(GetSceneObject(), position);
                objectAt = GetSceneObject().Position();
            } else {
                retryIn = RetryInterval;
                return;
            }
        }
        Replan();
        if (replanWanted) return;
    }
    if (!placed) return;
    // Planned before the `stopped` test, so a stopped agent still gets its path and can set off as
    // soon as it is released.
    if (pending) {
        pending = false;
        NavMeshPath planned;
        if (surface->Data()->CalculatePath(position, pendingTarget, areaMask, planned))
            SetPath(planned, pendingTarget);
        else
            path.ClearCorners();
    }
    if (stopped || !HasPath() || nextCorner >= path.corners.size()) {
        velocity = {};
        return;
    }
    const Vector3 start = position;
    float budget = speed * deltaTime;
    // One step may pass several corners. With a budget of 0.35 and corners 0.2 and then 1.0 away,
    // it reaches the first and goes 0.15 towards the second. The division is never by zero,
    // because that branch needs `distance` to exceed a positive budget.
    while (budget > 0 && nextCorner < path.corners.size()) {
        const Vector3 to = path.corners[nextCorner];
        const float distance = Vector3::Distance(position, to);
        if (distance <= budget) {
            position = to;
            budget -= distance;
            ++nextCorner;
        } else {
            position = position + (to - position) * (budget / distance);
            budget = 0;
        }
    }
    const Vector3 moved = position - start;
    velocity = deltaTime > 0 ? moved * (1.0f / deltaTime) : Vector3{};
    SyncObject(moved);
}

// Copies settings only. Surface, placement and walk keep their defaults, so the copy joins a
// surface through its own OnEnable.
std::unique_ptr<Engine::Behaviour> NavMeshAgent::Clone() const {
    auto copy = std::make_unique<NavMeshAgent>();
    copy->speed = speed;
    copy->angularSpeed = angularSpeed;
    copy->stoppingDistance = stoppingDistance;
    copy->radius = radius;
    copy->height = height;
    copy->areaMask = areaMask;
    copy->updatePosition = updatePosition;
    copy->updateRotation = updateRotation;
    copy->updateUpAxis = updateUpAxis;
    copy->obstacleAvoidanceType = obstacleAvoidanceType;
    copy->avoidancePriority = avoidancePriority;
    return copy;
}

}  // namespace Platform::Nav
