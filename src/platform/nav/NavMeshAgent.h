#pragma once

#include "platform/nav/NavMeshGeometry.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/scene/SceneObject.h"

namespace Platform::Nav {

class NavMeshSurface;

// A walker on its scene's navigation mesh. Enabled, it stands on the mesh point nearest its
// object (within `PlaceExtents`), or counts as off the mesh. It follows its path's corners at
// `speed`, moving and turning its object when `updatePosition` / `updateRotation` are set.
// Operations that need a placed agent (stopping, paths, remaining distance) log an error and do
// nothing on an agent that is off the mesh.
class NavMeshAgent : public Engine::Behaviour {
public:
    static constexpr Vector3 PlaceExtents{1.0f, 2.0f, 1.0f};

    float speed = 3.5f;
    float angularSpeed = 120.0f;
    // A small default, so that a walk to an exact point counts as arrived.
    float stoppingDistance = 0.1f;
    float radius = 0.5f;
    float height = 2.0f;
    int areaMask = AllAreas;
    bool updatePosition = true;
    bool updateRotation = true;
    bool updateUpAxis = true;

    bool IsOnNavMesh() const;
    // A destination set with SetDestination is planned on the next step.
    bool PathPending() const { return pending; }
    bool HasPath() const;
    // Along the remaining corners; 0 without a path.
    float RemainingDistance() const;
    bool IsStopped() const { return stopped; }
    void SetStopped(bool value);
    Vector3 NextPosition() const { return position; }
    Vector3 Velocity() const { return velocity; }
    const NavMeshPath& Path() const { return path; }

    // Moves the agent (and its object) onto the mesh point nearest `target`; false when none is
    // near enough, the agent then being off the mesh.
    bool Warp(Vector3 target);
    bool SetDestination(Vector3 target);
    bool CalculatePath(Vector3 target, NavMeshPath& result) const;
    bool SetPath(const NavMeshPath& value);
    void ResetPath();

protected:
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Engine::Behaviour> Clone() const override;

private:
    friend class NavMeshSurface;
    bool RequirePlaced(const char* operation) const;
    // Joins the surface of the object's scene and stands on it.
    void Attach();
    void Place(Vector3 point);
    void Step(float deltaTime);
    void AfterRebuild();
    void SyncObject(Vector3 direction);

    Engine::Ref<NavMeshSurface> surface;
    bool placed = false;
    bool pending = false;
    bool stopped = false;
    Vector3 position;
    Vector3 velocity;
    Vector3 pendingTarget;
    NavMeshPath path;
    std::size_t nextCorner = 0;
};

}  // namespace Platform::Nav
