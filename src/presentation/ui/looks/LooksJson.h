#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/ContentLoader.h"
#include "platform/assets/Resources.h"
#include "platform/math/Gradient.h"
#include "presentation/ui/content/UiJson.h"
#include "presentation/ui/formatting/RichText.h"
#include "studio_library/localization/Localization.h"

// The JSON forms of the UI's looks. Every reader names the field of a fault.
namespace Core::UI::Json {

// A localizable text: a key, or {"key": ..., "default": ...} for a key with its own default text.
Larkspire::Utilities::Localization::LocalizableText ReadLocalizableText(
    const nlohmann::json& v, std::string_view key, const Platform::Engine::ContentContext& at);
Larkspire::Utilities::Localization::LocalizableText ReadLocalizableTextValue(
    const nlohmann::json& value, const Platform::Engine::ContentContext& at);
// {"localizableText", "prefix", "suffix", "bold", "customColor", "color", "customSize", "size",
// "font", "fontInfo": {"font", "material"}}
RichTextEntry ReadRichTextEntry(const nlohmann::json& value,
                                const Platform::Engine::ContentContext& at);
// {"mode": "Blend" | "Fixed", "colorKeys": [{"color", "time"}], "alphaKeys": [{"alpha", "time"}]},
// times and alphas from 0 to 1.
Platform::Engine::Gradient ReadGradient(const nlohmann::json& value,
                                        const Platform::Engine::ContentContext& at);
// A number from lo to hi (both included).
float ReadFloatIn(const nlohmann::json& v, std::string_view key, float fallback, float lo, float hi,
                  const Platform::Engine::ContentContext& at);

// Registers a behaviour type whose known fields `fill` reads.
template <typename T>
void RegisterFilled(
    const char* name, std::vector<std::string> fields,
    std::function<void(T&, const nlohmann::json&, const Platform::Engine::ContentContext&)> fill) {
    Platform::Engine::ContentTypes::RegisterBehaviour(
        name, std::move(fields),
        [fill](const nlohmann::json& v, const Platform::Engine::ContentContext& at) {
            if (!v.is_object()) at.Fail("expected a behaviour object");
            auto behaviour = std::make_unique<T>();
            if (fill) fill(*behaviour, v, at);
            return behaviour;
        });
}

// An asset of the built-in resources named by its path ("Materials/TextDisabled"); null when
// the field is absent or null; a path without such an asset fails.
template <typename T>
T* ReadResource(const nlohmann::json& v, std::string_view key,
                const Platform::Engine::ContentContext& at) {
    auto it = v.find(key);
    if (it == v.end() || it->is_null()) return nullptr;
    if (!it->is_string()) at.At(key).Fail("expected a resource path");
    auto* asset = Platform::Engine::Resources::Load<T>(it->get<std::string>());
    if (!asset) at.At(key).Fail("no resource " + it->get<std::string>() + " of the expected type");
    return asset;
}

// The same for one array element.
template <typename T>
T* ReadResourceValue(const nlohmann::json& value, const Platform::Engine::ContentContext& at) {
    if (!value.is_string()) at.Fail("expected a resource path");
    auto* asset = Platform::Engine::Resources::Load<T>(value.get<std::string>());
    if (!asset) at.Fail("no resource " + value.get<std::string>() + " of the expected type");
    return asset;
}

// An array field whose elements `read` reads (each with its own place); empty when absent.
template <typename R>
std::vector<R> ReadArray(
    const nlohmann::json& v, std::string_view key, const Platform::Engine::ContentContext& at,
    const std::function<R(const nlohmann::json&, const Platform::Engine::ContentContext&)>& read) {
    std::vector<R> out;
    auto it = v.find(key);
    if (it == v.end()) return out;
    if (!it->is_array()) at.At(key).Fail("expected an array");
    for (std::size_t i = 0; i < it->size(); ++i)
        out.push_back(read((*it)[i], at.At(key).At(i)));
    return out;
}

// One colour value: [r, g, b] or [r, g, b, a], each from 0 to 1.
Platform::Engine::Color ReadColorValue(const nlohmann::json& value,
                                       const Platform::Engine::ContentContext& at);
// One vector value: [x, y].
Platform::Vector2 ReadVector2Value(const nlohmann::json& value,
                                   const Platform::Engine::ContentContext& at);

}  // namespace Core::UI::Json
