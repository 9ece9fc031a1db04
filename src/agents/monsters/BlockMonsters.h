#pragma once

#include "facility/blocks/BlockContracts.h"

namespace Project {

// The agents' side of the blocks' monsters: made from the monster database, spawned through the
// current center's monsters guild, idling at the block. The agents' registration installs it.
class BlockMonsters final : public IBlockMonsters {
public:
    IBlockMonster* GenerateMonster(AgentType type, int level, Core::DimensionName dimension,
                                   BlockController& block) override;
    Platform::Tasks::Task<> SpawnMonster(IBlockMonster& monster, Platform::Vector3 point) override;
    void OfferSpawnTask(IBlockMonster& monster) override;
    std::weak_ptr<const void> Lifetime(IBlockMonster& monster) override;
    void AddHangAround(IBlockMonster& monster, BlockController& block) override;
    void DisableAndDestroy(IBlockMonster& monster) override;
    void MoveToDimension(IBlockMonster& monster, Core::DimensionName dimension) override;

    static BlockMonsters& Instance();
};

}  // namespace Project
