/*
 * Checks two JSON helpers, one reading a 32-bit integer with a default and one demanding an object
 * with known keys. Both report faults by throwing, and ErrorOf turns that into text which the
 * tests compare exactly.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/assets/JsonFields.h"

namespace {

using nlohmann::json;
using Platform::Engine::JsonInt32;
using Platform::Engine::RequireJsonObject;

// Gives an empty string when the call does not throw. Only std::invalid_argument and types derived
// from it are caught; anything else fails the test.
std::string ErrorOf(auto&& call) {
    try {
        call();
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    return {};
}

TEST(JsonFieldsTest, Int32TakesWholeNumbersInRangeAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;  // none: refused with `error`
        const char* error;
    };
    // The accepted limits stand beside the first values past them, 2147483648 and -2147483649. A
    // missing key yields the default 7, but an explicit null is a fault and not an absence.
    const Case cases[] = {
        {R"({})", 7, ""},
        {R"({"n": 0})", 0, ""},
        {R"({"n": -2147483648})", INT32_MIN, ""},
        {R"({"n": 2147483647})", INT32_MAX, ""},
        {R"({"n": 2147483648})", std::nullopt, "n: out of range"},
        {R"({"n": -2147483649})", std::nullopt, "n: out of range"},
        {R"({"n": 18446744073709551615})", std::nullopt, "n: out of range"},
        {R"({"n": 1.5})", std::nullopt, "n: expected a whole number"},
        {R"({"n": "3"})", std::nullopt, "n: expected a whole number"},
        {R"({"n": null})", std::nullopt, "n: expected a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const json object = json::parse(c.text);
        if (c.value) {
            EXPECT_EQ(JsonInt32(object, "n", 7), *c.value);
        } else {
            EXPECT_EQ(ErrorOf([&] { JsonInt32(object, "n", 7); }), c.error);
        }
    }
}

TEST(JsonFieldsTest, AnObjectWithKnownKeysOnlyIsRequired) {
    // The key b is allowed yet missing here, so the list permits keys without requiring them.
    EXPECT_EQ(ErrorOf([] { RequireJsonObject(json::parse(R"({"a": 1})"), {"a", "b"}, "S"); }), "");
    EXPECT_EQ(ErrorOf([] { RequireJsonObject(json::parse(R"({"a": 1, "c": 2})"), {"a"}, "S"); }),
              "S: unknown field c");
    EXPECT_EQ(ErrorOf([] { RequireJsonObject(json::parse("[1]"), {"a"}, "S"); }),
              "S is not an object");
}

}  // namespace
