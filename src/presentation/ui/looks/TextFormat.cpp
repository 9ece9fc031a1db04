/*
 * Rewrites the short marks of authored texts into rich text tags. Highlight chains the two steps,
 * and each step collects its matches from the untouched source before it replaces them in a copy.
 */
#include "presentation/ui/looks/TextFormat.h"

#include <regex>
#include <vector>

#include <fmt/format.h>

#include "platform/ui/VertexHelper.h"
#include "studio_library/localization/Tokens.h"

namespace Core::UI {
namespace {

using Larkspire::Utilities::Localization::ReplaceAll;

std::vector<std::string> Matches(const std::string& source, const std::regex& expression) {
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), expression);
         it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    return found;
}

}  // namespace

std::string FontInfo::GetOpenTag() const {
    if (font.empty()) return {};
    std::string tag = "<font=\"" + font + "\"";
    if (!material.empty()) tag += " material=\"" + material + "\"";
    return tag + ">";
}

std::string TextFormat::FormatStyle(const std::string& source, const std::string& beginning,
                                    const std::string& ending) {
    // The lookahead leaves sprite tags alone. The dot does not match a line break, so a span must
    // close on the line it opens on.
    static const std::regex span(R"(<(?!\bsprite\b).*?>)");
    const auto found = Matches(source, span);
    if (found.empty()) return source;
    std::string text = source;
    for (const auto& match : found)
        ReplaceAll(text, match, beginning + match.substr(1, match.size() - 2) + ending);
    return text;
}

std::string TextFormat::FormatIcons(const std::string& source) {
    static const std::regex icon(R"(<I(\d+)>)");
    const auto found = Matches(source, icon);
    if (found.empty()) return source;
    std::string text = source;
    // For icon 12 the match has five characters, so substr(2, 2) yields the digits 12.
    for (const auto& match : found)
        ReplaceAll(text, match, "<sprite=" + match.substr(2, match.size() - 3) + ">");
    return text;
}

std::string TextFormat::Highlight(const std::string& source, const Platform::Engine::Color& color) {
    // An icon tag still in place would match as a span and come out as bold text, so icons are
    // turned into sprite tags first.
    return FormatStyle(FormatIcons(source),
                       "<b><color=#" + ColorUtility::ToHtmlStringRGB(color) + ">", "</color></b>");
}

std::string ColorUtility::ToHtmlStringRGB(const Platform::Engine::Color& color) {
    const auto c = Platform::Ui::Color32::From(color);
    // Alpha is dropped. Red 1, green 0.5 and blue 0 give FF8000, since 127.5 rounds to 128.
    return fmt::format("{:02X}{:02X}{:02X}", c.r, c.g, c.b);
}

}  // namespace Core::UI
