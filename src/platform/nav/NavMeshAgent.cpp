#include "platform/nav/NavMeshAgent.h"

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/math/Rotation.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/scene/Scene.h"

namespace Platform::Nav {

bool NavMeshAgent::IsOnNavMesh() const {
    return placed && surface && surface->Data() != nullptr && IsActiveAndEnabled();
}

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
    if (stopped) velocity = {};
}

void NavMeshAgent::Place(Vector3 point) {
    placed = false;
    if (!surface || !surface->Data()) return;
    auto hit = surface->Data()->FindNearest(point, PlaceExtents, areaMask);
    if (!hit) return;
    placed = true;
    position = hit->position;
}

bool NavMeshAgent::Warp(Vector3 target) {
    pending = false;
    path.ClearCorners();
    velocity = {};
    if (!surface) Attach();
    Place(target);
    if (placed) Rotation::SetWorldPosition(GetSceneObject(), position);
    return placed;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!RequirePlaced("SetDestination")) return false;
    pending = true;
    pendingTarget = target;
    return true;
}

bool NavMeshAgent::CalculatePath(Vector3 target, NavMeshPath& result) const {
    result.ClearCorners();
    if (!IsOnNavMesh()) {
        Log::Error(fmt::format("CalculatePath: the agent {} is not on a navigation mesh",
                               GetSceneObject().Name()));
        return false;
    }
    return surface->Data()->CalculatePath(position, target, areaMask, result);
}

bool NavMeshAgent::SetPath(const NavMeshPath& value) {
    if (!RequirePlaced("SetPath")) return false;
    pending = false;
    path.status = value.status;
    path.corners.assign(value.corners.begin(), value.corners.end());
    // Corner 0 is where the plan started, normally where the agent stands.
    nextCorner = path.corners.size() > 1 ? 1 : 0;
    return HasPath();
}

void NavMeshAgent::ResetPath() {
    if (!RequirePlaced("ResetPath")) return;
    pending = false;
    path.ClearCorners();
    velocity = {};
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
    surface = Engine::Ref<NavMeshSurface>(found);
    found->AddAgent(*this);
    Place(GetSceneObject().Position());
}

void NavMeshAgent::OnEnable() {
    pending = false;
    stopped = false;
    path.ClearCorners();
    // A surface enabled later in the same frame attaches the agent itself.
    if (NavMeshSurface::ForScene(GetSceneObject().GetScene())) Attach();
}

void NavMeshAgent::OnDisable() {
    if (surface) surface->RemoveAgent(*this);
    surface.Reset();
    placed = false;
    pending = false;
    path.ClearCorners();
    velocity = {};
}

void NavMeshAgent::AfterRebuild() {
    Place(position);
    if (!placed || !HasPath()) return;
    // The floor changed under the walk: plan again to the same end.
    const Vector3 end = path.corners.back();
    NavMeshPath replanned;
    if (surface->Data()->CalculatePath(position, end, areaMask, replanned))
        SetPath(replanned);
    else
        path.ClearCorners();
}

void NavMeshAgent::SyncObject(Vector3 direction) {
    Engine::SceneObject& object = GetSceneObject();
    if (updatePosition) Rotation::SetWorldPosition(object, position);
    if (updateRotation && (direction.x != 0 || direction.z != 0))
        Rotation::SetWorldRotation(object, Rotation::YawTowards(direction));
}

void NavMeshAgent::Step(float deltaTime) {
    if (!placed || !surface || !surface->Data()) return;
    if (pending) {
        pending = false;
        NavMeshPath planned;
        if (surface->Data()->CalculatePath(position, pendingTarget, areaMask, planned))
            SetPath(planned);
        else
            path.ClearCorners();
    }
    if (stopped || !HasPath() || nextCorner >= path.corners.size()) {
        velocity = {};
        return;
    }
    const Vector3 start = position;
    float budget = speed * deltaTime;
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
    return copy;
}

}  // namespace Platform::Nav
