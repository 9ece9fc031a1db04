/*
 * Teaches the content loader to build the UI looks from JSON: the colour library, rich text,
 * gradients, state transitions and skin reactors. RegisterLooksContent is the entry point. A few
 * types get handwritten read callbacks there, while the transitions and skins are registered by
 * name and described by static Fields() tables further down. Those tables are made from small
 * value readers defined near the top, and Clone goes through the same table, so loading and
 * copying share one list of members. Errors are reported through a ContentContext that is extended
 * with each key and index on the way down.
 */
#include "presentation/ui/looks/LooksContent.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/assets/FieldTable.h"
#include "platform/ui/ControlsContent.h"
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

// Returns a reference into v, so v must outlive the result. An empty array passes; a value of
// another type fails at the path of the key, not at that of the enclosing object.
const json& RequireArray(const json& v, std::string_view key, const ContentContext& at) {
    const json& list = at.Require(v, key);
    if (!list.is_array()) at.At(key).Fail("expected an array");
    return list;
}

// A template because both gradient effects have these two members under the same names. A missing
// angle becomes 0 and a missing ratio flag becomes true, whatever the effect held before.
template <typename T>
void ReadGradientGeometry(T& effect, const json& v, const ContentContext& at) {
    effect.m_angle = static_cast<float>(at.Number(v, "m_angle", 0));
    // The test has to follow the narrowing to float: 1e39 is finite as a double but beyond the
    // float maximum of about 3.4e38, so it would only show up as infinite here.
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

using Platform::Engine::FieldTable;
namespace F = Platform::Engine::Readers;

// Builds a reader that turns an ease name into its value. It relies on Fail not returning, since
// the lambda has no value to give after the last call.
Platform::Engine::ValueReader<Platform::Tweening::Ease> EaseName() {
    return [](const json& v, const ContentContext& at) {
        // Checked first so that a number or object is reported with its place in the content
        // instead of as a type error thrown by the JSON library.
        if (!v.is_string()) at.Fail("expected a string");
        if (auto ease = Platform::Tweening::ParseEase(v.get<std::string>())) return *ease;
        at.Fail("unknown ease " + v.get<std::string>());
    };
}

// The one table of effect mode spellings; the normal, pressed and disabled modes of
// UIEffectTransition are all read through it.
Platform::Engine::ValueReader<UIEffectTransition::EffectMode> EffectModeName() {
    using Mode = UIEffectTransition::EffectMode;
    return F::Enum<Mode>({{"None", Mode::None},
                          {"Grayscale", Mode::Grayscale},
                          {"Sepia", Mode::Sepia},
                          {"Nega", Mode::Nega},
                          {"Pixel", Mode::Pixel}});
}

// An asset of the built-in resources named by its path ("Materials/TextDisabled"); null for
// none; a path without such an asset fails.
template <typename T>
Platform::Engine::ValueReader<T*> ResourcePath() {
    // The return type is spelled out because the two returns, nullptr and T*, would otherwise
    // deduce different types and not compile.
    return [](const json& v, const ContentContext& at) -> T* {
        if (v.is_null()) return nullptr;
        return ReadResourceValue<T>(v, at);
    };
}

// Wraps the shared localizable text reader in the form the field tables take, for single fields
// and, through ArrayOf, for lists.
Platform::Engine::ValueReader<LocalizableText> Localizable() {
    return [](const json& v, const ContentContext& at) { return ReadLocalizableTextValue(v, at); };
}

using Vector2 = Platform::Vector2;
// Holds the reader factory and not a reader, which is why the tables write Vector2Value() with
// parentheses.
const auto Vector2Value = F::VectorOf<Vector2, 2>;
// Also a factory: each call makes a number reader bounded by 0 and 1, the range of an alpha.
const auto Alpha = [] { return F::Number<float>(0, 1); };

// Registers each transition under a string that matches its class name. The string is independent
// of the class, so renaming a class in code leaves the name used by content unchanged.
// GradientColors and TextSettings are absent because they are read only as nested values of a
// transition.
void RegisterTransitions() {
    using Platform::Engine::RegisterBehaviourFields;
    RegisterBehaviourFields<AlphaTransition>("AlphaTransition");
    RegisterBehaviourFields<CanvasOrderTransition>("CanvasOrderTransition");
    RegisterBehaviourFields<ColorTransition>("ColorTransition");
    RegisterBehaviourFields<CurrencyGroupTransition>("CurrencyGroupTransition");
    RegisterBehaviourFields<FontMaterialTransition>("FontMaterialTransition");
    RegisterBehaviourFields<GradientTransition>("GradientTransition");
    RegisterBehaviourFields<MoveTargetTransition>("MoveTargetTransition");
    RegisterBehaviourFields<RectTransition>("RectTransition");
    // This is Transitions::ScaleTransition, a button state transition; the class of the same name
    // in EventHandlers is a different type and is not registered here.
    RegisterBehaviourFields<ScaleTransition>("ScaleTransition");
    RegisterBehaviourFields<SimpleColorTransition>("SimpleColorTransition");
    RegisterBehaviourFields<SpriteSwapTransition>("SpriteSwapTransition");
    RegisterBehaviourFields<TextColorTransition>("TextColorTransition");
    RegisterBehaviourFields<TextTransition>("TextTransition");
    RegisterBehaviourFields<TintTransition>("TintTransition");
    RegisterBehaviourFields<ToggleImageTransition>("ToggleImageTransition");
    RegisterBehaviourFields<UIEffectTransition>("UIEffectTransition");
}

// Registers the switcher and its reactors. TwoColors and ToggleSkinReactor::ComponentEntry have
// tables too, but they occur only inside a reactor's list and need no name of their own.
void RegisterSkins() {
    using Platform::Engine::RegisterBehaviourFields;
    RegisterBehaviourFields<SkinSwitcher>("SkinSwitcher");
    RegisterBehaviourFields<ColorSkinReactor>("ColorSkinReactor");
    RegisterBehaviourFields<ElementSizeSkinReactor>("ElementSizeSkinReactor");
    RegisterBehaviourFields<GradientColorsSkinReactor>("GradientColorsSkinReactor");
    RegisterBehaviourFields<ImageSkinReactor>("ImageSkinReactor");
    RegisterBehaviourFields<LocalizationSkinReactor>("LocalizationSkinReactor");
    RegisterBehaviourFields<TextMaterialSkinReactor>("TextMaterialSkinReactor");
    RegisterBehaviourFields<ToggleSceneObjectSkinReactor>("ToggleSceneObjectSkinReactor");
    RegisterBehaviourFields<ToggleSkinReactor>("ToggleSkinReactor");
}

}  // namespace

