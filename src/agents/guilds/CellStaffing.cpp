#include "agents/guilds/CellStaffing.h"

#include "agents/guilds/GuildController.h"
#include "agents/guilds/StaffController.h"
#include "facility/centers/CenterController.h"

namespace Project {

std::unique_ptr<ICellScientist> GuildCellStaffing::Hire(CellController&, const Platform::Vector3*) {
    return nullptr;
}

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
