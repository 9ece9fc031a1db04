#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "agents/complaints/ComplaintsController.h"
#include "agents/fighting/IFightingAgent.h"
#include "agents/model/AgentComponents.h"
#include "agents/model/AgentModel.h"
#include "agents/model/StatController.h"
#include "agents/tasks/AgentRoles.h"
#include "facility/facilities/FacilityContracts.h"
#include "framework/controllers/MainController.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/tasks/Task.h"
#include "presentation/world/effects/CanvasEffectInstance.h"
#include "presentation/world/movement/IAgent.h"
#include "presentation/world/movement/SpeedComponent.h"

namespace Project {

class BrainController;
class WorldEffect;

// What an agent needs of its fighting controller (the entity's controller of that alias, when it
// has one): targets from areas and proximity, blows received, the death sound, the flag that
// shows the health bar.
class IAgentFightingController {
public:
    virtual ~IAgentFightingController() = default;
    virtual void Setup(IAgent* agent) = 0;
    virtual void AddTarget(IAgent* agent) = 0;
    virtual void RemoveTarget(IAgent* agent) = 0;
    virtual void OnDamageReceived(const StatDamage& damage) = 0;
    virtual void PlayDeathSound() = 0;
    virtual void Disable() = 0;
    virtual Platform::Rx::ReactiveProperty<bool>& IsFighting() = 0;
};

// The agents among whom an area lies (the areas implement it).
class IAgentAreaMembers {
public:
    virtual ~IAgentAreaMembers() = default;
    virtual std::vector<IAgent*> Agents() const = 0;
};

// Where a guild or block spawns an agent.
class IPointInfo {
public:
    virtual ~IPointInfo() = default;
    virtual Platform::Vector3 Position() const = 0;
};

// Every figure of a center: its speeds and fighting values, stats and damage, stun, death and
// the dead body it leaves. Made by an entity of its blueprint; the scene object comes only
// through Spawn.
class BaseAgentController : public Core::MainController,
                            public IAgent,
                            public IAgentTaskEffects,
                            public IFightingAgent {
public:
    static constexpr const char* NON_COMBAT_LAYER = "Agent";
    static constexpr const char* COMBAT_LAYER = "CombatAgent";

    // IAgent
    Project::AgentType AgentType() const override = 0;
    Platform::Engine::SceneObject* SceneTransform() override { return SceneObject(); }
    Platform::Engine::SceneObject* EffectsRoot() override;
    Platform::Anim::Animator* AnimationController() override;
    Platform::Nav::NavMeshAgent* MeshAgent() override;
    Project::MovementBehaviour* MovementBehaviour() override { return movementBehaviour.Get(); }
    IBrainController* Brain() override;
    Project::EquipmentController* EquipmentController() override;
    float WalkSpeed() const override;
    float RunSpeed() const override;
    IInteractable* LastInteraction() const override { return lastInteraction; }
    void SetLastInteraction(IInteractable* value) override { lastInteraction = value; }
    void OnInteractionStarted(float time) override;
    void OnInteractionFinished() override;
    Platform::Rx::ReactiveProperty<IAgentArea*>& CurrentArea() override { return currentArea; }
    void OnAreaEnter(IAgentArea* area) override;
    void OnAreaExit(IAgentArea* area) override;
    void OnAgentEnter(IAgent* agent) override;
    void OnAgentExit(IAgent* agent) override;
    float CurrentHP() const override;
    Platform::Rx::ReactiveProperty<bool>& Alive() override { return alive; }
    void ReceiveDamage(StatDamage damage, IAgent* source) override;
    Platform::Rx::ReactiveProperty<bool>& ValidTarget() override { return validTarget; }
    IPatrolController* PatrolController() override { return nullptr; }

    // IAgentTaskEffects
    void ToggleStunEffect(bool active) override;
    void TogglePanicEffect(bool) override {}
    void SetStunned(bool stun) override { stunned.SetValue(stun); }

    // Fighting values.
    Project::FightingController* FightingController() override;
    float PursueTime() const override {
        return fightingSettings ? fightingSettings->pursueTime : 0;
    }
    float AttackRange() const override {
        return fightingSettings ? fightingSettings->attackRange : 0;
    }
    float LostTargetRange() const override {
        return fightingSettings ? fightingSettings->lostTargetRange : 0;
    }
    StatDamage HitDamage(IAgent* target) override;
    bool IsAggressiveTo(IAgent* target) override = 0;

    virtual int Level() const = 0;
    virtual StatController* Health() = 0;
    float MaxHP();
    void SetCurrentHP(float value);
    virtual int DeadBodyLifetime() const { return 5; }
    // Places the agent at the point under the current center's staff root and initialises it.
    virtual Platform::Tasks::Task<bool> Spawn(const IPointInfo& spawnInfo);
    virtual void OnHealthChanged(bool fatal);
    virtual void Die();
    // Hands a stun to the brain; true when it took it.
    virtual bool Stun();

    Platform::Rx::ReactiveProperty<bool>& Stunned() { return stunned; }
    BrainController* TheBrain() const { return brain; }
    IAgentFightingController* Fighting() const { return fightingController; }
    void SetCombatLayer(bool isCombat);
    static void SetLayer(Platform::Engine::SceneObject& root, int layer);
    // Cuts the scene object from the entity, removes the entity and leaves the body for
    // `duration` seconds of engine time (dropped when the current center unloads first).
    void UnlinkSceneObjectAndDestroy(float duration);
    // Drops every pending body removal (a new game, tests).
    static void ResetDeadBodies();
    static std::size_t PendingDeadBodies();

    void SetEntity(Core::Entity* entity) override;
    void Disable() override;

protected:
    Core::InstantiationInfo InstantiationInfo() override;
    void PrimeInitialization() override;
    void FinishInitialization() override;
    // What releases the body later; the controller itself is gone by then. Staff show the
    // death effect first.
    virtual bool ShowsDeathEffect() const { return false; }
    // The game's broker, else the one of the entity's dimension; null when neither exists.
    Platform::Rx::MessageBroker* Broker() const;

    Platform::Engine::Ref<Project::MovementBehaviour> movementBehaviour;
    BrainController* brain = nullptr;
    Platform::Engine::Ref<Project::EquipmentController> equipmentController;
    std::optional<Core::InstantiationInfo> instantiationInfo;
    const SpeedComponent* speedComponent = nullptr;
    Platform::Rx::ReactiveProperty<IAgentArea*> currentArea{nullptr};
    IInteractable* lastInteraction = nullptr;
    Platform::Rx::ReactiveProperty<bool> alive{true};
    Platform::Rx::ReactiveProperty<bool> validTarget{false};
    IAgentFightingController* fightingController = nullptr;
    const FightingSettings* fightingSettings = nullptr;
    CanvasEffectInstance interactionEffect;
    CanvasEffectInstance hpBar;
    Platform::Engine::Ref<WorldEffect> stunEffect;
    Platform::Rx::ReactiveProperty<bool> stunned{false};
    Platform::Rx::CompositeDisposable lifetime;
    bool died = false;
};

// Engineers, scientists and mystics: the Body stat, complaints and the panic icon; rooms and
// facilities change their stats through IStaffStatsReceiver.
class StaffAgentController : public BaseAgentController,
                             public IComplainingAgent,
                             public IStaffStatsReceiver {
public:
    IAgent* AsAgent() override { return this; }
    int DeadBodyLifetime() const override { return 2; }
    StatController* Health() override { return body.get(); }
    void ReceiveDamage(StatDamage damage, IAgent* source) override;
    void OnInteractionStarted(float time) override;
    void OnInteractionFinished() override;
    void TogglePanicEffect(bool value) override;

    // Panic: the agent watches the Dangerous flag of the area it stands in and runs to the
    // obelisk's yard while it is on (unless a mystic stands in the area).
    void OnAreaEnter(IAgentArea* area) override;
    void OnAreaExit(IAgentArea* area) override;
    void Panic(bool enable);

    // The agent's stats: the Body stat only.
    std::vector<StatController*> Stats() const override;
    // Logs "unexpected stat type {0}!" and answers null for a stat the agent lacks.
    StatController* Stat(Project::Stat type) const;
    // Each need in order changes its stat by its delta; a stat the agent lacks is logged by Stat
    // and skipped.
    void ApplyStatsEffect(const std::vector<NeedInfo>& needInfos) override {
        for (const auto& need : needInfos)
            if (StatController* stat = Stat(need.stat)) stat->Set(stat->Current() + need.delta);
    }
    ComplaintsController* Complaints() const { return complaints; }
    const StaffSettings* Settings() const { return settings; }

    void SetEntity(Core::Entity* entity) override;
    void Disable() override;

protected:
    virtual std::unique_ptr<StatController> CreateStatController(Project::Stat stat) = 0;
    void PrimeInitialization() override;
    void FinishInitialization() override;
    bool ShowsDeathEffect() const override { return true; }

    const StaffSettings* settings = nullptr;
    std::unique_ptr<StatController> body;
    ComplaintsController* complaints = nullptr;
    CanvasEffectInstance panicModeEffect;
    CanvasEffectInstance agentStatusEffect;

private:
    void WatchDanger();
    void WatchMysticDeaths();
    Platform::Rx::Subscription panicSub;
};

// The upgrade looks of an engineer or scientist (the scene object's component).
class AgentUpgradesController : public Platform::Engine::Behaviour {
public:
    void SetUpgradeLevel(int level) { levels.push_back(level); }
    std::vector<int> levels;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override {
        return std::make_unique<AgentUpgradesController>();
    }
};

// Engineers and scientists: stats and looks that follow their guild's level.
class RegularStaffAgentController : public StaffAgentController {
public:
    int Level() const override;
    virtual IRegularStaffGuild* Guild() const = 0;
    RegularStaffStatus* Status() const { return status; }
    AgentUpgradesController* UpgradesController() const { return upgradesController.Get(); }
    bool IsAggressiveTo(IAgent*) override { return false; }

    void SetEntity(Core::Entity* entity) override;

protected:
    std::unique_ptr<StatController> CreateStatController(Project::Stat stat) override;
    void PrimeInitialization() override;
    void FinishInitialization() override;
    void OnBeforeCreated() override;

    RegularStaffStatus* status = nullptr;
    Platform::Engine::Ref<AgentUpgradesController> upgradesController;
};

}  // namespace Project
