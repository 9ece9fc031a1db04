/*
 * Holds one process-wide list of mesh agents and the late-update subscription that works on it.
 * Join fills the list and starts the frame loop; Leave and Step both go through Prune, which drops
 * agents that no longer take part and ends the loop once nobody is left. Step then looks at each
 * pair once and nudges both agents apart along the floor.
 */
#include "presentation/world/movement/CrowdAvoidance.h"

#include <algorithm>
#include <vector>

#include "platform/nav/NavMeshAgent.h"
#include "platform/rx/FrameObservables.h"

namespace Project {

using Platform::Vector3;
using Platform::Nav::NavMeshAgent;

namespace {

struct Crowd {
    std::vector<Platform::Engine::Ref<NavMeshAgent>> agents;
    Platform::Rx::Subscription frames;
};

Crowd& TheCrowd() {
    static Crowd crowd;
    return crowd;
}

// Join does not test the avoidance quality, so an agent that joins with it at 0 is held until this
// next runs.
void Prune(Crowd& crowd) {
    std::erase_if(crowd.agents,
                  [](const auto& agent) { return !agent || agent->obstacleAvoidanceType <= 0; });
    if (crowd.agents.empty()) crowd.frames.Dispose();
}

}  // namespace

void CrowdAvoidance::Join(NavMeshAgent& agent) {
    Crowd& crowd = TheCrowd();
    if (!Contains(agent)) crowd.agents.emplace_back(&agent);
    // The loop may have ended when the list ran empty, so a new member has to start it again.
    if (!crowd.frames.IsActive())
        crowd.frames = Platform::Rx::EveryLateUpdate().Subscribe([](std::int64_t) { Step(); });
}

void CrowdAvoidance::Leave(NavMeshAgent& agent) {
    Crowd& crowd = TheCrowd();
    std::erase_if(crowd.agents, [&agent](const auto& held) { return held.Get() == &agent; });
    Prune(crowd);
}

bool CrowdAvoidance::Contains(const NavMeshAgent& agent) {
    const Crowd& crowd = TheCrowd();
    return std::any_of(crowd.agents.begin(), crowd.agents.end(),
                       [&agent](const auto& held) { return held.Get() == &agent; });
}

std::size_t CrowdAvoidance::Count() {
    return TheCrowd().agents.size();
}

void CrowdAvoidance::Step() {
    Crowd& crowd = TheCrowd();
    Prune(crowd);
    const std::size_t n = crowd.agents.size();
    for (std::size_t i = 0; i < n; ++i) {
        NavMeshAgent* a = crowd.agents[i].Get();
        if (!a || !a->IsActiveAndEnabled() || !a->IsOnNavMesh()) continue;
        for (std::size_t j = i + 1; j < n; ++j) {
            NavMeshAgent* b = crowd.agents[j].Get();
            if (!b || !b->IsActiveAndEnabled() || !b->IsOnNavMesh()) continue;
            Vector3 apart = b->GetSceneObject().Position() - a->GetSceneObject().Position();
            apart.y = 0;
            const float reach = a->radius + b->radius;
            float distance = apart.Length();
            if (distance >= reach) continue;
            // Dividing by a distance this close to zero would give no usable direction.
            if (distance < 1e-4f) {
                // Standing on one spot: part along a fixed direction, the earlier one back.
                apart = Vector3{1, 0, 0};
                distance = 0;
            } else {
                apart = apart * (1.0f / distance);
            }
            // The lower quality of the pair decides, capped at 4: qualities 4 and 2 give 2, so a
            // quarter of the overlap is removed in one step.
            const int quality =
                std::min(std::min(a->obstacleAvoidanceType, b->obstacleAvoidanceType), 4);
            const float strength = static_cast<float>(quality) / 4.0f * 0.5f;
            // With radii adding up to 1, a distance of 0.6 and quality 4, push is 0.4 * 0.5 = 0.2.
            // If a has priority 10 and b 50, a goes back 0.05 and b forward 0.15.
            const float push = (reach - distance) * strength;
            float shareA = 0.5f;
            if (a->avoidancePriority < b->avoidancePriority) shareA = 0.25f;
            if (a->avoidancePriority > b->avoidancePriority) shareA = 0.75f;
            a->Nudge(apart * (-push * shareA));
            b->Nudge(apart * (push * (1.0f - shareA)));
        }
    }
}

void CrowdAvoidance::Reset() {
    Crowd& crowd = TheCrowd();
    crowd.agents.clear();
    crowd.frames.Dispose();
}

}  // namespace Project
