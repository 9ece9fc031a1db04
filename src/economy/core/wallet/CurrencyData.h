#pragma once

#include "economy/core/wallet/Currency.h"
#include "framework/numbers/BigNumber.h"
#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

namespace Project {

// One wallet entry: the balance of one currency and the stream of its signed changes. Entries
// are never copied: a load builds new ones, and subscriptions made before stay with the old.
class CurrencyData {
public:
    // Which currency the entry holds; implied by the entry's place, never saved.
    Currency type;
    // The changes: Add emits the amount added, Spend the negated amount taken. Never the balance.
    Platform::Rx::Subject<Core::BigNumber> onValueChanged;
    // The balance: the current value to each new subscriber, then every change.
    Platform::Rx::ReactiveProperty<Core::BigNumber> amount;

    CurrencyData(Currency type, Core::BigNumber initial) : type(type), amount(initial) {}
    CurrencyData(const CurrencyData&) = delete;
    CurrencyData& operator=(const CurrencyData&) = delete;

    Core::BigNumber Value() const { return amount.Value(); }

    // balance + value, then the change; no sign check (a negative value lowers the balance).
    // The balance's subscribers hear it before the change stream's.
    void Add(Core::BigNumber value);
    // Takes the smaller of the value and the balance, compared unrounded as amounts (never
    // through a float), subtracts it and reports it negated; answers what was taken. A spend
    // never leaves the balance below zero. A value of zero or less, or a balance of zero or
    // less, takes nothing and reports nothing.
    Core::BigNumber Spend(Core::BigNumber value);
    // Unrounded, as Spend compares: a balance one below the price cannot pay it.
    bool CanSpend(Core::BigNumber value) const { return CompareExactly(Value(), value) >= 0; }
    // Spends only what CanSpend allows; answers CanSpend.
    bool TrySpend(Core::BigNumber value);

    // One signal at subscription and one after every change of the balance.
    Platform::Rx::Observable<Platform::Rx::Unit> ChangedSub() const { return amount.AsUnit(); }

    // -1, 0 or 1 as a is below, equal to or above b by value, without the three-decimal rounding
    // of the amounts' own comparison (a not-a-number base falls back to that comparison).
    static int CompareExactly(const Core::BigNumber& a, const Core::BigNumber& b);
};

}  // namespace Project
