#include "economy/core/wallet/Wallet.h"

#include "lifecycle/contracts/Game.h"

namespace Project::Wallet {

GlobalCurrencyStatusComponent* GlobalCurrency() {
    IGame* game = Game::Current();
    return game != nullptr ? dynamic_cast<GlobalCurrencyStatusComponent*>(game->GlobalCurrency())
                           : nullptr;
}

LocalCurrencyStatusComponent* LocalCurrency() {
    IGame* game = Game::Current();
    return game != nullptr ? dynamic_cast<LocalCurrencyStatusComponent*>(game->LocalCurrency())
                           : nullptr;
}

}  // namespace Project::Wallet
