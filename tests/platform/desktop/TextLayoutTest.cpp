/*
 * Checks text layout as a chain: DecodeGlyphs turns UTF-8 bytes into code points with byte ranges,
 * LayoutText arranges them as lines of runs, and the ranges in the runs lead back to the source
 * text. A fixed-width measuring function replaces a real font, so expected positions can be worked
 * out by hand. Removing rich text tags is tested apart, on plain strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/TextLayout.h"

using namespace Platform;
using namespace Platform::Desktop;

namespace {

// Every character 10 pixels wide, whatever its face: the layout's arithmetic in plain numbers.
float TenPixels(int, std::string_view utf8) {
    float width = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and add no width: "Жук" is six bytes
    // but 30 pixels.
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) width += 10;
    return width;
}

// Run offsets count bytes of the source, end excluded, so this needs the very text that was laid
// out. Spaces dropped at a break lie in no run and so do not show up here.
std::vector<std::string> Lines(const std::string& text, const TextLayout& layout) {
    std::vector<std::string> lines;
    for (const auto& line : layout.lines) {
        std::string shown;
        for (const auto& run : line.runs)
            shown += text.substr(run.begin, run.end - run.begin);
        lines.push_back(shown);
    }
    return lines;
}

TEST(TextLayoutTest, LinesBreakAtNewLinesAndBetweenWordsWhereTheBoxEnds) {
    using Anchor = Ui::TextAnchor;
    // At width 50 the word abcdefgh splits after five letters; "fgh ij" would need 60, so ij gets
    // a line of its own. At width 0 not even one glyph fits, and the text stays on one line
    // although wrapping is on.
    struct Case {
        std::string name, text;
        float width;
        bool wrap;
        std::vector<std::string> lines;
    } cases[] = {
        {"fits", "one two", 100, true, {"one two"}},
        {"wraps between words", "one two three", 75, true, {"one two", "three"}},
        {"spaces at a break are dropped", "one   two", 40, true, {"one", "two"}},
        {"a word wider than the box breaks inside",
         "abcdefgh ij",
         50,
         true,
         {"abcde", "fgh", "ij"}},
        {"new lines always break", "one\ntwo", 500, true, {"one", "two"}},
        {"an empty line stays", "one\n\ntwo", 500, true, {"one", "", "two"}},
        {"no wrap", "one two three", 30, false, {"one two three"}},
        {"a box too narrow for a glyph does not wrap", "one two", 0, true, {"one two"}},
        {"Cyrillic counts characters, not bytes", "Жук жук", 40, true, {"Жук", "жук"}},
    };
    for (const auto& c : cases) {
        const auto glyphs = DecodeGlyphs(c.text);
        const auto layout =
            LayoutText(c.text, glyphs, TenPixels, c.width, 100, 20, Anchor::UpperLeft, c.wrap);
        EXPECT_EQ(Lines(c.text, layout), c.lines) << c.name;
    }
}

TEST(TextLayoutTest, AlignmentPlacesEachLineInTheBox) {
    const std::string text = "abcd\nab";  // 40 and 20 pixels wide, two lines of 20
    const auto glyphs = DecodeGlyphs(text);
    // Each line is aligned by its own width: in the middle they start at (100 - 40) / 2 = 30 and
    // (100 - 20) / 2 = 40. Vertically the block moves as one: its 40 pixels start at (100 - 40) /
    // 2 = 30.
    struct Case {
        Ui::TextAnchor anchor;
        float firstX, secondX, top;
    } cases[] = {
        {Ui::TextAnchor::UpperLeft, 0, 0, 0},     {Ui::TextAnchor::MiddleCenter, 30, 40, 30},
        {Ui::TextAnchor::LowerRight, 60, 80, 60}, {Ui::TextAnchor::UpperRight, 60, 80, 0},
        {Ui::TextAnchor::LowerLeft, 0, 0, 60},
    };
    for (const auto& c : cases) {
        const auto layout = LayoutText(text, glyphs, TenPixels, 100, 100, 20, c.anchor, true);
        ASSERT_EQ(layout.lines.size(), 2u);
        EXPECT_FLOAT_EQ(layout.lines[0].runs[0].x, c.firstX) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(layout.lines[1].runs[0].x, c.secondX) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(layout.lines[0].top, c.top) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(layout.lines[1].top, c.top + 20) << static_cast<int>(c.anchor);
    }
}

TEST(TextLayoutTest, RunsChangeWhereTheFaceChanges) {
    const std::string text = "Hi Жук!";
    auto glyphs = DecodeGlyphs(text);
    // Faces are assigned between decoding and layout. The exclamation mark goes back to face 0,
    // which makes a third run; its x is 60, six characters along, although it starts at byte 9.
    for (auto& glyph : glyphs)
        glyph.face = glyph.code >= 0x400 && glyph.code <= 0x4FF ? 1 : 0;
    const auto layout =
        LayoutText(text, glyphs, TenPixels, 500, 100, 20, Ui::TextAnchor::UpperLeft, true);
    ASSERT_EQ(layout.lines.size(), 1u);
    const auto& runs = layout.lines[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(text.substr(runs[0].begin, runs[0].end - runs[0].begin), "Hi ");
    EXPECT_EQ(runs[1].face, 1);
    EXPECT_EQ(text.substr(runs[1].begin, runs[1].end - runs[1].begin), "Жук");
    EXPECT_FLOAT_EQ(runs[1].x, 30);
    EXPECT_FLOAT_EQ(runs[2].x, 60);
}

TEST(TextLayoutTest, MalformedBytesStandForOneReplacementCharacterEach) {
    // 0xC3 announces a two-byte character, but the bracket is no continuation byte. Decoding has
    // to resume at the bracket instead of swallowing it, which gives four glyphs from four bytes.
    const std::string text = "a\xC3(\xFF";
    const auto glyphs = DecodeGlyphs(text);
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_EQ(glyphs[1].code, 0xFFFDu);
    EXPECT_EQ(glyphs[2].code, U'(');
    EXPECT_EQ(glyphs[3].code, 0xFFFDu);
    EXPECT_EQ(glyphs[3].end, text.size());
}

TEST(TextLayoutTest, RichTextTagsAreNotDrawn) {
    // A tag in a form that is not recognised stays as text: bold with a value is shown, yet its
    // closing tag is still removed. The output is not scanned again, so the bold tag pieced
    // together in the noparse case survives.
    struct Case {
        std::string text, shown;
    } cases[] = {
        {"<b>Bold</b> and <i>it</i>", "Bold and it"},
        {"<color=#FF0000>red</color> <size=40>big</size>", "red big"},
        {"1 < 2 and <unknown> stays", "1 < 2 and <unknown> stays"},
        {"<b=1>valued bold</b>", "<b=1>valued bold"},
        {"<color>needs a value", "<color>needs a value"},
        {"open <b", "open <b"},
        // An escaped store price: its markup is shown, not applied.
        {"<noparse><</noparse>b><noparse><</noparse>/noparse>1 €", "<b></noparse>1 €"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StripRichText(c.text), c.shown) << c.text;
}

}  // namespace
