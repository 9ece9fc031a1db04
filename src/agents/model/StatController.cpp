/*
 * Keeps a stat within its limits and ties regular staff stats to the guild's level. Set clamps and
 * writes through SetCurrentRaw, which reaches the agent's status until Dispose and a private copy
 * afterwards.
 */
#include "agents/model/StatController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/log/Log.h"

namespace Project {

bool StatController::Approximately(float a, float b) {
    // The tolerance grows with the values: around 100 it is 0.0001, so 100 and 100.00005 count as
    // equal.
    const float tolerance = std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                                     8 * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
}

void StatController::Set(float value) {
    const float old = Current();
    const float max = Max();
    float clamped = value;
    if (clamped < min) clamped = min;
    if (clamped > max) clamped = max;
    SetCurrentRaw(clamped);
    if (!Approximately(old, Current())) onCurrentChanged.OnNext(Current());
}

StatSettings IRegularStaffGuild::GetStaffStatsByLevel(int level) const {
    const RegularStaffSettings* settings = StaffSettings();
    if (!settings) {
        Platform::Log::Error("regular staff guild without staff settings");
        return {};
    }
    const StatSettings* row = settings->GetStatSettingsByLevel(level);
    return row ? *row : StatSettings{};
}

void RegularStaffStatController::Dispose() {
    StatController::Dispose();
    // Copied before the pointer is cleared, since Current() reads detached from then on.
    if (status) detached = status->Get(stat);
    status = nullptr;
}

RegularStaffStatController::RegularStaffStatController(RegularStaffStatus& status,
                                                       Project::Stat stat,
                                                       IRegularStaffGuild& guild)
    : status(&status), stat(stat) {
    statMax =
        static_cast<float>(guild.GetStaffStatsByLevel(guild.Level().Value()).GetStatValue(stat));
    IRegularStaffGuild* g = &guild;
    // Skip(1) passes over the current level, already handled above.
    sub.Add(guild.Level().Skip(1).Subscribe([this, g](int level) {
        statMax = static_cast<float>(g->GetStaffStatsByLevel(level).GetStatValue(this->stat));
        // A level change refills the stat: 40 of 100 becomes 120 of 120.
        SetCurrentRaw(Max());
        onMaxChanged.OnNext(Max());
        onCurrentChanged.OnNext(Current());
    }));
}

}  // namespace Project
