#pragma once

#include <cmath>

#include "framework/numbers/BigNumber.h"

namespace Core {

// Min, max and square root of amounts.
class BigMathf {
public:
    // a on a tie.
    static BigNumber Min(const BigNumber& a, const BigNumber& b) {
        return a.CompareTo(b) <= 0 ? a : b;
    }
    // a on a tie.
    static BigNumber Max(const BigNumber& a, const BigNumber& b) {
        return a.CompareTo(b) < 0 ? b : a;
    }
    // The root of the base at the same grade (the grade is deliberately not halved).
    static BigNumber Sqrt(const BigNumber& value) {
        return BigNumber::CorrectGrade(std::sqrt(value.Base()), value.GradeValue());
    }
};

}  // namespace Core
