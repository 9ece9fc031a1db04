#include "presentation/ui/looks/LooksContent.h"

#include "platform/ui/ControlsContent.h"

#include <cmath>

#include "presentation/ui/formatting/RichText.h"
#include "presentation/ui/gradients/UIGradient.h"
#include "presentation/ui/looks/ColorsLibrary.h"
#include "presentation/ui/looks/LooksJson.h"
#include "presentation/ui/looks/Skins.h"
#include "presentation/ui/looks/Transitions.h"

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

using namespace Json;
using namespace Transitions;
using Platform::Engine::Color;
using Platform::Engine::Material;
using Platform::Engine::SceneObject;
using Platform::Engine::Sprite;
using Platform::Ui::RectTransform;
using Text = Platform::Ui::Text;
using Image = Platform::Ui::Image;
using Larkspire::Utilities::Localization::LocalizableText;

Color ColorField(const json& v, std::string_view key, Color fallback, const ContentContext& at) {
    return Platform::Engine::ReadColor(v, key, fallback, at);
}

UIEffectTransition::EffectMode ReadEffectMode(const json& v, std::string_view key,
                                              const ContentContext& at) {
    using Mode = UIEffectTransition::EffectMode;
    return Platform::Ui::ReadEnumField(v, key, Mode::None,
                                       {{"None", Mode::None},
                                        {"Grayscale", Mode::Grayscale},
                                        {"Sepia", Mode::Sepia},
                                        {"Nega", Mode::Nega},
                                        {"Pixel", Mode::Pixel}},
                                       at);
}

// {"top", "bottom"} colours.
GradientColors ReadGradientColors(const json& v, std::string_view key, const ContentContext& at) {
    GradientColors colors;
    auto it = v.find(key);
    if (it == v.end()) return colors;
    const ContentContext place = at.At(key);
    if (!it->is_object()) place.Fail("expected {\"top\", \"bottom\"}");
    place.Fields(*it, {"top", "bottom"});
    colors.top = ColorField(*it, "top", colors.top, place);
    colors.bottom = ColorField(*it, "bottom", colors.bottom, place);
    return colors;
}

// {"material": resource path, "color"}.
TextSettings ReadTextSettings(const json& v, std::string_view key, const ContentContext& at) {
    TextSettings settings;
    auto it = v.find(key);
    if (it == v.end()) return settings;
    const ContentContext place = at.At(key);
    if (!it->is_object()) place.Fail("expected {\"material\", \"color\"}");
    place.Fields(*it, {"material", "color"});
    settings.material = ReadResource<Material>(*it, "material", place);
    settings.color = ColorField(*it, "color", settings.color, place);
    return settings;
}

