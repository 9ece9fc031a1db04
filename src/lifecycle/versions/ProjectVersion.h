#pragma once

#include <cstdint>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/Asset.h"
#include "platform/assets/ContentLoader.h"

namespace Project {

// The application's version, authored once as three small numbers (a config asset).
class ProjectVersion final : public Platform::Engine::ScriptableObject {
public:
    static constexpr std::int32_t MinMajor = 0, MaxMajor = 10;
    static constexpr std::int32_t MinMinor = 0, MaxMinor = 99;
    static constexpr std::int32_t MinBuild = 0, MaxBuild = 99;
    // The version number from which saves belong to the current generation of the game.
    static constexpr std::int32_t Remake = 1100;

    // {"type": "ProjectVersion", "major": 1, "minor": 0, "build": 0}: each a whole number of its
    // range; another key is a content error naming the field.
    static std::unique_ptr<ProjectVersion> FromJson(const nlohmann::json& value,
                                                    const Platform::Engine::ContentContext& at);

    // major × 10000 + minor × 100 + build.
    std::int32_t AppVersion() const { return major * 10000 + minor * 100 + build; }

    std::int32_t major = 0;
    std::int32_t minor = 0;
    std::int32_t build = 0;
};

}  // namespace Project
