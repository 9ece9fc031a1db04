#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/ContentLoader.h"
#include "platform/math/Vector.h"

namespace Project {

// Shared readers of the world's authored forms (effects, lighting, doors and decor, curves,
// currency magnets, input and the camera); each fault names its field.
namespace WorldJson {

using Platform::Engine::ContentContext;

// Authored sizes, places and times stay far inside the float range.
inline constexpr float Limit = 1e6f;

// A number from min to max; the fallback when absent.
float Number(const nlohmann::json& v, std::string_view key, float fallback,
             const ContentContext& at, float min = -Limit, float max = Limit);
Platform::Vector3 Vector(const nlohmann::json& v, std::string_view key, Platform::Vector3 fallback,
                         const ContentContext& at);
// An asset of the database: its id, or its name (the id made from it); 0 when absent.
std::int32_t AssetId(const nlohmann::json& v, std::string_view key, const ContentContext& at);
std::vector<std::int32_t> AssetIds(const nlohmann::json& v, std::string_view key,
                                   const ContentContext& at);
// An enum value by member name or number, among the listed members.
std::int32_t Enum(const nlohmann::json& v, std::string_view key, std::int32_t fallback,
                  std::initializer_list<std::pair<std::string_view, std::int32_t>> members,
                  const ContentContext& at);
// The objects of an array field, each read by `read`.
void Each(const nlohmann::json& v, std::string_view key, const ContentContext& at,
          const std::function<void(const nlohmann::json&, const ContentContext&)>& read);

// A tag list: distinct strings under "tags".
std::vector<std::string> Tags(const nlohmann::json& v, const ContentContext& at);

// Registers a behaviour type whose known fields `fill` reads.
template <typename T>
void Register(const char* name, std::vector<std::string> fields,
              std::function<void(T&, const nlohmann::json&, const ContentContext&)> fill) {
    Platform::Engine::ContentTypes::RegisterBehaviour(
        name, std::move(fields), [fill](const nlohmann::json& v, const ContentContext& at) {
            if (!v.is_object()) at.Fail("expected a behaviour object");
            auto behaviour = std::make_unique<T>();
            if (fill) fill(*behaviour, v, at);
            return behaviour;
        });
}

}  // namespace WorldJson

}  // namespace Project
