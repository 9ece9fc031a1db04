#pragma once

#include <bit>
#include <cmath>
#include <compare>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "framework/numbers/NumberGrade.h"
#include "framework/serialization/BinaryValue.h"
#include "framework/serialization/TypeAliasFwd.h"
#include "framework/serialization/TypeUtilities.h"

#if defined(__FAST_MATH__)
#error "BigNumber needs strict IEEE single-precision arithmetic"
#endif

namespace Core {

// An amount of any size: a single-precision base times 1000 to the power of an int32 grade.
// Arithmetic keeps the base within [1, 1000) (or below 1 at grade 0) with the base rounded to
// three decimals whenever it had to shrink; a sum ignores an operand more than two grades
// smaller. Every step is IEEE binary32 as written, so results are the same on every machine.
//
// Two equalities exist: == compares values (after normalising), Equals compares the stored
// fields, so (1000, 0) == (1, 1) but !(1000, 0).Equals((1, 1)).
//
// Eight bytes, the two fields and nothing else: prices hold many amounts each. It is a
// BinaryValue, written as an object record (alias BigNumber, then the body) without a virtual
// base; its untyped object form is BinaryValueRecord<BigNumber>.
class BigNumber final {
public:
    static constexpr float Max = 1000.0f;
    static constexpr float Min = 1.0f;
    static constexpr float GradesStep = 0.001f;
    static constexpr std::string_view GRADE_SYMBOLS = "abcdefghijklmnopqrstuvwxyz";
    static constexpr std::string_view GRADE_UPPER_SYMBOLS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

    static const BigNumber Zero;
    // 2^31 as stored (not normalised); it compares as 2.147 at grade 3.
    static const BigNumber MaxInt;

    constexpr BigNumber() = default;
    constexpr explicit BigNumber(BlankTag) : base(0.0f), grade(0) {}
    // The fields as passed, not normalised.
    constexpr BigNumber(float base, NumberGrade grade)
        : base(base), grade(static_cast<std::int32_t>(grade)) {}
    constexpr BigNumber(float base, std::int32_t grade) : base(base), grade(grade) {}
    // Conversions of plain amounts, normalised.
    BigNumber(float value) : BigNumber(CorrectGrade(value, 0)) {}
    BigNumber(double value) : BigNumber(static_cast<float>(value)) {}
    BigNumber(std::int32_t value) : BigNumber(static_cast<float>(value)) {}

    constexpr float Base() const { return base; }
    constexpr NumberGrade Grade() const { return static_cast<NumberGrade>(grade); }
    constexpr std::int32_t GradeValue() const { return grade; }

    // The value with its base brought into range (see the class comment).
    static BigNumber CorrectGrade(float base, std::int32_t grade) {
        if (!std::isfinite(base)) return BigNumber(base, grade);
        if (std::fabs(base) >= Max) {
            do {
                base *= GradesStep;
                grade = WrapAdd(grade, 1);
            } while (std::fabs(base) >= Max);
            // Three decimals; the carry may leave the base at 1000.00006, which stays.
            const float thousandths = base * 1000.0f;
            const auto rounded =
                static_cast<std::int32_t>(std::nearbyint(static_cast<double>(thousandths)));
            return BigNumber(static_cast<float>(rounded) * GradesStep, grade);
        }
        if (grade >= 1 && std::fabs(base) < Min) {
            // Zero stays zero at every grade: go straight to grade 0 instead of stepping down
            // through a damaged grade of two billion.
            if (base == 0.0f) return BigNumber(base, 0);
            do {
                base = base / GradesStep;
                --grade;
            } while (grade > 0 && std::fabs(base) < Min);
        }
        return BigNumber(base, grade);
    }
    BigNumber Normalized() const { return CorrectGrade(base, grade); }

    // The scale that brings the smaller operand's base to the bigger one's grade in a sum.
    static constexpr float GradeMultiplier(const BigNumber& bigger, const BigNumber& smaller) {
        return GapMultiplier(static_cast<std::int64_t>(bigger.grade) - smaller.grade);
    }

    friend BigNumber operator+(const BigNumber& a, const BigNumber& b) {
        // On equal grades the right operand is the bigger one.
        const BigNumber& big = a.grade > b.grade ? a : b;
        const BigNumber& small = a.grade > b.grade ? b : a;
        const float scaled = small.base * GradeMultiplier(big, small);
        return CorrectGrade(big.base + scaled, big.grade);
    }
    friend BigNumber operator-(const BigNumber& a) { return BigNumber(-a.base, a.grade); }
    friend BigNumber operator-(const BigNumber& a, const BigNumber& b) { return a + (-b); }
    friend BigNumber operator*(const BigNumber& a, const BigNumber& b) {
        return CorrectGrade(a.base * b.base, WrapAdd(a.grade, b.grade));
    }
    friend BigNumber operator/(const BigNumber& a, const BigNumber& b) {
        const std::int64_t gap = static_cast<std::int64_t>(a.grade) - b.grade;
        if (gap >= 0) return CorrectGrade(a.base / b.base, static_cast<std::int32_t>(gap));
        return CorrectGrade((a.base / Pow1000(-gap)) / b.base, 0);
    }
    BigNumber& operator+=(const BigNumber& other) { return *this = *this + other; }
    BigNumber& operator-=(const BigNumber& other) { return *this = *this - other; }
    BigNumber& operator*=(const BigNumber& other) { return *this = *this * other; }
    BigNumber& operator/=(const BigNumber& other) { return *this = *this / other; }

