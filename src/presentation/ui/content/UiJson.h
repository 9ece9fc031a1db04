#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/ContentLoader.h"
#include "platform/scene/Link.h"
#include "platform/tween/Ease.h"
#include "presentation/ui/core/EditorEvent.h"
#include "presentation/ui/core/TransitionMode.h"
#include "presentation/ui/core/UiElementType.h"
#include "presentation/ui/manager/UiElementInfo.h"

// The JSON forms shared by the UI's behaviours. Every reader names the field of a fault.
namespace Core::UI::Json {

using Platform::Engine::ContentContext;

// A link: a path from the behaviour's object ("Body/Title", "..", "#2"), or
// {"path": ..., "component": n} for the n-th behaviour of the type there.
template <typename T>
Platform::Engine::Link<T> ReadLinkValue(const nlohmann::json& value, const ContentContext& at) {
    if (value.is_string()) return Platform::Engine::Link<T>::Path(value.get<std::string>());
    if (!value.is_object()) at.Fail("expected a path or {\"path\", \"component\"}");
    at.Fields(value, {"path", "component"});
    const std::string path = at.String(value, "path");
    const std::int32_t component = at.Int32(value, "component", 0);
    if (component < 0) at.At("component").Fail("expected 0 or more");
    return Platform::Engine::Link<T>::Path(path, component);
}

// A link field; absent (or null): no link.
template <typename T>
Platform::Engine::Link<T> ReadLink(const nlohmann::json& v, std::string_view key,
                                   const ContentContext& at) {
    auto it = v.find(key);
    if (it == v.end() || it->is_null()) return {};
    return ReadLinkValue<T>(*it, at.At(key));
}

template <typename T>
std::vector<Platform::Engine::Link<T>> ReadLinks(const nlohmann::json& v, std::string_view key,
                                                 const ContentContext& at) {
    std::vector<Platform::Engine::Link<T>> links;
    auto it = v.find(key);
    if (it == v.end()) return links;
    if (!it->is_array()) at.At(key).Fail("expected an array of paths");
    for (std::size_t i = 0; i < it->size(); ++i)
        links.push_back(ReadLinkValue<T>((*it)[i], at.At(key).At(i)));
    return links;
}

// A mode mask: a number, a flag name ("OpenOrClose", "Any") or an array of names.
TransitionMode ReadMode(const nlohmann::json& v, std::string_view key, TransitionMode fallback,
                        const ContentContext& at);
TransitionMode ReadModeValue(const nlohmann::json& value, const ContentContext& at);
Platform::Tweening::Ease ReadEase(const nlohmann::json& v, std::string_view key,
                                  Platform::Tweening::Ease fallback, const ContentContext& at);
// A screen id by name or number (a known value).
Core::UI::UiElementType ElementTypeValue(const nlohmann::json& value, const ContentContext& at);
// An ease by name ("OutCubic").
Platform::Tweening::Ease EaseValue(const nlohmann::json& value, const ContentContext& at);
Core::UI::UiElementType ReadElementType(const nlohmann::json& v, std::string_view key,
                                        Core::UI::UiElementType fallback, const ContentContext& at);
std::vector<Core::UI::UiElementType> ReadElementTypes(const nlohmann::json& v, std::string_view key,
                                                      const ContentContext& at);
Core::UI::ScalerType ReadScalerType(const nlohmann::json& v, std::string_view key,
                                    Core::UI::ScalerType fallback, const ContentContext& at);
Platform::Vector2 ReadVector2(const nlohmann::json& v, std::string_view key,
                              Platform::Vector2 fallback, const ContentContext& at);
Platform::Vector3 ReadVector3(const nlohmann::json& v, std::string_view key,
                              Platform::Vector3 fallback, const ContentContext& at);
// A time in seconds: finite, and not negative unless allowed.
float ReadSeconds(const nlohmann::json& v, std::string_view key, float fallback,
                  const ContentContext& at, bool allowNegative = false);
float ReadFloat(const nlohmann::json& v, std::string_view key, float fallback,
                const ContentContext& at);
// An event's object switches: [{"object": path, "active": true}].
EditorEvent ReadEvent(const nlohmann::json& v, std::string_view key, const ContentContext& at);
// A template source: an addressable key ("screen-store"), {"sourceType": "Addressable",
// "assetRef": {"guid", "subObjectName"}} or {"sourceType": "AssetDatabase", "asset": id}.
std::shared_ptr<UiElementComponentSource> ReadSource(const nlohmann::json& v, std::string_view key,
                                                     const ContentContext& at);
// {"elementType", "scalerType", "source"}.
UiElementInfo ReadElementInfo(const nlohmann::json& v, const ContentContext& at);

}  // namespace Core::UI::Json
