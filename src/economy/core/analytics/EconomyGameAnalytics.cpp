/*
 * Connects the game-wide analytics interface to the economy's own events. Each call is forwarded
 * to a helper or to a short-lived event object, and no state is kept between calls.
 */
#include "economy/core/analytics/EconomyGameAnalytics.h"

#include "economy/core/analytics/CommonEventsHelper.h"
#include "economy/core/analytics/GlobalParameters.h"
#include "economy/core/analytics/RelocationAnalyticsEvent.h"

namespace Project {

std::unique_ptr<Larkspire::Utilities::Features::Analytics::IGlobalParameters>
EconomyGameAnalytics::CreateGlobalParameters() {
    return std::make_unique<GlobalParameters>();
}

void EconomyGameAnalytics::SendTimePlayedEvent() {
    CommonEventsHelper::SendTimePlayedEvent();
}

void EconomyGameAnalytics::LogRelocation(CenterType center, bool isFirstTime) {
    RelocationAnalyticsEvent(center, isFirstTime).AutoLog();
}

EconomyGameAnalytics& EconomyGameAnalytics::Instance() {
    // Built on the first call and shared by later callers, who get a reference and do not own it.
    static EconomyGameAnalytics instance;
    return instance;
}

}  // namespace Project
