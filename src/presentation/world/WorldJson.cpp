/*
 * Reads single fields out of authored JSON objects, checking type and range before converting.
 * Most readers share one pattern: look up the key, return a fallback or an empty result when it is
 * absent, and fail with the field's path when it is present but wrong. Tags differ, since their
 * field is required.
 */
#include "presentation/world/WorldJson.h"

#include <cmath>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "framework/assets/AssetIds.h"

namespace Project {

namespace WorldJson {

float Number(const nlohmann::json& v, std::string_view key, float fallback,
             const ContentContext& at, float min, float max) {
    // The fallback is not held to min and max, so a caller may pass a value outside the range to
    // mark an absent field.
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    if (!it->is_number()) at.At(key).Fail("expected a number");
    const double value = it->get<double>();
    // Both ends are included, and the negated form also rejects NaN.
    if (!(value >= min && value <= max))
        at.At(key).Fail(fmt::format("expected a number from {} to {}", min, max));
    return static_cast<float>(value);
}

Platform::Vector3 Vector(const nlohmann::json& v, std::string_view key, Platform::Vector3 fallback,
                         const ContentContext& at) {
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    // The length is checked first, which makes the three indexed reads below valid.
    if (!it->is_array() || it->size() != 3) at.At(key).Fail("expected an array of three numbers");
    float c[3];
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& n = (*it)[i];
        if (!n.is_number() || !(std::fabs(n.get<double>()) <= Limit))
            at.At(key).At(i).Fail("expected a number from -1000000 to 1000000");
        c[i] = static_cast<float>(n.get<double>());
    }
    return {c[0], c[1], c[2]};
}

namespace {

std::int32_t AssetIdValue(const nlohmann::json& value, const ContentContext& at) {
    if (value.is_string()) {
        if (value.get<std::string>().empty()) at.Fail("expected an asset name or id");
        return Core::AssetIds::FromName(value.get<std::string>());
    }
    // The 64-bit reading is compared with the 32-bit one to catch ids that do not fit: 4294967297
    // would shrink to 1 and pass for another asset. 0 is refused because AssetId returns it for
    // "no asset".
    if (!value.is_number_integer() || value.get<std::int64_t>() != value.get<std::int32_t>() ||
        value.get<std::int32_t>() == 0)
        at.Fail("expected an asset name or id (a 32-bit number, not 0)");
    return value.get<std::int32_t>();
}

}  // namespace

std::int32_t AssetId(const nlohmann::json& v, std::string_view key, const ContentContext& at) {
    auto it = v.find(key);
    // Null counts as absent here, but inside an AssetIds array a null entry fails.
    if (it == v.end() || it->is_null()) return 0;
    return AssetIdValue(*it, at.At(key));
}

std::vector<std::int32_t> AssetIds(const nlohmann::json& v, std::string_view key,
                                   const ContentContext& at) {
    std::vector<std::int32_t> ids;
    auto it = v.find(key);
    if (it == v.end()) return ids;
    if (!it->is_array()) at.At(key).Fail("expected an array of asset names or ids");
    for (std::size_t i = 0; i < it->size(); ++i)
        ids.push_back(AssetIdValue((*it)[i], at.At(key).At(i)));
    return ids;
}

std::int32_t Enum(const nlohmann::json& v, std::string_view key, std::int32_t fallback,
                  std::initializer_list<std::pair<std::string_view, std::int32_t>> members,
                  const ContentContext& at) {
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    std::string names;
    // The first member that matches by exact name or integer wins. Meanwhile the text for the
    // fault builds up, so members A = 0 and B = 1 give "expected one of A (0), B (1)".
    for (const auto& [name, value] : members) {
        if ((it->is_string() && it->get<std::string>() == name) ||
            (it->is_number_integer() && it->get<std::int64_t>() == value))
            return value;
        names +=
            (names.empty() ? "" : ", ") + std::string(name) + " (" + std::to_string(value) + ")";
    }
    at.At(key).Fail("expected one of " + names);
}

void Each(const nlohmann::json& v, std::string_view key, const ContentContext& at,
          const std::function<void(const nlohmann::json&, const ContentContext&)>& read) {
    auto it = v.find(key);
    if (it == v.end()) return;
    if (!it->is_array()) at.At(key).Fail("expected an array");
    for (std::size_t i = 0; i < it->size(); ++i) {
        const ContentContext field = at.At(key).At(i);
        if (!(*it)[i].is_object()) field.Fail("expected an object");
        // Called in array order as each entry passes, so the entries before a bad one have already
        // been read when it fails.
        read((*it)[i], field);
    }
}

std::vector<std::string> Tags(const nlohmann::json& v, const ContentContext& at) {
    std::vector<std::string> tags;
    const nlohmann::json& list = at.Require(v, "tags");
    if (!list.is_array()) at.At("tags").Fail("expected an array of tags");
    // The set only detects repeats; the vector keeps the authored order. An empty array gives an
    // empty list.
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string()) at.At("tags").At(i).Fail("expected a tag");
        const std::string tag = list[i].get<std::string>();
        if (!seen.insert(tag).second) at.At("tags").At(i).Fail("the tag " + tag + " repeats");
        tags.push_back(tag);
    }
    return tags;
}

}  // namespace WorldJson

}  // namespace Project
