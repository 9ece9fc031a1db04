/*
 * Passes the start, completion and interruption of an interaction to the handlers linked to a tier
 * visual, which switch scene objects, run particle systems or call back into code. FindHandlers
 * fills the links from the object tree, and Forward filters them by interaction point on each
 * event. FacilityInteractionHandler can also register itself with the facility on its own object
 * while enabled. Each Clone builds a fresh component field by field, so a new field has to be
 * added there too.
 */
#include "facility/facilities/InteractionTier.h"

#include "facility/facilities/FacilityBehaviour.h"
#include "platform/scene/ParticleSystem.h"

namespace Project {

namespace {

// Depth first, with an object's own behaviours ahead of its children's. A destroyed child is
// skipped with its whole subtree.
template <typename T>
void Collect(const Platform::Engine::SceneObject& root, std::vector<T*>& found) {
    for (T* own : root.GetBehaviours<T>())
        found.push_back(own);
    for (const auto& child : root.Children())
        if (!child->IsDestroyed()) Collect(*child, found);
}

}  // namespace

// Rebuilds the list from scratch, so a link to a handler outside this object's tree is lost.
void InteractionTier::FindHandlers() {
    std::vector<InteractionHandler*> found;
    Collect(GetSceneObject(), found);
    handlers.clear();
    for (InteractionHandler* handler : found)
        handlers.emplace_back(handler);
}

// Without an info the index is -1, so only handlers for every point react. With index 2, handlers
// set to -1 or 2 are called and one set to 0 is not. Links that resolve to nothing are skipped.
template <typename F>
void InteractionTier::Forward(InteractionInfo* info, F&& call) {
    const int index = info != nullptr ? info->Index : -1;
    for (const auto& link : handlers)
        if (InteractionHandler* handler = link.Get(*this))
            if (handler->infoIndex == -1 || handler->infoIndex == index) call(*handler);
}

void InteractionTier::OnStarted(IAgent* agent, InteractionInfo* info) {
    Forward(info, [&](InteractionHandler& h) { h.OnStarted(agent, info); });
}

void InteractionTier::OnCompleted(IAgent* agent, InteractionInfo* info) {
    Forward(info, [&](InteractionHandler& h) { h.OnCompleted(agent, info); });
}

void InteractionTier::OnInterrupted(IAgent* agent, InteractionInfo* info) {
    Forward(info, [&](InteractionHandler& h) { h.OnInterrupted(agent, info); });
}

std::unique_ptr<Platform::Engine::Behaviour> InteractionTier::Clone() const {
    auto copy = std::make_unique<InteractionTier>();
    copy->animator = animator.CloneFor(*this);
    for (const auto& link : handlers)
        copy->handlers.push_back(link.CloneFor(*this));
    return copy;
}

void ToggleSceneObjectHandler::Set(bool active) {
    for (const auto& link : sceneObjects)
        if (Platform::Engine::SceneObject* object = link.Get(*this)) object->SetActive(active);
}

std::unique_ptr<Platform::Engine::Behaviour> ToggleSceneObjectHandler::Clone() const {
    auto copy = std::make_unique<ToggleSceneObjectHandler>();
    copy->infoIndex = infoIndex;
    for (const auto& link : sceneObjects)
        copy->sceneObjects.push_back(link.CloneFor(*this));
    return copy;
}

// The systems are looked up on each call, so ones added to the tree later are included and no
// pointers are kept between calls.
void ParticlesInteractionHandler::Set(bool play) {
    std::vector<Platform::Engine::ParticleSystem*> systems;
    Collect(GetSceneObject(), systems);
    for (auto* system : systems) {
        if (play)
            system->Play();
        else
            system->Stop();
    }
}

std::unique_ptr<Platform::Engine::Behaviour> ParticlesInteractionHandler::Clone() const {
    auto copy = std::make_unique<ParticlesInteractionHandler>();
    copy->infoIndex = infoIndex;
    return copy;
}

void FacilityInteractionHandler::OnEnable() {
    if (auto* facility = GetSceneObject().GetBehaviour<BaseInteractionFacilityBehaviour>())
        facility->AddHandler(this);
}

void FacilityInteractionHandler::OnDisable() {
    if (auto* facility = GetSceneObject().GetBehaviour<BaseInteractionFacilityBehaviour>())
        facility->RemoveHandler(this);
}

// The callbacks are copied with their captures, so a pointer captured for the source still refers
// to the same object in the copy.
std::unique_ptr<Platform::Engine::Behaviour> FacilityInteractionHandler::Clone() const {
    auto copy = std::make_unique<FacilityInteractionHandler>();
    copy->infoIndex = infoIndex;
    copy->onStarted = onStarted;
    copy->onCompleted = onCompleted;
    copy->onInterrupted = onInterrupted;
    return copy;
}

}  // namespace Project
