#pragma once

#include "studio_library/features/analytics/IAnalyticsEvent.h"

namespace Project {

// The game's global analytics parameters: the game adds none to its events.
class GlobalParameters final : public Larkspire::Utilities::Features::Analytics::IGlobalParameters {
public:
    void Append(Larkspire::Utilities::Features::Analytics::IEventParameters&) override {}
};

}  // namespace Project
