/*
 * Converts JSON values into the UI's own types: transition modes, eases, screen ids, scaler types,
 * vectors, times, switch events and element sources. For modes, eases and screen ids, one function
 * parses a value already in hand, while another looks up a key, returns the caller's fallback if
 * it is absent, and otherwise passes the value on with the context moved to that key. Errors go to
 * ContentContext::Fail, and the code relies on that call not returning, since several functions
 * end in it without a return value. ReadElementInfo combines the element readers, and no state is
 * kept between calls.
 */
#include "presentation/ui/content/UiJson.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

namespace Core::UI::Json {

namespace {

// Mask of the bits a numeric mode may carry; ReadModeValue refuses a number with a bit outside it.
constexpr std::int32_t AllFlags = static_cast<std::int32_t>(TransitionMode::Any);

// Accepts one name per string. Combinations are written as an array, which ReadModeValue folds
// together by calling this for each entry.
TransitionMode ModeFromName(const nlohmann::json& name, const ContentContext& at) {
    if (!name.is_string()) at.Fail("expected a mode name");
    if (auto mode = ParseTransitionMode(name.get<std::string>())) return *mode;
    at.Fail("unknown mode " + name.get<std::string>() +
            " (OpenOrClose, Next, Previous, Inner3, Inner4, Store, Force, Any)");
}

}  // namespace

// Only an absent key gives the fallback. A key that is present with null goes on to ReadModeValue
// and fails there, as null is no number, string or array.
TransitionMode ReadMode(const nlohmann::json& v, std::string_view key, TransitionMode fallback,
                        const ContentContext& at) {
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    return ReadModeValue(*it, at.At(key));
}

// Takes three forms: a number holding the combined bits, one name, or an array of names. Zero
// passes as a number, and an empty array also yields zero, so callers can receive a mode with no
// flag set.
TransitionMode ReadModeValue(const nlohmann::json& value, const ContentContext& at) {
    if (value.is_number()) {
        if (!value.is_number_integer()) at.Fail("expected a whole number");
        // The library stores non-negative and negative integers differently, so each is compared
        // in its own type. Reading a huge unsigned value as signed first could turn it negative
        // and hide the overflow.
        const bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= INT32_MAX
                                                     : value.get<std::int64_t>() >= INT32_MIN &&
                                                           value.get<std::int64_t>() <= INT32_MAX;
        if (!fits) at.Fail("out of the 32-bit range");
        const auto bits = static_cast<std::int32_t>(value.get<std::int64_t>());
        // For example, 6 is 2 | 4 and passes, while 1 and 256 each leave a bit outside the mask
        // and fail. Negative numbers fail too, because their sign bit is outside it.
        if ((bits & ~AllFlags) != 0) at.Fail("only the flags 2 to 128 (254 in all) exist");
        return static_cast<TransitionMode>(bits);
    }
    if (value.is_string()) return ModeFromName(value, at);
    if (!value.is_array()) at.Fail("expected a mode name, a number or an array of names");
    std::int32_t bits = 0;
    // Entries are OR-ed, so order and repeats do not matter. Each must be a name: a number or a
    // nested array inside the array is refused, with the entry's index in the context.
    for (std::size_t i = 0; i < value.size(); ++i)
        bits |= static_cast<std::int32_t>(ModeFromName(value[i], at.At(i)));
    return static_cast<TransitionMode>(bits);
}

Platform::Tweening::Ease EaseValue(const nlohmann::json& value, const ContentContext& at) {
    if (!value.is_string()) at.Fail("expected a string");
    const std::string name = value.get<std::string>();
    if (auto ease = Platform::Tweening::ParseEase(name)) return *ease;
    at.Fail("unknown ease " + name);
}

Platform::Tweening::Ease ReadEase(const nlohmann::json& v, std::string_view key,
                                  Platform::Tweening::Ease fallback, const ContentContext& at) {
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    return EaseValue(*it, at.At(key));
}

// Accepts a screen id by name or by number, and both routes end in a value the program knows.
Core::UI::UiElementType ElementTypeValue(const nlohmann::json& value, const ContentContext& at) {
    if (value.is_string()) {
        if (auto type = ParseUiElementType(value.get<std::string>())) return *type;
        at.Fail("unknown screen id " + value.get<std::string>());
    }
    // The type test comes first because get throws the library's own error on a string or object,
    // without the context's position. The two reads then expose narrowing: 4294967297 becomes 1 as
    // 32 bits, differs from the 64-bit read and is refused.
    if (!value.is_number_integer() || value.get<std::int64_t>() != value.get<std::int32_t>())
        at.Fail("expected a screen id");
    const auto type = static_cast<Core::UI::UiElementType>(value.get<std::int32_t>());
    // The cast accepts any 32-bit number, so this check is what keeps undeclared ids out.
    if (!IsKnown(type)) at.Fail("unknown screen id");
    return type;
}

Core::UI::UiElementType ReadElementType(const nlohmann::json& v, std::string_view key,
                                        Core::UI::UiElementType fallback,
                                        const ContentContext& at) {
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    return ElementTypeValue(*it, at.At(key));
}

// An absent key and an empty array both give an empty list. Order and duplicates are kept, and one
// bad entry fails the whole read.
std::vector<Core::UI::UiElementType> ReadElementTypes(const nlohmann::json& v, std::string_view key,
                                                      const ContentContext& at) {
    std::vector<Core::UI::UiElementType> types;
    auto it = v.find(key);
    if (it == v.end()) return types;
    if (!it->is_array()) at.At(key).Fail("expected an array of screen ids");
    for (std::size_t i = 0; i < it->size(); ++i)
        types.push_back(ElementTypeValue((*it)[i], at.At(key).At(i)));
    return types;
}

Core::UI::ScalerType ReadScalerType(const nlohmann::json& v, std::string_view key,
                                    Core::UI::ScalerType fallback, const ContentContext& at) {
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    if (it->is_string()) {
        if (auto type = ParseScalerType(it->get<std::string>())) return *type;
        at.At(key).Fail("expected ExpandedSafe, ExpandedRaw or ScaledByHeight");
    }
    const auto value = at.Int32(v, key);
    // Compares against the enumerators instead of casting, so a number in between, such as 50,
    // cannot become a scaler type.
    for (auto type : {Core::UI::ScalerType::ExpandedSafe, Core::UI::ScalerType::ExpandedRaw,
                      Core::UI::ScalerType::ScaledByHeight})
        if (static_cast<std::int32_t>(type) == value) return type;
    at.At(key).Fail("expected 0, 20 or 100");
}

Platform::Vector2 ReadVector2(const nlohmann::json& v, std::string_view key,
                              Platform::Vector2 fallback, const ContentContext& at) {
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    // The array and size tests must precede the indexing, since reading past the end of a const
    // JSON array is undefined. Extra elements are refused, not ignored.
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        at.At(key).Fail("expected an array of two numbers");
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

Platform::Vector3 ReadVector3(const nlohmann::json& v, std::string_view key,
                              Platform::Vector3 fallback, const ContentContext& at) {
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        !(*it)[2].is_number())
        at.At(key).Fail("expected an array of three numbers");
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

float ReadFloat(const nlohmann::json& v, std::string_view key, float fallback,
                const ContentContext& at) {
    const double value = at.Number(v, key, fallback);
    // Checked while still a double, because narrowing comes after: 1e39 is finite as a double but
    // beyond the largest float, about 3.4e38.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        at.At(key).Fail("out of the float range");
    return static_cast<float>(value);
}

// Zero and exactly 1000000 pass. The limits apply to whatever ReadFloat returns, so a caller using
// a negative number as a marker must set allowNegative; the upper limit holds either way.
float ReadSeconds(const nlohmann::json& v, std::string_view key, float fallback,
                  const ContentContext& at, bool allowNegative) {
    const float value = ReadFloat(v, key, fallback, at);
    if (!allowNegative && value < 0) at.At(key).Fail("a time cannot be negative");
    if (value > 1e6f) at.At(key).Fail("more than a million seconds");
    return value;
}

// Builds one switch per array entry, in array order and without merging repeats. An absent key
// gives an event with no switches.
EditorEvent ReadEvent(const nlohmann::json& v, std::string_view key, const ContentContext& at) {
    EditorEvent event;
    auto it = v.find(key);
    if (it == v.end()) return event;
    if (!it->is_array()) at.At(key).Fail("expected an array of {\"object\", \"active\"}");
    for (std::size_t i = 0; i < it->size(); ++i) {
        const auto field = at.At(key).At(i);
        const auto& entry = (*it)[i];
        if (!entry.is_object()) field.Fail("expected {\"object\", \"active\"}");
        field.Fields(entry, {"object", "active"});
        EditorEvent::Switch s;
        s.object = Platform::Engine::Link<Platform::Engine::SceneObject>::Path(
            field.String(entry, "object"));
        // An entry that names just an object switches it on; switching off needs an explicit
        // false.
        s.active = field.Bool(entry, "active", true);
        event.switches.push_back(std::move(s));
    }
    return event;
}

// The key is required, unlike in the readers that take a fallback. A plain string is shorthand for
// an addressable source; an object names its kind in sourceType, which decides the fields listed
// for it and the members filled in.
std::shared_ptr<UiElementComponentSource> ReadSource(const nlohmann::json& v, std::string_view key,
                                                     const ContentContext& at) {
    const auto& value = at.Require(v, key);
    const auto field = at.At(key);
    auto source = std::make_shared<UiElementComponentSource>();
    if (value.is_string()) {
        if (value.get<std::string>().empty()) field.Fail("the key cannot be empty");
        source->sourceType = SourceType::Addressable;
        source->assetRef = Platform::Engine::AssetReference(value.get<std::string>());
        return source;
    }
    if (!value.is_object()) field.Fail("expected an addressable key or a source object");
    const std::string kind = field.String(value, "sourceType");
    if (kind == "Addressable") {
        field.Fields(value, {"sourceType", "assetRef"});
        source->sourceType = SourceType::Addressable;
        const auto& reference = field.Require(value, "assetRef");
        const auto rat = field.At("assetRef");
        rat.Fields(reference, {"guid", "subObjectName"});
        if (reference.is_string()) {
            source->assetRef = Platform::Engine::AssetReference(reference.get<std::string>());
        } else {
            source->assetRef = Platform::Engine::AssetReference(
                rat.String(reference, "guid"), rat.String(reference, "subObjectName", ""));
        }
        // Placed after both branches so that the string and the object form of the reference meet
        // the same rule. An empty subObjectName is accepted.
        if (source->assetRef.guid.empty()) rat.Fail("the key cannot be empty");
    } else if (kind == "AssetDatabase") {
        field.Fields(value, {"sourceType", "asset"});
        source->sourceType = SourceType::AssetDatabase;
        source->asset = field.Int32(value, "asset");
        // Zero counts as no asset; other values, negative ones included, are stored without
        // looking the asset up.
        if (source->asset == 0) field.At("asset").Fail("expected an asset id");
    } else if (kind == "NoSceneObject") {
        field.Fields(value, {"sourceType"});
        source->sourceType = SourceType::NoSceneObject;
    } else {
        field.At("sourceType").Fail("expected Addressable, AssetDatabase or NoSceneObject");
    }
    return source;
}

// Only source is mandatory. Without the other two the element gets type Unknown and scaler
// ExpandedSafe, so a caller needing a real screen id has to test for Unknown itself.
UiElementInfo ReadElementInfo(const nlohmann::json& v, const ContentContext& at) {
    if (!v.is_object()) at.Fail("expected {\"elementType\", \"scalerType\", \"source\"}");
    at.Fields(v, {"elementType", "scalerType", "source"});
    UiElementInfo info;
    info.elementType = ReadElementType(v, "elementType", Core::UI::UiElementType::Unknown, at);
    info.scalerType = ReadScalerType(v, "scalerType", Core::UI::ScalerType::ExpandedSafe, at);
    info.source = ReadSource(v, "source", at);
    return info;
}

}  // namespace Core::UI::Json
