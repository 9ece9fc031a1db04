/*
 * Measures how far a figure is from a point; one without a scene object counts as at distance 0.
 */
#include "presentation/world/movement/IAgent.h"

#include "platform/scene/SceneObject.h"

namespace Project {

float IAgentExtensions::Distance(IAgent& agent, Platform::Vector3 position) {
    Platform::Engine::SceneObject* transform = agent.SceneTransform();
    return transform ? Platform::Vector3::Distance(transform->Position(), position) : 0.0f;
}

}  // namespace Project
