#pragma once

#include <memory>
#include <vector>

#include "framework/assets/AssetSources.h"
#include "framework/state_machines/IInterruptibleState.h"
#include "framework/state_machines/InstantState.h"
#include "framework/state_machines/InterruptibleState.h"
#include "framework/state_machines/SequenceSSM.h"
#include "platform/anim/Animator.h"
#include "presentation/world/movement/IAgent.h"
#include "presentation/world/movement/MoveState.h"

namespace Project {

class InteractionInfo;
struct MovementInfo;

// Listens to the interactions run on a point. A handler removes itself from the points it
// listens to before it is destroyed. The agent is null when its figure is gone already.
class IInteractionHandler {
public:
    virtual ~IInteractionHandler() = default;
    virtual void OnStarted(IAgent* agent, InteractionInfo* info) = 0;
    virtual void OnCompleted(IAgent* agent, InteractionInfo* info) = 0;
    virtual void OnInterrupted(IAgent* agent, InteractionInfo* info) = 0;
};

// One interaction point of an object. Shared by its owner and the interactions running on it,
// so either may go first.
class InteractionInfo {
public:
    InteractionInfo();

    Platform::Engine::Ref<Platform::Engine::SceneObject> approach;
    MoveMode moveMode = MoveMode::Walk;
    bool warpOnApproach = false;
    Platform::Engine::Ref<Platform::Engine::SceneObject> warp;
    int agentState;
    bool randomizeAnimationTime = false;
    bool enableTargetAnimation = false;
    Platform::Engine::Ref<Platform::Anim::Animator> targetAnimator;
    int targetState;
    std::vector<std::shared_ptr<Core::SceneObjectSource>> items;
    int Index = 0;
    std::shared_ptr<std::vector<IInteractionHandler*>> Handlers;
    bool IsOccupied = false;

    Platform::Engine::SceneObject* ApproachPoint() const { return approach.Get(); }
    bool WarpOnApproach() const { return warpOnApproach; }
    Platform::Engine::SceneObject* WarpPoint() const { return warp.Get(); }
    int AgentState() const { return agentState; }
    int TargetState() const { return targetState; }

    void AddHandler(IInteractionHandler* handler);
    void RemoveHandler(IInteractionHandler* handler);
};

class InteractionBuilder {
public:
    class CompositeInteractionState;

    static InteractionBuilder FromInfo(std::shared_ptr<InteractionInfo> info);
    // The interaction for the agent; a wait time of 0 or less waits until cancelled.
    std::shared_ptr<Core::IStackState> Build(IAgent* agent, float waitTime);

private:
    std::shared_ptr<CompositeInteractionState> state;
};

// Walks the agent to the point, optionally snaps it onto the warp point, equips the items, tells
// the listeners, animates, waits, puts everything away and tells the listeners again. The point
// is occupied from entry to the end of the inner sequence. Only Cancel interrupts it.
class InteractionBuilder::CompositeInteractionState
    : public Core::InterruptibleState,
      public std::enable_shared_from_this<CompositeInteractionState> {
public:
    std::shared_ptr<InteractionInfo> info;
    bool handleMove = true;
    Platform::Engine::Ref<Platform::Engine::SceneObject> approachPoint;
    MoveMode moveMode = MoveMode::Walk;
    bool handleOccupation = true;
    bool handleWarp = false;
    Platform::Engine::Ref<Platform::Engine::SceneObject> warpPoint;
    bool randomizeAnimationTime = false;
    bool handleEquip = true;
    bool handleWait = true;
    float waitTime = 0;
    bool handleTargetAnimation = true;
    int targetState = 0;
    Platform::Engine::Ref<Platform::Anim::Animator> targetAnimator;
    bool handleStart = true;
    bool handleComplete = true;
    int animationState = 0;
    std::vector<std::shared_ptr<Core::SceneObjectSource>> items;
    std::shared_ptr<std::vector<IInteractionHandler*>> handlers;
    IAgent* agent = nullptr;
    Platform::Engine::Ref<Platform::Engine::SceneObject> agentObject;
    std::shared_ptr<Core::SequenceSSM> ssm;
    std::weak_ptr<MovementInfo> walk;

    // A flow dropped while the interaction runs (its machine released without a cancel) still
    // frees the point, stops the walk and puts the items away.
    ~CompositeInteractionState() override;

    bool AgentAlive() const { return agent != nullptr && static_cast<bool>(agentObject); }
    // Each handler in list order, re-reading the list as it goes (a handler may change it).
    template <typename F>
    void ForEachHandler(F&& call) {
        if (!handlers || !info) return;
        auto keep = handlers;
        IAgent* who = AgentAlive() ? agent : nullptr;
        for (std::size_t i = 0; i < keep->size(); ++i)
            if (IInteractionHandler* handler = (*keep)[i]) call(*handler, who);
    }

protected:
    void PerformState(Core::IStackStateMachine& machine) override;
    void InterruptAndComplete(Core::IStackStateMachine& machine) override;
    void Cancel(Core::IStackStateMachine& machine) override;
    void CompleteOnStart(Core::IStackStateMachine& machine) override;

private:
    void OnFinished(Core::SequenceSSM& finished);
    void Reset();
    void DisarmAll();
    Platform::Anim::Animator* AgentAnimator() const;
};

// An interaction point set up on an object, with the time it takes.
class InteractionBehaviour : public Platform::Engine::Behaviour {
public:
    std::shared_ptr<InteractionInfo> info = std::make_shared<InteractionInfo>();
    float duration = 0;
};

}  // namespace Project
