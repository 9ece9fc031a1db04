/*
 * Turns a UTF-8 text into placed lines in steps that pass byte offsets along. StripRichText
 * removes the tags, DecodeGlyphs splits the shown string into characters, and LayoutText breaks
 * these into lines and sets them in the box. Between the last two the caller may set each glyph's
 * face, which DecodeGlyphs leaves at 0. DecodeGlyphs and LayoutText must be given the same string,
 * since the glyphs hold offsets into it. Layouter works in glyph indices and turns them into byte
 * ranges when it measures or records a run; widths come from the caller's measure function.
 */
#include "platform/desktop/TextLayout.h"

namespace Platform::Desktop {
namespace {

bool IsSpace(char32_t c) {
    // U+3000 is the ideographic space. A no-break space (U+00A0) is not listed, so it counts as
    // part of a word.
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// The length of the rich-text tag that starts at text[i]; 0 when none does.
std::size_t TagLength(std::string_view text, std::size_t i) {
    if (text[i] != '<') return 0;
    const auto close = text.find('>', i + 1);
    if (close == std::string_view::npos) return 0;
    std::string_view inner = text.substr(i + 1, close - i - 1);
    const bool closing = !inner.empty() && inner.front() == '/';
    if (closing) inner.remove_prefix(1);
    const auto equals = inner.find('=');
    const std::string_view name = inner.substr(0, equals);
    const bool valued = equals != std::string_view::npos;
    const bool takesValue = name == "color" || name == "size";
    const bool known = takesValue || name == "b" || name == "i" || name == "u" || name == "s";
    // An opening tag needs a value exactly when its name takes one, and a closing tag must have
    // none: <color=red> gives 11, while <b=1>, <color> and </size=3> give 0 and stay as text.
    if (!known || (closing ? valued : valued != takesValue)) return 0;
    return close - i + 1;
}

// Glyph indices [first, last) of the text.
struct Span {
    std::size_t first = 0, last = 0;
    bool Empty() const { return first >= last; }
};

class Layouter {
public:
    Layouter(std::string_view text, const std::vector<TextGlyph>& glyphs,
             const MeasureText& measure)
        : text(text), glyphs(glyphs), measure(measure) {}

    float Width(Span span) const {
        float width = 0;
        ForEachRun(span, [&](int face, std::size_t begin, std::size_t end) {
            width += measure(face, text.substr(begin, end - begin));
        });
        return width;
    }

    Span TrimTrailingSpaces(Span span) const {
        while (!span.Empty() && IsSpace(glyphs[span.last - 1].code))
            --span.last;
        return span;
    }

    // An empty span still adds a line, without runs and 0 wide, so blank lines keep their height.
    // Runs are placed from x = 0; LayoutText shifts them once the line's width is known.
    void AddLine(Span span, TextLayout& layout) const {
        TextLine line;
        float x = 0;
        ForEachRun(span, [&](int face, std::size_t begin, std::size_t end) {
            const float width = measure(face, text.substr(begin, end - begin));
            line.runs.push_back({face, begin, end, x, width});
            x += width;
        });
        line.width = x;
        layout.lines.push_back(std::move(line));
    }

    // Greedy filling: as many words as fit, at least one glyph a line.
    void Wrap(Span paragraph, float maxWidth, TextLayout& layout) const {
        if (paragraph.Empty()) {
            AddLine(paragraph, layout);
            return;
        }
        std::size_t at = paragraph.first;
        while (at < paragraph.last) {
            // Spaces at a break are dropped, but those that open the paragraph stay as its indent.
            if (at > paragraph.first)
                while (at < paragraph.last && IsSpace(glyphs[at].code))
                    ++at;
            if (at >= paragraph.last) break;
            std::size_t end = at;  // the line so far is [at, end)
            std::size_t wordEnd = at;
            // Takes one more word, with the spaces before it, per pass. With glyphs 10 wide and
            // maxWidth 50, "ab cd ef" accepts "ab cd" (50), refuses the whole (80), and "ef"
            // starts the next line.
            while (end < paragraph.last) {
                wordEnd = end;
                while (wordEnd < paragraph.last && IsSpace(glyphs[wordEnd].code))
                    ++wordEnd;
                while (wordEnd < paragraph.last && !IsSpace(glyphs[wordEnd].code))
                    ++wordEnd;
                // Measured from the line's start each time, without trailing spaces, so spaces
                // that end a paragraph do not count as overflow.
                if (Width(TrimTrailingSpaces({at, wordEnd})) > maxWidth) break;
                end = wordEnd;
            }
            // Nothing was accepted, so wordEnd still marks the end of the word that failed; its
            // rest goes on the next line.
            if (end == at) end = LongestFit(at, wordEnd, maxWidth);  // one word too wide
            AddLine(TrimTrailingSpaces({at, end}), layout);
            at = end;
        }
    }

private:
    template <typename F>
    void ForEachRun(Span span, F visit) const {
        std::size_t i = span.first;
        while (i < span.last) {
            std::size_t j = i + 1;
            while (j < span.last && glyphs[j].face == glyphs[i].face)
                ++j;
            // One byte range covers the run because neighbouring glyphs from DecodeGlyphs leave no
            // gap between them.
            visit(glyphs[i].face, glyphs[i].begin, glyphs[j - 1].end);
            i = j;
        }
    }

    // The end of the longest run of glyphs from `first` that fits, never before first + 1.
    std::size_t LongestFit(std::size_t first, std::size_t last, float maxWidth) const {
        // Takes the first glyph even when it is wider than the line; otherwise Wrap would not
        // advance and would loop forever.
        std::size_t end = first + 1;
        while (end < last && Width({first, end + 1}) <= maxWidth)
            ++end;
        return end;
    }

    std::string_view text;
    const std::vector<TextGlyph>& glyphs;
    const MeasureText& measure;
};

}  // namespace

std::vector<TextGlyph> DecodeGlyphs(std::string_view text) {
    std::vector<TextGlyph> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence's length; 0 marks a stray continuation byte
        // or an invalid lead.
        const std::size_t length = b < 0x80         ? 1
                                   : (b >> 5) == 6  ? 2
                                   : (b >> 4) == 14 ? 3
                                   : (b >> 3) == 30 ? 4
                                                    : 0;
        if (length == 0 || i + length > text.size()) {
            out.push_back({i, i + 1, 0xFFFD, 0});
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: for C3 A9, C3 & 1F is 3, and (3 << 6) | 29
        // gives E9, the letter é.
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        bool ok = true;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            ok = ok && (next >> 6) == 2;
            c = (c << 6) | (next & 0x3F);
        }
        // Only the lead byte is given up, so what follows is decoded afresh: C3 41 gives U+FFFD
        // and then 'A'.
        if (!ok) {
            out.push_back({i, i + 1, 0xFFFD, 0});
            ++i;
            continue;
        }
        out.push_back({i, i + length, c, 0});
        i += length;
    }
    return out;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    constexpr std::string_view open = "<noparse>", close = "</noparse>";
    for (std::size_t i = 0; i < text.size();) {
        // Text from outside comes escaped in <noparse> (Ui::RichText::Escape): shown as it is.
        if (text.substr(i, open.size()) == open) {
            const std::size_t end = text.find(close, i + open.size());
            // Without a closing tag the rest of the text is taken as it is.
            const std::size_t stop = end == std::string_view::npos ? text.size() : end;
            out.append(text.substr(i + open.size(), stop - i - open.size()));
            i = end == std::string_view::npos ? text.size() : end + close.size();
            continue;
        }
        const std::size_t tag = TagLength(text, i);
        if (tag > 0) {
            i += tag;
            continue;
        }
        out.push_back(text[i++]);
    }
    return out;
}

TextLayout LayoutText(std::string_view text, const std::vector<TextGlyph>& glyphs,
                      const MeasureText& measure, float boxWidth, float boxHeight, float lineHeight,
                      Ui::TextAnchor alignment, bool wrap) {
    TextLayout layout;
    const Layouter layouter(text, glyphs, measure);
    // A box too narrow for any glyph would put each on its own line: such a text is not wrapped.
    const bool wraps = wrap && boxWidth >= 1;
    std::size_t start = 0;
    // Runs one step past the last glyph to close the final paragraph, so an empty text gives one
    // line and a lone '\n' gives two.
    for (std::size_t i = 0; i <= glyphs.size(); ++i) {
        if (i < glyphs.size() && glyphs[i].code != U'\n') continue;
        const Span paragraph{start, i};
        if (wraps)
            layouter.Wrap(paragraph, boxWidth, layout);
        else
            layouter.AddLine(paragraph, layout);
        start = i + 1;
    }
    const int anchor = static_cast<int>(alignment);
    const float column = static_cast<float>(anchor % 3) / 2;
    const float row = static_cast<float>(anchor / 3) / 2;
    const float height = lineHeight * static_cast<float>(layout.lines.size());
    // Negative when the lines are taller than the box and not anchored at its top; they then stick
    // out above it.
    const float top = (boxHeight - height) * row;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        TextLine& line = layout.lines[i];
        const float x = (boxWidth - line.width) * column;
        for (TextRun& run : line.runs)
            run.x += x;
        line.top = top + lineHeight * static_cast<float>(i);
    }
    return layout;
}

}  // namespace Platform::Desktop
