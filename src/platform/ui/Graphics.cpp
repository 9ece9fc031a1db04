#include "platform/ui/Graphics.h"

#include <unordered_set>

#include "platform/assets/ContentLoader.h"
#include "platform/ui/CanvasContent.h"
#include "platform/ui/CanvasGroup.h"

namespace Platform::Ui {
namespace {

// Decodes UTF-8; a malformed byte stands for U+FFFD so it is reported as not drawable.
std::vector<char32_t> Decode(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        bool ok = true;
        for (int k = 1; k < length; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + k]);
            ok = ok && (cont >> 6) == 2;
            c = (c << 6) | (cont & 0x3F);
        }
        out.push_back(ok ? c : 0xFFFD);
        i += ok ? length : 1;
    }
    return out;
}

const Font* Search(const Font* font, char32_t c, std::unordered_set<const Font*>& seen) {
    if (!font || !seen.insert(font).second) return nullptr;
    if (font->HasCharacter(c)) return font;
    for (const Font* fallback : font->fallbacks)
        if (const Font* found = Search(fallback, c, seen)) return found;
    return nullptr;
}

// The last code point of Unicode; font ranges end there at most.
constexpr std::uint64_t MaxCodePoint = 0x10FFFF;

Vector2 ReadVector2(const nlohmann::json& v, std::string_view key, Vector2 fallback,
                    const Engine::ContentContext& at) {
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        at.At(key).Fail("expected an array of two numbers");
    const auto vat = at.At(key);
    return {vat.At(0).AsFloat((*it)[0]), vat.At(1).AsFloat((*it)[1])};
}

TextAnchor ReadTextAnchor(const nlohmann::json& v, const Engine::ContentContext& at) {
    static constexpr std::array<std::string_view, 9> Names{
        "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
        "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
    const std::string name = at.String(v, "alignment", "UpperLeft");
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) return static_cast<TextAnchor>(i);
    at.At("alignment").Fail("expected UpperLeft, UpperCenter, ... or LowerRight");
}

}  // namespace

void Image::SetNativeSize() {
    if (!sprite) return;
    if (auto* rect = GetSceneObject().GetBehaviour<RectTransform>())
        rect->sizeDelta = {sprite->width, sprite->height};
}

std::unique_ptr<Engine::Behaviour> Image::Clone() const {
    auto copy = std::make_unique<Image>();
    copy->color = color;
    copy->raycastTarget = raycastTarget;
    copy->sprite = sprite;
    copy->preserveAspect = preserveAspect;
    copy->fillAmount = fillAmount;
    return copy;
}

bool Font::HasCharacter(char32_t c) const {
    for (auto [first, last] : ranges)
        if (c >= first && c <= last) return true;
    return false;
}

const Font* Font::FontFor(char32_t c) const {
    std::unordered_set<const Font*> seen;  // fallback chains may loop
    return Search(this, c, seen);
}

bool Text::CanRender() const {
    if (!font) return text.empty();
    for (char32_t c : Decode(text))
        if (c != U'\n' && !font->FontFor(c)) return false;
    return true;
}

std::unique_ptr<Engine::Behaviour> Text::Clone() const {
    auto copy = std::make_unique<Text>();
    copy->color = color;
    copy->raycastTarget = raycastTarget;
    copy->alignment = alignment;
    copy->wordWrap = wordWrap;
    copy->text = text;
    copy->font = font;
    copy->fontSize = fontSize;
    copy->bold = bold;
    copy->richText = richText;
    return copy;
}

void Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return;
    auto listeners = onClick;  // a listener may change the list
    for (auto& listener : listeners)
        listener();
}

void Button::OnPointerClick(const Input::PointerEventData& eventData) {
    if (eventData.button != Input::InputButton::Left) return;
    if (!CanvasGroup::AllowsInteraction(GetSceneObject())) return;
    Click();
}

void Toggle::SetIsOn(bool value) {
    if (isOn == value) return;
    isOn = value;
    auto listeners = onValueChanged;
    for (auto& listener : listeners)
        listener(value);
}

