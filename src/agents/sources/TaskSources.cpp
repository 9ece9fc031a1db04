/*
 * Decides which work a staff agent is offered and builds the task for it. NextTaskInfo answers
 * whether there is work and at what priority, GetNextTask makes the task, and the added and
 * removed hooks ask the agent's brain for a review or end the running task. The follow and
 * transport sources share monster lists in which a monster can be reserved. Transport goes
 * furthest: requests enter its queue, idle mystics are asked nearest first, and a cancelled task
 * puts its monster back on offer.
 */
#include "agents/sources/TaskSources.h"

#include <algorithm>
#include <stdexcept>

#include "agents/brain/BrainController.h"
#include "agents/tasks/StaffWorkTasks.h"

namespace Project {

namespace {

template <typename T>
T* CurrentTaskOf(IAgent* agent) {
    // Null covers an agent without a brain, a brain without a task and a task of another type. The
    // match is by type, not by the source that made the task.
    BrainController* brain = BrainController::Of(agent);
    return brain ? dynamic_cast<T*>(brain->CurrentTask()) : nullptr;
}

template <typename T>
void CancelCurrent(IAgent* agent) {
    if (T* task = CurrentTaskOf<T>(agent)) task->Cancel();
}

void ReviewOn(IAgent* agent, ITaskSource& source) {
    if (BrainController* brain = BrainController::Of(agent)) brain->ReviewTaskSource(source);
}

float DistanceBetween(IAgent* a, IAgent* b) {
    return IAgentExtensions::Distance(*a, AgentTaskUtility::PositionOf(b));
}

}  // namespace

// With own set the task is linked back to this source; the hang-around, rest and research sources
// pass false and leave the link out.
AgentTaskPtr TaskSourceBase::Prepare(AgentTaskPtr task, TaskInfo info, bool own) {
    task->SetPriority(info);
    if (own) task->SetSource(Self());
    return task;
}

// --- Hang around, rest, research, paraenergy ----------------------------------------------------

AgentTaskPtr HangAroundTaskSource::GetNextTask(IAgent*, TaskInfo info) {
    return Prepare(std::make_shared<HangAroundTask>(hangAroundBehaviour, maxCycles), info, false);
}

void HangAroundTaskSource::OnAddedToAgent(IAgent* agent) {
    ReviewOn(agent, *this);
}

void HangAroundTaskSource::OnRemovedFromAgent(IAgent* agent) {
    // The task is marked for completion here, whereas the rest and research sources cancel theirs.
    if (auto* task = CurrentTaskOf<HangAroundTask>(agent)) task->MarkForCompletion();
}

AgentTaskPtr RestTaskSource::GetNextTask(IAgent*, TaskInfo info) {
    // A scene may offer no rest route, and then there is no rest task.
    if (!route) return nullptr;
    return Prepare(std::make_shared<RestTask>(route), info, false);
}

void RestTaskSource::OnRemovedFromAgent(IAgent* agent) {
    CancelCurrent<RestTask>(agent);
}

AgentTaskPtr ResearchTaskSource::GetNextTask(IAgent*, TaskInfo info) {
    return Prepare(std::make_shared<ResearchTask>(laboratory), info, false);
}

void ResearchTaskSource::OnAddedToAgent(IAgent* agent) {
    ReviewOn(agent, *this);
}

void ResearchTaskSource::OnRemovedFromAgent(IAgent* agent) {
    CancelCurrent<ResearchTask>(agent);
}

TaskInfo CollectParaenergyTaskSource::NextTaskInfo(IAgent*) {
    // An occupant that is assigned but not yet inside the cell gives no work.
    if (cell && cell->IsBuilt() && cell->Occupant() && cell->OccupantInside())
        return TaskInfo::ByPriority(500);
    return TaskInfo::NoTask();
}

AgentTaskPtr CollectParaenergyTaskSource::GetNextTask(IAgent*, TaskInfo info) {
    return Prepare(std::make_shared<CollectParaenergyTask>(cell), info, true);
}

void CollectParaenergyTaskSource::OnRemovedFromAgent(IAgent* agent) {
    CancelCurrent<CollectParaenergyTask>(agent);
}

// --- Gathering at a block -----------------------------------------------------------------------

AgentTaskPtr GatherAtTheBlockTaskSource::GetNextTask(IAgent* agent, TaskInfo info) {
    // An agent gathers in two steps. While its status is false it gets a task to move into the
    // block; once SetStatus has marked it inside, it gets a hang-around of one cycle at a time.
    if (Status(agent))
        return Prepare(
            std::make_shared<HangAroundTask>(block ? block->HangAroundBehaviour() : nullptr, 1),
            info, true);
    auto self = std::static_pointer_cast<GatherAtTheBlockTaskSource>(shared_from_this());
    return Prepare(std::make_shared<MoveInToBlockTask>(self, block), info, true);
}

void GatherAtTheBlockTaskSource::OnAddedToAgent(IAgent* agent) {
    // Each agent starts as outside, and a second add without a removal between them throws and
    // leaves the existing entry as it is.
    if (!status.emplace(agent, false).second)
        throw std::logic_error("GatherAtTheBlockTaskSource: the agent was added already");
    ReviewOn(agent, *this);
}

void GatherAtTheBlockTaskSource::OnRemovedFromAgent(IAgent* agent) {
    status.erase(agent);
}

void GatherAtTheBlockTaskSource::SetStatus(IAgent* agent, bool inside) {
    status[agent] = inside;
}

bool GatherAtTheBlockTaskSource::Status(IAgent* agent) const {
    auto it = status.find(agent);
    return it != status.end() && it->second;
}

void GatherAtTheBlockTaskSource::OnTaskFinished(AgentTask&) {
    // With one agent inside and another still on its way nothing is announced. Once all are
    // inside, this finish and each later one announce completion; an empty map also passes the
    // test.
    if (std::all_of(status.begin(), status.end(), [](const auto& entry) { return entry.second; }))
        onComplete.OnNext(Platform::Rx::Unit{});
}

// --- Following monsters -------------------------------------------------------------------------

TaskInfo FollowMonsterTaskSource::NextTaskInfo(IAgent*) {
    // Reserved monsters count too, which agrees with GetNextTask falling back on them.
    for (IAgent* monster : *monsters)
        if (monster->ValidTarget().Value()) return TaskInfo::ByPriority(priority);
    return TaskInfo::NoTask();
}

AgentTaskPtr FollowMonsterTaskSource::GetNextTask(IAgent* agent, TaskInfo info) {
    std::vector<IAgent*> free;
    std::vector<IAgent*> taken;
    for (IAgent* monster : *monsters) {
        if (!monster->ValidTarget().Value()) continue;
        (monsters->IsReserved(monster) ? taken : free).push_back(monster);
    }
    const Platform::Vector3 from = AgentTaskUtility::PositionOf(agent);
    // A free monster wins over a reserved one at any distance: free at 30 is chosen before
    // reserved at 5. Reserved ones are used when no valid monster is free, and with no valid
    // monster at all the result is null.
    IAgent* target = IAgentExtensions::GetClosest(free.empty() ? taken : free, from);
    if (!target) return nullptr;
    return Prepare(std::make_shared<FollowMonsterTask>(target, monsters), info, true);
}

void FollowMonsterTaskSource::OnAddedToAgent(IAgent* agent) {
    ReviewOn(agent, *this);
}

void FollowMonsterTaskSource::OnRemovedFromAgent(IAgent* agent) {
    CancelCurrent<FollowMonsterTask>(agent);
}

void FollowMonsterTaskSource::RegisterMystic(IAgent* mystic) {
    mystics.Add(mystic);
    if (BrainController* brain = BrainController::Of(mystic))
        brain->AddTaskSource(shared_from_this());
}

void FollowMonsterTaskSource::UnregisterMystic(IAgent* mystic) {
    if (BrainController* brain = BrainController::Of(mystic)) brain->RemoveTaskSource(this);
    mystics.Remove(mystic);
}

void FollowMonsterTaskSource::RegisterMonster(IAgent* monster) {
    // The monster is listed before the reviews, or the mystics would not find it. The nearest
    // mystic is asked first, and the rest are asked as well, since several may follow one monster.
    monsters->Add(monster);
    const Platform::Vector3 at = AgentTaskUtility::PositionOf(monster);
    std::vector<IAgent*> registered(mystics.begin(), mystics.end());
    for (IAgent* mystic : IAgentExtensions::GetOrderedByDistance(registered, at))
        ReviewOn(mystic, *this);
}

void FollowMonsterTaskSource::UnregisterMonster(IAgent* monster) {
    monsters->Remove(monster);
}

// --- Eggs ---------------------------------------------------------------------------------------

TaskInfo GetRidEggsTaskSource::NextTaskInfo(IAgent* agent) {
    // An agent that cannot carry eggs is treated like one with an empty bag.
    const auto* bag = dynamic_cast<IEggCarrier*>(agent);
    return bag && bag->EggsNumber() > 0 ? TaskInfo::ByPriority(501) : TaskInfo::NoTask();
}

AgentTaskPtr GetRidEggsTaskSource::GetNextTask(IAgent*, TaskInfo info) {
    return Prepare(std::make_shared<GetRidEggsTask>(room), info, true);
}

void GetRidEggsTaskSource::OnAddedToAgent(IAgent* agent) {
    engineers.push_back(agent);
    ReviewOn(agent, *this);
}

void GetRidEggsTaskSource::OnRemovedFromAgent(IAgent* agent) {
    std::erase(engineers, agent);
    CancelCurrent<GetRidEggsTask>(agent);
}

// --- Transport ----------------------------------------------------------------------------------

std::shared_ptr<TransportTask_Mystic> TransportMonsterTaskSource::FindTakeOver(
    IAgent* agent) const {
    // No second takeover is looked for while one is in progress. Otherwise the reserved monsters
    // are tried from the nearest outwards until one has a carrier that this agent may replace.
    if (TransportTask_Mystic::TakingOver()) return nullptr;
    const Platform::Vector3 at = AgentTaskUtility::PositionOf(agent);
    for (IAgent* monster : IAgentExtensions::GetOrderedByDistance(monsters.Reserved(), at)) {
        auto carrying = TransportTask_Mystic::TryFindActiveTask(monster, agent);
        if (!carrying || !carrying->Agent()) continue;
        // A carrier strictly nearer to the monster keeps it. With the carrier at 4 and this agent
        // at 6 the monster is skipped; with 6 and 4, or with equal distances, the task is offered
        // for takeover.
        if (DistanceBetween(carrying->Agent(), monster) < DistanceBetween(agent, monster)) continue;
        return carrying;
    }
    return nullptr;
}

TaskInfo TransportMonsterTaskSource::NextTaskInfo(IAgent* agent) {
    if (FindTakeOver(agent) || !monsters.Available().empty()) return TaskInfo::ByPriority(100);
    return TaskInfo::NoTask();
}

AgentTaskPtr TransportMonsterTaskSource::GetNextTask(IAgent* agent, TaskInfo info) {
    // A takeover comes before any waiting monster and keeps the target and cell of the task it
    // replaces. The search is repeated here because things may have changed since NextTaskInfo.
    if (auto carrying = FindTakeOver(agent))
        return Prepare(std::make_shared<TransportTask_Mystic>(carrying->Target(), carrying->Cell()),
                       info, true);
    IAgent* monster =
        IAgentExtensions::GetClosest(monsters.Available(), AgentTaskUtility::PositionOf(agent));
    if (!monster) return nullptr;
    // A monster that is not an ITransportedMonster is sent without a cell.
    auto* transported = dynamic_cast<ITransportedMonster*>(monster);
    return Prepare(std::make_shared<TransportTask_Mystic>(
                       monster, transported ? transported->Cell() : nullptr),
                   info, true);
}

void TransportMonsterTaskSource::OnAddedToAgent(IAgent* agent) {
    mystics.push_back(agent);
    ReviewOn(agent, *this);
}

void TransportMonsterTaskSource::OnRemovedFromAgent(IAgent* agent) {
    // The agent leaves the list before its task is cancelled. Otherwise the cancellation, coming
    // back through OnTaskCanceled and SendToTransport, could offer the monster to the very agent
    // that is leaving.
    std::erase(mystics, agent);
    CancelCurrent<TransportTask_Mystic>(agent);
}

void TransportMonsterTaskSource::OnTaskAssigned(const AgentTaskPtr& task, IAgent*) {
    // Reserving at assignment, not at creation, means that a task built but never assigned holds
    // no monster.
    if (auto* transport = dynamic_cast<TransportTask_Mystic*>(task.get()))
        monsters.Reserve(transport->Target());
}

void TransportMonsterTaskSource::OnTaskCanceled(AgentTask& task) {
    auto* transport = dynamic_cast<TransportTask_Mystic*>(&task);
    if (!transport) return;
    IAgent* monster = transport->Target();
    // The reservation goes first, because the review started by SendToTransport looks for
    // available monsters. No new offer is made when a similar task already serves the monster.
    monsters.SetFree(monster);
    // A monster that left the queue (dead, cancelled) is not offered again.
    if (!TransportTask_Mystic::HaveSimilarTask(*transport) && monsters.IndexOf(monster) >= 0)
        SendToTransport(monster);
}

void TransportMonsterTaskSource::RequestTransport(IAgent* monster) {
    if (!monster) return;
    // A repeated request does not queue the monster twice, but it does ask the mystics again.
    if (monsters.IndexOf(monster) < 0) monsters.Add(monster);
    SendToTransport(monster);
}

void TransportMonsterTaskSource::CancelTransport(IAgent* monster) {
    // Removal has to come before the cancel: OnTaskCanceled then no longer finds the monster in
    // the queue and does not send it out again.
    monsters.Remove(monster);
    if (auto carrying = TransportTask_Mystic::TryFindActiveTask(monster, nullptr))
        carrying->Cancel();
}

// Asks the mystics from the nearest outwards, passes over those already on a transport, and stops
// at the first whose brain accepts the review. The brain reviews the source, not this monster, so
// GetNextTask may choose another one nearer to that mystic. If nobody accepts, the monster stays
// queued for a later review.
void TransportMonsterTaskSource::SendToTransport(IAgent* monster) {
    const std::vector<IAgent*> ordered =
        IAgentExtensions::GetOrderedByDistance(mystics, AgentTaskUtility::PositionOf(monster));
    for (IAgent* mystic : ordered) {
        if (CurrentTaskOf<TransportTask_Mystic>(mystic)) continue;
        BrainController* brain = BrainController::Of(mystic);
        if (brain && brain->ReviewTaskSource(*this)) return;
    }
}

}  // namespace Project
