#pragma once

#include <memory>

#include "facility/contracts/CellContracts.h"

namespace Project {

// The cells' staffing through the center's guilds. It counts the scientists of the center's
// scientists guild; a cell's own scientist is not made yet (Hire answers none), so cells are
// drained by the guild's scientists while the player is away only.
class GuildCellStaffing final : public ICellStaffing {
public:
    std::unique_ptr<ICellScientist> Hire(CellController& cell,
                                         const Platform::Vector3* at) override;
    int ScientistCount(const CenterController& center) const override;

    static GuildCellStaffing& Instance();
};

}  // namespace Project
