#pragma once

#include <cstddef>
#include <cstdint>

namespace Core {

// The power of 1000 of a BigNumber. Grades past Vigintillions are valid: the field holds any
// int32.
enum class NumberGrade : std::int32_t {
    Units = 0,
    Thousands = 1,
    Millions = 2,
    Billions = 3,
    Trillions = 4,
    Quadrillions = 5,
    Quintillions = 6,
    Sextillions = 7,
    Septillions = 8,
    Octillions = 9,
    Nonillions = 10,
    Decillions = 11,
    Undecillions = 12,
    Duodecillions = 13,
    Tredecillions = 14,
    Quattuordecillions = 15,
    Quindecillions = 16,
    Sexdecillions = 17,
    Septendecillions = 18,
    Octodecillions = 19,
    Novemdecillions = 20,
    Vigintillions = 21
};

// The short names of the grades as the display suffixes spell them.
enum class NumberGradeShort : std::int32_t {
    Units = 0,
    K = 1,
    M = 2,
    B = 3,
    T = 4,
    aa = 5,
    bb = 6,
    cc = 7,
    dd = 8,
    ee = 9,
    ff = 10,
    gg = 11,
    hh = 12,
    ii = 13,
    jj = 14,
    kk = 15,
    ll = 16,
    mm = 17,
    nn = 18,
    oo = 19,
    pp = 20,
    qq = 21
};

// Equality and hash of grades by value, for hashed containers keyed by grade.
struct NumGradeEqualityComparer {
    static constexpr bool Equals(NumberGrade a, NumberGrade b) { return a == b; }
    static constexpr std::int32_t GetHashCode(NumberGrade grade) {
        return static_cast<std::int32_t>(grade);
    }
    constexpr bool operator()(NumberGrade a, NumberGrade b) const { return Equals(a, b); }
    constexpr std::size_t operator()(NumberGrade grade) const {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(GetHashCode(grade)));
    }
};

}  // namespace Core
