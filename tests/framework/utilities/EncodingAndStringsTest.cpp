/*
 * Checks Base64 conversion in both directions, a lookup of two-digit strings and the listing of
 * enum values. Base64 is tested with fixed pairs, round trips and malformed text. The enum part
 * depends on a specialization that lists the values of a sample enum, and on a log capture for the
 * type that is not an enum.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/utilities/EncodingUtility.h"
#include "framework/utilities/EnumExtensions.h"
#include "framework/utilities/StringExtensions.h"
#include "support/LogCapture.h"

namespace Sample {
// Declared out of order, with gaps and a negative value, so neither declaration order nor counting
// up from zero gives the expected result.
enum class Sparse : int { C = 30, A = -1, B = 7 };
}

// Supplies the values in declaration order, which leaves the sorting to GetEnumValues. It must
// come before the first use of that function with Sparse.
template <>
struct Core::Quillmoth::EnumDeclaredValues<Sample::Sparse> {
    static constexpr Sample::Sparse values[] = {Sample::Sparse::C, Sample::Sparse::A,
                                                Sample::Sparse::B};
};

namespace {

using Core::Quillmoth::EncodingUtility;

std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

TEST(EncodingUtilityTest, Base64MatchesTheStandardVectorsBothWays) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(EncodingUtility::ToStringBase64(Bytes(plain)), encoded);
        EXPECT_EQ(EncodingUtility::ToBytesArrayFromStringBase64(encoded), Bytes(plain));
    }
    // The remembered time server: 4 or 16 address bytes, high bits included.
    const std::vector<std::uint8_t> v4{192, 168, 0, 255};
    std::vector<std::uint8_t> v6(16);
    // Runs from 255 down to 150, so every byte has its high bit set and a sign-extension mistake
    // would show.
    for (int i = 0; i < 16; ++i)
        v6[i] = static_cast<std::uint8_t>(255 - i * 7);
    for (const auto& address : {v4, v6}) {
        const auto text = EncodingUtility::ToStringBase64(address);
        EXPECT_EQ(EncodingUtility::ToBytesArrayFromStringBase64(text), address);
    }
    EXPECT_EQ(EncodingUtility::ToStringBase64(v4), "wKgA/w==");
}

TEST(EncodingUtilityTest, MalformedBase64IsAFormatError) {
    // Covers wrong lengths, misplaced or excess padding, a foreign character, data after padding,
    // and the '-' of the URL-safe alphabet.
    for (const char* text : {"Zg=", "Zm9", "Z===", "Zm9v!A==", "=Zm9", "Zg==Zg==", "Zm-v"}) {
        EXPECT_THROW(EncodingUtility::ToBytesArrayFromStringBase64(text),
                     Core::Quillmoth::FormatError)
            << text;
    }
}

TEST(StringExtensionsTest, TwoDigitClockStrings) {
    using Core::Quillmoth::StringExtensions;
    EXPECT_EQ(StringExtensions::StringsFrom00To59(0), "00");
    EXPECT_EQ(StringExtensions::StringsFrom00To59(7), "07");
    EXPECT_EQ(StringExtensions::StringsFrom00To59(59), "59");
    // Equal addresses show that the call returns a reference to a stored string and doesn't build
    // a new one.
    EXPECT_EQ(&StringExtensions::StringsFrom00To59(7), &StringExtensions::StringsFrom00To59(7));
    EXPECT_THROW(StringExtensions::StringsFrom00To59(-1), std::out_of_range);
    EXPECT_THROW(StringExtensions::StringsFrom00To59(60), std::out_of_range);
}

TEST(EnumExtensionsTest, ValuesInAscendingOrderAndNonEnumsLogged) {
    using Core::Quillmoth::EnumExtensions;
    EXPECT_EQ(
        EnumExtensions::GetEnumValues<Sample::Sparse>(),
        (std::vector<Sample::Sparse>{Sample::Sparse::A, Sample::Sparse::B, Sample::Sparse::C}));
    Testing::LogCapture log;
    EXPECT_TRUE(EnumExtensions::GetEnumValues<std::string>().empty());
    ASSERT_EQ(log.Errors().size(), 1u);
    // rfind with position 0 tests for a prefix; the rest of the type name is left open, as its
    // spelling varies between standard libraries.
    EXPECT_EQ(log.Errors()[0].rfind("Это не enum std::", 0), 0u) << log.Errors()[0];
}

}  // namespace
