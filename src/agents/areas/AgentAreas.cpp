/*
 * Keeps track of which agents stand in a room's trigger volume and decides when that room counts
 * as dangerous. Collider contacts raise or lower a count per agent; the first contact adds the
 * agent to an observable collection and the last one removes it. While an area is active, those
 * collection events tell the agents about each other and recheck the danger, which starts or
 * cancels a timer, and only a timer changes the Dangerous flag. The mechanic switches its
 * registered areas on and off together with the center. Contacts are counted in an inactive area
 * too, and activation then announces whoever is already inside.
 */
#include "agents/areas/AgentAreas.h"

#include <algorithm>

#include "facility/centers/CenterComponents.h"
#include "facility/centers/CenterController.h"
#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/controllers/EntityBehaviour.h"
#include "framework/entities/Entity.h"
#include "framework/messages/AgentMessages.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/time/SimpleTimer.h"
#include "lifecycle/time/TimeSystem.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"

namespace Project {

using Platform::Engine::BoxCollider;
using Platform::Engine::Ref;
using SceneObjectT = Platform::Engine::SceneObject;

// --- The mechanic
// ---------------------------------------------------------------------------------

void AgentAreaMechanic::Activate() {
    // Set before the loop, so an area that registers while the others are being activated is
    // activated by Add.
    active = true;
    // Works on a copy, because activating an area calls into agents, and their reactions may
    // enable or disable areas and so change the list.
    const auto listed = areas;
    for (AgentAreaBehaviour* area : listed)
        area->Activate();
}

void AgentAreaMechanic::Deactivate() {
    active = false;
    const auto listed = areas;
    for (AgentAreaBehaviour* area : listed)
        area->Deactivate();
}

// A second registration of the same area is ignored. An area enabled while the center is already
// running is activated at once.
void AgentAreaMechanic::Add(AgentAreaBehaviour& area) {
    if (std::find(areas.begin(), areas.end(), &area) != areas.end()) return;
    areas.push_back(&area);
    if (active) area.Activate();
}

// An area that is not listed is left alone and not deactivated.
void AgentAreaMechanic::Remove(AgentAreaBehaviour& area) {
    auto it = std::find(areas.begin(), areas.end(), &area);
    if (it == areas.end()) return;
    areas.erase(it);
    if (active) area.Deactivate();
}

void AgentAreaMechanic::OnDisable() {
    areas.clear();
}

// Looks at one mechanic per root object; if that one is disabled, the search goes on with the next
// root.
AgentAreaMechanic* AgentAreaMechanic::Find(const Platform::Engine::Scene* scene) {
    if (!scene) return nullptr;
    for (const auto& root : scene->Roots())
        if (auto* found = root->GetBehaviourInChildren<AgentAreaMechanic>())
            if (found->IsActiveAndEnabled()) return found;
    return nullptr;
}

// --- Membership
// -----------------------------------------------------------------------------------

AgentAreaBehaviour::~AgentAreaBehaviour() {
    *alive = false;
    // The timer callbacks hold a plain pointer to this area. Cancelling stops them, and the flag
    // cleared above covers a callback that still gets to run.
    CancelTimers();
}

// The nearest object with an entity behaviour decides, and the search does not go past it. A
// collider on a carried thing with an entity of its own therefore gives null when that entity is
// no agent, even if an agent carries it.
IAgent* AgentAreaBehaviour::AgentOf(SceneObjectT& object) {
    for (SceneObjectT* at = &object; at; at = at->Parent()) {
        auto behaviours = at->GetBehaviours<Core::EntityBehaviour>();
        if (behaviours.empty()) continue;
        Core::Entity* entity = behaviours.front()->Entity();
        if (!entity) return nullptr;
        return dynamic_cast<IAgent*>(Core::EntityBindingsUtility::ExistingMainController(*entity));
    }
    return nullptr;
}

std::vector<IAgent*> AgentAreaBehaviour::Agents() const {
    // Even this const read purges first, so it can fire remove events. The result is a copy that
    // callers can loop over while the membership changes.
    const_cast<AgentAreaBehaviour*>(this)->DropVanished();
    return agents.Items();
}

int AgentAreaBehaviour::Collisions(IAgent* agent) const {
    auto it = collisions.find(agent);
    return it == collisions.end() ? 0 : it->second.Count();
}

void AgentAreaBehaviour::AddAgent(IAgent* agent, BoxCollider* collider) {
    if (!agent) return;
    // Purges first, so an agent whose old colliders are all gone gets a new record and a new add
    // event instead of continuing the old one.
    DropVanished();
    Presence& presence = collisions[agent];
    if (!presence.object) presence.object = Ref<SceneObjectT>(agent->SceneTransform());
    if (collider) {
        // Counted once: the overlaps found on enable and a late enter of the same box.
        if (std::any_of(presence.colliders.begin(), presence.colliders.end(),
                        [collider](const auto& c) { return c.Get() == collider; }))
            return;
        presence.colliders.emplace_back(collider);
    } else {
        ++presence.untracked;
    }
    // Only the first contact fires an add event: an agent with two boxes is added by the first,
    // and the second just raises the count to 2. The count is raised before the add because the
    // event handler purges records whose count is 0.
    if (!agents.Contains(agent)) agents.Add(agent);
}

// With a collider, only that counted box is taken off. Without one, an untracked count goes first
// and then some collider, so an agent with two boxes and one untracked count is gone after three
// such calls.
void AgentAreaBehaviour::RemoveAgent(IAgent* agent, BoxCollider* collider) {
    auto it = collisions.find(agent);
    if (it == collisions.end()) return;
    Presence& presence = it->second;
    auto held = std::find_if(presence.colliders.begin(), presence.colliders.end(),
                             [collider](const auto& c) { return collider && c.Get() == collider; });
    if (held != presence.colliders.end())
        presence.colliders.erase(held);
    else if (collider)
        return;  // a box this area never counted
    else if (presence.untracked > 0)
        --presence.untracked;
    else if (!presence.colliders.empty())
        presence.colliders.pop_back();
    if (presence.Count() > 0) return;
    // The record goes before the agent, since the remove event runs a purge that would otherwise
    // find a record with count 0. The presence reference is dead from here on.
    collisions.erase(it);
    agents.Remove(agent);
}

void AgentAreaBehaviour::DropVanished() {
    // Collected first and removed afterwards: the remove events come back into this method through
    // CheckDanger and may change the map.
    std::vector<IAgent*> gone;
    for (auto& [agent, presence] : collisions) {
        std::erase_if(presence.colliders,
                      [](const auto& c) { return !c || !c->IsActiveAndEnabled(); });
        // A lost scene object drops the agent even if an untracked count is left.
        if (!presence.object || presence.Count() == 0) gone.push_back(agent);
    }
    for (IAgent* agent : gone) {
        collisions.erase(agent);
        // Marks the agent for InnerOnAgentRemoved, which then skips OnAreaExit on it but still
        // tells the others.
        vanishing = agent;
        agents.Remove(agent);
        vanishing = nullptr;
    }
}

void AgentAreaBehaviour::OnTriggerEnter(BoxCollider& other) {
    if (IAgent* agent = AgentOf(other.GetSceneObject())) AddAgent(agent, &other);
}

void AgentAreaBehaviour::OnTriggerExit(BoxCollider& other) {
    IAgent* agent = AgentOf(other.GetSceneObject());
    // An exit can arrive after the agent was already taken out, for example by the message about
    // its removal.
    if (!agent || !agents.Contains(agent)) return;
    RemoveAgent(agent, &other);
}

// --- Enabling, activation
// -------------------------------------------------------------------------

void AgentAreaBehaviour::Awake() {
    // Starts at the parent and takes the nearest mechanic. Without one the area still counts
    // agents, but no center activates it.
    for (SceneObjectT* at = GetSceneObject().Parent(); at; at = at->Parent())
        if (auto* found = at->GetBehaviour<AgentAreaMechanic>()) {
            mechanic = found;
            return;
        }
}

void AgentAreaBehaviour::OnEnable() {
    // The agents standing in the volume now: a box that stayed on while the area was off
    // reports no new contacts.
    for (auto* box : GetSceneObject().GetBehaviours<BoxCollider>()) {
        if (!box->isTrigger || !box->IsActiveAndEnabled()) continue;
        for (const auto& other : Platform::Engine::Physics::EnabledColliders()) {
            BoxCollider* collider = other.Get();
            if (!collider || collider == box || &collider->GetSceneObject() == &GetSceneObject())
                continue;
            if (!collider->IsActiveAndEnabled() || !box->Overlaps(*collider)) continue;
            if (IAgent* agent = AgentOf(collider->GetSceneObject())) AddAgent(agent, collider);
        }
    }
    // Registers after counting, so if the center is already active, Activate announces everybody
    // found above in one pass.
    if (mechanic) mechanic->Add(*this);
}

void AgentAreaBehaviour::OnDisable() {
    // Comes first: in an active center this deactivates the area, which drops subscriptions and
    // timers before the membership is cleared.
    if (mechanic) mechanic->Remove(*this);
    // No count of this time may stay behind: on enable the area counts who is inside then.
    collisions.clear();
    agents.Clear();
    subs.Clear();
    activeSubs = false;
}

void AgentAreaBehaviour::Activate() {
    // Makes a repeated activation harmless: the old subscriptions go before new ones are made.
    subs.Clear();
    activeSubs = true;
    agents.ObserveAdd()
        .Subscribe([this](const Platform::Rx::CollectionAddEvent<IAgent*>& added) {
            InnerOnAgentAdded(added.value);
        })
        .AddTo(subs);
    agents.ObserveRemove()
        .Subscribe([this](const Platform::Rx::CollectionRemoveEvent<IAgent*>& removed) {
            InnerOnAgentRemoved(removed.value);
        })
        .AddTo(subs);
    DropVanished();
    // Agents already inside take the same path as later arrivals. The copy keeps the loop valid if
    // a reaction changes the membership.
    const auto inside = agents.Items();
    for (IAgent* agent : inside)
        InnerOnAgentAdded(agent);
    Platform::Rx::MessageBroker* broker = Game::MessageBroker();
    if (!broker) return;
    broker->Receive<Messages::AgentRemovedMessage>()
        .Subscribe([this](const Messages::AgentRemovedMessage& message) {
            IAgent* agent = message.obj;
            // The count is read once, then one contact is taken off per round; an agent with three
            // contacts leaves in the third round. For an agent that is not inside the count is 0
            // and nothing happens.
            for (int n = Collisions(agent); n > 0; --n)
                RemoveAgent(agent);
        })
        .AddTo(subs);
    broker->Receive<Messages::AgentStatusChangedMessage>()
        .Subscribe([this](const Messages::AgentStatusChangedMessage& message) {
            if (!IsInside(message.obj)) return;
            CheckDanger();
            CheckSafety();
        })
        .AddTo(subs);
}

void AgentAreaBehaviour::Deactivate() {
    subs.Clear();
    activeSubs = false;
    // Pending changes are dropped, but the Dangerous flag keeps its last value.
    CancelTimers();
    module = nullptr;
}

void AgentAreaBehaviour::InnerOnAgentAdded(IAgent* agent) {
    agent->OnAreaEnter(this);
    // The newcomer is in this list as well, so it also receives OnAgentEnter for itself. IsInside
    // is asked again because an earlier reaction may have removed someone.
    const auto inside = agents.Items();
    for (IAgent* other : inside)
        if (IsInside(other)) other->OnAgentEnter(agent);
    CheckDanger();
    CheckSafety();
}

void AgentAreaBehaviour::InnerOnAgentRemoved(IAgent* agent) {
    if (agent != vanishing) agent->OnAreaExit(this);
    const auto inside = agents.Items();
    for (IAgent* other : inside)
        if (IsInside(other)) other->OnAgentExit(agent);
    CheckDanger();
    CheckSafety();
}

// --- Danger
// ---------------------------------------------------------------------------------------

bool AgentAreaBehaviour::DangerNow() {
    DropVanished();
    const auto& inside = agents.Items();
    for (IAgent* a : inside) {
        // The aggressor itself has to be a valid target; the other agent's state is not tested
        // here. Hostility in one direction is enough.
        if (!a->ValidTarget().Value()) continue;
        auto* aggressor = dynamic_cast<IFightingAgent*>(a);
        if (!aggressor) continue;
        for (IAgent* t : inside)
            if (t != a && aggressor->IsAggressiveTo(t)) return true;
    }
    return false;
}

const CenterAreaSettings* AgentAreaBehaviour::Settings() const {
    auto* center = dynamic_cast<CenterController*>(Game::CurrentCenter());
    return center ? center->AreaSettings() : nullptr;
}

std::shared_ptr<SimpleTimer> AgentAreaBehaviour::StartTimer(float seconds,
                                                            void (AgentAreaBehaviour::*fire)()) {
    // The time system may keep the callback longer than the area lives. The weak pointer lets it
    // notice that without touching the area.
    std::weak_ptr<bool> still = alive;
    auto call = [this, still, fire] {
        if (auto held = still.lock(); held && *held) (this->*fire)();
    };
    TimeSystem* time = Game::TimeSystem();
    if (!time) {
        Platform::Log::Error("AgentAreaBehaviour: no time system for the area's timers");
        // With no timer stored, the next check simply tries again.
        return nullptr;
    }
    return time->AddTimer(seconds, [call](ITimer&) { call(); });
}

void AgentAreaBehaviour::CheckDanger() {
    if (DangerNow()) {
        // A running timer is left alone, so repeated checks do not prolong the wait: with a delay
        // of 3 seconds and checks at 0 and 2, it still fires at 3. A check that finds no danger
        // cancels it, and the next conflict waits the full delay.
        if (!dangerTimer) {
            const CenterAreaSettings* settings = Settings();
            dangerTimer = StartTimer(settings ? settings->dangerousStatusDelay : 0,
                                     &AgentAreaBehaviour::OnDangerTimer);
        }
    } else if (dangerTimer) {
        dangerTimer->Cancel();
        dangerTimer.reset();
    }
}

void AgentAreaBehaviour::CheckSafety() {
    if (DangerNow()) {
        if (safetyTimer) {
            safetyTimer->Cancel();
            safetyTimer.reset();
        }
    } else if (!safetyTimer) {
        // Also started when the area is not dangerous; OnSafetyTimer then finds nothing to change.
        const CenterAreaSettings* settings = Settings();
        safetyTimer = StartTimer(settings ? settings->safeStatusDelay : 0,
                                 &AgentAreaBehaviour::OnSafetyTimer);
    }
}

void AgentAreaBehaviour::OnDangerTimer() {
    dangerTimer.reset();
    // Tested again because the conflict may have ended since the last check without an event
    // reaching the area.
    if (!dangerous.Value() && DangerNow()) {
        if (safetyTimer) {
            safetyTimer->Cancel();
            safetyTimer.reset();
        }
        dangerous.SetValue(true);
    }
}

void AgentAreaBehaviour::OnSafetyTimer() {
    safetyTimer.reset();
    if (dangerous.Value() && !DangerNow()) dangerous.SetValue(false);
}

void AgentAreaBehaviour::CancelTimers() {
    if (dangerTimer) dangerTimer->Cancel();
    if (safetyTimer) safetyTimer->Cancel();
    dangerTimer.reset();
    safetyTimer.reset();
}

}  // namespace Project
