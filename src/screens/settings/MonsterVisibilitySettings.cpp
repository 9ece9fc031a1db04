/*
 * Reads and writes a one-number settings component as JSON, checks the input fully before it
 * changes the object, and supplies the component's copy and type key.
 */
#include "screens/settings/MonsterVisibilitySettings.h"

#include "framework/serialization/TypeAlias.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Project {

nlohmann::json MonsterVisibilitySettings::ToJson() const {
    return {{"maxNotVisible", maxNotVisible}};
}

void MonsterVisibilitySettings::FromJson(const nlohmann::json& json) {
    if (!json.is_object())
        throw std::invalid_argument("MonsterVisibilitySettings is not an object");
    for (const auto& item : json.items())
        if (item.key() != "maxNotVisible")
            throw std::invalid_argument("MonsterVisibilitySettings: unknown field " + item.key());
    // An absent key keeps the present value. The range is tested on 64 bits, before the cast to
    // the 32-bit field, so a number too big for the field is refused and not cut: 1000000 passes
    // and 1000001 throws.
    if (const auto it = json.find("maxNotVisible"); it != json.end()) {
        if (!it->is_number_integer() || it->get<std::int64_t>() < 0 ||
            it->get<std::int64_t>() > 1000000)
            throw std::invalid_argument("maxNotVisible: expected a whole number, not negative");
        maxNotVisible = static_cast<std::int32_t>(it->get<std::int64_t>());
    }
}

std::unique_ptr<Core::Component> MonsterVisibilitySettings::CopyComponent() const {
    return std::make_unique<MonsterVisibilitySettings>(*this);
}

}  // namespace Project

// The keys of the saved and registered classes declared in MonsterVisibilitySettings.h.
Core::TypeAlias Project::MonsterVisibilitySettings::GetTypeAlias() const {
    return Core::TypeAlias::MonsterVisibilitySettings;
}
