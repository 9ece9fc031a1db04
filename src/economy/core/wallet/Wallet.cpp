/*
 * Narrows the currency components that Game holds to their concrete wallet types; one of another
 * type comes back as null.
 */
#include "economy/core/wallet/Wallet.h"

#include "lifecycle/game/Game.h"

namespace Project::Wallet {

GlobalCurrencyStatusComponent* GlobalCurrency() {
    return dynamic_cast<GlobalCurrencyStatusComponent*>(Game::GlobalCurrency());
}

LocalCurrencyStatusComponent* LocalCurrency() {
    return dynamic_cast<LocalCurrencyStatusComponent*>(Game::LocalCurrency());
}

}  // namespace Project::Wallet
