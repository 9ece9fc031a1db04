/*
 * Decodes UTF-8 into code points and handles the rich-text tags of labels. Escape and VisibleText
 * are counterparts: what Escape wraps, VisibleText unwraps to the same characters. Both functions
 * of the markup work byte by byte, which is enough because the bytes of a multi-byte UTF-8
 * character are never equal to "<" or ">".
 */
#include "platform/ui/TextMarkup.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Platform::Ui {

namespace Utf8 {

std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the length of the sequence; 0 marks a byte that
        // can't start one, such as a stray continuation byte.
        const int length = b < 0x80         ? 1
                           : (b >> 5) == 6  ? 2
                           : (b >> 4) == 14 ? 3
                           : (b >> 3) == 30 ? 4
                                            : 0;
        if (length == 0 || i + length > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the first byte, and each continuation byte adds six
        // more. For E2 82 AC the length is 3, E2 & 0F gives 2, then 0x82, then 0x20AC, the euro
        // sign.
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        bool ok = true;
        for (int k = 1; k < length; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + k]);
            ok = ok && (cont >> 6) == 2;
            c = (c << 6) | (cont & 0x3F);
        }
        out.push_back(ok ? c : 0xFFFD);
        // After a bad sequence only its first byte is skipped, so a valid character behind it is
        // kept: C3 41 gives U+FFFD and then "A".
        i += ok ? length : 1;
    }
    return out;
}

}  // namespace Utf8

namespace RichText {
namespace {

constexpr std::array<std::string_view, 16> KnownTags = {
    "b",     "i",    "u",   "s",   "color", "size",  "font",   "material",
    "alpha", "mark", "sup", "sub", "link",  "align", "sprite", "noparse"};

constexpr std::string_view NoparseOpen = "<noparse>";
constexpr std::string_view NoparseClose = "</noparse>";

// The prefix must be in lower case, since only the text is lowered. The position must not be past
// the end of the text, or the unsigned subtraction wraps round.
bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix) {
    if (text.size() - at < prefix.size()) return false;
    for (std::size_t k = 0; k < prefix.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(text[at + k])) != prefix[k]) return false;
    return true;
}

// The lower-case name of a tag's inside ("color=#fff" -> "color", "/b" -> "b").
std::string TagName(std::string_view inside, bool& closing) {
    closing = !inside.empty() && inside.front() == '/';
    if (closing) inside.remove_prefix(1);
    std::string name;
    for (char c : inside) {
        if (c == '=' || c == ' ') break;
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
}

}  // namespace

std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<') {
            // "a<b" becomes "a<noparse><</noparse>b". A "</noparse>" in the input loses its "<" to
            // the wrapper, and the rest of it is plain text.
            out += NoparseOpen;
            out += '<';
            out += NoparseClose;
        } else {
            out += c;
        }
    }
    return out;
}

std::string VisibleText(std::string_view text) {
    std::string out;
    bool noparse = false;
    for (std::size_t i = 0; i < text.size();) {
        if (noparse) {
            // Inside noparse only the closing tag counts. If it never comes, the rest of the text
            // is shown as it stands.
            if (StartsWithNoCase(text, i, NoparseClose)) {
                noparse = false;
                i += NoparseClose.size();
            } else {
                out += text[i++];
            }
            continue;
        }
        if (text[i] != '<') {
            out += text[i++];
            continue;
        }
        const std::size_t end = text.find('>', i + 1);
        if (end == std::string_view::npos) {
            out += text[i++];
            continue;
        }
        bool closing = false;
        const std::string name = TagName(text.substr(i + 1, end - i - 1), closing);
        if (std::find(KnownTags.begin(), KnownTags.end(), name) == KnownTags.end()) {
            // Only the "<" is shown and the scan goes on right behind it, so a real tag further on
            // is still found: "<x<b>" shows "<x".
            out += text[i++];
            continue;
        }
        if (!closing && name == "noparse") noparse = true;
        if (!closing && name == "sprite") out += "\xEF\xBF\xBC";
        i = end + 1;
    }
    return out;
}

}  // namespace RichText

}  // namespace Platform::Ui
