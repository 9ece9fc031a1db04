/*
 * Reads optional walk and run speeds from a JSON object into the component, throwing on bad
 * values.
 */
#include "presentation/world/SpeedComponent.h"

#include <cmath>
#include <stdexcept>

namespace Project {

void SpeedComponent::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) throw std::invalid_argument("SpeedComponent: not an object");
    auto read = [&](const char* key, float& field) {
        auto it = json.find(key);
        // An absent key leaves the field as it was, so an empty object is valid and changes
        // nothing.
        if (it == json.end()) return;
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0)
            throw std::invalid_argument(std::string("SpeedComponent: ") + key +
                                        " must be a number not below 0");
        field = it->get<float>();
    };
    read("walkSpeed", walkSpeed);
    read("runSpeed", runSpeed);
}

}  // namespace Project
