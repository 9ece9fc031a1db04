/*
 * Turns parsed JSON into the value types that the UI's looks use: localizable texts, rich-text
 * entries, gradients, colours and vectors. Each reader gets the value, or its parent and a key,
 * together with a ContentContext that marks the place in the content. Readers derive a deeper
 * context with At before they read nested data, so a failure points at the inner field or array
 * index. The steps after a Fail call assume that it does not return, since they use the value as
 * if the check had passed. Nothing is kept between calls.
 */
#include "presentation/ui/looks/LooksJson.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/ui/ControlsContent.h"

namespace Core::UI::Json {

using Platform::Engine::ContentContext;

// Only the object form with a "default" marks the text as a new key. "menu.play" sets the key
// alone, while {"key": "menu.play", "default": "Play"} also sets defineNewKey and puts "Play" in
// tempValue. An empty default still counts, because the test is for the field's presence.
Larkspire::Utilities::Localization::LocalizableText ReadLocalizableTextValue(
    const nlohmann::json& value, const ContentContext& place) {
    Larkspire::Utilities::Localization::LocalizableText text;
    if (value.is_string()) {
        text.localizationKey = value.get<std::string>();
        return text;
    }
    if (!value.is_object()) place.Fail("expected a key or {\"key\", \"default\"}");
    place.Fields(value, {"key", "default"});
    text.localizationKey = place.String(value, "key");
    if (value.contains("default")) {
        text.defineNewKey = true;
        text.tempValue = place.String(value, "default");
    }
    return text;
}

// An absent field gives a default-constructed text. A field that is present but null is passed on
// and fails there, being neither a string nor an object.
Larkspire::Utilities::Localization::LocalizableText ReadLocalizableText(const nlohmann::json& v,
                                                                        std::string_view key,
                                                                        const ContentContext& at) {
    auto it = v.find(key);
    if (it == v.end()) return {};
    return ReadLocalizableTextValue(*it, at.At(key));
}

RichTextEntry ReadRichTextEntry(const nlohmann::json& value, const ContentContext& at) {
    if (!value.is_object()) at.Fail("expected a rich-text entry object");
    at.Fields(value, {"localizableText", "prefix", "suffix", "bold", "customColor", "color",
                      "customSize", "size", "font", "fontInfo"});
    RichTextEntry entry;
    entry.localizableText = ReadLocalizableText(value, "localizableText", at);
    entry.prefix = at.String(value, "prefix", "");
    entry.suffix = at.String(value, "suffix", "");
    entry.bold = at.Bool(value, "bold", false);
    entry.customColor = at.Bool(value, "customColor", false);
    // The fallback is the colour the entry was constructed with, so that default stays defined in
    // one place, the RichTextEntry type.
    entry.color = Platform::Engine::ReadColor(value, "color", entry.color, at);
    entry.customSize = at.Bool(value, "customSize", false);
    entry.size = at.Int32(value, "size", 33);
    // Checked even when customSize is false, so an entry can't carry a zero or negative size that
    // would surface once the flag is turned on.
    if (entry.size <= 0) at.At("size").Fail("expected a size above 0");
    entry.font = at.Bool(value, "font", false);
    // Read whether or not "font" is true. Without the object both names keep their initial values,
    // and they still go through the character check below.
    if (auto it = value.find("fontInfo"); it != value.end()) {
        const ContentContext place = at.At("fontInfo");
        if (!it->is_object()) place.Fail("expected {\"font\", \"material\"}");
        place.Fields(*it, {"font", "material"});
        entry.fontInfo.font = place.String(*it, "font", "");
        entry.fontInfo.material = place.String(*it, "material", "");
    }
    // A font name becomes part of a tag: a quotation mark or bracket in it would end the tag.
    for (const std::string* name : {&entry.fontInfo.font, &entry.fontInfo.material})
        if (name->find_first_of("\"<>") != std::string::npos)
            at.At("fontInfo").Fail("a font or material name may not hold \", < or >");
    return entry;
}

Platform::Engine::Gradient ReadGradient(const nlohmann::json& value, const ContentContext& at) {
    if (!value.is_object()) at.Fail("expected a gradient object");
    at.Fields(value, {"mode", "colorKeys", "alphaKeys"});
    Platform::Engine::Gradient gradient;
    gradient.mode =
        Platform::Ui::ReadEnumField(value, "mode", Platform::Engine::Gradient::Mode::Blend,
                                    {{"Blend", Platform::Engine::Gradient::Mode::Blend},
                                     {"Fixed", Platform::Engine::Gradient::Mode::Fixed}},
                                    at);
    std::vector<Platform::Engine::Gradient::ColorKey> colors;
    std::vector<Platform::Engine::Gradient::AlphaKey> alphas;
    // Returns a pointer into `value`, so it copies nothing and is valid only while `value` lives.
    // Null means the field is absent, which skips the loop and leaves that key list empty; a field
    // of another type, JSON null included, fails.
    auto list = [&](std::string_view key) -> const nlohmann::json* {
        auto it = value.find(key);
        if (it == value.end()) return nullptr;
        if (!it->is_array()) at.At(key).Fail("expected an array of keys");
        return &*it;
    };
    if (const auto* keys = list("colorKeys"))
        for (std::size_t i = 0; i < keys->size(); ++i) {
            const ContentContext place = at.At("colorKeys").At(i);
            place.Fields((*keys)[i], {"color", "time"});
            // A key without a colour is opaque white and one without a time sits at 0, so two keys
            // that both omit "time" share the position 0.
            colors.push_back({Platform::Engine::ReadColor((*keys)[i], "color", {1, 1, 1, 1}, place),
                              ReadFloatIn((*keys)[i], "time", 0, 0, 1, place)});
        }
    if (const auto* keys = list("alphaKeys"))
        for (std::size_t i = 0; i < keys->size(); ++i) {
            const ContentContext place = at.At("alphaKeys").At(i);
            place.Fields((*keys)[i], {"alpha", "time"});
            // A missing alpha means fully opaque.
            alphas.push_back({ReadFloatIn((*keys)[i], "alpha", 1, 0, 1, place),
                              ReadFloatIn((*keys)[i], "time", 0, 0, 1, place)});
        }
    // Keys are handed over in the order they were authored; no sorting happens here.
    gradient.SetKeys(std::move(colors), std::move(alphas));
    return gradient;
}

float ReadFloatIn(const nlohmann::json& v, std::string_view key, float fallback, float lo, float hi,
                  const ContentContext& at) {
    if (!v.is_object()) at.Fail("expected an object");
    const double value = at.Number(v, key, fallback);
    // The comparison is negated so that NaN, for which both tests are false, fails too. It runs on
    // the double before narrowing, and applies to whatever at.Number returned. With lo 0 and hi 1,
    // the value 1 passes and 1.5 fails.
    if (!(value >= lo && value <= hi))
        at.At(key).Fail(fmt::format("expected a number from {:g} to {:g}", lo, hi));
    return static_cast<float>(value);
}

Platform::Engine::Color ReadColorValue(const nlohmann::json& value, const ContentContext& at) {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4))
        at.Fail("expected an array of 3 or 4 numbers from 0 to 1");
    // Starting from ones makes a three-number colour opaque: [0.5, 0, 0] becomes {0.5, 0, 0, 1}.
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) at.At(i).Fail("expected a number");
        const double d = value[i].get<double>();
        if (!(d >= 0 && d <= 1)) at.At(i).Fail("out of range 0 to 1");
        c[i] = static_cast<float>(d);
    }
    return {c[0], c[1], c[2], c[3]};
}

Platform::Vector2 ReadVector2Value(const nlohmann::json& value, const ContentContext& at) {
    // The array and size tests come first because the element accesses after them rely on two
    // elements being there. The numbers themselves have no range limit, so negative components are
    // accepted.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        at.Fail("expected [x, y]");
    return {at.AsFloat(value[0]), at.AsFloat(value[1])};
}

}  // namespace Core::UI::Json
