#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/assets/ContentLoader.h"
#include "platform/ui/Graphics.h"

namespace Platform::Ui {

// Registers the JSON forms of the controls: "Button" ({"interactable"}), "Toggle"
// ({"interactable", "isOn"}), "ScrollRect" ({"horizontal", "vertical"}; its content and
// viewport are set by the behaviours that use it) and "UIEffect" ({"effectMode",
// "effectFactor"}).
void RegisterControlContentTypes();

// An enum field given by member name or number; the names list every member.
template <typename E>
E ReadEnumField(const nlohmann::json& v, std::string_view key, E fallback,
                std::initializer_list<std::pair<const char*, E>> names,
                const Engine::ContentContext& at) {
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    if (it->is_string()) {
        for (const auto& [name, value] : names)
            if (*it == name) return value;
    } else if (it->is_number_integer()) {
        for (const auto& [name, value] : names)
            if (it->get<long long>() == static_cast<long long>(value)) return value;
    }
    std::string known;
    for (const auto& [name, value] : names)
        known += (known.empty() ? "" : ", ") + std::string(name);
    at.At(key).Fail("expected one of " + known);
}

Image::Type ReadImageType(const nlohmann::json& v, std::string_view key, Image::Type fallback,
                          const Engine::ContentContext& at);
Image::FillMethod ReadFillMethod(const nlohmann::json& v, std::string_view key,
                                 Image::FillMethod fallback, const Engine::ContentContext& at);

}  // namespace Platform::Ui
