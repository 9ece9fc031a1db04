/*
 * Reads the three parts of a version from JSON through one shared range check, which keeps minor
 * and build below 100 so that neither spills into the next part of the combined number.
 */
#include "lifecycle/versions/ProjectVersion.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Project {

std::unique_ptr<ProjectVersion> ProjectVersion::FromJson(
    const nlohmann::json& value, const Platform::Engine::ContentContext& at) {
    at.Fields(value, {"type", "name", "major", "minor", "build"});
    auto version = std::make_unique<ProjectVersion>();
    // Both bounds belong to the range: a minor of 99 is accepted, 100 is reported at its key.
    const auto read = [&](const char* key, std::int32_t min, std::int32_t max) {
        const std::int32_t number = at.Int32(value, key);
        if (number < min || number > max)
            at.At(key).Fail(fmt::format("expected a whole number from {} to {}", min, max));
        return number;
    };
    version->major = read("major", MinMajor, MaxMajor);
    version->minor = read("minor", MinMinor, MaxMinor);
    version->build = read("build", MinBuild, MaxBuild);
    return version;
}

}  // namespace Project
