#pragma once

#include <cstdint>
#include <memory>

#include "platform/math/Vector.h"
#include "platform/scene/SceneObject.h"
#include "presentation/world/movement/AgentContracts.h"
#include "scenarios/steps/TutorialInfo.h"

namespace Project {

// An agent of the current center as the tutorial steps move it. A handle may outlive its agent:
// once the agent is gone, Node() is null and the operations do nothing.
class ITutorialAgent {
public:
    virtual ~ITutorialAgent() = default;
    virtual Platform::Engine::SceneObject* Node() const = 0;
    // Interrupts its movement, warps its navigation agent there and sets its own pose.
    virtual void Teleport(Platform::Vector3 position, Platform::Quaternion rotation) = 0;
    // Cancels its current task, if it has one (its brain chooses anew).
    virtual void CancelTask() = 0;
    // Interrupts its movement, plays the walk state on layer 1 (0.2 s cross-fade) and walks there
    // at its walk speed; the idle state plays on arrival.
    virtual void WalkTo(Platform::Vector3 position) = 0;
    // Queues a play of the animator state on layer 0 with a 0.2 s cross-fade.
    virtual void PlayAnimation(std::int32_t stateHash) = 0;
};

// The monster that the catching tutorial carries through its road.
class ITutorialMonster {
public:
    virtual ~ITutorialMonster() = default;
    virtual Platform::Engine::SceneObject* Node() const = 0;
    // Drops it from the transport queue and cancels any task carrying it.
    virtual void CancelTransport() = 0;
    // Offers its transport to the mystics again (nearest first).
    virtual void RequestTransport() = 0;
    // Allows or forbids paraenergy collection from its containment cell.
    virtual void SetParaenergyCollection(bool allowed) = 0;
    // The currency bubble of the containment room holding its cell holds currency.
    virtual bool BubbleHasCurrency() const = 0;
};

// The agents of the current center that the tutorial steps act on (staff guilds, the monster
// guild, the mystics' transport queue, the narrators' activators). The center's agents install
// one; without it the steps find nobody and act as the data says for a missing agent.
class ITutorialWorld {
public:
    virtual ~ITutorialWorld() = default;
    // The agent at `index` among the agents of the staff guild of `type`; null when out of range.
    virtual std::shared_ptr<ITutorialAgent> Staff(AgentType type, std::int32_t index) = 0;
    // Staff types: the first agent of that guild; monster types: the first monster of the
    // center's monster guild; null when none.
    virtual std::shared_ptr<ITutorialAgent> FirstAgent(AgentType type) = 0;
    // The first monster of the center's monster guild; null when none.
    virtual std::shared_ptr<ITutorialAgent> FirstMonster() = 0;
    // The agent of a narrator's activator (Vesna, Doran) or the mystic whose card is Doruv; null
    // when there is none now.
    virtual std::shared_ptr<ITutorialAgent> Narrator(MessageCharacter::Type type) = 0;
    // Tells a narrator's activator that its agent was activated or deactivated.
    virtual void NarratorActivity(MessageCharacter::Type type, bool activated) = 0;
    // Doruv: on cancels the mystic's idle task (back to work); off has its brain review an idle
    // task without source.
    virtual void DoruvIdle(bool idle) = 0;
    // Takes the first monster of the type waiting in the transport queue of the mystics and
    // cancels its transport; null when none waits.
    virtual std::shared_ptr<ITutorialMonster> TakeWaitingMonster(AgentType type) = 0;

    static ITutorialWorld* Current() { return current; }
    static void SetCurrent(ITutorialWorld* world) { current = world; }

private:
    static inline ITutorialWorld* current = nullptr;
};

}  // namespace Project