// Nothing here registers itself during static initialisation, so these type names become known
// only once this has been called.
void RegisterLooksContent() {
    RegisterTransitions();
    RegisterSkins();
    // The key list repeats the keys the callback reads, here and in the registrations below; a new
    // field has to be added in both places.
    ContentTypes::RegisterAsset(
        "ColorsLibrary", {"colors"}, [](const json& v, const ContentContext& at) {
            auto library = std::make_unique<ColorsLibrary>();
            const json& colors = RequireArray(v, "colors", at);
            for (std::size_t i = 0; i < colors.size(); ++i) {
                // Carries the index, so a failure in the third entry is reported under colors at
                // index 2.
                const ContentContext place = at.At("colors").At(i);
                // Tested before the entry's keys are read, since the calls below treat it as an
                // object.
                if (!colors[i].is_object()) place.Fail("expected {\"colorName\", \"color\"}");
                place.Fields(colors[i], {"colorName", "color"});
                ColorStyle style;
                // Duplicate names are not rejected: if two styles are called "Accent", both are
                // stored and listed, and GetColor returns the first.
                style.colorName = place.String(colors[i], "colorName");
                // A style without a colour becomes opaque white, the same value GetColor gives for
                // an unknown name.
                style.color = Platform::Engine::ReadColor(colors[i], "color", {1, 1, 1, 1}, place);
                // Only the styles are filled in; colorNames stays empty, which makes the first
                // ColorNames() call build it.
                library->colors.push_back(std::move(style));
            }
            return library;
        });
    ContentTypes::RegisterAsset(
        "RichTextToken", {"tokenKey", "entry"}, [](const json& v, const ContentContext& at) {
            auto token = std::make_unique<RichTextToken>();
            token->tokenKey = at.String(v, "tokenKey");
            // A key that is present but empty is refused as well.
            if (token->tokenKey.empty()) at.At("tokenKey").Fail("expected a token key");
            // The entry is mandatory, and its path is passed along so that errors inside it name
            // the right place.
            token->entry = Json::ReadRichTextEntry(at.Require(v, "entry"), at.At("entry"));
            return token;
        });
    // Its entries have the same form as a RichTextToken's entry and go through the same reader.
    // The list must be present but may be empty, and its order is kept.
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
            // The effect's own initial value is the fallback, so a colour left out of the content
            // keeps the class default.
            effect->m_color1 = Platform::Engine::ReadColor(v, "m_color1", effect->m_color1, at);
            effect->m_color2 = Platform::Engine::ReadColor(v, "m_color2", effect->m_color2, at);
            ReadGradientGeometry(*effect, v, at);
            return effect;
        });
    ContentTypes::RegisterBehaviour("UIGradientComplex", {"gradient", "m_angle", "m_ignoreRatio"},
                                    [](const json& v, const ContentContext& at) {
                                        // The gradient is required here, unlike the two colours of
                                        // the simple effect, which have defaults. Angle and ratio
                                        // flag follow the same rules for both.
                                        auto effect = std::make_unique<UIGradientComplex>();
                                        effect->gradient = Json::ReadGradient(
                                            at.Require(v, "gradient"), at.At("gradient"));
                                        ReadGradientGeometry(*effect, v, at);
                                        return effect;
                                    });
}

}  // namespace Core::UI

