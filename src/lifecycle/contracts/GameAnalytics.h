#pragma once

#include <memory>

#include "lifecycle/contracts/CenterType.h"
#include "studio_library/features/analytics/IAnalyticsEvent.h"

namespace Project {

// The game's own analytics that the start-up and relocation flows send; implemented by the
// economy, which installs it when its content is registered.
class IGameAnalytics {
public:
    virtual ~IGameAnalytics() = default;
    // The game's global analytics parameters, for the analytics start-up state to install.
    virtual std::unique_ptr<Larkspire::Utilities::Features::Analytics::IGlobalParameters>
    CreateGlobalParameters() = 0;
    // The time-played milestones (a state of the start-up sequence).
    virtual void SendTimePlayedEvent() = 0;
    // Moving to another center: the level-up of a first visit.
    virtual void LogRelocation(CenterType center, bool isFirstTime) = 0;
};

class GameAnalytics {
public:
    static IGameAnalytics* Current() { return current; }
    static void SetCurrent(IGameAnalytics* analytics) { current = analytics; }

private:
    static inline IGameAnalytics* current = nullptr;
};

}  // namespace Project
