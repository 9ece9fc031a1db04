/*
 * Checks number formatting against tables of value, format and expected text. Floating-point
 * values are first cut to the digits their type can be trusted for, seven for float and fifteen
 * for double, and then rounded to the places the format asks for. Integers skip that first step
 * and keep their full value.
 */
#include "framework/system/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace Core {
namespace {

// The value is held as a double for both tables; the float test narrows it just before the call.
struct Case {
    double value;
    const char* format;
    const char* text;
};

TEST(NumberFormatTest, FloatsUseSevenDigitsThenRoundHalfAwayFromZero) {
    const Case cases[] = {
        {1.235, "0.##", "1.24"},
        {5.678, "0.##", "5.68"},
        {1.005, "0.##", "1.01"},  // 1.00499999f is 1.005000 to seven digits
        {-1.005, "0.##", "-1.01"},
        {2.5, "0.##", "2.5"},
        {3.0, "0.##", "3"},
        {0.004, "0.##", "0"},
        {-0.004, "0.##", "0"},  // no sign on a value shown as zero
        {0.005, "0.##", "0.01"},
        {9.995, "0.##", "10"},
        {15.25, "0.#", "15.3"},
        {15.5, "0.#", "15.5"},
        {99.96, "0.#", "100"},
        {-15.25, "0.#", "-15.3"},
        {999.6, "N0", "1,000"},
        {150.25, "N0", "150"},
        {2.5, "N0", "3"},
        {-2.5, "N0", "-3"},
        {-0.4, "N0", "0"},
        {1500.0001, "N0", "1,500"},
        {1234567.0, "N0", "1,234,567"},
        {123456789.0, "N0", "123,456,800"},  // beyond seven digits a float shows zeros
        {1e20, "N0", "100,000,000,000,000,000,000"},
        {1234.5, "N2", "1,234.50"},
        {1234.5, "F1", "1234.5"},
        {0.5, "#.##", ".5"},
        {7.0, "00", "07"},
        {1234567.0, "#,##0.00", "1,234,567.00"},
        {12.0, "x0.0y", "x12.0y"},
        {1.5, "", "1.5"},
        {10000000.0, "G", "1E+07"},
        {0.0000015, "G", "1.5E-06"},
    };
    for (const auto& c : cases) {
        // The cast selects the seven-digit path. Without it 123456789 would print in full, as the
        // double table shows, and not as 123,456,800.
        EXPECT_EQ(NumberFormat::Format(static_cast<float>(c.value), c.format), c.text)
            << c.value << " " << c.format;
    }
}

TEST(NumberFormatTest, DoublesUseFifteenDigits) {
    // Rounding twice hides binary noise: 2.675 is stored slightly below that value, becomes
    // 2.67500000000000 at fifteen digits and then rounds up to 2.68. The last row has sixteen
    // digits, so its final one turns into 0.
    const Case cases[] = {
        {1.005, "0.##", "1.01"},
        {123456789.0, "N0", "123,456,789"},
        {0.125, "0.##", "0.13"},
        {2.675, "0.##", "2.68"},
        {1e-7, "0.##", "0"},
        {0.1 + 0.2, "", "0.3"},
        {9007199254740993.0, "N0", "9,007,199,254,740,990"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberFormat::Format(c.value, c.format), c.text) << c.value << " " << c.format;
    }
}

TEST(NumberFormatTest, IntegersAreExact) {
    EXPECT_EQ(NumberFormat::Format(0, "N0"), "0");
    EXPECT_EQ(NumberFormat::Format(999, "N0"), "999");
    EXPECT_EQ(NumberFormat::Format(-1000, "N0"), "-1,000");
    // The magnitude of this value doesn't fit in std::int64_t, so simply negating it before
    // printing the digits would overflow.
    EXPECT_EQ(NumberFormat::Format(std::numeric_limits<std::int64_t>::min(), "N0"),
              "-9,223,372,036,854,775,808");
    EXPECT_EQ(NumberFormat::Format(std::numeric_limits<std::uint64_t>::max(), "N0"),
              "18,446,744,073,709,551,615");
    EXPECT_EQ(NumberFormat::Format(5, "D3"), "005");
    EXPECT_EQ(NumberFormat::Format(1234, "0.##"), "1234");
    EXPECT_EQ(NumberFormat::N0(1234567), "1,234,567");
}

TEST(NumberFormatTest, NonFiniteAndBadFormats) {
    // Non-finite values give fixed words whatever the format. Among the bad formats, "D2" fails
    // because of the argument's type: D works for integers, as "D3" does above.
    EXPECT_EQ(NumberFormat::Format(std::nanf(""), "N0"), "NaN");
    EXPECT_EQ(NumberFormat::Format(-std::numeric_limits<double>::infinity(), "0.##"), "-Infinity");
    EXPECT_EQ(NumberFormat::Format(std::numeric_limits<float>::infinity(), "N0"), "Infinity");
    EXPECT_THROW(NumberFormat::Format(1.0, "Q"), std::invalid_argument);
    EXPECT_THROW(NumberFormat::Format(1.0, "D2"), std::invalid_argument);
    EXPECT_THROW(NumberFormat::Format(1.0, "N100"), std::invalid_argument);
}

}  // namespace
}  // namespace Core
