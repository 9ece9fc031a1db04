#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "agents/model/BaseAgentController.h"
#include "agents/tasks/AgentRoles.h"
#include "facility/modules/ModuleController.h"
#include "platform/assets/FieldTableFwd.h"
#include "platform/physics/TriggerContacts.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveCollection.h"
#include "platform/rx/ReactiveProperty.h"

namespace Project {

class AgentAreaBehaviour;
class SimpleTimer;
class CenterAreaSettings;

// The agent areas of a center (a behaviour on the center's scene object): every enabled area
// below it, active between the center's activation and deactivation.
class AgentAreaMechanic : public Platform::Engine::Behaviour {
public:
    bool Active() const { return active; }
    void Activate();
    void Deactivate();
    const std::vector<AgentAreaBehaviour*>& Areas() const { return areas; }
    // The areas' own registration (enable and disable).
    void Add(AgentAreaBehaviour& area);
    void Remove(AgentAreaBehaviour& area);
    // The first enabled mechanic of the scene, or null.
    static AgentAreaMechanic* Find(const Platform::Engine::Scene* scene);

protected:
    void OnDisable() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override {
        return std::make_unique<AgentAreaMechanic>();
    }

private:
    std::vector<AgentAreaBehaviour*> areas;
    bool active = false;
};

// A trigger volume of a room that knows the agents inside: they become each other's possible
// fighting targets, and the area turns Dangerous once an armed conflict inside has lasted the
// center's dangerousStatusDelay, safe again after safeStatusDelay without one (timers of the
// game's time system). An agent's colliders are counted, so it stays inside until the last has
// left; a dead agent leaves at once, and an agent whose colliders all went away (a purge, a
// pooled figure) is dropped without being touched.
class AgentAreaBehaviour : public Platform::Engine::Behaviour,
                           public Platform::Engine::ITriggerListener,
                           public IAgentArea,
                           public IAgentAreaMembers,
                           public IRoomAgentArea,
                           public IDangerArea {
public:
    ~AgentAreaBehaviour() override;

    AgentAreaMechanic* Mechanic() const { return mechanic; }
    ModuleController* Module() const { return module; }
    void SetModule(ModuleController* value) override { module = value; }
    std::vector<IAgent*> Agents() const override;
    const Platform::Rx::ReactiveCollection<IAgent*>& AgentsCollection() const { return agents; }
    Platform::Rx::ReactiveProperty<bool>& Dangerous() { return dangerous; }
    // The Dangerous flag (what a panicking agent checks).
    bool IsDangerous() const override { return dangerous.Value(); }
    // Whether an armed conflict goes on inside now.
    bool DangerNow();
    bool IsInside(IAgent* agent) const { return agents.Contains(agent); }
    // The colliders of the agent inside (0 when it is not).
    int Collisions(IAgent* agent) const;
    bool IsActive() const { return activeSubs; }

    void Activate();
    void Deactivate();
    void AddAgent(IAgent* agent, Platform::Engine::BoxCollider* collider = nullptr);
    void RemoveAgent(IAgent* agent, Platform::Engine::BoxCollider* collider = nullptr);

    void OnTriggerEnter(Platform::Engine::BoxCollider& other) override;
    void OnTriggerExit(Platform::Engine::BoxCollider& other) override;

    // The agent of a collider: the main controller of the nearest entity behaviour's entity on
    // the collider's object or its parents; null when there is none.
    static IAgent* AgentOf(Platform::Engine::SceneObject& object);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override {
        return std::make_unique<AgentAreaBehaviour>();
    }

private:
    struct Presence {
        Platform::Engine::Ref<Platform::Engine::SceneObject> object;
        std::vector<Platform::Engine::Ref<Platform::Engine::BoxCollider>> colliders;
        int untracked = 0;  // counted without a collider
        int Count() const { return static_cast<int>(colliders.size()) + untracked; }
    };
    void InnerOnAgentAdded(IAgent* agent);
    void InnerOnAgentRemoved(IAgent* agent);
    void CheckDanger();
    void CheckSafety();
    void OnDangerTimer();
    void OnSafetyTimer();
    void CancelTimers();
    // Drops the agents whose figure or colliders went without an exit.
    void DropVanished();
    const CenterAreaSettings* Settings() const;
    std::shared_ptr<SimpleTimer> StartTimer(float seconds, void (AgentAreaBehaviour::*fire)());

    AgentAreaMechanic* mechanic = nullptr;
    ModuleController* module = nullptr;
    std::map<IAgent*, Presence> collisions;
    Platform::Rx::ReactiveCollection<IAgent*> agents;
    Platform::Rx::ReactiveProperty<bool> dangerous{false};
    std::shared_ptr<SimpleTimer> dangerTimer;
    std::shared_ptr<SimpleTimer> safetyTimer;
    Platform::Rx::CompositeDisposable subs;
    // The agents vanished without an exit are not told that they left.
    IAgent* vanishing = nullptr;
    bool activeSubs = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// Where panicking staff run: a point of the obelisk's yard (the hang-around area of the current
// center's obelisk room); none without one. A test or a scene without an obelisk room may put
// another yard in its place (null restores the obelisk's).
class PanicYard {
public:
    using Provider = std::function<std::optional<Platform::Vector3>()>;
    static std::optional<Platform::Vector3> Point();
    static void Set(Provider provider);
};

}  // namespace Project
