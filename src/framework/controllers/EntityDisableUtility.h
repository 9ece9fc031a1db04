#pragma once

namespace Core {

class Entity;
class IMainController;

class EntityDisableUtility {
public:
    // Disables each other controller of the entity, highest DisablePriority first (equal ones
    // in the order of linking), then removes the entity's list of them from the bindings.
    static void DisableControllersExceptMain(Entity& e);
    // Disables the entity's controllers (its main controller, else the others) and unlinks
    // them, then removes the entity from its dimension and frees it.
    static void DestroyEntity(Entity& e);
    // Disables the main controller, then destroys its entity.
    static void DisableAndDestroy(IMainController& main);
};

}  // namespace Core
