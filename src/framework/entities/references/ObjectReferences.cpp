#include "framework/entities/references/ObjectReferences.h"

#include "framework/serialization/TypeAlias.h"

// The keys of the saved and registered classes declared in ObjectReferences.h.
Core::TypeAlias Core::ObjectReferences::GetTypeAlias() const {
    return Core::TypeAlias::ObjectReferences;
}
