/*
 * Collects wallet balances and reports a first visit to a center as a level-up. InnerAutoLog reads
 * the balances at the moment of logging, so the event must be logged while the wallet still shows
 * the state to be reported.
 */
#include "economy/core/analytics/RelocationAnalyticsEvent.h"

#include "economy/core/wallet/CurrencyCost.h"
#include "studio_library/features/analytics/devtodev/DevToDevManager.h"

namespace Project {

std::map<std::string, std::int64_t> RelocationAnalyticsEvent::Resources() {
    std::map<std::string, std::int64_t> resources;
    for (Currency type :
         {Currency::Cash, Currency::Gems, Currency::Trophey_Rare, Currency::Trophey_Epic,
          Currency::Trophey_Legendary, Currency::Paraenergy_C1, Currency::Paraenergy_C2,
          Currency::Paraenergy_C3}) {
        if (const CurrencyData* entry = CurrencyCost::GetCurrency(type))
            resources[CurrencyName(type)] = entry->Value().AsLong();
    }
    return resources;
}

void RelocationAnalyticsEvent::InnerAutoLog() {
    // Returning to a known center must not count as another level-up.
    if (!isFirstTime) return;
    Larkspire::Utilities::Features::Analytics::DevToDev::DevToDevManager::LevelUp(Level(center),
                                                                                  Resources());
}

}  // namespace Project
