/*
 * Hires scientists from the current center's guild for containment cells and laboratories. A hire
 * generates the agent in the GameTemp dimension, starts its spawn without waiting for it and
 * returns to the caller; the spawn coroutine later hands the task sources to the agent's brain and
 * starts it. Agent, cell or laboratory may go during that wait, so agents and rooms are watched
 * through weak pointers, while a cell and its spawn share a CellHire.
 */
#include "agents/guilds/CellStaffing.h"

#include <vector>

#include "agents/brain/BrainController.h"
#include "agents/guilds/GuildController.h"
#include "agents/guilds/SpawnPoints.h"
#include "agents/guilds/StaffAgents.h"
#include "agents/guilds/StaffController.h"
#include "agents/sources/TaskSources.h"
#include "facility/centers/CenterController.h"
#include "facility/rooms/ContainmentRoomController.h"
#include "framework/controllers/MainController.h"
#include "framework/entities/DimensionsUtility.h"
#include "lifecycle/game/Game.h"
#include "platform/engine/Random.h"
#include "platform/tasks/Task.h"

namespace Project {

namespace {

// What the hire and its spawn share: the cell's task source and whether the cell let its
// scientist go meanwhile.
struct CellHire {
    std::shared_ptr<CollectParaenergyTaskSource> source;
    // Set once, by Dismiss; the spawn reads it after its wait.
    bool gone = false;
    // True only once the brain has the source and has been started.
    bool working = false;
};

// The cell's hold on its scientist: destroying it dismisses the scientist, so the cell must keep
// it for as long as it wants the work done. The raw agent pointer is used only after the weak one
// shows the agent still exists.
class GuildCellScientist final : public ICellScientist {
public:
    GuildCellScientist(ScientistController* agent, std::shared_ptr<CellHire> hire)
        : agent(agent), alive(agent->weak_from_this()), hire(std::move(hire)) {}
    ~GuildCellScientist() override { Dismiss(); }

