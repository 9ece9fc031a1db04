#include "presentation/ui/looks/LooksContent.h"

#include <cmath>

#include "presentation/ui/formatting/RichText.h"
#include "presentation/ui/gradients/UIGradient.h"
#include "presentation/ui/looks/ColorsLibrary.h"
#include "presentation/ui/looks/LooksJson.h"

namespace Core::UI {

using nlohmann::json;
using Platform::Engine::ContentContext;
using Platform::Engine::ContentTypes;

namespace {

const json& RequireArray(const json& v, std::string_view key, const ContentContext& at) {
    const json& list = at.Require(v, key);
    if (!list.is_array()) at.At(key).Fail("expected an array");
    return list;
}

template <typename T>
void ReadGradientGeometry(T& effect, const json& v, const ContentContext& at) {
    effect.m_angle = static_cast<float>(at.Number(v, "m_angle", 0));
    if (!std::isfinite(effect.m_angle)) at.At("m_angle").Fail("expected a finite angle");
    effect.m_ignoreRatio = at.Bool(v, "m_ignoreRatio", true);
}

}  // namespace

void RegisterLooksContent() {
    ContentTypes::RegisterAsset(
        "ColorsLibrary", {"colors"}, [](const json& v, const ContentContext& at) {
            auto library = std::make_unique<ColorsLibrary>();
            const json& colors = RequireArray(v, "colors", at);
            for (std::size_t i = 0; i < colors.size(); ++i) {
                const ContentContext place = at.At("colors").At(i);
                if (!colors[i].is_object()) place.Fail("expected {\"colorName\", \"color\"}");
                place.Fields(colors[i], {"colorName", "color"});
                ColorStyle style;
                style.colorName = place.String(colors[i], "colorName");
                style.color = Platform::Engine::ReadColor(colors[i], "color", {1, 1, 1, 1}, place);
                library->colors.push_back(std::move(style));
            }
            return library;
        });
    ContentTypes::RegisterAsset(
        "RichTextToken", {"tokenKey", "entry"}, [](const json& v, const ContentContext& at) {
            auto token = std::make_unique<RichTextToken>();
            token->tokenKey = at.String(v, "tokenKey");
            if (token->tokenKey.empty()) at.At("tokenKey").Fail("expected a token key");
            token->entry = Json::ReadRichTextEntry(at.Require(v, "entry"), at.At("entry"));
            return token;
        });
    ContentTypes::RegisterBehaviour(
        "RichLocalizableText", {"entries"}, [](const json& v, const ContentContext& at) {
            auto text = std::make_unique<RichLocalizableText>();
            const json& entries = RequireArray(v, "entries", at);
            for (std::size_t i = 0; i < entries.size(); ++i)
                text->entries.push_back(
                    Json::ReadRichTextEntry(entries[i], at.At("entries").At(i)));
            return text;
        });
    ContentTypes::RegisterBehaviour(
        "UIGradientSimple", {"m_color1", "m_color2", "m_angle", "m_ignoreRatio"},
        [](const json& v, const ContentContext& at) {
            auto effect = std::make_unique<UIGradientSimple>();
            effect->m_color1 = Platform::Engine::ReadColor(v, "m_color1", effect->m_color1, at);
            effect->m_color2 = Platform::Engine::ReadColor(v, "m_color2", effect->m_color2, at);
            ReadGradientGeometry(*effect, v, at);
            return effect;
        });
    ContentTypes::RegisterBehaviour("UIGradientComplex", {"gradient", "m_angle", "m_ignoreRatio"},
                                    [](const json& v, const ContentContext& at) {
                                        auto effect = std::make_unique<UIGradientComplex>();
                                        effect->gradient = Json::ReadGradient(
                                            at.Require(v, "gradient"), at.At("gradient"));
                                        ReadGradientGeometry(*effect, v, at);
                                        return effect;
                                    });
}

}  // namespace Core::UI
