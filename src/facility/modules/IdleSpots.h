#pragma once

#include <memory>
#include <vector>

#include "facility/contracts/AgentWorkContracts.h"
#include "framework/assets/AssetSources.h"
#include "framework/state_machines/IStackState.h"
#include "platform/assets/FieldTableFwd.h"
#include "platform/scene/Link.h"
#include "presentation/world/InteractionPositions.h"
#include "presentation/world/Interactions.h"
#include "presentation/world/movement/MoveState.h"
#include "presentation/world/movement/NavMeshHelpers.h"

namespace Project {

class InteractionTier;

// A decor object of an idle spot that idle staff use: its visual, one interaction point and
// the time an interaction takes.
class DecorFacilityBehavior : public Platform::Engine::Behaviour,
                              public IInteractionHandler,
                              public IInteractable,
                              public INavigationSource {
public:
    std::shared_ptr<Core::SceneObjectSource> source;
    std::shared_ptr<InteractionInfo> interactionInfo = std::make_shared<InteractionInfo>();
    Platform::Engine::Link<Platform::Engine::SceneObject> approachPoint;
    float interactionTime = 5;

    // Loads the visual under itself, takes its reactions, then is ready.
    Platform::Tasks::Task<void> Prepare();
    void Release();
    bool IsReady() const { return isReady; }
    bool IsInteractionAvailable(IAgent* agent, int index) const;
    Core::StackStatePtr Interact(IAgent* agent, int index);
    void ForceFree(int index);
    void OnStarted(IAgent*, InteractionInfo*) override {}
    void OnCompleted(IAgent*, InteractionInfo*) override {}
    void OnInterrupted(IAgent*, InteractionInfo*) override {}
    std::string NavigationName() const override;
    std::vector<Destination> Destinations() override;

protected:
    void Awake() override;
    void OnDisable() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    static Platform::Tasks::Task<void> Load(Platform::Engine::Ref<DecorFacilityBehavior> self);
    Platform::Engine::Ref<Platform::Engine::SceneObject> loadedAsset;
    InteractionTier* interactionTier = nullptr;
    bool isReady = false;
};

// A spot where idle staff spend their time: a free decor object, else a walk to the spot's
// point and a wait there.
class HangAroundBehaviour : public Platform::Engine::Behaviour,
                            public INavigationSource,
                            public IHangAroundBehaviour {
public:
    static constexpr int MaxNavmeshIterations = 1000;

    std::vector<Platform::Engine::Link<DecorFacilityBehavior>> decorFacilities;
    bool areaMode = false;
    Platform::Engine::Link<Platform::Engine::SceneObject> nothingToDoAtAllPoint;
    Platform::Engine::Link<RectAreas> rectAreas;
    float nothingToDoTime = 5;

    // Scans the decor objects from a random one on for one that is free and was not the
    // agent's last interaction; without one, a walk to NothingToDoPoint and a wait.
    Core::StackStatePtr FindSomethingToDo(IAgent* agent, MoveMode moveMode) override;
    // The spot's point; in area mode a random point of the areas that lies on the navigation
    // mesh (the spot's own position after MaxNavmeshIterations misses, which is logged).
    Platform::Vector3 NothingToDoPoint() override;
    // Starts loading every decor visual, not waited for.
    void Prepare();
    std::string NavigationName() const override;
    std::vector<Destination> Destinations() override;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// A spot where a figure wanders: with the chance `idleChance` it plays one of its idle
// animations and waits for the animation's end, otherwise it walks to a random point of its
// areas that lies on the navigation mesh (the spot's own position when none is found).
class WanderAroundBehaviour : public Platform::Engine::Behaviour {
public:
    static constexpr int MaxNavmeshIterations = 1000;

    std::vector<std::int32_t> idleAnimations;
    float idleChance = 0.5f;
    Platform::Engine::Link<RectAreas> rectAreas;

    Core::StackStatePtr FindSomethingToDo(IAgent* agent);
    Platform::Vector3 RandomPoint();
    static const Platform::Engine::FieldTable<WanderAroundBehaviour>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

}  // namespace Project
