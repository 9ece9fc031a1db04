#include "presentation/world/movement/SpeedComponent.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "framework/serialization/TypeAlias.h"
#include "platform/assets/JsonFields.h"

namespace Project {

nlohmann::json SpeedComponent::ToJson() const {
    return {{"walkSpeed", walkSpeed}, {"runSpeed", runSpeed}};
}

void SpeedComponent::FromJson(const nlohmann::json& json) {
    Platform::Engine::RequireJsonObject(json, {"walkSpeed", "runSpeed"}, "SpeedComponent");
    auto read = [&](const char* key, float& field) {
        auto it = json.find(key);
        if (it == json.end()) return;
        // Far inside the float range, so the conversion below is exact enough and defined.
        if (!it->is_number() || !(it->get<double>() >= 0) || it->get<double>() > 1e6)
            throw std::invalid_argument(std::string("SpeedComponent: ") + key +
                                        " must be a number from 0 to 1000000");
        field = static_cast<float>(it->get<double>());
    };
    read("walkSpeed", walkSpeed);
    read("runSpeed", runSpeed);
}

}  // namespace Project

// The keys of the saved and registered classes declared in SpeedComponent.h.
Core::TypeAlias Project::SpeedComponent::GetTypeAlias() const {
    return Core::TypeAlias::SpeedComponent;
}
