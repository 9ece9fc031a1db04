/*
 * Starts, tracks and ends the walks of figures on the navigation mesh. MovementBehaviour gives its
 * mesh agent a path and registers a MovementInfo with the current MovementSystem; the two share
 * that entry, and its status tells the system when the walk was cancelled. The system keeps
 * entries sorted by expected arrival, latest first, so Tick need examine only a few at the end of
 * the list. Entries whose path is still being planned wait in pending. Arrivals are collected
 * first and called back last, since a callback may start new walks or unload the center.
 */
#include "presentation/world/movement/MovementSystem.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Rotation.h"
#include "presentation/world/movement/NavMeshSystem.h"

namespace Project {
namespace {

Platform::Engine::Ref<MovementSystem>& CurrentSystem() {
    static Platform::Engine::Ref<MovementSystem> current;
    return current;
}

// Estimates and the lateness test in Tick both use this scaled clock, so they stay comparable when
// time is slowed.
float Now() {
    return static_cast<float>(Platform::Engine::Time::ScaledTime());
}

// The second test covers a figure destroyed in mid-walk, whose status nobody changed.
bool Ended(const MovementInfo& info) {
    return info.status != MovementStatus::Active || !info.behaviour;
}

}  // namespace

// --- MovementBehaviour -----------------------------------------------------------------------

void MovementBehaviour::Awake() {
    // References that are already set are kept; only missing ones are looked up on the same
    // object.
    if (!navMeshAgent)
        navMeshAgent = Platform::Engine::Ref<Platform::Nav::NavMeshAgent>(
            GetSceneObject().GetBehaviour<Platform::Nav::NavMeshAgent>());
    if (!animator)
        animator = Platform::Engine::Ref<Platform::Anim::Animator>(
            GetSceneObject().GetBehaviour<Platform::Anim::Animator>());
}

// Only the arrival settings are carried over. The copy has no callback and no movement entry, so
// it does not take part in a walk under way.
std::unique_ptr<Platform::Engine::Behaviour> MovementBehaviour::Clone() const {
    auto copy = std::make_unique<MovementBehaviour>();
    copy->overrideArriveDistance = overrideArriveDistance;
    copy->arriveDistance = arriveDistance;
    return copy;
}

float MovementBehaviour::StoppingDistance() const {
    if (overrideArriveDistance) return arriveDistance;
    const Platform::Nav::NavMeshAgent* agent = Agent();
    return agent ? agent->stoppingDistance : 0.0f;
}

void MovementBehaviour::MoveTo(Platform::Vector3 position, float speed, Callback callback,
                               bool overrideArrive, float arrive) {
    // The arrival settings and the speed must be in place before the inner MoveTo: it tests the
    // stopping distance at once, and the system divides the path length by the speed.
    arriveDistance = arrive;
    overrideArriveDistance = overrideArrive;
    if (Platform::Nav::NavMeshAgent* agent = Agent()) agent->speed = speed;
    SetUpdatingAgent(true);
    PerformingMovement.SetValue(true);
    movementComplete = std::move(callback);
    MoveTo(position, arrive);
}

void MovementBehaviour::MoveTo(Platform::Vector3 target, float arrive) {
    // The old entry is only marked; Tick removes it from the system's lists when it comes across
    // it.
    if (movementInfo) movementInfo->status = MovementStatus::Canceled;
    Platform::Nav::NavMeshAgent* agent = Agent();
    // A figure moved by its transform walks from where it now stands.
    if (agent) agent->FollowObject();
    if (!agent || !agent->IsOnNavMesh()) {
        const auto& object = agent ? agent->GetSceneObject() : GetSceneObject();
        const Platform::Vector3 p = object.Position();
        Platform::Log::Error(
            fmt::format("Этот персонаж не попал в navMesh {} ({:.2f}, {:.2f}, "
                        "{:.2f}) помогите ему",
                        object.Name(), p.x, p.y, p.z));
        return;
    }
    // Here the callback runs before MoveTo returns, so callers must be ready for an arrival inside
    // their own call.
    if (TargetAlreadyReached(target)) {
        CompleteMovement();
        return;
    }
    if (!NavMeshSystem::PathExists(*agent, target, path)) return;
    // Planned towards the target itself: a replan after the mesh changes aims there, not at the
    // end of a partial path.
    agent->SetPath(path, target);
    MovementSystem* system = MovementSystem::Current();
    if (!system) {
        Platform::Log::Error("No movement system in the loaded center: the walk of " +
                             GetSceneObject().Name() + " will not report its arrival");
    } else {
        // SetPath has to come first, because the entry is estimated from the path and path version
        // that the agent itself holds.
        movementInfo = system->AddAgentsPath(*this, path, arrive);
    }
    agent->SetStopped(false);
}

void MovementBehaviour::WarpTo(Platform::Vector3 position, Callback callback) {
    PerformingMovement.SetValue(true);
    movementComplete = std::move(callback);
    WarpTo(position);
}

// Completes before returning, even without a mesh agent. Called directly, without the overload
// that stores a callback, it completes a walk under way and calls that walk's callback.
void MovementBehaviour::WarpTo(Platform::Vector3 target) {
    if (Platform::Nav::NavMeshAgent* agent = Agent()) {
        agent->Warp(target);
        Platform::Rotation::SetWorldPosition(agent->GetSceneObject(), target);
        // The object is moved before this restart, so the agent is switched on again with its
        // object already at the target.
        if (!agent->IsOnNavMesh()) {
            agent->SetEnabled(false);
            agent->SetEnabled(true);
        }
    }
    CompleteMovement();
}

bool MovementBehaviour::CheckForComplete() const {
    const Platform::Nav::NavMeshAgent* agent = Agent();
    return agent && agent->IsOnNavMesh() && agent->RemainingDistance() < StoppingDistance();
}

// Compares squares to avoid a root: at a stopping distance of 0.5, a figure 0.4 away gives 0.16 <
// 0.25 and has arrived. The comparison is strict, so with a stopping distance of 0 even a figure
// exactly on the target does not count.
bool MovementBehaviour::TargetAlreadyReached(Platform::Vector3 target) const {
    const Platform::Vector3 d = GetSceneObject().Position() - target;
    const float stopping = StoppingDistance();
    return d.x * d.x + d.y * d.y + d.z * d.z < stopping * stopping;
}

void MovementBehaviour::CompleteMovement() {
    if (movementInfo) movementInfo->status = MovementStatus::Completed;
    if (Platform::Nav::NavMeshAgent* agent = Agent(); agent && agent->IsOnNavMesh())
        agent->SetStopped(true);
    PerformingMovement.SetValue(false);
    // The callback is moved out before it runs, because it may start another walk and store a new
    // callback in this field; clearing the field afterwards would lose that one.
    Callback callback = std::move(movementComplete);
    movementComplete = nullptr;
    if (callback) callback();
}

// Ends the walk without calling back, unlike CompleteMovement. Marking the entry is enough for the
// system to drop it.
void MovementBehaviour::InterruptMovement() {
    if (movementInfo) movementInfo->status = MovementStatus::Canceled;
    PerformingMovement.SetValue(false);
    movementComplete = nullptr;
    if (Platform::Nav::NavMeshAgent* agent = Agent(); agent && agent->IsOnNavMesh())
        agent->SetStopped(true);
}

// Also undoes StopNavMeshUpdating, which switches the same three flags off.
void MovementBehaviour::SetUpdatingAgent(bool value) {
    if (Platform::Nav::NavMeshAgent* agent = Agent()) {
        agent->updatePosition = value;
        agent->updateRotation = value;
        agent->updateUpAxis = value;
    }
}

// --- MovementSystem --------------------------------------------------------------------------

MovementSystem::MovementSystem() {
    // These are starting capacities that spare early reallocations, not limits.
    infos.reserve(120);
    pending.reserve(4);
    completed.reserve(CheckedPerFrame);
    completing.reserve(CheckedPerFrame);
    late.reserve(CheckedPerFrame);
}

MovementSystem* MovementSystem::Current() {
    return CurrentSystem().Get();
}

void MovementSystem::OnEnable() {
    CurrentSystem() = Platform::Engine::Ref<MovementSystem>(this);
}

void MovementSystem::OnDisable() {
    // The center unloads: forget every movement without calling anyone back.
    infos.clear();
    pending.clear();
    completed.clear();
    completing.clear();
    late.clear();
    // Tells a Tick that is in the middle of its callbacks that the lists were emptied under it.
    ++clears;
    // If another system has registered itself meanwhile, its registration must survive this one's
    // shutdown.
    if (CurrentSystem().Get() == this) CurrentSystem().Reset();
}

std::shared_ptr<MovementInfo> MovementSystem::AddAgentsPath(MovementBehaviour& behaviour,
                                                            const Platform::Nav::NavMeshPath&,
                                                            float arriveDistance) {
    auto info = std::make_shared<MovementInfo>();
    info->status = MovementStatus::Active;
    info->arriveTime = Now();
    info->behaviour = Platform::Engine::Ref<MovementBehaviour>(&behaviour);
    info->arriveDistance = arriveDistance;
    const Platform::Nav::NavMeshAgent* agent = behaviour.Agent();
    // A path still being planned cannot be measured yet, so the entry waits in pending and Tick
    // inserts it once the plan is there.
    if (agent && agent->PathPending())
        pending.push_back(info);
    else
        InsertInternal(info);
    return info;
}

// The list descends, so a later time at mid sends the search to the right. When no equal time is
// found, the result is the complement of the insertion place: for 6 in {9, 5, 2} it is ~1, that is
// -2, and InsertIndex turns it back into 1, giving {9, 6, 5, 2}.
int MovementSystem::BinarySearch(const MovementInfo& info) const {
    int lo = 0;
    int hi = static_cast<int>(infos.size()) - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        const float time = infos[mid]->arriveTime;
        if (time == info.arriveTime) return mid;
        if (time > info.arriveTime)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return ~lo;
}

int MovementSystem::InsertIndex(const MovementInfo& info) const {
    const int index = BinarySearch(info);
    return index < 0 ? ~index : index;
}

// Adds up the straight stretches between path corners: (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7.
// The returned reference points into infos and is good only until that list next changes.
const std::shared_ptr<MovementInfo>& MovementSystem::InsertInternal(
    const std::shared_ptr<MovementInfo>& info) {
    float length = 0;
    float speed = 0;
    if (MovementBehaviour* behaviour = info->behaviour.Get())
        if (const Platform::Nav::NavMeshAgent* agent = behaviour->Agent()) {
            const int n = agent->Path().GetCornersNonAlloc(corners.data(), MaxCorners);
            for (int i = 0; i + 1 < n; ++i)
                length += Platform::Vector3::Distance(corners[i], corners[i + 1]);
            speed = agent->speed;
            // Remembers which plan the estimate belongs to; a different version later means the
            // estimate is out of date.
            info->pathVersion = agent->PathVersion();
        }
    return Insert(info, length, speed);
}

const std::shared_ptr<MovementInfo>& MovementSystem::Insert(
    const std::shared_ptr<MovementInfo>& info, float length, float speed) {
    // Ten units of path with an arrive distance of 1 at speed 3 are expected 3 seconds from now.
    // The length may go negative, which merely puts the entry among those examined soonest.
    if (info->arriveDistance > 0) length -= info->arriveDistance;
    // A walker that cannot move is expected never: it waits behind every other entry instead of
    // holding one of the few places examined each frame.
    info->arriveTime = speed > 0 ? Now() + length / speed : std::numeric_limits<float>::infinity();
    const int index = InsertIndex(*info);
    return *infos.insert(infos.begin() + index, info);
}

// Uses the distance still to go, not the whole path as InsertInternal does. An agent gone or off
// the mesh is passed on with speed 0 and so waits at the far end of the list.
void MovementSystem::Reestimate(const std::shared_ptr<MovementInfo>& info) {
    const Platform::Nav::NavMeshAgent* agent = info->behaviour ? info->behaviour->Agent() : nullptr;
    if (!agent || !agent->IsOnNavMesh()) {
        Insert(info, 0, 0);
        return;
    }
    info->pathVersion = agent->PathVersion();
    Insert(info, agent->RemainingDistance(), agent->speed);
}

// Walks the whole list, since a replan can touch entries far from the few that Tick examines, and
// closes the gaps in place. Ended entries are kept here and left for Tick to remove.
void MovementSystem::ReestimateReplanned() {
    std::size_t kept = 0;
    const std::size_t lateBefore = late.size();
    for (std::size_t i = 0; i < infos.size(); ++i) {
        std::shared_ptr<MovementInfo>& info = infos[i];
        const Platform::Nav::NavMeshAgent* agent =
            Ended(*info) ? nullptr : info->behaviour->Agent();
        if (agent && agent->PathPending())
            pending.push_back(std::move(info));
        else if (agent && agent->PathVersion() != info->pathVersion)
            late.push_back(std::move(info));
        else
            infos[kept++] = std::move(info);
    }
    // Slots whose entries were moved away hold null. They must be cut off before Reestimate runs,
    // because the binary search dereferences whatever it probes.
    infos.resize(kept);
    // Soonest first, so that of equal estimates the older stays examined first.
    for (std::size_t i = late.size(); i > lateBefore; --i)
        Reestimate(late[i - 1]);
    late.resize(lateBefore);
}

void MovementSystem::Tick() {
    // Running backwards lets an entry be erased without skipping one not yet visited.
    for (int i = static_cast<int>(pending.size()) - 1; i >= 0; --i) {
        std::shared_ptr<MovementInfo>& info = pending[i];
        if (Ended(*info)) {
            pending.erase(pending.begin() + i);
            continue;
        }
        const Platform::Nav::NavMeshAgent* agent = info->behaviour->Agent();
        if (agent && agent->PathPending()) continue;
        // Taken out before the erase, which would leave the info reference pointing at another
        // entry or past the end.
        std::shared_ptr<MovementInfo> ready = std::move(info);
        pending.erase(pending.begin() + i);
        InsertInternal(ready);
    }
    // The counter makes the full pass run only in frames where some agent has replanned.
    if (Platform::Nav::NavMeshAgent::Replans() != replansSeen) {
        replansSeen = Platform::Nav::NavMeshAgent::Replans();
        ReestimateReplanned();
    }
    if (infos.empty()) return;
    const int count = static_cast<int>(infos.size());
    const float now = Now();
    // The soonest arrivals are at the end. Erasing at i shifts only entries already examined, and
    // nothing is inserted until the loop is over, so the indices stay valid.
    for (int i = count - 1; i >= std::max(count - CheckedPerFrame, 0); --i) {
        MovementInfo& info = *infos[i];
        if (Ended(info)) {
            infos.erase(infos.begin() + i);
            continue;
        }
        MovementBehaviour& behaviour = *info.behaviour;
        const Platform::Nav::NavMeshAgent* agent = behaviour.Agent();
        if (agent && agent->PathPending()) {
            // Its walk waits for a new plan (the mesh changed under it): it must not hold one
            // of the places examined each frame meanwhile.
            pending.push_back(std::move(infos[i]));
            infos.erase(infos.begin() + i);
        } else if (agent && agent->PathVersion() != info.pathVersion) {
            late.push_back(std::move(infos[i]));
            infos.erase(infos.begin() + i);
        } else if (behaviour.CheckForComplete()) {
            completed.push_back(std::move(infos[i]));
            infos.erase(infos.begin() + i);
        } else if (now > info.arriveTime + LateAfter) {
            late.push_back(std::move(infos[i]));
            infos.erase(infos.begin() + i);
        }
    }
    // Late or replanned: estimated again from what is left of the way, so a walker held up
    // does not keep the arrivals behind it waiting.
    for (auto& info : late)
        Reestimate(info);
    late.clear();
    // A callback may start walks (appending here) or unload the center (clearing everything).
    completing.swap(completed);
    // If a callback leads to OnDisable, the counter changes and the loop stops instead of going on
    // with walks of an unloaded center.
    const std::uint64_t clearsBefore = clears;
    for (std::size_t i = 0; i < completing.size() && clears == clearsBefore; ++i)
        // An earlier callback may have started another walk of the same figure.
        if (MovementBehaviour* behaviour = completing[i]->behaviour.Get();
            behaviour && completing[i]->status == MovementStatus::Active &&
            behaviour->CurrentMovement() == completing[i])
            behaviour->CompleteMovement();
    if (clears == clearsBefore) completing.clear();
}

}  // namespace Project
