#pragma once

#include <memory>

#include "facility/contracts/AgentWorkContracts.h"
#include "facility/contracts/CellContracts.h"

namespace Project {

// The cells' staffing through the center's guilds: a cell's own scientist comes from the
// center's scientists guild, made in the temporary dimension (it is not saved; a load hires it
// again at the cell's entrance), and the scientists of that guild drain the cells while the
// player is away.
class GuildCellStaffing final : public ICellStaffing {
public:
    std::unique_ptr<ICellScientist> Hire(CellController& cell,
                                         const Platform::Vector3* at) override;
    int ScientistCount(const CenterController& center) const override;

    static GuildCellStaffing& Instance();
};

// The laboratories' staffing through the loaded center's scientists guild: a new scientist is
// made in the temporary dimension and spawned at the point, not waited for; once it stands
// there it takes the laboratory's hang-around offers (one cycle, priority 10) and its research
// offers (priority 500).
class GuildLaboratoryStaffing final : public ILaboratoryStaffing {
public:
    // The loaded center has its scientists guild.
    bool CanHire() const override;
    std::vector<Platform::Vector3> StaffSpawnPoints() override;
    Core::Entity* HireScientist(ILaboratoryWork& laboratory, Platform::Vector3 at) override;

    static GuildLaboratoryStaffing& Instance();
};

}  // namespace Project
