#pragma once

#include <vector>

#include "framework/state_machines/IStackState.h"
#include "platform/math/Vector.h"
#include "platform/rx/Observable.h"
#include "presentation/world/movement/IAgent.h"
#include "presentation/world/movement/MoveState.h"
#include "presentation/world/movement/NavMeshHelpers.h"

namespace Core {
class Entity;
}

namespace Project {

// What the agents' work tasks use of rooms, blocks and cells. The rooms implement these; the
// tasks hold them by plain pointer for as long as the room that owns the task source lives.

// A spot where agents idle between jobs.
class IHangAroundBehaviour {
public:
    virtual ~IHangAroundBehaviour() = default;
    // One activity for the agent (a walk to a decor facility, a wander); never null.
    virtual Core::StackStatePtr FindSomethingToDo(IAgent* agent, MoveMode mode) = 0;
    virtual Platform::Vector3 NothingToDoPoint() = 0;
};

// A facility an agent works at.
class IWorkFacility {
public:
    virtual ~IWorkFacility() = default;
    // The interaction for the agent at the point of that index (-1: any free one).
    virtual Core::StackStatePtr GetInteraction(IAgent* agent, int index) = 0;
};

class ILaboratoryWork {
public:
    virtual ~ILaboratoryWork() = default;
    // A facility the agent may research at now, or null.
    virtual IWorkFacility* GetFacilityForAgent(IAgent* agent) = 0;
    virtual IHangAroundBehaviour* HangAroundBehaviour() = 0;
};

class IContainmentCellWork {
public:
    virtual ~IContainmentCellWork() = default;
    virtual bool IsBuilt() const = 0;
    // The prisoner, or null; the stream gives the current one at once, then each change.
    virtual IAgent* Occupant() const = 0;
    virtual Platform::Rx::Observable<IAgent*> OccupantStream() = 0;
    virtual bool OccupantInside() const = 0;
    virtual IWorkFacility* CellFacility() = 0;
    virtual Platform::Vector3 EntrancePosition() const = 0;
};

// The two sets of a block's entrance: agents appear in the outer set and walk into the inner one.
struct BlockEntranceAreas {
    RectAreas* outer = nullptr;
    RectAreas* inner = nullptr;
};

class IBlockWork {
public:
    virtual ~IBlockWork() = default;
    // False when the block has none.
    virtual bool EntranceAreas(BlockEntranceAreas& areas) = 0;
    virtual IHangAroundBehaviour* HangAroundBehaviour() = 0;
};

class IEggStore {
public:
    virtual ~IEggStore() = default;
    virtual Core::StackStatePtr GetInteraction(IAgent* agent) = 0;
    // Adds one egg and announces the store's replenishment.
    virtual void AddEgg() = 0;
};

class IIncubatorRoomWork {
public:
    virtual ~IIncubatorRoomWork() = default;
    virtual Platform::Vector3 EntrancePoint() const = 0;
    virtual IEggStore* FreeEggStore(IAgent* agent) = 0;
    // The shredder's interaction for the agent, or null while it is not available to it.
    virtual Core::StackStatePtr ShredderInteraction(IAgent* agent) = 0;
    virtual Core::StackStatePtr FallbackActivity(IAgent* agent) = 0;
};

// How a laboratory gets its scientists: the agents subsystem makes one through the loaded
// center's scientists guild in the game's temporary dimension and spawns it at the point, not
// waited for; once it stands there its brain takes the laboratory's hang-around offers (one
// cycle, priority 10), then its research offers (priority 500). The agents' registration
// installs it; without it a laboratory hires nobody (logged).
class ILaboratoryStaffing {
public:
    virtual ~ILaboratoryStaffing() = default;
    // False while the loaded center's agents have not started (a center's rooms are prepared
    // before its guilds exist): the laboratory waits, and the agents' start tops its staff up.
    virtual bool CanHire() const { return true; }
    // The loaded center's staff spawn points, where a new hire from outside appears.
    virtual std::vector<Platform::Vector3> StaffSpawnPoints() = 0;
    // The new scientist's entity, or null when none could be made.
    virtual Core::Entity* HireScientist(ILaboratoryWork& laboratory, Platform::Vector3 at) = 0;

    static ILaboratoryStaffing* Current();
    static void SetCurrent(ILaboratoryStaffing* staffing);
};

// The center's parent of the agents it spawns.
class ICenterStaffRoot {
public:
    virtual ~ICenterStaffRoot() = default;
    virtual Platform::Engine::SceneObject* StaffRoot() = 0;
};

}  // namespace Project
