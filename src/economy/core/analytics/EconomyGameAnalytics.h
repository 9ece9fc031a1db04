#pragma once

#include <memory>

#include "lifecycle/contracts/GameAnalytics.h"

namespace Project {

// The economy's side of the game analytics the start-up and relocation flows send.
class EconomyGameAnalytics final : public IGameAnalytics {
public:
    // A GlobalParameters.
    std::unique_ptr<Larkspire::Utilities::Features::Analytics::IGlobalParameters>
    CreateGlobalParameters() override;
    // CommonEventsHelper::SendTimePlayedEvent.
    void SendTimePlayedEvent() override;
    // A RelocationAnalyticsEvent, logged.
    void LogRelocation(CenterType center, bool isFirstTime) override;

    // The one instance that the economy's registration installs.
    static EconomyGameAnalytics& Instance();
};

}  // namespace Project
