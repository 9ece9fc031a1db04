#pragma once

namespace Core {

// Registers the framework's controller classes and gives every dimension made from now on the
// bindings that link controllers (the entity types are registered too). Safe to call more
// than once.
void RegisterControllerTypes();

}  // namespace Core
