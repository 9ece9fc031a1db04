#pragma once

#include <memory>
#include <vector>

#include "framework/bindings/EntityBindings.h"
#include "framework/entities/EntityId.h"

namespace Core {

class Dimension;
class Entity;

// The entry to an entity's controllers and scene object: each call finds the entity's
// dimension through the dimension resolver and forwards to that dimension's bindings.
class EntityBindingsUtility {
public:
    // The bindings of a dimension; a dimension made before the controller types were
    // registered holds bindings that link nothing (InvalidOperationError).
    static EntityBindings& BindingsOf(Dimension& dimension);
    static EntityBindings& BindingsOf(const Core::Entity& e);

    static IMainController* MainController(Core::Entity& e);
    template <typename T>
    static T* MainController(Core::Entity& e) {
        return BindingsOf(e).MainController<T>(e);
    }
    // The linked main controller only.
    static IMainController* ExistingMainController(const Core::Entity& e);
    static IEntityController* GetExistingController(const Core::Entity& e, TypeAlias alias);
    static IEntityController* GetOrCreateController(Core::Entity& e, TypeAlias alias);
    template <typename T>
    static T* GetOrCreateController(Core::Entity& e) {
        return BindingsOf(e).GetOrCreateController<T>(e);
    }
    static std::shared_ptr<IEntityController> CreateController(Core::Entity& e, TypeAlias alias);
    // The live other controllers, in the order of linking.
    static std::vector<IEntityController*> GetAllControllersExceptMain(const Core::Entity& e);
    static bool LinkMainController(const Core::Entity& e, std::shared_ptr<IEntityController> main);
    static Platform::Engine::SceneObject* SceneObject(const Core::Entity& e);
    static bool LinkSceneObject(const Core::Entity& e, Platform::Engine::SceneObject* obj);
    static void UnlinkSceneObject(const Core::Entity& e);
    // The entity with the id's guid in the dimension the resolver gives for its name, or null
    // (also when the name resolves to no dimension).
    static Core::Entity* Entity(const EntityId& id);
};

}  // namespace Core