// The authored fields of the looks: each table reads the JSON form and makes the copy.
namespace Core::UI::Transitions {

using Platform::Engine::Behaviour;

// A value type nested in GradientTransition. As with every table below, it is built on the first
// call and kept for the rest of the program, which avoids depending on the initialisation order of
// statics in other source files.
const FieldTable<GradientColors>& GradientColors::Fields() {
    // Declared with plain auto so that the static owns a table; a reference could be left pointing
    // into the temporary that starts the chain.
    static const auto table = FieldTable<GradientColors>()
                                  .Field("top", &GradientColors::top, F::Colour())
                                  .Field("bottom", &GradientColors::bottom, F::Colour());
    return table;
}

// A text's material and colour for one state, read as a nested object by TextColorTransition. The
// material may be null.
const FieldTable<TextSettings>& TextSettings::Fields() {
    static const auto table =
        FieldTable<TextSettings>()
            .Field("material", &TextSettings::material, ResourcePath<Material>())
            .Field("color", &TextSettings::color, F::Colour());
    return table;
}

// The enable flags and the alphas are independent fields: a pressed alpha can be authored while
// enablePressed is false, and the table does not compare the two. The three alphas share the 0 to
// 1 bounds.
const FieldTable<AlphaTransition>& AlphaTransition::Fields() {
    using T = AlphaTransition;
    static const auto table = FieldTable<T>()
                                  .Field("target", &T::target, F::LinkTo<Image>())
                                  .Field("transitionDuration", &T::transitionDuration, F::Seconds())
                                  .Field("normalAlpha", &T::normalAlpha, Alpha())
                                  .Field("enablePressed", &T::enablePressed, F::Bool())
                                  .Field("pressedAlpha", &T::pressedAlpha, Alpha())
                                  .Field("enableDisabled", &T::enableDisabled, F::Bool())
                                  .Field("disabledAlpha", &T::disabledAlpha, Alpha());
    return table;
}

// The canvas link is the one authored value; any sorting numbers are not read from content.
const FieldTable<CanvasOrderTransition>& CanvasOrderTransition::Fields() {
    using T = CanvasOrderTransition;
    static const auto table =
        FieldTable<T>().Field("canvas", &T::canvas, F::LinkTo<Platform::Ui::Canvas>());
    return table;
}

// The flags are called enablePressedTransition and enableDisabledTransition here but enablePressed
// and enableDisabled in AlphaTransition and RectTransition, so keys cannot simply be copied
// between types.
const FieldTable<ColorTransition>& ColorTransition::Fields() {
    using T = ColorTransition;
    static const auto table =
        FieldTable<T>()
            .Field("picture", &T::picture, F::LinkTo<Image>())
            .Field("ease", &T::ease, EaseName())
            .Field("duration", &T::duration, F::Seconds())
            .Field("normal", &T::normal, F::Colour())
            .Field("enablePressedTransition", &T::enablePressedTransition, F::Bool())
            .Field("pressed", &T::pressed, F::Colour())
            .Field("enableDisabledTransition", &T::enableDisabledTransition, F::Bool())
            .Field("disabled", &T::disabled, F::Colour());
    return table;
}

// The background has three colours (enough, not enough, blocked) while the text has two, so there
// is no separate text colour to author for the blocked case.
const FieldTable<CurrencyGroupTransition>& CurrencyGroupTransition::Fields() {
    using T = CurrencyGroupTransition;
    static const auto table =
        FieldTable<T>()
            .Field("group", &T::group, F::LinkTo<CurrencyGroup>())
            .Field("target", &T::target, F::LinkTo<Image>())
            .Field("enoughBackgroundColor", &T::enoughBackgroundColor, F::Colour())
            .Field("notEnoughBackgroundColor", &T::notEnoughBackgroundColor, F::Colour())
            .Field("blockedBackgroundColor", &T::blockedBackgroundColor, F::Colour())
            .Field("text", &T::text, F::LinkTo<Text>())
            .Field("enoughTextColor", &T::enoughTextColor, F::Colour())
            .Field("notEnoughTextColor", &T::notEnoughTextColor, F::Colour());
    return table;
}

// Two materials serve a whole list of texts. ArrayOf applies the link reader to each element, so
// the texts are authored as an array even when there is just one.
const FieldTable<FontMaterialTransition>& FontMaterialTransition::Fields() {
    using T = FontMaterialTransition;
    static const auto table = FieldTable<T>()
                                  .Field("normal", &T::normal, ResourcePath<Material>())
                                  .Field("disabled", &T::disabled, ResourcePath<Material>())
                                  .Field("texts", &T::texts, F::ArrayOf(F::LinkTo<Text>()));
    return table;
}

// The target must be the simple gradient effect, not the complex one. Each state is an object with
// top and bottom, read through the GradientColors table.
const FieldTable<GradientTransition>& GradientTransition::Fields() {
    using T = GradientTransition;
    static const auto table = FieldTable<T>()
                                  .Field("target", &T::target, F::LinkTo<UIGradientSimple>())
                                  .Field("normal", &T::normal, F::Object<GradientColors>())
                                  .Field("disabled", &T::disabled, F::Object<GradientColors>());
    return table;
}

// Position counterpart of ColorTransition: the same flags and an ease by name, but the time is
// called transitionDuration here and duration there.
const FieldTable<MoveTargetTransition>& MoveTargetTransition::Fields() {
    using T = MoveTargetTransition;
    static const auto table =
        FieldTable<T>()
            .Field("target", &T::target, F::LinkTo<RectTransform>())
            .Field("transitionDuration", &T::transitionDuration, F::Seconds())
            .Field("ease", &T::ease, EaseName())
            .Field("normalPosition", &T::normalPosition, Vector2Value())
            .Field("enablePressedTransition", &T::enablePressedTransition, F::Bool())
            .Field("pressedPosition", &T::pressedPosition, Vector2Value())
            .Field("enableDisabledTransition", &T::enableDisabledTransition, F::Bool())
            .Field("disabledPosition", &T::disabledPosition, Vector2Value());
    return table;
}

// Sizes are given for each state, and the flags say whether the pressed and disabled ones apply.
// There is no ease field, so the curve cannot be chosen in content.
const FieldTable<RectTransition>& RectTransition::Fields() {
    using T = RectTransition;
    static const auto table = FieldTable<T>()
                                  .Field("target", &T::target, F::LinkTo<RectTransform>())
                                  .Field("normalSize", &T::normalSize, Vector2Value())
                                  .Field("enablePressed", &T::enablePressed, F::Bool())
                                  .Field("pressedSize", &T::pressedSize, Vector2Value())
                                  .Field("enableDisabled", &T::enableDisabled, F::Bool())
                                  .Field("disabledSize", &T::disabledSize, Vector2Value())
                                  .Field("duration", &T::duration, F::Seconds());
    return table;
}

// Only the pressed scale is authored; there is no field for the normal or disabled one. The target
// is a scene object, so it need not be named by its rectangle.
const FieldTable<ScaleTransition>& ScaleTransition::Fields() {
    using T = ScaleTransition;
    static const auto table =
        FieldTable<T>()
            .Field("target", &T::target, F::LinkTo<SceneObject>())
            .Field("pressedScale", &T::pressedScale, Vector2Value())
            .Field("transitionDuration", &T::transitionDuration, F::Seconds());
    return table;
}

// Just two states: without a pressed colour, a duration or an ease there is nothing to author for
// a press or for the speed of the change.
const FieldTable<SimpleColorTransition>& SimpleColorTransition::Fields() {
    using T = SimpleColorTransition;
    static const auto table = FieldTable<T>()
                                  .Field("target", &T::target, F::LinkTo<Image>())
                                  .Field("normal", &T::normal, F::Colour())
                                  .Field("disabled", &T::disabled, F::Colour());
    return table;
}

// Sprites are named by resource path, and each of the three may be null; there is no enable flag
// beside them.
const FieldTable<SpriteSwapTransition>& SpriteSwapTransition::Fields() {
    using T = SpriteSwapTransition;
    static const auto table = FieldTable<T>()
                                  .Field("target", &T::target, F::LinkTo<Image>())
                                  .Field("normal", &T::normal, ResourcePath<Sprite>())
                                  .Field("pressed", &T::pressed, ResourcePath<Sprite>())
                                  .Field("disabled", &T::disabled, ResourcePath<Sprite>());
    return table;
}

// Despite its name this carries a material as well as a colour for each state, through the
// TextSettings table.
const FieldTable<TextColorTransition>& TextColorTransition::Fields() {
    using T = TextColorTransition;
    static const auto table = FieldTable<T>()
                                  .Field("target", &T::target, F::LinkTo<Text>())
                                  .Field("normal", &T::normal, F::Object<TextSettings>())
                                  .Field("disabled", &T::disabled, F::Object<TextSettings>());
    return table;
}

// Replaces the wording and not the style: each state holds a localizable text, read the same way
// as in LocalizationSkinReactor.
const FieldTable<TextTransition>& TextTransition::Fields() {
    using T = TextTransition;
    static const auto table = FieldTable<T>()
                                  .Field("target", &T::target, F::LinkTo<Text>())
                                  .Field("normal", &T::normal, Localizable())
                                  .Field("disabled", &T::disabled, Localizable());
    return table;
}

// Has the three colours of ColorTransition but no ease, duration or enable flags.
const FieldTable<TintTransition>& TintTransition::Fields() {
    using T = TintTransition;
    static const auto table = FieldTable<T>()
                                  .Field("image", &T::image, F::LinkTo<Image>())
                                  .Field("normal", &T::normal, F::Colour())
                                  .Field("pressed", &T::pressed, F::Colour())
                                  .Field("disabled", &T::disabled, F::Colour());
    return table;
}

// The link accepts any Graphic even though the field is called image. The three booleans hold one
// state each and are read separately, so every combination is accepted.
const FieldTable<ToggleImageTransition>& ToggleImageTransition::Fields() {
    using T = ToggleImageTransition;
    static const auto table = FieldTable<T>()
                                  .Field("image", &T::image, F::LinkTo<Platform::Ui::Graphic>())
                                  .Field("normalState", &T::normalState, F::Bool())
                                  .Field("pressedState", &T::pressedState, F::Bool())
                                  .Field("disabledState", &T::disabledState, F::Bool());
    return table;
}

// Each state names its effect mode as a string from EffectModeName, and None is one of the
// choices.
const FieldTable<UIEffectTransition>& UIEffectTransition::Fields() {
    using T = UIEffectTransition;
    static const auto table =
        FieldTable<T>()
            .Field("uiEffect", &T::uiEffect, F::LinkTo<Platform::Ui::UIEffect>())
            .Field("normalMode", &T::normalMode, EffectModeName())
            .Field("pressedMode", &T::pressedMode, EffectModeName())
            .Field("disabledMode", &T::disabledMode, EffectModeName());
    return table;
}

// clang-format off
std::unique_ptr<Behaviour> AlphaTransition::Clone() const { return Fields().Clone(*this); }
// Each Clone goes through its class's table, so a new member has to be entered there to reach the
// copy: with Field if it is authored, or with Copied if it is not, as SkinSwitcher does. State
// kept outside the table is not passed on by it.
std::unique_ptr<Behaviour> CanvasOrderTransition::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> ColorTransition::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> CurrencyGroupTransition::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> FontMaterialTransition::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> GradientTransition::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> MoveTargetTransition::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> RectTransition::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> ScaleTransition::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> SimpleColorTransition::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> SpriteSwapTransition::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> TextColorTransition::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> TextTransition::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> TintTransition::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> ToggleImageTransition::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> UIEffectTransition::Clone() const { return Fields().Clone(*this); }
// clang-format on

}  // namespace Core::UI::Transitions

