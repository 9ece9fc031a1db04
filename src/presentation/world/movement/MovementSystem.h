#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/scene/SceneObject.h"

namespace Project {

class MovementBehaviour;

enum class MovementStatus : std::int32_t { Active = 0, Completed = 1, Canceled = 2 };

// One registered movement. Shared by its behaviour and the movement system, so either may go
// first; an entry whose behaviour is gone counts as cancelled.
struct MovementInfo {
    MovementStatus status = MovementStatus::Active;
    float arriveTime = 0;  // game time (s) at which arrival is expected
    Platform::Engine::Ref<MovementBehaviour> behaviour;
    float arriveDistance = 0;
    // The mesh agent's path the estimate was made for.
    std::uint32_t pathVersion = 0;
};

// Walks a figure on the navigation mesh and reports arrival through a callback.
class MovementBehaviour : public Platform::Engine::Behaviour {
public:
    using Callback = std::function<void()>;

    Platform::Rx::ReactiveProperty<bool> PerformingMovement{false};
    Platform::Engine::Ref<Platform::Nav::NavMeshAgent> navMeshAgent;
    Platform::Engine::Ref<Platform::Anim::Animator> animator;
    Platform::Engine::Ref<Platform::Engine::SceneObject> effectsRoot;
    bool overrideArriveDistance = false;
    float arriveDistance = 0;

    float StoppingDistance() const;
    void MoveTo(Platform::Vector3 position, float speed, Callback callback,
                bool overrideArriveDistance, float arriveDistance);
    void MoveTo(Platform::Vector3 target, float arriveDistance);
    void WarpTo(Platform::Vector3 position, Callback callback);
    void WarpTo(Platform::Vector3 target);
    bool CheckForComplete() const;
    bool TargetAlreadyReached(Platform::Vector3 target) const;
    void CompleteMovement();
    void InterruptMovement();
    void SetUpdatingAgent(bool value);

    const std::shared_ptr<MovementInfo>& CurrentMovement() const { return movementInfo; }
    bool HasCallback() const { return static_cast<bool>(movementComplete); }
    Platform::Nav::NavMeshAgent* Agent() const { return navMeshAgent.Get(); }

protected:
    // A copy (an instantiated figure) or a behaviour set up without them walks with the mesh
    // agent and animator of its own object.
    void Awake() override;
    void OnDisable() override { InterruptMovement(); }
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Callback movementComplete;
    std::shared_ptr<MovementInfo> movementInfo;
    // Reused for every plan, so walking allocates nothing once it has grown.
    Platform::Nav::NavMeshPath path;
};

// Detects arrivals cheaply: movements sorted by estimated arrival time, the latest first, and at
// most the three soonest examined each frame. One per center scene; the enabled one is current.
class MovementSystem : public Platform::Engine::Behaviour {
public:
    static constexpr int MaxCorners = 30;
    static constexpr int CheckedPerFrame = 3;
    // An entry examined this long after its estimate is estimated again.
    static constexpr float LateAfter = 0.5f;

    MovementSystem();

    // The movement system of the loaded center, or null.
    static MovementSystem* Current();

    std::shared_ptr<MovementInfo> AddAgentsPath(MovementBehaviour& behaviour,
                                                const Platform::Nav::NavMeshPath& path,
                                                float arriveDistance);
    const std::shared_ptr<MovementInfo>& InsertInternal(const std::shared_ptr<MovementInfo>& info);
    int InsertIndex(const MovementInfo& info) const;
    int BinarySearch(const MovementInfo& info) const;

    // One frame's work (its update calls it).
    void Tick();

    const std::vector<std::shared_ptr<MovementInfo>>& Infos() const { return infos; }
    const std::vector<std::shared_ptr<MovementInfo>>& Pending() const { return pending; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update(float deltaTime) override { Tick(); }
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override {
        return std::make_unique<MovementSystem>();
    }

private:
    const std::shared_ptr<MovementInfo>& Insert(const std::shared_ptr<MovementInfo>& info,
                                                float length, float speed);
    void Reestimate(const std::shared_ptr<MovementInfo>& info);
    // Walks the agents planned again by themselves (the mesh changed): estimated anew, or
    // back to pending while they wait for a plan.
    void ReestimateReplanned();

    std::vector<std::shared_ptr<MovementInfo>> infos;
    std::vector<std::shared_ptr<MovementInfo>> pending;
    std::vector<std::shared_ptr<MovementInfo>> completed;
    std::vector<std::shared_ptr<MovementInfo>> completing;
    std::vector<std::shared_ptr<MovementInfo>> late;
    std::uint64_t replansSeen = 0;
    std::array<Platform::Vector3, MaxCorners> corners{};
    std::uint64_t clears = 0;
};

}  // namespace Project
