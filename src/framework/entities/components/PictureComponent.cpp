#include "framework/entities/components/PictureComponent.h"

#include <nlohmann/json.hpp>

#include "framework/serialization/TypeAlias.h"

// The keys of the saved and registered classes declared in PictureComponent.h.
Core::TypeAlias Core::PictureComponent::GetTypeAlias() const {
    return Core::TypeAlias::PictureComponent;
}

nlohmann::json Core::PictureComponent::ToJson() const {
    return nlohmann::json::object();
}
