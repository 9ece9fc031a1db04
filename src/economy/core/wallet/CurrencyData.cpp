#include "economy/core/wallet/CurrencyData.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace Project {

namespace {

// The amount as a float, as the amount's own conversion gives it (1000^grade x base), with the
// powers of the grades a float can hold taken from a table instead of a pow call per spend.
float ToFloat(const Core::BigNumber& value) {
    static const auto powers = [] {
        std::array<float, 13> table{};
        for (std::int32_t grade = 0; grade < static_cast<std::int32_t>(table.size()); ++grade)
            table[static_cast<std::size_t>(grade)] =
                static_cast<float>(Core::BigNumber(1.0f, grade));
        return table;
    }();
    const std::int32_t grade = value.GradeValue();
    if (grade < 0 || grade >= static_cast<std::int32_t>(powers.size()))
        return static_cast<float>(value);
    return powers[static_cast<std::size_t>(grade)] * value.Base();
}

}  // namespace

void CurrencyData::Add(Core::BigNumber value) {
    amount.SetValue(amount.Value() + value);
    onValueChanged.OnNext(value);
}

void CurrencyData::Spend(Core::BigNumber value) {
    const Core::BigNumber balance = amount.Value();
    const float balanceFloat = ToFloat(balance);
    const float valueFloat = ToFloat(value);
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
