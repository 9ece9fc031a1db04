// The panic of staff agents (StaffAgentController's area members).

#include "agents/areas/AgentAreas.h"
#include "agents/brain/BrainController.h"
#include "agents/tasks/AgentTasks.h"
#include "facility/centers/CenterController.h"
#include "facility/modules/IdleSpots.h"
#include "framework/messages/AgentMessages.h"
#include "lifecycle/game/Game.h"
#include "platform/log/Log.h"

namespace Project {

namespace {

// A point of the obelisk's yard: a random rectangle of the hang-around area of the current
// center's obelisk room.
std::optional<Platform::Vector3> ObeliskYardPoint() {
    // Any missing link (no center of this type, no obelisk, no room object, no yard) leads to an
    // empty result.
    auto* center = dynamic_cast<CenterController*>(Game::CurrentCenter());
    auto* obelisk = center ? dynamic_cast<ModuleController*>(center->Obelisk()) : nullptr;
    Platform::Engine::SceneObject* room = obelisk ? obelisk->SceneObject() : nullptr;
    auto* yard = room ? room->GetBehaviourInChildren<HangAroundBehaviour>() : nullptr;
    RectAreas* areas = yard ? yard->rectAreas.Get(*yard) : nullptr;
    return areas ? areas->RandomPointInsideAnyRect() : std::nullopt;
}

// Created on first use and shared by Point and Set.
PanicYard::Provider& YardProvider() {
    static PanicYard::Provider provider;
    return provider;
}

}  // namespace

std::optional<Platform::Vector3> PanicYard::Point() {
    // A provider replaces the obelisk completely: if it returns no point, there is no fallback to
    // the yard.
    if (const auto& provider = YardProvider()) return provider();
    return ObeliskYardPoint();
}

void PanicYard::Set(Provider provider) {
    YardProvider() = std::move(provider);
}

void StaffAgentController::WatchDanger() {
    // Dropped before anything else, so at most one area is watched, and none when the agent has no
    // current area.
    panicSub.Dispose();
    auto* area = dynamic_cast<AgentAreaBehaviour*>(currentArea.Value());
    if (!area) return;
    panicSub = area->Dangerous().Subscribe([this](bool value) { Panic(value); });
}

void StaffAgentController::OnAreaEnter(IAgentArea* area) {
    // The base class goes first, because WatchDanger reads the current area afterwards.
    BaseAgentController::OnAreaEnter(area);
    WatchDanger();
}

void StaffAgentController::OnAreaExit(IAgentArea* area) {
    BaseAgentController::OnAreaExit(area);
    // Left an area other than the current one: the current one is watched again.
    WatchDanger();
}

void StaffAgentController::WatchMysticDeaths() {
    Platform::Rx::MessageBroker* broker = Broker();
    if (!broker) return;
    broker->Receive<Messages::AgentDiedMessage>()
        .Subscribe([this](const Messages::AgentDiedMessage& message) {
            // A mystic in the area keeps staff from panicking, so its death can allow a panic
            // although the Dangerous flag has not changed. The flag's subscription alone would
            // miss that, so its value is passed on again here.
            if (!message.obj || message.obj->AgentType() != AgentType::Mystic) return;
            if (auto* area = dynamic_cast<AgentAreaBehaviour*>(currentArea.Value()))
                Panic(area->Dangerous().Value());
        })
        .AddTo(lifetime);
}

void StaffAgentController::Panic(bool enable) {
    bool panicking = false;
    if (brain)
        if (auto* running = dynamic_cast<PanicTask*>(brain->CurrentTask())) {
            // Happens on any call, even with enable false: a panic already running is not broken
            // off when the area turns safe, its timer is reset instead.
            running->ResetTimer();
            panicking = true;
        }
    if (!enable || !settings || !settings->canPanic) return;
    if (auto* area = dynamic_cast<AgentAreaBehaviour*>(currentArea.Value()))
        for (IAgent* other : area->Agents())
            if (other->AgentType() == AgentType::Mystic) return;
    // A running panic is not replaced, so its target point stays the same.
    if (panicking || !brain) return;
    const std::optional<Platform::Vector3> target = PanicYard::Point();
    if (!target) {
        Platform::Log::Error("StaffAgentController: no obelisk yard to run to in a panic");
        return;
    }
    // The point is chosen once, when the task is made.
    brain->ReviewTask(std::make_shared<PanicTask>(*target, settings->panicTime), nullptr);
}

}  // namespace Project
