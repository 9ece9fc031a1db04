#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "lifecycle/analytics/AnalyticsEventHandlerBase.h"
#include "lifecycle/contracts/CenterType.h"

namespace Project {

// Built and logged by the game root when the player moves to another center: a first visit is
// a level-up to the game-analytics back-end with the wallet's balances.
class RelocationAnalyticsEvent : public AnalyticsEventHandlerBase {
public:
    // The center being moved to (its type), and whether it was never loaded before.
    RelocationAnalyticsEvent(CenterType center, bool isFirstTime)
        : center(center), isFirstTime(isFirstTime) {}

    CenterType center;
    bool isFirstTime;

    // The balances by currency name as 64-bit integers: the Cash of the current center (the one
    // being left) and every global currency but Data; an entry that cannot be reached is left
    // out.
    static std::map<std::string, std::int64_t> Resources();
    // CenterType - 39: Center1 1, Center2 2, Event1 11.
    static int Level(CenterType center) { return static_cast<int>(center) - 39; }

protected:
    // Nothing unless isFirstTime; else DevToDevManager.LevelUp(level, resources).
    void InnerAutoLog() override;
};

}  // namespace Project