namespace Core::UI {

using Platform::Engine::Behaviour;

// The only table here with a derived member. findReactorsOnAwake is not a JSON key: the check
// works it out from the content, and Copied carries it into clones, which have no JSON to work it
// out from.
const FieldTable<SkinSwitcher>& SkinSwitcher::Fields() {
    using T = SkinSwitcher;
    static const auto table =
        FieldTable<T>()
            .Field("reactors", &T::reactors, F::ArrayOf(F::LinkTo<UiSkinReactor>()))
            .Field("previewIndex", &T::previewIndex, F::Number<std::int32_t>())
            .Copied(&T::findReactorsOnAwake)
            // Without a list the switcher takes the reactors below it when it is created.
            .Check([](T& switcher, const json& v, const ContentContext&) {
                // What counts is whether the key is present, not what it holds: leaving out
                // "reactors" gives true, while an empty array gives false and so means no reactors
                // rather than a search.
                switcher.findReactorsOnAwake = !v.contains("reactors");
            });
    return table;
}

// The colours form a plain list in authored order. Like the other reactor tables, this one does
// not compare the list's length with that of any other reactor.
const FieldTable<ColorSkinReactor>& ColorSkinReactor::Fields() {
    using T = ColorSkinReactor;
    static const auto table = FieldTable<T>()
                                  .Field("graphic", &T::graphic, F::LinkTo<Platform::Ui::Graphic>())
                                  .Field("colors", &T::colors, F::ArrayOf(F::Colour()));
    return table;
}

// Each element is a two-component vector, read with the same reader as the sizes in
// RectTransition.
const FieldTable<ElementSizeSkinReactor>& ElementSizeSkinReactor::Fields() {
    using T = ElementSizeSkinReactor;
    static const auto table = FieldTable<T>()
                                  .Field("target", &T::target, F::LinkTo<RectTransform>())
                                  .Field("sizes", &T::sizes, F::ArrayOf(Vector2Value()));
    return table;
}

// A nested value like GradientColors, but with the keys color1 and color2 in place of top and
// bottom; the two forms are not interchangeable in content.
const FieldTable<TwoColors>& TwoColors::Fields() {
    static const auto table = FieldTable<TwoColors>()
                                  .Field("color1", &TwoColors::color1, F::Colour())
                                  .Field("color2", &TwoColors::color2, F::Colour());
    return table;
}

// Links to the platform's UIGradient, whereas GradientTransition links to UIGradientSimple, so the
// two need different components on their target.
const FieldTable<GradientColorsSkinReactor>& GradientColorsSkinReactor::Fields() {
    using T = GradientColorsSkinReactor;
    static const auto table =
        FieldTable<T>()
            .Field("gradient", &T::gradient, F::LinkTo<Platform::Ui::UIGradient>())
            .Field("colors", &T::colors, F::ArrayOf(F::Object<TwoColors>()));
    return table;
}

// A null element is read as a null sprite and does not fail, which lets a list leave one position
// without a picture.
const FieldTable<ImageSkinReactor>& ImageSkinReactor::Fields() {
    using T = ImageSkinReactor;
    static const auto table =
        FieldTable<T>()
            .Field("picture", &T::picture, F::LinkTo<Image>())
            .Field("sprites", &T::sprites, F::ArrayOf(ResourcePath<Sprite>()));
    return table;
}

// One text with a list of wordings, where TextTransition has exactly two named ones.
const FieldTable<LocalizationSkinReactor>& LocalizationSkinReactor::Fields() {
    using T = LocalizationSkinReactor;
    static const auto table =
        FieldTable<T>()
            .Field("text", &T::text, F::LinkTo<Text>())
            .Field("localizableTexts", &T::localizableTexts, F::ArrayOf(Localizable()));
    return table;
}

// The reverse of FontMaterialTransition: one text with many materials instead of two materials for
// many texts. Null materials are accepted here too.
const FieldTable<TextMaterialSkinReactor>& TextMaterialSkinReactor::Fields() {
    using T = TextMaterialSkinReactor;
    static const auto table =
        FieldTable<T>()
            .Field("target", &T::target, F::LinkTo<Text>())
            .Field("materials", &T::materials, F::ArrayOf(ResourcePath<Material>()));
    return table;
}

// Here entries is a list of plain booleans for a single target; ToggleSkinReactor uses the same
// key for a list of objects.
const FieldTable<ToggleSceneObjectSkinReactor>& ToggleSceneObjectSkinReactor::Fields() {
    using T = ToggleSceneObjectSkinReactor;
    static const auto table = FieldTable<T>()
                                  .Field("target", &T::target, F::LinkTo<SceneObject>())
                                  .Field("entries", &T::entries, F::ArrayOf(F::Bool()));
    return table;
}

// One component and the enabled state meant for it. The link is to the Behaviour base, so the
// component's concrete type is not restricted here.
const FieldTable<ToggleSkinReactor::ComponentEntry>& ToggleSkinReactor::ComponentEntry::Fields() {
    using T = ComponentEntry;
    static const auto table =
        FieldTable<T>()
            .Field("component", &T::component, F::LinkTo<Platform::Engine::Behaviour>())
            .Field("isEnabled", &T::isEnabled, F::Bool());
    return table;
}

// Each entry names its own component, so one reactor can cover several components with different
// states.
const FieldTable<ToggleSkinReactor>& ToggleSkinReactor::Fields() {
    using T = ToggleSkinReactor;
    static const auto table =
        FieldTable<T>().Field("entries", &T::entries, F::ArrayOf(F::Object<ComponentEntry>()));
    return table;
}

// clang-format off
std::unique_ptr<Behaviour> SkinSwitcher::Clone() const { return Fields().Clone(*this); }
// These copies follow the same rule as the transitions above: what the class's table lists is what
// it hands to the clone.
std::unique_ptr<Behaviour> ColorSkinReactor::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> ElementSizeSkinReactor::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> GradientColorsSkinReactor::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> ImageSkinReactor::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> LocalizationSkinReactor::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> TextMaterialSkinReactor::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> ToggleSceneObjectSkinReactor::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> ToggleSkinReactor::Clone() const { return Fields().Clone(*this); }
// clang-format on

}  // namespace Core::UI
