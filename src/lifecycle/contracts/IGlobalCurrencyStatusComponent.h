#pragma once

#include "framework/numbers/BigNumber.h"

namespace Project {

// What the lifecycle uses of the session entity's wallet of global currencies
// (GlobalCurrencyStatusComponent, alias 20003): the component implements it.
class IGlobalCurrencyStatusComponent {
public:
    virtual ~IGlobalCurrencyStatusComponent() = default;
    // Adds to the amount of gems.
    virtual void AddGems(const Core::BigNumber& amount) = 0;
};

}  // namespace Project
