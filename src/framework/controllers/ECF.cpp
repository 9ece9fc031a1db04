/*
 * Builds controllers from the type registry by alias and binds them to entities. The alias-based
 * paths pass the registry's instance through AsController, which checks that it is a controller
 * and makes it shared. Link then puts a main controller on a new entity and registers it with the
 * dimension's bindings. SelectMainController, CreateMainController and CreateController stop
 * before that step, so their caller has to keep the returned pointer.
 */
#include "framework/controllers/ECF.h"

#include <fmt/format.h>

#include <stdexcept>

#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/entities/Dimension.h"
#include "framework/entities/Entity.h"
#include "framework/entities/components/TypeComponent.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"
#include "platform/log/Log.h"

namespace Core {

namespace {

// A null instance means no class is registered and passes through as null, so that each caller
// decides: SelectMainController returns it, CreateController throws.
std::shared_ptr<IEntityController> AsController(std::unique_ptr<ITypeAlias> instance,
                                                TypeAlias alias) {
    if (!instance) return nullptr;
    auto* controller = dynamic_cast<IEntityController*>(instance.get());
    if (!controller)
        throw InvalidOperationError(fmt::format("{} не является контроллером", AliasText(alias)));
    // Ownership is given up only after the cast has succeeded; on the throw above, the unique_ptr
    // still frees the instance.
    instance.release();
    // Making the shared_ptr here also sets up weak_from_this, which MainController locks to stay
    // alive while it initialises or is disabled.
    return std::shared_ptr<IEntityController>(controller);
}

// An explicit dimension wins over the current one; with neither, the call fails.
Dimension& Target(Dimension* dimension) {
    if (dimension) return *dimension;
    if (Dimension* current = Dimension::Current()) return *current;
    throw std::invalid_argument("dimension");
}

}  // namespace

std::shared_ptr<IEntityController> ECF::SelectMainController(const Entity& e) {
    const TypeAlias type = e.Type();
    if (type == TypeAlias::None)
        throw InvalidOperationError(
            fmt::format("Невозможно создать IMainController, не указан тип для {}", e.ToString()));
    std::shared_ptr<IEntityController> made =
        AsController(TypeUtilities::GetTypeAliasInstance(type), type);
    // A missing class is let through as null; only a class that exists but is no main controller
    // throws.
    if (made && !dynamic_cast<IMainController*>(made.get()))
        throw InvalidOperationError(fmt::format("{} не является IMainController", AliasText(type)));
    return made;
}

std::shared_ptr<IEntityController> ECF::CreateMainController(Entity& e) {
    std::shared_ptr<IEntityController> made = SelectMainController(e);
    if (made)
        made->SetEntity(&e);
    else
        Platform::Log::Error("Нет контроллера в фабрике для " + e.ToString());
    return made;
}

std::shared_ptr<IEntityController> ECF::CreateController(Entity& e, TypeAlias alias) {
    std::shared_ptr<IEntityController> made =
        AsController(TypeUtilities::GetTypeAliasInstance(alias), alias);
    if (!made)
        throw InvalidOperationError(fmt::format("Нет класса контроллера для {}", AliasText(alias)));
    made->SetEntity(&e);
    return made;
}

IMainController* ECF::CreateWithNewEntity(TypeAlias alias, Dimension* dimension) {
    // Resolved before anything is built, so a call without a usable dimension fails with no entity
    // added.
    Dimension& target = Target(dimension);
    std::shared_ptr<IEntityController> main =
        AsController(TypeUtilities::GetTypeAliasInstance(alias), alias);
    if (main && !dynamic_cast<IMainController*>(main.get()))
        throw InvalidOperationError(
            fmt::format("{} не является IMainController", AliasText(alias)));
    if (!main) {
        // The entity is added all the same, as callers of the factory have always seen it.
        auto entity = std::make_unique<Entity>();
        entity->AddOrReplace(std::make_unique<TypeComponent>(alias));
        target.AddEntity(std::move(entity));
        throw InvalidOperationError(fmt::format("Нет класса контроллера для {}", AliasText(alias)));
    }
    return Link(std::move(main), alias, &target);
}

// The controller is bound to the entity as AddEntity returned it, and is linked only after that,
// so the bindings receive a controller that already knows its entity.
IMainController* ECF::Link(std::shared_ptr<IEntityController> main, TypeAlias alias,
                           Dimension* dimension) {
    Dimension& target = Target(dimension);
    auto entity = std::make_unique<Entity>();
    entity->AddOrReplace(std::make_unique<TypeComponent>(alias));
    Entity& added = target.AddEntity(std::move(entity));
    main->SetEntity(&added);
    // Taken before the move below hands the controller to the bindings; the returned pointer owns
    // nothing.
    auto* typed = dynamic_cast<IMainController*>(main.get());
    EntityBindingsUtility::BindingsOf(target).Presenters().LinkMainController(added,
                                                                              std::move(main));
    return typed;
}

// One entity of the type is reused and none leads to CreateWithNewEntity. Two or more throw, since
// nothing here could choose between them; the message then carries the count.
IMainController* ECF::ExistingOrNew(TypeAlias alias, Dimension* dimension) {
    Dimension& target = Target(dimension);
    const auto& entities = target.GetEntitiesByType(alias);
    if (entities.size() == 1)
        return EntityBindingsUtility::BindingsOf(target).MainController(*entities.front());
    if (entities.empty()) return CreateWithNewEntity(alias, &target);
    throw InvalidOperationError(fmt::format(
        "Существует {} сущностей типа {} в {}. Для операции CreateWithExistingOrNewEntity сущность "
        "должна быть или одна, или не существовать вовсе",
        entities.size(), AliasText(alias), target.ToString()));
}

}  // namespace Core
