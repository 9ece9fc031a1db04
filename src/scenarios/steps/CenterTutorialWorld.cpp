/*
 * Finds agents of the current staff controller for the tutorial steps and wraps each one in a
 * handle that can place it, walk it or cancel its task. The staff and monster lookups end in one
 * index-checked helper, so an absent controller, guild or agent comes out as a null pointer. A
 * handle watches its agent weakly and checks this before touching it, so a step may keep one
 * across frames.
 */
#include "scenarios/steps/CenterTutorialWorld.h"

#include "agents/brain/AgentTask.h"
#include "agents/brain/BrainController.h"
#include "agents/guilds/GuildController.h"
#include "agents/guilds/StaffController.h"
#include "agents/model/AgentModel.h"
#include "agents/model/BaseAgentController.h"
#include "platform/math/Rotation.h"
#include "presentation/world/movement/MovementSystem.h"

namespace Project {

namespace {

// An agent held weakly: once its controller goes, the handle does nothing.
class GuildAgent final : public ITutorialAgent {
public:
    explicit GuildAgent(BaseAgentController& agent) : held(agent.weak_from_this()), agent(&agent) {}

    Platform::Engine::SceneObject* Node() const override {
        BaseAgentController* live = Live();
        return live != nullptr ? live->SceneObject() : nullptr;
    }
    void Teleport(Platform::Vector3 position, Platform::Quaternion rotation) override {
        BaseAgentController* live = Live();
        Platform::Engine::SceneObject* node = Node();
        if (live == nullptr || node == nullptr) return;
        // The movement is interrupted and warped before the node is set, so an earlier walk is not
        // left running towards its old goal. An agent without a movement component is placed by
        // the node alone.
        if (MovementBehaviour* movement = live->MovementBehaviour()) {
            movement->InterruptMovement();
            movement->WarpTo(position);
        }
        Platform::Rotation::SetWorldPosition(*node, position);
        // The position is a world one, while the rotation is relative to the node's parent.
        node->localRotation = rotation;
    }
    void CancelTask() override {
        BaseAgentController* live = Live();
        // Only a BrainController has a current task to cancel; an agent with another brain, or
        // with none, is left as it is.
        auto* brain = live != nullptr ? dynamic_cast<BrainController*>(live->Brain()) : nullptr;
        if (brain == nullptr) return;
        if (AgentTaskPtr task = brain->CurrentTaskPtr()) task->Cancel();
    }
    void WalkTo(Platform::Vector3 position) override {
        BaseAgentController* live = Live();
        MovementBehaviour* movement = live != nullptr ? live->MovementBehaviour() : nullptr;
        if (movement == nullptr) return;
        movement->InterruptMovement();
        movement->MoveTo(position, live->WalkSpeed(), nullptr, false, 0.0f);
    }
    void PlayAnimation(std::int32_t) override {}

private:
    // The weak pointer tells whether the agent still exists, and only then is the raw one handed
    // out. Call this anew in each method; a stored result would lose the check.
    BaseAgentController* Live() const { return held.expired() ? nullptr : agent; }
    std::weak_ptr<Core::IEntityController> held;
    BaseAgentController* agent;
};

// Gives null for a bad index as well as for an empty slot. In an empty guild index 0 already
// fails, as 0 >= 0; with three agents 2 is the last that works.
std::shared_ptr<ITutorialAgent> At(GuildController* guild, std::int32_t index) {
    if (guild == nullptr || index < 0) return nullptr;
    const std::vector<BaseAgentController*> agents = guild->AllAgents();
    if (index >= static_cast<std::int32_t>(agents.size())) return nullptr;
    BaseAgentController* agent = agents[static_cast<std::size_t>(index)];
    return agent != nullptr ? std::make_shared<GuildAgent>(*agent) : nullptr;
}

}  // namespace

std::shared_ptr<ITutorialAgent> CenterTutorialWorld::Staff(AgentType type, std::int32_t index) {
    // The guild lookup refuses other kinds.
    if (!AgentTypeExtensions::IsStaff(type)) return nullptr;
    StaffController* staff = StaffController::Current();
    return staff != nullptr ? At(staff->GetGuild(type), index) : nullptr;
}

std::shared_ptr<ITutorialAgent> CenterTutorialWorld::FirstAgent(AgentType type) {
    // Monsters live in their own guild, which Staff does not search, so they are sorted out first.
    // A type that is neither monster nor staff gives null.
    if (AgentTypeExtensions::IsMonster(type)) return FirstMonster();
    if (AgentTypeExtensions::IsStaff(type)) return Staff(type, 0);
    return nullptr;
}

std::shared_ptr<ITutorialAgent> CenterTutorialWorld::FirstMonster() {
    StaffController* staff = StaffController::Current();
    return staff != nullptr ? At(staff->MonstersGuild(), 0) : nullptr;
}

CenterTutorialWorld& CenterTutorialWorld::Instance() {
    static CenterTutorialWorld world;
    return world;
}

}  // namespace Project
