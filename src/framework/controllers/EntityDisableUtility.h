#pragma once

namespace Core {

class Entity;
class IMainController;

class EntityDisableUtility {
public:
    // Disables each other controller of the entity, highest DisablePriority first (equal ones
    // in the order of linking), then removes the entity's list of them from the bindings.
    static void DisableControllersExceptMain(Entity& e);
    // Removes the entity from its dimension; links are not touched.
    static void DestroyEntity(Entity& e);
    // Disables the main controller, then destroys its entity.
    static void DisableAndDestroy(IMainController& main);
};

}  // namespace Core
