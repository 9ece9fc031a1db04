#pragma once

#include <cstdint>

#include "lifecycle/analytics/AnalyticsEventHandlerBase.h"

namespace Project {

// Flags, though a scenario holds exactly one single value; CompletedSomehow is a mask.
enum class ScenarioStatus : std::int32_t {
    None = 0,
    WaitForTrigger = 1,
    Triggered = 2,
    InProgress = 4,
    Finished = 8,
    Canceled = 16,
    Destroyed = 32,
    CompletedSomehow = 40,
};

constexpr bool SharesBit(ScenarioStatus status, ScenarioStatus flags) {
    return (static_cast<std::int32_t>(status) & static_cast<std::int32_t>(flags)) != 0;
}

// The kind of a scenario for completion records and analytics; several may share one.
struct ScenarioInfo {
    AuxiliaryTutorialType type = AuxiliaryTutorialType::None;
    // Runs to completion at most once per game.
    bool oneShot = false;
};

// Published on the game's broker when a scenario's steps completed.
struct ScenarioCompletedMessage {
    ScenarioInfo info;
};

}  // namespace Project
