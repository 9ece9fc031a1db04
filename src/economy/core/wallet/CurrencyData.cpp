#include "economy/core/wallet/CurrencyData.h"

#include <cmath>
#include <cstdint>

namespace Project {

namespace {

__extension__ typedef unsigned __int128 Wide;

// A base as m × 2^e with m a whole number of at most 24 bits (a float's mantissa), exactly.
struct Binary {
    std::uint64_t mantissa;
    int exponent;
};
Binary Decompose(float base) {
    int exponent = 0;
    const float fraction = std::frexp(std::fabs(base), &exponent);
    return {static_cast<std::uint64_t>(std::ldexp(fraction, 24)), exponent - 24};
}

int BitLength(Wide value) {
    int length = 0;
    while (value != 0) {
        value >>= 1;
        ++length;
    }
    return length;
}

// Compares |a| with |b| for finite, non-zero bases without rounding either: the amounts'
// own comparison rounds both to three decimals, so 1,234,567 and 1,235,000 compare equal there.
// Grades up to nine apart are compared exactly in whole numbers; further apart the decimal
// magnitudes decide (they differ by more than a float's range can make up, save for bases that
// no arithmetic produces).
int CompareMagnitudes(const Core::BigNumber& a, const Core::BigNumber& b) {
    const std::int64_t gap = static_cast<std::int64_t>(a.GradeValue()) - b.GradeValue();
    if (gap > 40) return 1;
    if (gap < -40) return -1;
    const long double logA = std::log10(std::fabs(static_cast<long double>(a.Base())));
    const long double logB = std::log10(std::fabs(static_cast<long double>(b.Base())));
    const long double difference = logA + 3.0L * static_cast<long double>(gap) - logB;
    if (std::fabs(difference) > 1e-6L || gap > 9 || gap < -9) {
        if (difference > 0.0L) return 1;
        return difference < 0.0L ? -1 : 0;
    }
    // a = ma·2^ea·1000^ga and b = mb·2^eb·1000^gb; bring the larger grade down to the smaller:
    // 1000^gap = 5^(3·gap)·2^(3·gap), and 5^27 still fits in 64 bits.
    const bool aHigher = gap >= 0;
    const Binary high = Decompose(aHigher ? a.Base() : b.Base());
    const Binary low = Decompose(aHigher ? b.Base() : a.Base());
    const int steps = static_cast<int>(aHigher ? gap : -gap);
    Wide scaled = high.mantissa;
    for (int i = 0; i < 3 * steps; ++i)
        scaled *= 5u;
    const int highExponent = high.exponent + 3 * steps;
    // Both near each other: the top bits sit at the same place or decide alone.
    const int highTop = BitLength(scaled) + highExponent;
    const int lowTop = BitLength(low.mantissa) + low.exponent;
    int order = 0;
    if (highTop != lowTop) {
        order = highTop > lowTop ? 1 : -1;
    } else {
        Wide highValue = scaled;
        Wide lowValue = low.mantissa;
        const int shift = highExponent - low.exponent;
        if (shift >= 0)
            highValue <<= shift;
        else
            lowValue <<= -shift;
        order = highValue == lowValue ? 0 : (highValue > lowValue ? 1 : -1);
    }
    return aHigher ? order : -order;
}

}  // namespace

int CurrencyData::CompareExactly(const Core::BigNumber& a, const Core::BigNumber& b) {
    const float baseA = a.Base();
    const float baseB = b.Base();
    if (std::isnan(baseA) || std::isnan(baseB)) return a.CompareTo(b);
    const int signA = baseA > 0.0f ? 1 : (baseA < 0.0f ? -1 : 0);
    const int signB = baseB > 0.0f ? 1 : (baseB < 0.0f ? -1 : 0);
    if (signA != signB) return signA < signB ? -1 : 1;
    if (signA == 0) return 0;
    const bool infiniteA = std::isinf(baseA);
    const bool infiniteB = std::isinf(baseB);
    int magnitude = 0;
    if (infiniteA || infiniteB)
        magnitude = infiniteA == infiniteB ? 0 : (infiniteA ? 1 : -1);
    else
        magnitude = CompareMagnitudes(a, b);
    return signA > 0 ? magnitude : -magnitude;
}

void CurrencyData::Add(Core::BigNumber value) {
    amount.SetValue(amount.Value() + value);
    onValueChanged.OnNext(value);
}

Core::BigNumber CurrencyData::Spend(Core::BigNumber value) {
    const Core::BigNumber balance = amount.Value();
    // Nothing to take, or nothing to take from (a damaged balance included): no change at all.
    if (!(value.Base() > 0.0f) || !(balance.Base() > 0.0f)) return Core::BigNumber::Zero;
    const bool whole = CompareExactly(value, balance) >= 0;
    Core::BigNumber taken = whole ? balance : value;
    Core::BigNumber rest = balance - taken;
    // The whole balance, or a value so near it that the subtraction dipped below zero: empty.
    if (whole || !(rest.Base() >= 0.0f)) {
        taken = balance;
        rest = Core::BigNumber::Zero;
    }
    amount.SetValue(rest);
    onValueChanged.OnNext(-taken);
    return taken;
}

bool CurrencyData::TrySpend(Core::BigNumber value) {
    const bool canSpend = CanSpend(value);
    if (canSpend) Spend(value);
    return canSpend;
}

}  // namespace Project
