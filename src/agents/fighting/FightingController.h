#pragma once

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "agents/brain/AgentTask.h"
#include "agents/fighting/IFightingAgent.h"
#include "agents/model/BaseAgentController.h"
#include "framework/controllers/EntityBehaviour.h"
#include "framework/serialization/TypeAliasFwd.h"
#include "framework/state_machines/InterruptibleState.h"
#include "platform/anim/Animator.h"
#include "platform/assets/FieldTableFwd.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/scene/Link.h"
#include "presentation/audio/AudioBehaviours.h"
#include "presentation/world/effects/CanvasEffectInstance.h"

namespace Project {

class FightingTaskSource;

// The fighting component of an agent's scene object: the agents it can see (those of its area),
// the target it chose by weight, the chase and the attack, the blows it deals from the attack
// clip's hit events ("Hit" or "OnHit") and the damage marker of the blows it takes. Every agent
// reaches its brain through the one shared FightingTaskSource.
class FightingController : public Core::EntityBehaviour,
                           public IAgentFightingController,
                           public Platform::Anim::IAnimationEventReceiver {
public:
    static constexpr int TaskPriority = 1000;
    // Weight of a candidate before its bonuses; any real weight is above it.
    static constexpr float NoWeight = -99999;

    // The one source of all agents, made on first use.
    static const std::shared_ptr<FightingTaskSource>& TaskSource();
    // Drops the shared source (a new game, tests); the next use makes a new one.
    static void ResetTaskSource();

    int attackState = 0;
    Core::Audio::AudioClipConfig* onHitSound = nullptr;
    Core::Audio::AudioClipConfig* deathSound = nullptr;
    Platform::Engine::Link<Core::Audio::AudioSourceBehaviourV2> soundSource;
    std::vector<std::function<void()>> onFightingMode;
    std::vector<std::function<void()>> onRegularMode;

    Core::TypeAlias GetTypeAlias() const override;
    static const Platform::Engine::FieldTable<FightingController>& Fields();

    // IAgentFightingController
    void Setup(IAgent* owner) override;
    void AddTarget(IAgent* candidate) override;
    void RemoveTarget(IAgent* candidate) override;
    void OnDamageReceived(const StatDamage& damage) override;
    void PlayDeathSound() override;
    void Disable() override;
    Platform::Rx::ReactiveProperty<bool>& IsFighting() override { return isFighting; }

    // IAnimationEventReceiver: the attack clips' hit events.
    void AnimationEvent(std::string_view context) override;

    IAgent* NextTarget();
    bool HasAvailableTargets() { return NextTarget() != nullptr; }
    void FindTarget() { SetTarget(NextTarget()); }
    void SetTarget(IAgent* value);
    IAgent* Target() const { return target.Value(); }
    Platform::Rx::Observable<IAgent*> TargetChanged() const { return target; }
    void EnterFightMode();
    void ExitFightMode();
    void OnHit();
    void SetAttacker(IFightingAgent* attacker) { attackers.insert(attacker); }
    void ResetAttacker(IFightingAgent* attacker) { attackers.erase(attacker); }
    bool IsFightingRightNow();

    IFightingAgent* Agent() const { return fighter; }
    IAgent* Owner() const { return owner; }
    const std::vector<IAgent*>& AvailableTargets() const { return availableTargets; }
    const std::set<IFightingAgent*>& Attackers() const { return attackers; }
    // The owner's brain looks again at the fighting source.
    void ReviewFighting();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    float Weight(IAgent* candidate);
    void MoveTo(IAgent* chased);
    void OrderMove();
    void OnArrived();
    void Attack(IAgent* attacked);
    void StopMovement();
    void StopAttack();
    bool Listed(const IAgent* agent) const;
    void Forget(IAgent* agent);

    IAgent* owner = nullptr;
    IFightingAgent* fighter = nullptr;
    Platform::Engine::Ref<Platform::Engine::SceneObject> ownerObject;
    Platform::Rx::ReactiveProperty<bool> isFighting{false};
    std::vector<IAgent*> availableTargets;
    Platform::Rx::ReactiveProperty<IAgent*> target{nullptr};
    std::set<IFightingAgent*> attackers;
    CanvasEffectInstance statsEffect;
    Platform::Rx::Subscription stateSub;
    Platform::Rx::Subscription removedSub;
    Platform::Rx::Subscription moveSub;
    Platform::Rx::Subscription distanceSub;
    Platform::Rx::Subscription lookAtSub;
    Platform::Rx::CompositeDisposable stopSignal;
};

// Offers every agent that can fight, is a valid target and has a target a FightingTask.
class FightingTaskSource final : public ITaskSource,
                                 public std::enable_shared_from_this<FightingTaskSource> {
public:
    explicit FightingTaskSource(int priority) : priority(priority) {}
    TaskInfo NextTaskInfo(IAgent* agent) override;
    AgentTaskPtr GetNextTask(IAgent* agent, TaskInfo info) override;
    void OnAddedToAgent(IAgent* agent) override;
    void OnRemovedFromAgent(IAgent* agent) override;
    int Priority() const { return priority; }

private:
    static FightingController* ReadyFighter(IAgent* agent);
    int priority;
};

// Fight mode for as long as its one FightingState keeps a target; cancelled when its own agent
// stops being a valid target.
class FightingTask final : public AgentTask {
public:
    IFightingAgent* Fighter() const;

protected:
    void OnStart() override;
    void OnCancel() override;
    void OnFinish() override;

private:
    void ExitFightMode();
    Platform::Rx::Subscription sub;
    std::shared_ptr<Core::SequenceSSM> ssm;
    Platform::Engine::Ref<FightingController> controller;
};

// Keeps the fighter's target picked: re-picks every PursueTime seconds, on every change of its
// HP and when the target stops being valid; ends (completed) when the target changes.
class FightingState final : public Core::InterruptibleState {
public:
    explicit FightingState(IFightingAgent* agent, FightingController* controller);

protected:
    void PerformState(Core::IStackStateMachine& machine) override;
    void InterruptAndComplete(Core::IStackStateMachine& machine) override;
    void Cancel(Core::IStackStateMachine& machine) override;
    void CompleteOnStart(Core::IStackStateMachine& machine) override;

private:
    void Repick();
    IFightingAgent* agent;
    Platform::Engine::Ref<FightingController> controller;
    Platform::Rx::CompositeDisposable targetSub;
};

// On the attack state of an animation controller: each entry sets "attack_rnd" to one of
// 0 .. attacksAmount - 1.
class AttackRandomizer final : public Platform::Anim::StateMachineBehaviour {
public:
    static constexpr const char* Parameter = "attack_rnd";
    int attacksAmount = 2;
    void OnStateEnter(Platform::Anim::Animator& animator,
                      const Platform::Anim::AnimatorStateInfo& info, int layer) override;
};

// Drops the process-wide fighting pieces (a new game, tests).
void ResetFightingSession();

}  // namespace Project
