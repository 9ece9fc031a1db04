#include "economy/core/EconomyFakes.h"

#include <stdexcept>

#include "economy/core/wallet/CurrencyCost.h"

namespace Testing {

void FakeEconomyGame::SetBalance(Project::Currency type, Core::BigNumber amount) {
    Project::CurrencyData* entry = Project::CurrencyCost::GetCurrency(type);
    if (entry == nullptr) throw std::logic_error("no wallet entry for the currency");
    entry->amount.SetValue(amount);
}

Core::BigNumber FakeEconomyGame::Balance(Project::Currency type) const {
    Project::CurrencyData* entry = Project::CurrencyCost::GetCurrency(type);
    if (entry == nullptr) throw std::logic_error("no wallet entry for the currency");
    return entry->Value();
}

}  // namespace Testing
