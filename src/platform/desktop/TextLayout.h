#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Graphics.h"

namespace Platform::Desktop {

// One character of a text and the face that draws it (an index the caller gives meaning to).
struct TextGlyph {
    std::size_t begin = 0, end = 0;  // its bytes in the text
    char32_t code = 0;
    int face = 0;
};

// A stretch of a line drawn with one face, `x` pixels from the box's left edge.
struct TextRun {
    int face = 0;
    std::size_t begin = 0, end = 0;
    float x = 0;
    float width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;
    float top = 0;  // pixels below the box's top edge
};

struct TextLayout {
    std::vector<TextLine> lines;
};

// The width in pixels of `utf8` drawn with `face`.
using MeasureText = std::function<float(int face, std::string_view utf8)>;

// Decodes UTF-8; a malformed byte stands for U+FFFD.
std::vector<TextGlyph> DecodeGlyphs(std::string_view text);

// The text without the rich-text tags <b>, <i>, <u>, <s>, <color=...>, <size=...> and their
// closing forms; anything else between angle brackets stays as written.
std::string StripRichText(std::string_view text);

// Breaks the glyphs into lines at every '\n' and, with `wrap`, between words where a line would
// be wider than `box.width` (a word wider than the box is broken inside); spaces at a wrapped
// line's ends are dropped. Lines are `lineHeight` apart and sit in the box by the alignment.
TextLayout LayoutText(std::string_view text, const std::vector<TextGlyph>& glyphs,
                      const MeasureText& measure, float boxWidth, float boxHeight, float lineHeight,
                      Ui::TextAnchor alignment, bool wrap);

}  // namespace Platform::Desktop
