/*
 * Checks a number type that stores a float base and an int32 grade, where one grade step is a
 * factor of 1000. The tests first fix normalisation, then build on it for arithmetic, comparison,
 * hashing, conversion, display text, binary records and JSON. Much depends on which operations
 * normalise: the two-field constructor stores its arguments untouched, so tests can build values
 * such as 1000 at grade 0 and see whether an operation treats them as 1 at grade 1. Expected
 * floats are mostly compared bit for bit, which makes the order of the float operations part of
 * the contract.
 */
#include "framework/numbers/BigNumber.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "framework/numbers/BigMathf.h"
#include "framework/numbers/BigNumberJson.h"
#include "framework/numbers/NumbersTypes.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinarySerializationExtensions.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/system/NumberFormat.h"
#include "support/LogCapture.h"

namespace Core {
namespace {

constexpr float Inf = std::numeric_limits<float>::infinity();
// Only const, because std::nanf is not a constexpr function.
const float NaN = std::nanf("");

// Bit-exact: the arithmetic is specified to the last bit of the float.
void ExpectFields(const BigNumber& actual, float base, std::int32_t grade, const char* label) {
    // Comparing bits tells 0.0 from -0.0 and catches a difference in the last place, which a float
    // comparison with tolerance would let through.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(actual.Base()), std::bit_cast<std::uint32_t>(base))
        << label << ": base " << actual.Base() << " expected " << base;
    EXPECT_EQ(actual.GradeValue(), grade) << label;
}

// The first two fields go into CorrectGrade, the last two are the exact result wanted.
struct NormaliseCase {
    float base;
    std::int32_t grade;
    float expectedBase;
    std::int32_t expectedGrade;
};

TEST(BigNumberTest, CorrectGradeShrinksWithThreeDecimalsAndGrowsWithoutRounding) {
    // Shrinking takes one step per factor of 1000: 2147483648 becomes 2147483.648, then 2147.484,
    // then 2.147 at grade 3. Growing divides by 0.001f instead, so 0.5 at grade 2 gives 499.99997
    // at grade 1, not 500. Growing needs a grade above 0, which is why 0.5 at grade -3 stays,
    // while 2000 at grade -1 still shrinks to 2 at grade 0.
    const NormaliseCase cases[] = {
        {1234567.0f, 0, 1.235f, 2},
        {1500.0f, 0, 1.5000001f, 1},
        {-1500.0f, 0, -1.5000001f, 1},
        {999999.6f, 0, 1000.00006f, 1},  // the rounding carry is kept
        {12345.0f, 0, 12.345f, 1},
        {1e6f, 0, 1.0f, 2},
        {2147483648.0f, 0, 2.147f, 3},
        {3e38f, 0, 300.0f, 12},
        {2000.0f, -1, 2.0f, 0},
        {0.5f, 2, 499.99997f, 1},
        {0.75f, 3, 749.99994f, 2},
        {5e-7f, 1, 5e-7f / 0.001f, 0},  // stops at grade 0 even below 1
        {0.0f, 7, 0.0f, 0},
        {0.0f, std::numeric_limits<std::int32_t>::max(), 0.0f, 0},
        {0.5f, std::numeric_limits<std::int32_t>::max(), 499.99997f,
         std::numeric_limits<std::int32_t>::max() - 1},
        {5.0f, 0, 5.0f, 0},
        {0.5f, 0, 0.5f, 0},
        {999.9996f, 0, 999.9996f, 0},  // already in range: never rounded
        {500.0f, -1, 500.0f, -1},
        {0.5f, -3, 0.5f, -3},
        {Inf, 4, Inf, 4},
        {-Inf, 0, -Inf, 0},
    };
    for (const auto& c : cases) {
        ExpectFields(BigNumber::CorrectGrade(c.base, c.grade), c.expectedBase, c.expectedGrade,
                     "CorrectGrade");
    }
    // NaN is checked apart from the table because only its being NaN matters, not its bit pattern.
    // Its grade must stay as given.
    const BigNumber nan = BigNumber::CorrectGrade(NaN, 3);
    EXPECT_TRUE(std::isnan(nan.Base()));
    EXPECT_EQ(nan.GradeValue(), 3);

    // Conversions normalise, the two-field constructor does not.
    ExpectFields(BigNumber(1234567), 1.235f, 2, "from int");
    // The largest int32, 2147483647, has no exact float. It becomes 2147483648 and then follows
    // the same steps as that row of the table.
    ExpectFields(BigNumber(std::numeric_limits<std::int32_t>::max()), 2.147f, 3, "from max int");
    ExpectFields(BigNumber(1500.0f), 1.5000001f, 1, "from float");
    ExpectFields(BigNumber(1500.0f, 0), 1500.0f, 0, "raw");
    ExpectFields(BigNumber::Zero, 0.0f, 0, "Zero");
    // MaxInt is kept raw at grade 0, so its stored fields differ from those of the normalised
    // conversion from the same integer.
    ExpectFields(BigNumber::MaxInt, 2147483648.0f, 0, "MaxInt");
}

enum class Op { Add, Subtract, Multiply, Divide };

// The braced operands go through the two-field constructor, so they reach the operator exactly as
// written in the table.
struct ArithmeticCase {
    BigNumber a;
    Op op;
    BigNumber b;
    float base;
    std::int32_t grade;
    const char* label;
};

TEST(BigNumberTest, ArithmeticFollowsTheGapRule) {
    // For sums the smaller grade is scaled to the larger: 1K - 1M is 0.001 - 1 = -0.999 at grade
    // 2, which steps down to -998.99994 at grade 1. For products and quotients the grades are
    // added or subtracted: 1K / 1M starts as 1 at grade -1 and must end as 0.001 at grade 0.
    const ArithmeticCase cases[] = {
        {{1.5f, 3}, Op::Add, {999.0f, 1}, 1.500999f, 3, "gap 2 scales by 1e-6"},
        {{1.5f, 3}, Op::Add, {999.0f, 0}, 1.5f, 3, "gap 3 is ignored"},
        {{999.0f, 0}, Op::Add, {1.5f, 3}, 1.5f, 3, "gap 3 either way round"},
        {{1.5f, 3}, Op::Add, {500.0f, 2}, 2.0f, 3, "gap 1"},
        {{500.0f, 1}, Op::Add, {500.0f, 1}, 1.0f, 2, "carry into the next grade"},
        {{1.0f, 1}, Op::Subtract, {1.0f, 1}, 0.0f, 0, "zero drops to grade 0"},
        {{2.0f, 1}, Op::Subtract, {500.0f, 0}, 1.5f, 1, "subtract a smaller grade"},
        {{1.0f, 1}, Op::Subtract, {1.0f, 2}, -998.99994f, 1, "negative result steps down"},
        {{1.5f, 1}, Op::Multiply, {2.0f, 2}, 3.0f, 3, "grades add"},
        {{500.0f, 1}, Op::Multiply, {4.0f, 0}, 2.0f, 2, "product normalised"},
        {{1.5f, 3}, Op::Multiply, {0.5f, 0}, 749.99994f, 2, "product below 1"},
        {{3.0f, 3}, Op::Divide, {1.5f, 1}, 2.0f, 2, "grades subtract"},
        {{1.0f, 1}, Op::Divide, {1.0f, 2}, 0.001f, 0, "negative gap lands on grade 0"},
        {{1.0f, 0}, Op::Divide, {0.0f, 0}, Inf, 0, "division by zero stays infinite"},
        {{1.0f, std::numeric_limits<std::int32_t>::max()},
         Op::Multiply,
         {2.0f, 1},
         2.0f,
         std::numeric_limits<std::int32_t>::min(),
         "a damaged grade wraps as int32"},
    };
    for (const auto& c : cases) {
        BigNumber result;
        switch (c.op) {
            case Op::Add:
                result = c.a + c.b;
                break;
            case Op::Subtract:
                result = c.a - c.b;
                break;
            case Op::Multiply:
                result = c.a * c.b;
                break;
            case Op::Divide:
                result = c.a / c.b;
                break;
        }
        ExpectFields(result, c.base, c.grade, c.label);
    }
    ExpectFields(-BigNumber(1.5f, 2), -1.5f, 2, "negation keeps the grade");
    // The first 999 additions stay at grade 0. The thousandth makes 1000, which normalises to
    // exactly 1 at grade 1, so the compound operator must normalise too.
    BigNumber sum = BigNumber::Zero;
    for (int i = 0; i < 1000; ++i)
        sum += BigNumber(1);
    ExpectFields(sum, 1.0f, 1, "repeated sum");

    // The first argument has the higher grade, and the result is the factor that brings the second
    // to it. The factor for a gap of 2 is compared with the float product 0.001f * 0.001f, not
    // with a rounded 1e-6. From a gap of 3 on it is 0, which makes the smaller operand vanish.
    EXPECT_EQ(BigNumber::GradeMultiplier({1.0f, 5}, {1.0f, 5}), 1.0f);
    EXPECT_EQ(BigNumber::GradeMultiplier({1.0f, 5}, {1.0f, 4}), 0.001f);
    EXPECT_EQ(BigNumber::GradeMultiplier({1.0f, 5}, {1.0f, 3}), 0.001f * 0.001f);
    EXPECT_EQ(BigNumber::GradeMultiplier({1.0f, 5}, {1.0f, 2}), 0.0f);
    // The true gap is 4294967295, too large for int32. Wrapped to 32 bits it would be -1, so this
    // pins that an extreme gap still counts as a large one.
    EXPECT_EQ(BigNumber::GradeMultiplier({1.0f, std::numeric_limits<std::int32_t>::max()},
                                         {1.0f, std::numeric_limits<std::int32_t>::min()}),
              0.0f);
}

TEST(BigNumberTest, ComparesBySignThenGradeThenBase) {
    struct Case {
        BigNumber a;
        BigNumber b;
        int expected;
    };
    // With equal signs the grade decides, and for negatives the larger grade is the smaller
    // number: -5 is above -5K. Bases matter only at equal grades after normalising, so 0.5M, which
    // becomes 499.99997K, falls just below 500K.
    const Case cases[] = {
        {{-5.0f, 0}, {-5.0f, 1}, 1},
        {{-5.0f, 1}, {3.0f, 0}, -1},
        {{2.0f, 1}, {999.0f, 0}, 1},
        {{1000.0f, 0}, {1.0f, 1}, 0},  // normalised before comparing
        {{0.5f, 2}, {500.0f, 1}, -1},  // 499.99997K
        {{0.0f, 0}, {-0.0f, 0}, 0},    // both zeros count as positive
        {{0.0f, 5}, {0.0f, 0}, 0},
        {{-0.5f, 0}, {0.0f, 0}, -1},
        {{0.5f, 0}, {1.5f, 1}, -1},
        {{NaN, 0}, {-5.0f, 0}, -1},  // not a number: negative, below every number
        {{NaN, 0}, {0.0f, 0}, -1},
        {{NaN, 0}, {NaN, 0}, 0},
        {{Inf, 0}, {999.0f, 50}, -1},  // infinity is not normalised: grade wins
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.CompareTo(c.b), c.expected) << c.a.ToString() << " vs " << c.b.ToString();
        // Swapping the operands must flip the sign and leave a tie at 0. Sorting and ordered
        // containers depend on this, also for the NaN rows.
        EXPECT_EQ(c.b.CompareTo(c.a), -c.expected) << c.b.ToString() << " vs " << c.a.ToString();
        // The operators must agree with CompareTo. NaN therefore equals NaN here, unlike with
        // plain floats.
        EXPECT_EQ(c.a == c.b, c.expected == 0);
        EXPECT_EQ(c.a < c.b, c.expected < 0);
        EXPECT_EQ(c.a >= c.b, c.expected >= 0);
    }
}

TEST(BigNumberTest, EqualsAndHashUseTheStoredFields) {
    const BigNumber thousand(1000.0f, 0);
    const BigNumber oneK(1.0f, 1);
    // The operator normalises both sides, while Equals between two numbers compares the stored
    // base and grade. 1000 at grade 0 and 1 at grade 1 are therefore the same amount but not the
    // same record.
    EXPECT_TRUE(thousand == oneK);
    EXPECT_FALSE(thousand.Equals(oneK));
    // Within the stored fields, NaN matches NaN whatever its sign bit, and the two zeros match.
    EXPECT_TRUE(BigNumber(NaN, 1).Equals(BigNumber(-NaN, 1)));
    EXPECT_TRUE(BigNumber(0.0f, 0).Equals(BigNumber(-0.0f, 0)));
    const BinaryValueRecord<BigNumber> record(oneK);
    const ITypeAlias& asObject = record;
    // The overload for the object form answers differently from the one above: it accepts 1 at
    // grade 1 as equal to 1000 at grade 0. A null object is simply unequal.
    EXPECT_TRUE(thousand.Equals(&asObject));
    EXPECT_FALSE(BigNumber(2.0f, 1).Equals(&asObject));
    EXPECT_FALSE(thousand.Equals(static_cast<const ITypeAlias*>(nullptr)));
    EXPECT_EQ(BigNumber(0.0f, 2).GetHashCode(), BigNumber(-0.0f, 2).GetHashCode());
    // The second NaN has another sign and payload. Values that Equals treats as the same must hash
    // alike, so NaN and zero bits have to be unified before hashing.
    EXPECT_EQ(BigNumber(NaN, 0).GetHashCode(),
              BigNumber(std::bit_cast<float>(0xFFC00001u), 0).GetHashCode());
    // grade XOR (bits × 397): 1.5f is 0x3FC00000.
    EXPECT_EQ(BigNumber(1.5f, 1).GetHashCode(),
              static_cast<std::int32_t>(1u ^ (0x3FC00000u * 397u)));
    // std::hash follows ==, so values equal after normalising share a bucket.
    std::unordered_set<BigNumber> set{thousand};
    EXPECT_EQ(set.count(oneK), 1u);
}

TEST(BigNumberTest, ConvertsToIntegersAndFloat) {
    EXPECT_EQ(static_cast<float>(BigNumber(1.5f, 1)), 1500.0f);
    // Grade 13 means 1e39, beyond the largest float of about 3.4e38, so the product overflows to
    // infinity.
    EXPECT_EQ(static_cast<float>(BigNumber(1.0f, 13)), Inf);
    EXPECT_EQ(BigNumber(1.5f, 1).AsInt(), 1500);
    EXPECT_EQ(BigNumber(2.5f, 0).AsInt(), 2);  // ties to even
    EXPECT_EQ(BigNumber(3.5f, 0).AsInt(), 4);
    EXPECT_EQ(BigNumber(-2.5f, 0).AsInt(), -2);
    // Floats near two billion are 128 apart, so 2.147 billion lands on 2147000064.
    EXPECT_EQ(BigNumber(2.147f, 3).AsInt(), 2147000064);
    // The two ends differ: an amount above MaxInt gives 0, while one below the range gives the
    // smallest int32.
    EXPECT_EQ(BigNumber(2.148f, 3).AsInt(), 0);  // above MaxInt
    EXPECT_EQ(BigNumber(1.0f, 10).AsInt(), 0);
    // Equal to MaxInt when compared, but past the int32 range once multiplied out.
    EXPECT_EQ(BigNumber::MaxInt.AsInt(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(BigNumber(-5.0f, 4).AsInt(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(BigNumber(NaN, 0).AsInt(), 0);

    EXPECT_EQ(BigNumber(1.5f, 4).AsLong(), 1500000026624);  // single-precision product
    // AsLong cuts off the fraction, whereas AsInt rounds to nearest. Amounts too large for int64,
    // such as 1e21 at grade 7, give its smallest value.
    EXPECT_EQ(BigNumber(-2.7f, 0).AsLong(), -2);
    EXPECT_EQ(BigNumber(1.0f, 20).AsLong(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(BigNumber(1.0f, 7).AsLong(), std::numeric_limits<std::int64_t>::min());
}

TEST(BigNumberTest, ToStringPicksPatternAndSuffix) {
    struct Case {
        BigNumber value;
        const char* text;
    };
    // Bases below 10 show up to two decimals, below 100 one, and larger ones none but with
    // thousands separators. Grade 1 below 10 is written out in full. After K, M, B and T the
    // suffixes are letter pairs: aa to zz cover grades 5 to 30, and Aa starts at 31, so Zz is 31 +
    // 25 * 26 + 25 = 706. From 707 on the suffix stays ZZ.
    const Case cases[] = {
        {BigNumber(1234567), "1.24M"},
        {BigNumber(1500), "1,500"},
        {BigNumber(999999.6f), "1,000K"},
        {{15.5f, 1}, "15.5K"},
        {{150.25f, 1}, "150K"},
        {{5.0f, 1}, "5,000"},
        {{-15.5f, 1}, "-15.5K"},
        {{5.678f, 0}, "5.68"},
        {{999.6f, 0}, "1,000"},
        {{12345.0f, 0}, "12,345"},  // not normalised: grade 0 has no suffix
        {{0.0f, 0}, "0"},
        {{-5.5f, 0}, "-5.5"},
        {{42.25f, 0}, "42.3"},
        {BigNumber(1.5f, 3) + BigNumber(999.0f, 1), "1.5B"},
        {{2.0f, 4}, "2T"},
        {{4.56f, 5}, "4.56aa"},
        {{12.34f, 6}, "12.3bb"},
        {{123.4f, 30}, "123zz"},
        {{1.0f, 31}, "1Aa"},
        {{1.0f, 56}, "1Az"},
        {{1.0f, 57}, "1Ba"},
        {{1.0f, 706}, "1Zz"},
        {{1.0f, 707}, "1ZZ"},
        {{1.0f, std::numeric_limits<std::int32_t>::max()}, "1ZZ"},
        {{5.0f, -1}, "5"},
        {{NaN, 0}, "NaN"},
        {BigNumber(1.0f) / BigNumber::Zero, "Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToString(), c.text) << c.value.Base() << " @ " << c.value.GradeValue();
    }
    EXPECT_EQ(BigNumber(1.0f, 2).ShortGrade(), "M");
    // The float nearest 1.005 lies slightly below it, yet the text must round up to 1.01. Rounding
    // the exact binary value would lose the last digit.
    EXPECT_EQ(BigNumber::Format(1.005f, "0.##"), "1.01");
}

// The display text is formatted directly; the general formatter with the three patterns is its
// oracle, over random bit patterns of every magnitude and the rounding ties of both steps.
TEST(BigNumberTest, ToStringAgreesWithTheGeneralFormatterEverywhere) {
    const auto oracle = [](const BigNumber& value) {
        const float magnitude = std::fabs(value.Base());
        // The pattern is picked from the magnitude before rounding, so 9.995 still uses two
        // decimals even though its text may round up to 10.
        const std::string_view pattern =
            magnitude < 10.0f ? "0.##" : (magnitude < 100.0f ? "0.#" : "N0");
        if (value.GradeValue() == 0) return NumberFormat::Format(value.Base(), pattern);
        // The product is taken in single precision before formatting, as its rounding can decide
        // the last digit shown.
        if (value.GradeValue() == 1 && magnitude < 10.0f)
            return NumberFormat::Format(value.Base() * 1000.0f, "N0");
        return NumberFormat::Format(value.Base(), pattern) + value.ShortGrade();
    };
    // Several values sit in pairs on either side of a rounding edge, such as 99.95 and 99.949997.
    // Others probe both zeros, a denormal and sizes near the limits of float precision.
    std::vector<float> bases = {0.0f,        -0.0f,      0.005f,      0.0049999f,  0.015f,
                                9.995f,      9.994999f,  99.95f,      99.949997f,  999.5f,
                                1.005f,      2.675f,     12345675.0f, 12345685.0f, 9999999.5f,
                                1e-4f,       9.9999e-5f, 1e-7f,       1e-40f,      1e15f,
                                9.9999e14f,  3e38f,      1e7f,        16777215.0f, 999.9996f,
                                1000.00006f, 1.5000001f, 4.56f,       123.4f};
    // The fixed seed gives the same sequence on every run, so a failure can be reproduced.
    std::mt19937 random(1125);
    for (int i = 0; i < 20000; ++i) {
        // Any finite float from 2^-20 to 2^60, either sign.
        const std::uint32_t exponent = 107 + random() % 80;
        // The mask keeps the sign and the 23 fraction bits. The exponent field runs from 107 to
        // 186, which less the bias of 127 is -20 to 59, so neither infinity nor NaN can arise.
        const std::uint32_t bits = (random() & 0x807FFFFFu) | (exponent << 23);
        bases.push_back(std::bit_cast<float>(bits));
    }
    for (const float base : bases) {
        for (const std::int32_t grade : {0, 1, 2, 5, 31, -1}) {
            for (const float sign : {1.0f, -1.0f}) {
                const BigNumber value(base * sign, grade);
                // ASSERT stops at the first mismatch. The random bases alone make 240,000 checks,
                // and one wrong rule could otherwise flood the log.
                ASSERT_EQ(value.ToString(), oracle(value))
                    << std::bit_cast<std::uint32_t>(value.Base()) << " @ " << grade;
            }
        }
    }
}

TEST(BigNumberTest, BigMathfKeepsTheFirstOnTiesAndRootsTheBase) {
    const BigNumber thousand(1000.0f, 0);
    const BigNumber oneK(1.0f, 1);
    // Both arguments are equal amounts with different fields, so Equals, unlike ==, reveals which
    // of them was returned.
    EXPECT_TRUE(BigMathf::Min(thousand, oneK).Equals(thousand));
    EXPECT_TRUE(BigMathf::Max(thousand, oneK).Equals(thousand));
    EXPECT_TRUE(BigMathf::Min(BigNumber(2), BigNumber(1)).Equals(BigNumber(1)));
    EXPECT_TRUE(BigMathf::Max(BigNumber(2.0f, 1), BigNumber(999)).Equals(BigNumber(2.0f, 1)));
    // The root is taken of the base alone: 4M gives 2M, where the root of the whole amount would
    // be 2,000.
    ExpectFields(BigMathf::Sqrt({4.0f, 2}), 2.0f, 2, "sqrt keeps the grade");
    ExpectFields(BigMathf::Sqrt({0.25f, 0}), 0.5f, 0, "sqrt of a fraction");
    ExpectFields(BigMathf::Sqrt({0.25f, 2}), 499.99997f, 1, "sqrt normalised");
}

TEST(BigNumberTest, IsEightBytesWithoutAVirtualBase) {
    // A float and an int32 fill the eight bytes, so a virtual function or a further field would
    // break the build here.
    static_assert(sizeof(BigNumber) == 8);
    static_assert(!std::is_polymorphic_v<BigNumber>);
    // Nine amounts of a price sit next to each other.
    EXPECT_EQ(sizeof(std::array<BigNumber, 9>), 72u);
}

TEST(BigNumberTest, ObjectRecordGoldenBytesAndLoadRepair) {
    RegisterNumbersTypes();
    BinaryWriter writer;
    BinarySerializationExtensions::WriteObject(writer, BigNumber(1.5f, 1), nullptr);
    // Comparing with literal bytes catches a format change made to writer and reader alike, which
    // a round trip would not notice.
    const std::vector<std::uint8_t> golden{0x21, 0x4E, 0x00, 0x00, 0xC0,
                                           0x3F, 0x01, 0x00, 0x00, 0x00};
    EXPECT_EQ(writer.Bytes(), golden);
    BinaryReader reader(writer.Bytes());
    const auto loaded = BinarySerializationExtensions::ReadObject<BigNumber>(reader, nullptr);
    ASSERT_NE(loaded, nullptr);
    ExpectFields(*loaded, 1.5f, 1, "read back");

    // The untyped read gives the number's object form.
    BinaryReader untyped(writer.Bytes());
    // The number has no virtual functions, so a read that does not name the type returns it
    // wrapped in a record, and the cast recovers the typed value.
    const auto object = BinarySerializationExtensions::ReadObject(untyped, nullptr);
    const auto* record = dynamic_cast<const BinaryValueRecord<BigNumber>*>(object.get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetTypeAlias(), TypeAlias::BigNumber);
    ExpectFields(record->value, 1.5f, 1, "object form");

    // Written as stored; read back normalised, a base that is no finite number as 1 (logged
    // as damaged data, then normalised like any other).
    struct Case {
        BigNumber saved;
        float loadedBase;
        std::int32_t loadedGrade;
        bool damaged;
    };
    // Repair touches only the base: NaN at grade 2 loads as 1 at grade 2. The grade is then
    // changed only by the usual normalising, so -0.25 at grade -4 stays as it is.
    const Case bodies[] = {
        {{1000.0f, 0}, 1.0f, 1, false},    {{0.5f, 2}, 499.99997f, 1, false},
        {{0.0f, 7}, 0.0f, 0, false},       {{NaN, 2}, 1.0f, 2, true},
        {{Inf, 0}, 1.0f, 0, true},         {{-Inf, 3}, 1.0f, 3, true},
        {{-0.25f, -4}, -0.25f, -4, false},
    };
    for (const auto& c : bodies) {
        BinaryWriter body;
        c.saved.SaveBinary(body, nullptr);
        ASSERT_EQ(body.Size(), 8u);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(c.saved.Base()),
                  std::bit_cast<std::uint32_t>(BinaryReader(body.Bytes()).ReadFloat()))
            << "written as stored";
        BinaryReader bodyReader(body.Bytes());
        BigNumber blank{BlankTag{}};
        // Created anew in each round just before loading, so the check below sees only what this
        // one body logged, including that a sound body logs no damage.
        Testing::LogCapture log;
        blank.LoadBinary(bodyReader, nullptr);
        ExpectFields(blank, c.loadedBase, c.loadedGrade, "body");
        EXPECT_EQ(log.Contains(Platform::LogLevel::Error, "damaged data"), c.damaged)
            << c.saved.Base();
    }
    // Five bytes hold the whole base but only one of the four grade bytes, so the failure comes in
    // the middle of the number.
    const std::vector<std::uint8_t> truncated{0x00, 0x00, 0xC0, 0x3F, 0x01};
    BinaryReader shortReader(truncated);
    BigNumber blank{BlankTag{}};
    EXPECT_THROW(blank.LoadBinary(shortReader, nullptr), EndOfStreamError);
}

TEST(BigNumberTest, JsonKeepsFieldsAndNormalisesPlainNumbers) {
    const nlohmann::json written = BigNumber(1000.0f, 2);
    EXPECT_EQ(written, nlohmann::json::parse(R"({"base": 1000.0, "grade": 2})"));
    // Saved objects come back field by field, so 1000 at grade 2 is not turned into 1 at grade 3.
    // Only a bare JSON number goes through the normalising conversion.
    ExpectFields(written.get<BigNumber>(), 1000.0f, 2, "object form as stored");
    ExpectFields(nlohmann::json(1500).get<BigNumber>(), 1.5000001f, 1, "plain number");
    ExpectFields(nlohmann::json::parse(R"({"base": 2.5})").get<BigNumber>(), 2.5f, 0, "no grade");
    // Bad input must throw, not be coerced. The largest uint64 would become -1 if narrowed to
    // int32, 1e39 would become infinity as a float, and the misspelt key would otherwise pass
    // silently as grade 0.
    for (const char* bad :
         {R"("12")", R"({"grade": 1})", R"({"base": "1"})", R"({"base": 1, "grade": 1.5})",
          R"({"base": 1, "grade": 3000000000})", R"({"base": 1, "grade": 18446744073709551615})",
          R"({"base": 1e39})", "1e39", R"({"base": 1, "grad": 2})"}) {
        EXPECT_ANY_THROW(nlohmann::json::parse(bad).get<BigNumber>()) << bad;
    }
}

}  // namespace
}  // namespace Core
