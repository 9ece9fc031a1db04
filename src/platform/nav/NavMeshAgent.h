#pragma once

#include <cstdint>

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
//
// It keeps the destination of its walk. When the mesh changes under it, it is put back on the
// nearest floor (within `RecoverExtents`) and plans again to that destination; a plan that
// fails is retried every `RetryInterval` seconds, the path counting as pending meanwhile. When
// its object is moved by its transform, the agent stands where the object now is.
class NavMeshAgent : public Engine::Behaviour {
public:
    static constexpr Vector3 PlaceExtents{1.0f, 2.0f, 1.0f};
    static constexpr Vector3 RecoverExtents{8.0f, 2.0f, 8.0f};
    static constexpr float RetryInterval = 0.5f;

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
    // How carefully the agent keeps clear of the others (0 none .. 4 highest) and how much way
    // it gives: a lower priority number is the more important agent. The crowd avoidance of the
    // movement layer reads them; the agent's own walking ignores them.
    int obstacleAvoidanceType = 0;
    int avoidancePriority = 50;

    bool IsOnNavMesh() const;
    // A destination set with SetDestination is planned on the next step; a walk whose plan
    // failed after a change of the mesh waits for its retry.
    bool PathPending() const { return pending || replanWanted; }
    // Where the walk goes: the target of SetDestination or SetPath, else the path's end.
    Vector3 Destination() const { return destination; }
    // Changes whenever the agent takes a new path (a new walk or a replan).
    std::uint32_t PathVersion() const { return pathVersion; }
    // Counts the walks, of every agent, that the agents planned again (or set waiting) by
    // themselves: whoever keeps estimates of their paths looks again when it changes.
    static std::uint64_t Replans();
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
    // The path, planned towards `target` (which a partial path does not reach): a replan aims
    // at the target.
    bool SetPath(const NavMeshPath& value, Vector3 target);
    // Stands where its object is when something other than the agent moved the object.
    void FollowObject();
    // Shifts a placed agent by `offset` onto the nearest mesh point, keeping its walk (an agent
    // pushed aside by its neighbours); false, and no move, when it is off the mesh or no floor
    // lies near the shifted point.
    bool Nudge(Vector3 offset);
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
    // The mesh changed inside `changedMin`..`changedMax`.
    void AfterRebuild(Vector3 changedMin, Vector3 changedMax);
    bool PathCrosses(Vector3 changedMin, Vector3 changedMax) const;
    void Replan();
    void SyncObject(Vector3 direction);
    void ForgetWalk();

    Engine::Ref<NavMeshSurface> surface;
    bool placed = false;
    bool pending = false;
    bool stopped = false;
    Vector3 position;
    Vector3 velocity;
    Vector3 pendingTarget;
    NavMeshPath path;
    std::size_t nextCorner = 0;
    Vector3 destination;
    bool hasDestination = false;
    bool replanWanted = false;
    float retryIn = 0;
    std::uint32_t pathVersion = 0;
    // The object's position as the agent last left it: any other means it was moved.
    Vector3 objectAt;
};

}  // namespace Platform::Nav