void Dropdown::Pick(int option) {
    if (option == value || option < 0 || option >= static_cast<int>(options.size())) return;
    value = option;
    auto listeners = onValueChanged;
    for (auto& listener : listeners)
        listener(option);
}

void RegisterUiContentTypes() {
    using Engine::ContentContext;
    using Engine::ContentTypes;
    ContentTypes::RegisterAsset(
        "Font", {"ranges", "face"}, [](const nlohmann::json& v, const ContentContext& at) {
            auto font = std::make_unique<Font>();
            font->face = at.String(v, "face", "");
            const auto& ranges = at.Require(v, "ranges");
            if (!ranges.is_array())
                at.At("ranges").Fail("expected an array of [first, last] pairs");
            // Read wide: a number above the code point range must not wrap into it.
            const auto codePoint = [](const nlohmann::json& n) {
                return n.is_number_unsigned() && n.get<std::uint64_t>() <= MaxCodePoint;
            };
            for (std::size_t i = 0; i < ranges.size(); ++i) {
                const auto& r = ranges[i];
                if (!r.is_array() || r.size() != 2 || !codePoint(r[0]) || !codePoint(r[1]) ||
                    r[0].get<std::uint64_t>() > r[1].get<std::uint64_t>())
                    at.At("ranges").At(i).Fail(
                        "expected [first, last] code points up to 0x10FFFF, first <= last");
                font->ranges.emplace_back(r[0].get<std::uint32_t>(), r[1].get<std::uint32_t>());
            }
            return font;
        });
    ContentTypes::RegisterBehaviour(
        "RectTransform", {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"},
        [](const nlohmann::json& v, const ContentContext& at) {
            auto rect = std::make_unique<RectTransform>();
            rect->anchorMin = ReadVector2(v, "anchorMin", rect->anchorMin, at);
            rect->anchorMax = ReadVector2(v, "anchorMax", rect->anchorMax, at);
            rect->pivot = ReadVector2(v, "pivot", rect->pivot, at);
            rect->anchoredPosition = ReadVector2(v, "anchoredPosition", {}, at);
            rect->sizeDelta = ReadVector2(v, "sizeDelta", rect->sizeDelta, at);
            return rect;
        });
    ContentTypes::RegisterBehaviour("Canvas", {"size", "sortingOrder", "overrideSorting"},
                                    [](const nlohmann::json& v, const ContentContext& at) {
                                        auto canvas = std::make_unique<Canvas>();
                                        canvas->size = ReadVector2(v, "size", canvas->size, at);
                                        canvas->safeArea = {0, 0, canvas->size.x, canvas->size.y};
                                        canvas->sortingOrder = at.Int32(v, "sortingOrder", 0);
                                        canvas->overrideSorting =
                                            at.Bool(v, "overrideSorting", false);
                                        return canvas;
                                    });
    ContentTypes::RegisterBehaviour("Image", {"raycastTarget", "preserveAspect", "color"},
                                    [](const nlohmann::json& v, const ContentContext& at) {
                                        auto image = std::make_unique<Image>();
                                        image->raycastTarget = at.Bool(v, "raycastTarget", true);
                                        image->preserveAspect = at.Bool(v, "preserveAspect", false);
                                        image->color =
                                            Engine::ReadColor(v, "color", image->color, at);
                                        return image;
                                    });
    ContentTypes::RegisterBehaviour(
        "Text", {"text", "fontSize", "raycastTarget", "color", "alignment", "wordWrap"},
        [](const nlohmann::json& v, const ContentContext& at) {
            auto text = std::make_unique<Text>();
            text->text = at.String(v, "text", "");
            text->fontSize = at.Float(v, "fontSize", 36.0f);
            text->raycastTarget = at.Bool(v, "raycastTarget", false);
            text->color = Engine::ReadColor(v, "color", text->color, at);
            text->alignment = ReadTextAnchor(v, at);
            text->wordWrap = at.Bool(v, "wordWrap", true);
            return text;
        });
    RegisterCanvasContentTypes();
}

}  // namespace Platform::Ui
