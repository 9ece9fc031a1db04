#include "framework/entities/components/TestComponent.h"

#include <nlohmann/json.hpp>

#include "framework/serialization/TypeAlias.h"
#include "platform/assets/JsonFields.h"

// The keys of the saved and registered classes declared in TestComponent.h.
Core::TypeAlias Core::TestComponent::GetTypeAlias() const {
    return Core::TypeAlias::TestComponent;
}

nlohmann::json Core::TestComponent::ToJson() const {
    return nlohmann::json::object();
}

void Core::TestComponent::FromJson(const nlohmann::json& json) {
    Platform::Engine::RequireJsonObject(json, {}, "TestComponent");
}
