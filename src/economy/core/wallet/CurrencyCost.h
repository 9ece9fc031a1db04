#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "economy/core/wallet/Currency.h"
#include "economy/core/wallet/CurrencyData.h"
#include "framework/numbers/BigNumber.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationContext.h"
#include "platform/rx/Observable.h"

namespace Project {

class GlobalCurrencyStatusComponent;
class SimpleTimer;
class CurrencySequence;

// One currency of a cost and its amount.
struct CurrencyPair {
    Currency type;
    Core::BigNumber amount;
};

// A price or a reward over any currencies: one amount per currency, copied as a value. Only
// amounts above zero take part in what walks the cost (the wallet operations); Get, the product
// and saving see every field.
class CurrencyCost {
public:
    // The body: nine BigNumber records in field order.
    static constexpr std::size_t BodySize = 90;

    Core::BigNumber money;
    Core::BigNumber data;
    Core::BigNumber gems;
    Core::BigNumber trophey_rare;
    Core::BigNumber trophey_epic;
    Core::BigNumber trophey_legendary;
    Core::BigNumber paraenergy_c1;
    Core::BigNumber paraenergy_c2;
    Core::BigNumber paraenergy_c3;

    using Pair = CurrencyPair;

    // All nine zero.
    static CurrencyCost Empty() { return {}; }
    static CurrencyCost Create(Currency type, Core::BigNumber amount);

    // The field of the currency += value; a value outside the enum is a
    // std::out_of_range("type") and changes nothing.
    void Add(Currency type, Core::BigNumber value);
    Core::BigNumber Get(Currency type) const;
    // The amounts above zero of a copy of the cost taken now, Cash first.
    CurrencySequence Currencies() const;

    // Every amount times BigNumber(value); zero amounts stay zero.
    friend CurrencyCost operator*(const CurrencyCost& cost, float value);

    // Against the wallet (entries found afresh through GetCurrency). A currency whose entry
    // cannot be reached (no current center for Cash, no paraenergy entry of that center) is
    // logged as an error: it cannot be paid, and spending or granting skips it.
    bool CanSpend() const;
    // Spends each amount (at most the balance); right after the Cash amount, when the Cash entry
    // gave something, publishes CashSpentMessage(None, the Cash amount asked) on the game's
    // broker. No affordability test.
    void Spend() const;
    bool TrySpend() const;
    void Grant() const;
    // One signal per currency of the cost at subscription, then one whenever one of those
    // balances changes; the entries are looked up when the stream is subscribed.
    Platform::Rx::Observable<Platform::Rx::Unit> CurrencyChangedSub() const;

    // Gems only: n = minutes x multiplier truncated toward zero; n when n >= 2, else 1.
    static CurrencyCost SpeedUpCost(float minutes, float multiplier);
    // Empty without a timer; else the price of its time left in total minutes.
    static CurrencyCost SpeedUpCost(const std::shared_ptr<SimpleTimer>& timer, float multiplier);

    void SaveBinary(Core::BinaryWriter& writer, const Core::SerializationContext* context) const;
    // All nine or nothing: a failed read leaves the cost as it was.
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context);

    // The wallet entry of a currency: Cash of the current center, the rest from the global
    // wallet; null when the entry cannot be reached. A value outside the enum is a
    // std::out_of_range("type").
    static CurrencyData* GetCurrency(Currency type);
    // The global wallet's entry of a currency other than Cash; null without a wallet or entry.
    static CurrencyData* GlobalEntry(const GlobalCurrencyStatusComponent* global, Currency type);

    friend bool operator==(const CurrencyCost& a, const CurrencyCost& b);

private:
    friend class CurrencySequence;
    static Core::BigNumber CurrencyCost::*FieldOf(Currency type);
    static Core::BigNumber CurrencyCost::*FieldAt(std::size_t index);
};

// The amounts above zero of a copy of a cost, in field order; enumerable any number of times.
class CurrencySequence {
public:
    class Iterator {
    public:
        using value_type = CurrencyPair;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        Iterator(const CurrencyCost* cost, std::size_t index) : cost(cost), index(index) { Skip(); }
        CurrencyPair operator*() const {
            return {AllCurrencies[index], cost->*CurrencyCost::FieldAt(index)};
        }
        Iterator& operator++() {
            ++index;
            Skip();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.index == b.index; }

    private:
        void Skip() {
            while (index < AllCurrencies.size() &&
                   !(cost->*CurrencyCost::FieldAt(index) > Core::BigNumber::Zero))
                ++index;
        }
        const CurrencyCost* cost = nullptr;
        std::size_t index = 0;
    };

    explicit CurrencySequence(const CurrencyCost& cost) : copy(cost) {}
    // Copies point into their own copy of the cost.
    CurrencySequence(const CurrencySequence&) = default;
    CurrencySequence& operator=(const CurrencySequence&) = default;

    Iterator begin() const { return Iterator(&copy, 0); }
    Iterator end() const { return Iterator(&copy, AllCurrencies.size()); }
    bool Empty() const { return begin() == end(); }

private:
    CurrencyCost copy;
};

inline CurrencySequence CurrencyCost::Currencies() const {
    return CurrencySequence(*this);
}

}  // namespace Project
