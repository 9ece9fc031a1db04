#pragma once

namespace Core {

// Registers every class of the entity framework with the type registry and the builder
// factory. Safe to call more than once.
void RegisterEntityTypes();

}  // namespace Core