void RegisterTransitions() {
    RegisterFilled<AlphaTransition>(
        "AlphaTransition",
        {"target", "transitionDuration", "normalAlpha", "enablePressed", "pressedAlpha",
         "enableDisabled", "disabledAlpha"},
        [](auto& t, const json& v, const auto& at) {
            t.target = ReadLink<Image>(v, "target", at);
            t.transitionDuration = ReadSeconds(v, "transitionDuration", 0, at);
            t.normalAlpha = ReadFloatIn(v, "normalAlpha", 1, 0, 1, at);
            t.enablePressed = at.Bool(v, "enablePressed", false);
            t.pressedAlpha = ReadFloatIn(v, "pressedAlpha", 1, 0, 1, at);
            t.enableDisabled = at.Bool(v, "enableDisabled", false);
            t.disabledAlpha = ReadFloatIn(v, "disabledAlpha", 0, 0, 1, at);
        });
    RegisterFilled<CanvasOrderTransition>(
        "CanvasOrderTransition", {"canvas"}, [](auto& t, const json& v, const auto& at) {
            t.canvas = ReadLink<Platform::Ui::Canvas>(v, "canvas", at);
        });
    RegisterFilled<ColorTransition>(
        "ColorTransition",
        {"picture", "ease", "duration", "normal", "enablePressedTransition", "pressed",
         "enableDisabledTransition", "disabled"},
        [](auto& t, const json& v, const auto& at) {
            t.picture = ReadLink<Image>(v, "picture", at);
            t.ease = ReadEase(v, "ease", t.ease, at);
            t.duration = ReadSeconds(v, "duration", 0, at);
            t.normal = ColorField(v, "normal", t.normal, at);
            t.enablePressedTransition = at.Bool(v, "enablePressedTransition", false);
            t.pressed = ColorField(v, "pressed", t.pressed, at);
            t.enableDisabledTransition = at.Bool(v, "enableDisabledTransition", false);
            t.disabled = ColorField(v, "disabled", t.disabled, at);
        });
    RegisterFilled<CurrencyGroupTransition>(
        "CurrencyGroupTransition",
        {"group", "target", "enoughBackgroundColor", "notEnoughBackgroundColor",
         "blockedBackgroundColor", "text", "enoughTextColor", "notEnoughTextColor"},
        [](auto& t, const json& v, const auto& at) {
            t.group = ReadLink<CurrencyGroup>(v, "group", at);
            t.target = ReadLink<Image>(v, "target", at);
            t.text = ReadLink<Text>(v, "text", at);
            t.enoughBackgroundColor = ColorField(v, "enoughBackgroundColor", {0, 0, 0, 0}, at);
            t.notEnoughBackgroundColor =
                ColorField(v, "notEnoughBackgroundColor", {0, 0, 0, 0}, at);
            t.blockedBackgroundColor = ColorField(v, "blockedBackgroundColor", {0, 0, 0, 0}, at);
            t.enoughTextColor = ColorField(v, "enoughTextColor", {0, 0, 0, 0}, at);
            t.notEnoughTextColor = ColorField(v, "notEnoughTextColor", {0, 0, 0, 0}, at);
        });
    RegisterFilled<FontMaterialTransition>(
        "FontMaterialTransition", {"normal", "disabled", "texts"},
        [](auto& t, const json& v, const auto& at) {
            t.normal = ReadResource<Material>(v, "normal", at);
            t.disabled = ReadResource<Material>(v, "disabled", at);
            t.texts = ReadLinks<Text>(v, "texts", at);
        });
    RegisterFilled<GradientTransition>("GradientTransition", {"target", "normal", "disabled"},
                                       [](auto& t, const json& v, const auto& at) {
                                           t.target = ReadLink<UIGradientSimple>(v, "target", at);
                                           t.normal = ReadGradientColors(v, "normal", at);
                                           t.disabled = ReadGradientColors(v, "disabled", at);
                                       });
    RegisterFilled<MoveTargetTransition>(
        "MoveTargetTransition",
        {"target", "transitionDuration", "ease", "normalPosition", "enablePressedTransition",
         "pressedPosition", "enableDisabledTransition", "disabledPosition"},
        [](auto& t, const json& v, const auto& at) {
            t.target = ReadLink<RectTransform>(v, "target", at);
            t.transitionDuration = ReadSeconds(v, "transitionDuration", 0, at);
            t.ease = ReadEase(v, "ease", t.ease, at);
            t.normalPosition = ReadVector2(v, "normalPosition", {}, at);
            t.enablePressedTransition = at.Bool(v, "enablePressedTransition", false);
            t.pressedPosition = ReadVector2(v, "pressedPosition", {}, at);
            t.enableDisabledTransition = at.Bool(v, "enableDisabledTransition", false);
            t.disabledPosition = ReadVector2(v, "disabledPosition", {}, at);
        });
    RegisterFilled<RectTransition>("RectTransition",
                                   {"target", "normalSize", "enablePressed", "pressedSize",
                                    "enableDisabled", "disabledSize", "duration"},
                                   [](auto& t, const json& v, const auto& at) {
                                       t.target = ReadLink<RectTransform>(v, "target", at);
                                       t.normalSize = ReadVector2(v, "normalSize", {}, at);
                                       t.enablePressed = at.Bool(v, "enablePressed", false);
                                       t.pressedSize = ReadVector2(v, "pressedSize", {}, at);
                                       t.enableDisabled = at.Bool(v, "enableDisabled", false);
                                       t.disabledSize = ReadVector2(v, "disabledSize", {}, at);
                                       t.duration = ReadSeconds(v, "duration", 0.1f, at);
                                   });
    RegisterFilled<ScaleTransition>(
        "ScaleTransition", {"target", "pressedScale", "transitionDuration"},
        [](auto& t, const json& v, const auto& at) {
            t.target = ReadLink<SceneObject>(v, "target", at);
            t.pressedScale = ReadVector2(v, "pressedScale", t.pressedScale, at);
            t.transitionDuration = ReadSeconds(v, "transitionDuration", 0.1f, at);
        });
    RegisterFilled<SimpleColorTransition>("SimpleColorTransition", {"target", "normal", "disabled"},
                                          [](auto& t, const json& v, const auto& at) {
                                              t.target = ReadLink<Image>(v, "target", at);
                                              t.normal = ColorField(v, "normal", t.normal, at);
                                              t.disabled =
                                                  ColorField(v, "disabled", t.disabled, at);
                                          });
    RegisterFilled<SpriteSwapTransition>("SpriteSwapTransition",
                                         {"target", "normal", "pressed", "disabled"},
                                         [](auto& t, const json& v, const auto& at) {
                                             t.target = ReadLink<Image>(v, "target", at);
                                             t.normal = ReadResource<Sprite>(v, "normal", at);
                                             t.pressed = ReadResource<Sprite>(v, "pressed", at);
                                             t.disabled = ReadResource<Sprite>(v, "disabled", at);
                                         });
    RegisterFilled<TextColorTransition>("TextColorTransition", {"target", "normal", "disabled"},
                                        [](auto& t, const json& v, const auto& at) {
                                            t.target = ReadLink<Text>(v, "target", at);
                                            t.normal = ReadTextSettings(v, "normal", at);
                                            t.disabled = ReadTextSettings(v, "disabled", at);
                                        });
    RegisterFilled<TextTransition>("TextTransition", {"target", "normal", "disabled"},
                                   [](auto& t, const json& v, const auto& at) {
                                       t.target = ReadLink<Text>(v, "target", at);
                                       t.normal = ReadLocalizableText(v, "normal", at);
                                       t.disabled = ReadLocalizableText(v, "disabled", at);
                                   });
    RegisterFilled<TintTransition>("TintTransition", {"image", "normal", "pressed", "disabled"},
                                   [](auto& t, const json& v, const auto& at) {
                                       t.image = ReadLink<Image>(v, "image", at);
                                       t.normal = ColorField(v, "normal", t.normal, at);
                                       t.pressed = ColorField(v, "pressed", t.pressed, at);
                                       t.disabled = ColorField(v, "disabled", t.disabled, at);
                                   });
    RegisterFilled<ToggleImageTransition>(
        "ToggleImageTransition", {"image", "normalState", "pressedState", "disabledState"},
        [](auto& t, const json& v, const auto& at) {
            t.image = ReadLink<Platform::Ui::Graphic>(v, "image", at);
            t.normalState = at.Bool(v, "normalState", false);
            t.pressedState = at.Bool(v, "pressedState", false);
            t.disabledState = at.Bool(v, "disabledState", false);
        });
    RegisterFilled<UIEffectTransition>(
        "UIEffectTransition", {"uiEffect", "normalMode", "pressedMode", "disabledMode"},
        [](auto& t, const json& v, const auto& at) {
            t.uiEffect = ReadLink<Platform::Ui::UIEffect>(v, "uiEffect", at);
            t.normalMode = ReadEffectMode(v, "normalMode", at);
            t.pressedMode = ReadEffectMode(v, "pressedMode", at);
            t.disabledMode = ReadEffectMode(v, "disabledMode", at);
        });
}