    // A call during the spawn is dropped, not queued; SpawnForCell makes up for it with a review
    // of its own once the work begins.
    void ReviewCollection() override {
        if (!hire->working || alive.expired()) return;
        if (BrainController* brain = agent->TheBrain()) brain->ReviewTaskSource(*hire->source);
    }
    void Dismiss() override {
        if (hire->gone) return;
        // Set before the agent is looked at, so a second call, such as the destructor's after an
        // explicit Dismiss, does nothing, and a spawn still under way learns that it is no longer
        // wanted.
        hire->gone = true;
        if (alive.expired()) return;
        if (BrainController* brain = agent->TheBrain()) brain->RemoveTaskSource(hire->source.get());
        agent->Disable();
    }

private:
    ScientistController* agent;
    std::weak_ptr<Core::IEntityController> alive;
    std::shared_ptr<CellHire> hire;
};

// The spawn, then the cell's work; the agent and the cell are looked at again after the wait.
Platform::Tasks::Task<> SpawnForCell(ScientistController* agent, PointInfo at,
                                     std::shared_ptr<CellHire> hire) {
    // Taken before the wait, while the agent surely exists. The hire came in by value, so the
    // coroutine keeps it alive even if the cell destroys its handle meanwhile.
    std::weak_ptr<Core::IEntityController> alive = agent->weak_from_this();
    const bool spawned = co_await agent->Spawn(at);
    if (!spawned || alive.expired() || hire->gone) {
        // The cell went while its scientist appeared: nobody is left idling for it.
        if (!alive.expired() && hire->gone) agent->Disable();
        co_return;
    }
    BrainController* brain = agent->TheBrain();
    if (brain == nullptr) co_return;
    // The source goes in before the brain starts, so the brain has the cell's work to consider
    // from its first choice.
    brain->AddTaskSource(hire->source);
    brain->StartBrain();
    hire->working = true;
    brain->ReviewTaskSource(*hire->source);
}

// The spawn, then the laboratory's offers; the agent and the laboratory are looked at again
// after the wait (a laboratory that went meanwhile lets its scientist go).
Platform::Tasks::Task<> SpawnForLaboratory(ScientistController* agent, PointInfo at,
                                           ILaboratoryWork* laboratory,
                                           std::weak_ptr<Core::IEntityController> room) {
    std::weak_ptr<Core::IEntityController> alive = agent->weak_from_this();
    const bool spawned = co_await agent->Spawn(at);
    if (!spawned || alive.expired() || agent->IsDisabling()) co_return;
    // An expired room locks to null and the cast passes null on, so a room that is gone and one
    // that is being disabled both end in dismissal. The laboratory is the same object as the room,
    // so its raw pointer may be used only below this check.
    const auto* owner = dynamic_cast<const Core::MainController*>(room.lock().get());
    if (owner == nullptr || owner->IsDisabling()) {
        agent->Disable();
        co_return;
    }
    BrainController* brain = agent->TheBrain();
    if (brain == nullptr) co_return;
    // Idling is optional: a laboratory without a hang-around place gives its scientist the
    // research source alone.
    if (IHangAroundBehaviour* place = laboratory->HangAroundBehaviour()) {
        auto idle = std::make_shared<HangAroundTaskSource>(place, 1, 10);
        agent->KeepTaskSource(idle);
        brain->AddTaskSource(idle);
    }
    auto research = std::make_shared<ResearchTaskSource>(laboratory);
    agent->KeepTaskSource(research);
    brain->AddTaskSource(research);
    brain->StartBrain();
}

// Null when there is no current center, when it or its staff controller is of another type, or
// when the guild has not been made.
ScientistsGuild* CurrentScientists() {
    const auto* center = dynamic_cast<const CenterController*>(Game::CurrentCenter());
    const auto* staff =
        center != nullptr ? dynamic_cast<const StaffController*>(center->StaffController) : nullptr;
    return staff != nullptr ? staff->ScientistsGuild : nullptr;
}

}  // namespace

std::vector<Platform::Vector3> GuildLaboratoryStaffing::StaffSpawnPoints() {
    std::vector<Platform::Vector3> points;
    for (const PointInfo& point : SpawnPoints::CurrentCenterStaffPoints())
        points.push_back(point.Position());
    return points;
}

// Looks at the guild only; HireScientist can still return null, for instance when the GameTemp
// dimension is missing.
bool GuildLaboratoryStaffing::CanHire() const {
    return CurrentScientists() != nullptr;
}

Core::Entity* GuildLaboratoryStaffing::HireScientist(ILaboratoryWork& laboratory,
                                                     Platform::Vector3 at) {
    ScientistsGuild* guild = CurrentScientists();
    Core::Dimension* temp = Core::DimensionsUtility::TryGetDimension(Core::DimensionName::GameTemp);
    // The room's weak pointer comes from its controller side, so a laboratory that is not an
    // entity controller cannot hire.
    auto* room = dynamic_cast<Core::IEntityController*>(&laboratory);
    if (guild == nullptr || temp == nullptr || room == nullptr) return nullptr;
    ScientistController* agent = guild->GenerateAgent(*temp);
    if (agent == nullptr) return nullptr;
    // Taken before the spawn starts, because the agent may already be destroyed when that call
    // returns and must not be touched then.
    std::weak_ptr<Core::IEntityController> alive = agent->weak_from_this();
    SpawnForLaboratory(agent, PointInfo(at), &laboratory, room->weak_from_this()).Forget();
    // A spawn that failed at once took the agent with it.
    return alive.expired() ? nullptr : agent->Entity();
}

GuildLaboratoryStaffing& GuildLaboratoryStaffing::Instance() {
    static GuildLaboratoryStaffing staffing;
    return staffing;
}

// Returns null only when the guild, the dimension or the agent is missing. Unlike HireScientist,
// it gives back a handle even if the spawn fails at once; if the agent is gone by then, the
// handle's calls simply do nothing.
std::unique_ptr<ICellScientist> GuildCellStaffing::Hire(CellController& cell,
                                                        const Platform::Vector3* at) {
    const auto* center = dynamic_cast<const CenterController*>(Game::CurrentCenter());
    const auto* staff =
        center != nullptr ? dynamic_cast<const StaffController*>(center->StaffController) : nullptr;
    ScientistsGuild* guild = staff != nullptr ? staff->ScientistsGuild : nullptr;
    Core::Dimension* temp = Core::DimensionsUtility::TryGetDimension(Core::DimensionName::GameTemp);
    if (guild == nullptr || temp == nullptr) return nullptr;
    ScientistController* agent = guild->GenerateAgent(*temp);
    if (agent == nullptr) return nullptr;
    // A position given by the caller wins, then a random staff spawn point; the cell's entrance
    // remains only when there are no such points. The random index relies on the upper bound being
    // excluded: with three points the call is Range(0, 3) and the index must be 0, 1 or 2.
    Platform::Vector3 point = cell.EntrancePosition();
    if (at != nullptr) {
        point = *at;
    } else {
        const std::vector<PointInfo> points = SpawnPoints::CurrentCenterStaffPoints();
        if (!points.empty())
            point = points[static_cast<std::size_t>(
                               Platform::Engine::Random::Range(0, static_cast<int>(points.size())))]
                        .Position();
    }
    auto hire = std::make_shared<CellHire>();
    hire->source = std::make_shared<CollectParaenergyTaskSource>(&cell);
    // Made before the spawn begins, since its constructor takes the weak pointer from an agent
    // that must still exist.
    auto scientist = std::make_unique<GuildCellScientist>(agent, hire);
    SpawnForCell(agent, PointInfo(point), hire).Forget();
    return scientist;
}

// Counts the whole guild of the given center, not just the scientists hired for cells; without
// staff or guild the count is 0.
int GuildCellStaffing::ScientistCount(const CenterController& center) const {
    const auto* staff = dynamic_cast<const StaffController*>(center.StaffController);
    if (staff == nullptr || staff->ScientistsGuild == nullptr) return 0;
    return staff->ScientistsGuild->allAgents.Count();
}

GuildCellStaffing& GuildCellStaffing::Instance() {
    static GuildCellStaffing staffing;
    return staffing;
}

}  // namespace Project
