#include "lifecycle/saves/SaveInfoComponent.h"

#include "framework/serialization/TypeAlias.h"

// The keys of the saved and registered classes declared in SaveInfoComponent.h.
Core::TypeAlias Project::SaveInfoComponent::GetTypeAlias() const {
    return Core::TypeAlias::SaveInfoComponent;
}