void RegisterSkins() {
    RegisterFilled<SkinSwitcher>("SkinSwitcher", {"reactors", "previewIndex"},
                                 [](auto& s, const json& v, const auto& at) {
                                     // Without a list the switcher takes the reactors below it when
                                     // it is created.
                                     s.findReactorsOnAwake = !v.contains("reactors");
                                     s.reactors = ReadLinks<UiSkinReactor>(v, "reactors", at);
                                     s.previewIndex = at.Int32(v, "previewIndex", 0);
                                 });
    RegisterFilled<ColorSkinReactor>(
        "ColorSkinReactor", {"graphic", "colors"}, [](auto& r, const json& v, const auto& at) {
            r.graphic = ReadLink<Platform::Ui::Graphic>(v, "graphic", at);
            r.colors = ReadArray<Color>(v, "colors", at, ReadColorValue);
        });
    RegisterFilled<ElementSizeSkinReactor>(
        "ElementSizeSkinReactor", {"target", "sizes"}, [](auto& r, const json& v, const auto& at) {
            r.target = ReadLink<RectTransform>(v, "target", at);
            r.sizes = ReadArray<Platform::Vector2>(v, "sizes", at, ReadVector2Value);
        });
    RegisterFilled<GradientColorsSkinReactor>(
        "GradientColorsSkinReactor", {"gradient", "colors"},
        [](auto& r, const json& v, const auto& at) {
            r.gradient = ReadLink<Platform::Ui::UIGradient>(v, "gradient", at);
            r.colors = ReadArray<TwoColors>(v, "colors", at, [](const json& e, const auto& place) {
                if (!e.is_object()) place.Fail("expected {\"color1\", \"color2\"}");
                place.Fields(e, {"color1", "color2"});
                TwoColors two;
                two.color1 = ColorField(e, "color1", two.color1, place);
                two.color2 = ColorField(e, "color2", two.color2, place);
                return two;
            });
        });
    RegisterFilled<ImageSkinReactor>(
        "ImageSkinReactor", {"picture", "sprites"}, [](auto& r, const json& v, const auto& at) {
            r.picture = ReadLink<Image>(v, "picture", at);
            r.sprites = ReadArray<Sprite*>(v, "sprites", at, [](const json& e, const auto& place) {
                return ReadResourceValue<Sprite>(e, place);
            });
        });
    RegisterFilled<LocalizationSkinReactor>("LocalizationSkinReactor", {"text", "localizableTexts"},
                                            [](auto& r, const json& v, const auto& at) {
                                                r.text = ReadLink<Text>(v, "text", at);
                                                r.localizableTexts = ReadArray<LocalizableText>(
                                                    v, "localizableTexts", at,
                                                    [](const json& e, const auto& place) {
                                                        return ReadLocalizableTextValue(e, place);
                                                    });
                                            });
    RegisterFilled<TextMaterialSkinReactor>(
        "TextMaterialSkinReactor", {"target", "materials"},
        [](auto& r, const json& v, const auto& at) {
            r.target = ReadLink<Text>(v, "target", at);
            r.materials =
                ReadArray<Material*>(v, "materials", at, [](const json& e, const auto& place) {
                    return ReadResourceValue<Material>(e, place);
                });
        });
    RegisterFilled<ToggleSceneObjectSkinReactor>(
        "ToggleSceneObjectSkinReactor", {"target", "entries"},
        [](auto& r, const json& v, const auto& at) {
            r.target = ReadLink<SceneObject>(v, "target", at);
            r.entries = ReadArray<bool>(v, "entries", at, [](const json& e, const auto& place) {
                if (!e.is_boolean()) place.Fail("expected true or false");
                return e.get<bool>();
            });
        });
    RegisterFilled<ToggleSkinReactor>(
        "ToggleSkinReactor", {"entries"}, [](auto& r, const json& v, const auto& at) {
            r.entries = ReadArray<ToggleSkinReactor::ComponentEntry>(
                v, "entries", at, [](const json& e, const auto& place) {
                    if (!e.is_object()) place.Fail("expected {\"component\", \"isEnabled\"}");
                    place.Fields(e, {"component", "isEnabled"});
                    ToggleSkinReactor::ComponentEntry entry;
                    entry.component = ReadLink<Platform::Engine::Behaviour>(e, "component", place);
                    entry.isEnabled = place.Bool(e, "isEnabled", false);
                    return entry;
                });
        });
}

}  // namespace

void RegisterLooksContent() {
    RegisterTransitions();
    RegisterSkins();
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
