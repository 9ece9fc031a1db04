#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/entities/DimensionName.h"
#include "platform/math/Vector.h"
#include "platform/rx/Observable.h"
#include "platform/tasks/Task.h"
#include "presentation/world/movement/AgentContracts.h"

namespace Core {
class Entity;
}

namespace Project {

class BlockController;
class CenterController;
class IAgent;

// One entry of a block's monster layout: the kind and its level.
struct BlockMonsterSettings {
    AgentType type = AgentType::None;
    std::int32_t level = 1;
    bool operator==(const BlockMonsterSettings&) const = default;
};

// What a block uses of one of its monsters. The agents' monster controller implements it.
class IBlockMonster {
public:
    virtual ~IBlockMonster() = default;
    virtual bool IsAlive() const = 0;
    virtual bool IsStunned() const = 0;
    virtual void SetValidTarget(bool valid) = 0;
    // Health and paraenergy to their maximum (a breach's monster).
    virtual void RestoreFully() = 0;
    virtual Core::Entity* MonsterEntity() const = 0;
    // The monster as the fights see it.
    virtual IAgent* Agent() = 0;
};

// What blocks use of the agents: making, spawning and idling their monsters. The agents'
// registration installs it; without one a block makes no monsters.
class IBlockMonsters {
public:
    virtual ~IBlockMonsters() = default;
    // A new monster entity of the kind in the dimension, bound to the block (its saved block
    // index), trophy and paraenergy multipliers 1, not a valid target; null when the kind has no
    // config.
    virtual IBlockMonster* GenerateMonster(AgentType type, int level, Core::DimensionName dimension,
                                           BlockController& block) = 0;
    // Spawns the monster through the current center's monsters guild at the point.
    virtual Platform::Tasks::Task<> SpawnMonster(IBlockMonster& monster,
                                                 Platform::Vector3 point) = 0;
    // Offers a new spawn task to the monster's brain.
    virtual void OfferSpawnTask(IBlockMonster& monster) = 0;
    // A watch on the monster's life, taken before a wait and read after it: expired once the
    // monster's controller is gone. Agents without such a watch answer one that never expires.
    virtual std::weak_ptr<const void> Lifetime(IBlockMonster& monster) {
        static const std::shared_ptr<const void> forever = std::make_shared<int>(0);
        return forever;
    }
    // Adds the block's idle task source (10 cycles, priority 10) to the monster's brain.
    virtual void AddHangAround(IBlockMonster& monster, BlockController& block) = 0;
    // Disables the monster's controller and removes its entity.
    virtual void DisableAndDestroy(IBlockMonster& monster) = 0;
    // Moves the monster's entity into the dimension (a caught breach monster into the center).
    virtual void MoveToDimension(IBlockMonster& monster, Core::DimensionName dimension) = 0;

    static IBlockMonsters* Current() { return current; }
    static void SetCurrent(IBlockMonsters* monsters) { current = monsters; }

private:
    static inline IBlockMonsters* current = nullptr;
};

// What blocks and breaches use of the center's obelisk beyond its level: the tier's breach
// limit, breach monster and monster level, the monster sack and the level's rise.
class IBlockObelisk {
public:
    virtual ~IBlockObelisk() = default;
    virtual int Level() const = 0;
    // The level now, then every change.
    virtual Platform::Rx::Observable<int> LevelStream() = 0;
    virtual int BreachLimit() const = 0;
    virtual AgentType RandomBreachMonster() = 0;
    virtual int MonsterLevel() const = 0;
    virtual std::vector<BlockMonsterSettings> RandomLayout() = 0;
    virtual void IncreaseLevel() = 0;
};

// The obelisk of a center as blocks see it: the room itself when it offers IBlockObelisk, else
// its level alone (no breaches, no sack). Tests put their own in place.
class BlockObelisk {
public:
    static IBlockObelisk* For(CenterController* center);
    // Null gives the centers' own back.
    static void Override(IBlockObelisk* obelisk);
};

}  // namespace Project