    // -1, 0 or 1 by sign, then grade, then base, both sides normalised first. A zero base counts
    // as positive, a not-a-number base as negative and below every number.
    int CompareTo(const BigNumber& other) const {
        const BigNumber a = Normalized();
        const BigNumber b = other.Normalized();
        const int signA = a.base >= 0.0f ? 1 : -1;
        const int signB = b.base >= 0.0f ? 1 : -1;
        if (signA != signB) return signA < signB ? -1 : 1;
        if (a.grade != b.grade) {
            const int byGrade = a.grade < b.grade ? -1 : 1;
            return signA > 0 ? byGrade : -byGrade;
        }
        return CompareFloats(a.base, b.base);
    }
    friend bool operator==(const BigNumber& a, const BigNumber& b) { return a.CompareTo(b) == 0; }
    friend std::weak_ordering operator<=>(const BigNumber& a, const BigNumber& b) {
        const int order = a.CompareTo(b);
        return order < 0
                   ? std::weak_ordering::less
                   : (order > 0 ? std::weak_ordering::greater : std::weak_ordering::equivalent);
    }

    // The stored fields equal, without normalising; every not-a-number base equals another.
    bool Equals(const BigNumber& other) const {
        return grade == other.grade &&
               (base == other.base || (std::isnan(base) && std::isnan(other.base)));
    }
    // Any aliased object: false unless it is a BigNumber (its object form) of the same value (==).
    bool Equals(const ITypeAlias* other) const {
        const auto* number = dynamic_cast<const BinaryValueRecord<BigNumber>*>(other);
        return number != nullptr && CompareTo(number->value) == 0;
    }
    // Consistent with Equals: both zeros hash alike, and every not-a-number.
    std::int32_t GetHashCode() const {
        std::uint32_t bits = std::bit_cast<std::uint32_t>(base);
        if (((bits - 1) & 0x7FFFFFFFu) >= 0x7F800000u) bits &= 0x7F800000u;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(grade) ^ (bits * 397u));
    }

    // base × 1000^grade in single precision.
    explicit operator float() const { return Pow1000(grade) * base; }
    // The value rounded half to even; 0 above MaxInt (see the source for the other edges).
    std::int32_t AsInt() const;
    // The value truncated toward zero; a product beyond the int64 range (infinite included)
    // gives the least int64.
    std::int64_t AsLong() const;

    // The short display text: up to three significant places and the grade suffix
    // ("5.68", "15.5K", "1,500", "1.24M", "4.56aa", "1Aa").
    std::string ToString() const;
    // The grade suffix alone: "", K, M, B, T, aa..zz, Aa..Zz, then ZZ.
    std::string ShortGrade() const { return ShortGrade(grade); }
    static std::string ShortGrade(std::int32_t grade);
    // A float under an invariant-culture format pattern (see NumberFormat).
    static std::string Format(float value, std::string_view format);

    static TypeAlias GetTypeAlias();
    // 8 bytes: the float base and the int32 grade as stored.
    void SaveBinary(BinaryWriter& writer, const SerializationContext* context) const;
    // Normalised on reading. A base that is not a finite number (a division by zero that was
    // saved) reads as 1 and is logged as damaged data.
    void LoadBinary(BinaryReader& reader, const SerializationContext* context);

private:
    static constexpr float GapMultiplier(std::int64_t gap) {
        if (gap == 0) return 1.0f;
        if (gap == 1) return GradesStep;
        if (gap == 2) return GradesStep * GradesStep;
        return 0.0f;
    }
    // 1000^power in single precision (the double power rounded to float).
    static float Pow1000(std::int64_t power) {
        const double value = std::pow(1000.0, static_cast<double>(power));
        // Past the float range the power is infinite (a plain narrowing would be undefined).
        if (value > static_cast<double>(std::numeric_limits<float>::max())) {
            return std::numeric_limits<float>::infinity();
        }
        return static_cast<float>(value);
    }
    // Grades wrap as 32-bit integers do; only damaged saves get near the ends.
    static constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) +
                                         static_cast<std::uint32_t>(b));
    }
    static constexpr int CompareFloats(float a, float b) {
        if (a < b) return -1;
        if (a > b) return 1;
        if (a == b) return 0;
        const bool aNaN = std::isnan(a);
        const bool bNaN = std::isnan(b);
        return aNaN == bNaN ? 0 : (aNaN ? -1 : 1);
    }

    float base = 0.0f;
    std::int32_t grade = 0;
};

inline constinit const BigNumber BigNumber::Zero{0.0f, 0};
inline constinit const BigNumber BigNumber::MaxInt{2147483648.0f, 0};

static_assert(sizeof(BigNumber) == 8, "an amount is its base and its grade");
static_assert(BinaryValue<BigNumber>);

}  // namespace Core

// Hashes the normalised value, so values equal under == hash alike.
template <>
struct std::hash<Core::BigNumber> {
    std::size_t operator()(const Core::BigNumber& value) const noexcept {
        return static_cast<std::uint32_t>(value.Normalized().GetHashCode());
    }
};
