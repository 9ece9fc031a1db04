#pragma once

#include <memory>

#include "framework/controllers/IEntityController.h"
#include "framework/serialization/TypeAliasFwd.h"

namespace Core {

class Dimension;
class Entity;

// The controller factory: controller classes by alias, from the type registry.
class ECF {
public:
    // A new instance of the class registered for the entity's type, which must be a main
    // controller; null when no class is registered. A type of None is an InvalidOperationError.
    static std::shared_ptr<IEntityController> SelectMainController(const Entity& e);
    // SelectMainController with SetEntity called; none is logged. Links nothing.
    static std::shared_ptr<IEntityController> CreateMainController(Entity& e);
    // A new controller of the alias's class with SetEntity called; links nothing. An alias
    // without class, or a class that is no controller, is an InvalidOperationError.
    static std::shared_ptr<IEntityController> CreateController(Entity& e, TypeAlias alias);

    // An empty entity of that type in the dimension (the current one when null) with a new
    // instance of the alias's class linked as its main controller, not initialised.
    static IMainController* CreateWithNewEntity(TypeAlias alias, Dimension* dimension = nullptr);
    template <typename T>
    static T* CreateWithNewEntity(Dimension* dimension = nullptr) {
        auto main = std::make_shared<T>();
        const TypeAlias alias = main->GetTypeAlias();
        return dynamic_cast<T*>(Link(std::move(main), alias, dimension));
    }
    template <typename T>
    static T* CreateWithNewEntity(TypeAlias alias, Dimension* dimension) {
        return dynamic_cast<T*>(CreateWithNewEntity(alias, dimension));
    }
    // The main controller of the single entity of that type in the dimension, or a new
    // entity's when there is none; more than one is an InvalidOperationError.
    template <typename T>
    static T* CreateWithExistingOrNewEntity(TypeAlias alias, Dimension* dimension = nullptr) {
        return dynamic_cast<T*>(ExistingOrNew(alias, dimension));
    }

private:
    static IMainController* Link(std::shared_ptr<IEntityController> main, TypeAlias alias,
                                 Dimension* dimension);
    static IMainController* ExistingOrNew(TypeAlias alias, Dimension* dimension);
};

}  // namespace Core
