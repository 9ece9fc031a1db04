#include "economy/core/wallet/CurrencyData.h"

#include <cmath>

namespace Project {

void CurrencyData::Add(Core::BigNumber value) {
    amount.SetValue(amount.Value() + value);
    onValueChanged.OnNext(value);
}

void CurrencyData::Spend(Core::BigNumber value) {
    const Core::BigNumber balance = amount.Value();
    const float balanceFloat = static_cast<float>(balance);
    const float valueFloat = static_cast<float>(value);
    Core::BigNumber taken;
    if (std::isfinite(balanceFloat) && std::isfinite(valueFloat)) {
        taken = Core::BigNumber(valueFloat < balanceFloat ? valueFloat : balanceFloat);
    } else {
        // Beyond the float range the two amounts are compared as they are, so a huge balance
        // is never emptied by a conversion to infinity.
        taken = value < balance ? value : balance;
    }
    amount.SetValue(balance - taken);
    onValueChanged.OnNext(-taken);
}

bool CurrencyData::TrySpend(Core::BigNumber value) {
    const bool canSpend = CanSpend(value);
    if (canSpend) Spend(value);
    return canSpend;
}

}  // namespace Project
