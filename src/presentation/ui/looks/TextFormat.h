#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/assets/Asset.h"

namespace Core::UI {

// A font switch inside a rich text: a font asset name and, optionally, a material of it.
struct FontInfo {
    std::string font;
    std::string material;

    // "<font="name">" or "<font="name" material="mat">"; empty without a font name. The caller
    // closes the tag.
    std::string GetOpenTag() const;
};

// A text style; the formatters mark spans and icons of authored texts.
struct TextFormat {
    std::int32_t size = 33;

    // Every tag-like span "<...>" whose first word is not "sprite" becomes beginning + its
    // inside + ending. Each matched text is replaced everywhere at once, in the order found.
    static std::string FormatStyle(const std::string& source, const std::string& beginning,
                                   const std::string& ending);
    // Every icon tag "<I" digits ">" becomes "<sprite=" digits ">".
    static std::string FormatIcons(const std::string& source);
    // What screens do with texts that mark spans: icons first, then the spans in bold in the
    // colour.
    static std::string Highlight(const std::string& source, const Platform::Engine::Color& color);
};

// Colour helpers of rich texts.
struct ColorUtility {
    // Six upper-case hexadecimal digits of red, green and blue, each channel clamped to 0..1,
    // times 255 and rounded half to even.
    static std::string ToHtmlStringRGB(const Platform::Engine::Color& color);
};

}  // namespace Core::UI
