#pragma once

#include <memory>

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

}  // namespace Project
