#pragma once

#include <initializer_list>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/assets/ContentLoader.h"

namespace Project {

// An authored object must be a JSON object whose keys are all known: a misspelt key would
// otherwise be ignored silently. The first unknown one is a content error naming it.
inline void RequireKnownKeys(const nlohmann::json& value,
                             const Platform::Engine::ContentContext& at,
                             std::initializer_list<std::string_view> known) {
    if (!value.is_object()) at.Fail("expected an object");
    for (const auto& item : value.items()) {
        bool found = false;
        for (std::string_view key : known)
            if (item.key() == key) found = true;
        if (!found) at.At(item.key()).Fail("unknown field");
    }
}

}  // namespace Project
