#pragma once

#include <vector>

#include "platform/math/Vector.h"
#include "platform/tasks/Task.h"
#include "presentation/world/movement/IAgent.h"

namespace Project {

// What a monster asks of the containment cell it is bound to. The facility's cells implement
// it; the monster holds it by plain pointer while the cell's room lives.
class IMonsterCell {
public:
    virtual ~IMonsterCell() = default;
    virtual AgentType CellType() const = 0;
    virtual bool IsBuilt() const = 0;
    // The cell's place in its room (what the monster's status saves).
    virtual int Index() const = 0;
    // The cell takes the monster as its prisoner (it is on its way).
    virtual void AttachPrisoner(IAgent* monster) = 0;
    // The prisoner is inside.
    virtual void OnPrisonerArrived() = 0;
    virtual std::vector<Platform::Vector3> SpawnPositions() const = 0;
};

// What a monster asks of the block it lives in.
class IMonsterBlock {
public:
    virtual ~IMonsterBlock() = default;
    virtual int Index() const = 0;
    virtual void RegisterMonster(IAgent* monster) = 0;
    virtual std::vector<Platform::Vector3> SpawnPositions() const = 0;
};

// What the agents' start asks of a block of the current center: its setup, its initial
// monsters on the center's first load, a respawn on later loads.
class IBlockAgents {
public:
    virtual ~IBlockAgents() = default;
    virtual void Setup() = 0;
    virtual Platform::Tasks::Task<> SpawnInitialMonsters() = 0;
    virtual Platform::Tasks::Task<> TryRespawnMonsters() = 0;
};

}  // namespace Project
