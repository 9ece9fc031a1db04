/*
 * Checks the text helpers that turn short marks into rich text tags, and the library that looks up
 * colours by name. The formatters take a string and return a new one, so tables of source and
 * expected text cover them. The library keeps state, a cache of names, and its test depends on the
 * order of its calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "presentation/ui/looks/ColorsLibrary.h"
#include "presentation/ui/looks/TextFormat.h"

namespace {

using Core::UI::ColorsLibrary;
using Core::UI::FontInfo;
using Core::UI::TextFormat;

TEST(TextFormatTest, FormatStyleWrapsMarkedSpansAndLeavesSpriteTags) {
    struct Case {
        std::string source, expected;
    };
    const Case cases[] = {
        {"Buy <10 gems> now <sprite=3>", "Buy [10 gems] now <sprite=3>"},
        {"no spans", "no spans"},
        // A span that occurs twice is replaced everywhere in the first pass.
        {"<a> and <a>", "[a] and [a]"},
        {"<sprites> are no sprite tag", "[sprites] are no sprite tag"},
        {"<> stays empty", "[] stays empty"},
        {"an open < only", "an open < only"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextFormat::FormatStyle(c.source, "[", "]"), c.expected) << c.source;
}

TEST(TextFormatTest, FormatIconsTurnsNumberedIconTagsIntoSprites) {
    struct Case {
        std::string source, expected;
    };
    const Case cases[] = {
        {"<I12> gems", "<sprite=12> gems"},
        {"<I> <Ia> <i3>", "<I> <Ia> <i3>"},
        {"<I1><I1><I20>", "<sprite=1><sprite=1><sprite=20>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextFormat::FormatIcons(c.source), c.expected) << c.source;
}

// The colour is written as hex without its alpha: 1 gives FF, 0 gives 00, and 0.5 * 255 = 127.5 is
// rounded up to 128, which is 80.
TEST(TextFormatTest, HighlightFormatsIconsBeforeSpans) {
    // Formatted the other way round the icon tag would be taken for a span.
    EXPECT_EQ(TextFormat::Highlight("<I2> <x5>", {1, 0.5f, 0, 1}),
              "<sprite=2> <b><color=#FF8000>x5</color></b>");
}

TEST(TextFormatTest, FontOpenTags) {
    EXPECT_EQ((FontInfo{"Main", ""}).GetOpenTag(), "<font=\"Main\">");
    EXPECT_EQ((FontInfo{"Main", "Outline"}).GetOpenTag(), "<font=\"Main\" material=\"Outline\">");
    // A material without a font name gives no tag at all.
    EXPECT_EQ((FontInfo{"", "Outline"}).GetOpenTag(), "");
}

TEST(ColorsLibraryTest, NamedColoursFirstMatchElseWhite) {
    ColorsLibrary library;
    // Positive is listed twice. The lookup takes the green one because it comes first, while the
    // list of names still counts both.
    library.colors = {
        {"Positive", {0, 1, 0, 1}}, {"Negative", {1, 0, 0, 1}}, {"Positive", {0, 0, 1, 1}}};
    EXPECT_EQ(library.GetColor("Positive"), (Platform::Engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(library.GetColor("positive"), (Platform::Engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(library.ColorNames().size(), 3u);
    // The names are a cache: a style added later shows after a refresh.
    library.colors.push_back({"Gold", {1, 1, 0, 1}});
    EXPECT_EQ(library.ColorNames().size(), 3u);
    library.RefreshNames();
    // GetValues reads the same refreshed names, with the new style at the end.
    EXPECT_EQ(library.GetValues().back(), "Gold");
}

}  // namespace
