#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/rx/ReactiveProperty.h"
#include "presentation/world/movement/AgentContracts.h"

namespace Platform::Engine {
class SceneObject;
}
namespace Platform::Anim {
class Animator;
}
namespace Platform::Nav {
class NavMeshAgent;
}

namespace Project {

class MovementBehaviour;
class EquipmentController;

// Every walking figure of a center.
//
// Lifetime: a figure's scene object is destroyed no later than the figure itself, so code that
// keeps an agent across a wait keeps a Ref to its SceneTransform taken when it got the agent,
// and touches the agent only while that Ref is alive.
class IAgent {
public:
    virtual ~IAgent() = default;

    virtual Project::AgentType AgentType() const = 0;
    virtual Platform::Engine::SceneObject* SceneTransform() = 0;
    virtual Platform::Engine::SceneObject* EffectsRoot() = 0;
    virtual Platform::Anim::Animator* AnimationController() = 0;
    virtual Platform::Nav::NavMeshAgent* MeshAgent() = 0;
    virtual Project::MovementBehaviour* MovementBehaviour() = 0;
    virtual IBrainController* Brain() = 0;
    virtual Project::EquipmentController* EquipmentController() = 0;
    virtual float WalkSpeed() const = 0;
    virtual float RunSpeed() const = 0;
    virtual IInteractable* LastInteraction() const = 0;
    virtual void SetLastInteraction(IInteractable* interactable) = 0;
    virtual void OnInteractionStarted(float time) = 0;
    virtual void OnInteractionFinished() = 0;
    virtual Platform::Rx::ReactiveProperty<IAgentArea*>& CurrentArea() = 0;
    virtual void OnAreaEnter(IAgentArea* area) = 0;
    virtual void OnAreaExit(IAgentArea* area) = 0;
    virtual void OnAgentEnter(IAgent* agent) = 0;
    virtual void OnAgentExit(IAgent* agent) = 0;
    virtual float CurrentHP() const = 0;
    virtual Platform::Rx::ReactiveProperty<bool>& Alive() = 0;
    virtual void ReceiveDamage(StatDamage damage, IAgent* source) = 0;
    virtual Platform::Rx::ReactiveProperty<bool>& ValidTarget() = 0;
    virtual IPatrolController* PatrolController() = 0;
};

class IAgentExtensions {
public:
    // Straight 3D distance from the agent's position to the point.
    static float Distance(IAgent& agent, Platform::Vector3 position);

    // The nearest element; of equal distances the first met; null for an empty collection.
    template <typename Collection>
    static auto GetClosest(const Collection& collection, Platform::Vector3 position)
        -> std::remove_cvref_t<decltype(*std::begin(collection))> {
        using T = std::remove_cvref_t<decltype(*std::begin(collection))>;
        T best{};
        float bestDistance = 0;
        bool found = false;
        for (const auto& agent : collection) {
            const float d = Distance(*agent, position);
            if (!found || d < bestDistance) {
                best = agent;
                bestDistance = d;
                found = true;
            }
        }
        return best;
    }

    // The elements by ascending distance, equal distances in their original order.
    template <typename Collection>
    static auto GetOrderedByDistance(const Collection& collection, Platform::Vector3 position) {
        using T = std::remove_cvref_t<decltype(*std::begin(collection))>;
        std::vector<std::pair<float, T>> keyed;
        for (const auto& agent : collection)
            keyed.emplace_back(Distance(*agent, position), agent);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> ordered;
        ordered.reserve(keyed.size());
        for (auto& [d, agent] : keyed)
            ordered.push_back(agent);
        return ordered;
    }
};

}  // namespace Project
