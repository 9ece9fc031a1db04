/*
 * Computes a mystic card's stats as a level value times a multiplier, one for Body and one shared
 * by both damage stats. The derived card supplies the values and stores the current Body; writes
 * to it pass unclamped through SetCurrent or clamped through UpdateCurrent. Damage has no stored
 * current value, so its current value is its maximum.
 */
#include "agents/mystics/MysticCard.h"

#include <algorithm>

#include "framework/controllers/IEntityController.h"
#include "lifecycle/game/Game.h"

namespace Project {

std::int32_t IMysticCard::CardLevel() const {
    return const_cast<IMysticCard*>(this)->Level().Value();
}

float IMysticCard::Max(Project::Stat stat, int level) const {
    const int at = level < 1 ? 1 : level;
    switch (stat) {
        case Project::Stat::Body:
            return statMultiplier * static_cast<float>(Values().body.GetValue(at));
        case Project::Stat::Damage:
            return damageMultiplier * static_cast<float>(Values().damage.GetValue(at));
        case Project::Stat::DamagePerSecond:
            return damageMultiplier * static_cast<float>(Values().dps.GetValue(at));
        default:
            return 0;
    }
}

float IMysticCard::Current(Project::Stat stat) const {
    switch (stat) {
        case Project::Stat::Body:
            return Body();
        case Project::Stat::Damage:
        case Project::Stat::DamagePerSecond:
            return Max(stat);
        default:
            return 0;
    }
}

void IMysticCard::SetCurrent(Project::Stat stat, float value) {
    if (stat == Project::Stat::Body) SetBody(value);
}

void IMysticCard::UpdateCurrent(Project::Stat stat, float delta) {
    if (stat != Project::Stat::Body) return;
    SetBody(std::clamp(Current(Project::Stat::Body) + delta, 0.0f,
                       std::max(0.0f, Max(Project::Stat::Body))));
}

// The old maximum has to be read before the multiplier changes. With a maximum of 100 and a
// current Body of 40, going from 1 to 1.5 moves the current Body by 50, to 90.
void IMysticCard::SetStatMultiplier(float value) {
    const float old = Max(Project::Stat::Body);
    statMultiplier = value;
    UpdateCurrent(Project::Stat::Body, Max(Project::Stat::Body) - old);
}

float IMysticCard::ResearchMultiplier(const std::int32_t* percent) {
    // A percent of 25 gives 1.25.
    return percent ? static_cast<float>(*percent + 100) / 100.0f : 1.0f;
}

IMysticCards* IMysticCards::Current() {
    return dynamic_cast<IMysticCards*>(Game::Cards());
}

}  // namespace Project
