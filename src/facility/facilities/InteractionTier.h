#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Link.h"
#include "presentation/ui/utilities/UiExtension.h"
#include "presentation/world/Interactions.h"
#include "presentation/world/input/ClickDispatch.h"

namespace Project {

// A reaction of a tier visual to the interactions at its facility.
class InteractionHandler : public Platform::Engine::Behaviour, public IInteractionHandler {
public:
    // -1: every interaction point, else the point of that index.
    int infoIndex = -1;
};

// The root of a tier visual: its animation controller and the reactions among its children.
class InteractionTier : public Platform::Engine::Behaviour, public IInteractionHandler {
public:
    Platform::Engine::Link<Platform::Anim::Animator> animator;
    std::vector<Platform::Engine::Link<InteractionHandler>> handlers;

    // Gathers the reactions among the children (an authoring step).
    void FindHandlers();
    void OnStarted(IAgent* agent, InteractionInfo* info) override;
    void OnCompleted(IAgent* agent, InteractionInfo* info) override;
    void OnInterrupted(IAgent* agent, InteractionInfo* info) override;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    template <typename F>
    void Forward(InteractionInfo* info, F&& call);
};

// Switches scene objects on while an interaction runs.
class ToggleSceneObjectHandler : public InteractionHandler {
public:
    std::vector<Platform::Engine::Link<Platform::Engine::SceneObject>> sceneObjects;
    void OnStarted(IAgent*, InteractionInfo*) override { Set(true); }
    void OnCompleted(IAgent*, InteractionInfo*) override { Set(false); }
    void OnInterrupted(IAgent*, InteractionInfo*) override { Set(false); }

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Set(bool active);
};

// Plays the visual's particle systems while an interaction runs.
class ParticlesInteractionHandler : public InteractionHandler {
public:
    void OnStarted(IAgent*, InteractionInfo*) override { Set(true); }
    void OnCompleted(IAgent*, InteractionInfo*) override { Set(false); }
    void OnInterrupted(IAgent*, InteractionInfo*) override { Set(false); }

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Set(bool play);
};

// Callbacks set by code for the three moments; also listens to every point of the interaction
// facility on its object while enabled.
class FacilityInteractionHandler : public InteractionHandler {
public:
    std::function<void()> onStarted, onCompleted, onInterrupted;
    void OnStarted(IAgent*, InteractionInfo*) override {
        if (onStarted) onStarted();
    }
    void OnCompleted(IAgent*, InteractionInfo*) override {
        if (onCompleted) onCompleted();
    }
    void OnInterrupted(IAgent*, InteractionInfo*) override {
        if (onInterrupted) onInterrupted();
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Raises ClickSub for every tap of a child click dispatcher.
class SceneObjectInputHandler : public Platform::Engine::Behaviour,
                                public Core::UI::IChildClickHandler<IClickDispatcher> {
public:
    Platform::Rx::Subject<Platform::Rx::Unit> ClickSub;
    void OnChildClick(IClickDispatcher&) override { ClickSub.OnNext(Platform::Rx::Unit{}); }

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override {
        return std::make_unique<SceneObjectInputHandler>();
    }
};

}  // namespace Project
