#pragma once

#include "economy/core/wallet/GlobalCurrencyStatusComponent.h"
#include "economy/core/wallet/LocalCurrencyStatusComponent.h"

namespace Project::Wallet {

// The loaded game's global wallet (Game.GlobalCurrency); null while no game is loaded.
GlobalCurrencyStatusComponent* GlobalCurrency();
// The current center's wallet (Game.LocalCurrency); null while no center is loaded.
LocalCurrencyStatusComponent* LocalCurrency();

}  // namespace Project::Wallet
