#pragma once

namespace Project {

// Registers the economy core: the aliased classes (wallets 20003 and 20002, the offer timers
// 40000 to 40002, the ads state 10001 and 10005, rate-the-app 41000) with the type registry,
// the blueprint entries of its components, the RarityInfo config asset and the
// RateSettingsButton and StoreOpenAnalyticsButton behaviours, and installs its game analytics
// for the start-up and relocation flows. Safe to call more than once.
void RegisterEconomyCoreContent();

}  // namespace Project
