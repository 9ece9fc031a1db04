#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Platform::Ui {

namespace Utf8 {
// The code points of a UTF-8 text; a malformed byte stands for U+FFFD.
std::vector<char32_t> Decode(std::string_view text);
}  // namespace Utf8

// The rich-text markup the text renderer reads: tags between "<" and ">" named b, i, u, s,
// color, size, font, material, alpha, mark, sup, sub, link, align, sprite and noparse (each
// may close with "</name>"); everything inside <noparse>...</noparse> is shown as it stands,
// and a "<" that opens no known tag is shown too.
namespace RichText {

// Text from outside (a store's price, a player's name) made safe to place inside rich text:
// every "<" is wrapped in <noparse>, so the text shows exactly as given and can open or close
// no tag, not even a </noparse> it carries.
std::string Escape(std::string_view text);

// The characters a label shows for a rich text: the tags are dropped, a sprite tag is shown as
// U+FFFC (one inline picture).
std::string VisibleText(std::string_view text);

}  // namespace RichText

}  // namespace Platform::Ui
