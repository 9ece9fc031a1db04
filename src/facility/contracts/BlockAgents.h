#pragma once

#include "platform/tasks/Task.h"

namespace Project {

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
