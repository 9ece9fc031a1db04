#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/assets/ContentLoader.h"
#include "platform/math/Gradient.h"
#include "presentation/ui/formatting/RichText.h"
#include "studio_library/localization/Localization.h"

// The JSON forms of the UI's looks. Every reader names the field of a fault.
namespace Core::UI::Json {

// A localizable text: a key, or {"key": ..., "default": ...} for a key with its own default text.
Larkspire::Utilities::Localization::LocalizableText ReadLocalizableText(
    const nlohmann::json& v, std::string_view key, const Platform::Engine::ContentContext& at);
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

}  // namespace Core::UI::Json
