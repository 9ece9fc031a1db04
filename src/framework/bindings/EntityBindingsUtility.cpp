/*
 * Routes static calls about an entity to the bindings that keep its links. All but the lookup by
 * id pass through BindingsOf, which throws instead of returning null, so the calls chain on its
 * reference without a check. Nothing is cached here, so each call resolves the dimension again.
 */
#include "framework/bindings/EntityBindingsUtility.h"

#include "framework/entities/Dimension.h"
#include "framework/entities/DimensionsUtility.h"
#include "framework/entities/Entity.h"

namespace Core {

EntityBindings& EntityBindingsUtility::BindingsOf(Dimension& dimension) {
    // The pointer form of the cast gives null for another kind of bindings, which lets the error
    // name the dimension.
    auto* bindings = dynamic_cast<EntityBindings*>(&dimension.Bindings());
    if (!bindings)
        throw InvalidOperationError("Dimension " + dimension.ToString() +
                                    " was made before the controller types were registered");
    return *bindings;
}

EntityBindings& EntityBindingsUtility::BindingsOf(const Core::Entity& e) {
    return BindingsOf(DimensionsUtility::DimensionOf(e));
}

// May create and link a controller; ExistingMainController is the variant that only looks.
IMainController* EntityBindingsUtility::MainController(Core::Entity& e) {
    return BindingsOf(e).MainController(e);
}

IMainController* EntityBindingsUtility::ExistingMainController(const Core::Entity& e) {
    return BindingsOf(e).Presenters().GetMainController(e);
}

// Lookup only: null when no live controller has the alias.
IEntityController* EntityBindingsUtility::GetExistingController(const Core::Entity& e,
                                                                TypeAlias alias) {
    return BindingsOf(e).Presenters().GetExistingController(e, alias);
}

IEntityController* EntityBindingsUtility::GetOrCreateController(Core::Entity& e, TypeAlias alias) {
    return BindingsOf(e).GetOrCreateController(e, alias);
}

std::shared_ptr<IEntityController> EntityBindingsUtility::CreateController(Core::Entity& e,
                                                                           TypeAlias alias) {
    return BindingsOf(e).CreateController(e, alias);
}

std::vector<IEntityController*> EntityBindingsUtility::GetAllControllersExceptMain(
    const Core::Entity& e) {
    // A new vector of non-owning pointers, so linking or unlinking does not disturb a caller's
    // loop over it. Of three links whose second behaviour was destroyed, two pointers are
    // returned; an entity without a list gives an empty vector.
    std::vector<IEntityController*> result;
    if (const auto* list = BindingsOf(e).Presenters().GetAllControllersExceptMain(e))
        for (const ControllerLink& link : *list)
            if (link.Alive()) result.push_back(link.controller);
    return result;
}

// False when the entity already has a main controller; throws std::invalid_argument when main is
// null or not an IMainController.
bool EntityBindingsUtility::LinkMainController(const Core::Entity& e,
                                               std::shared_ptr<IEntityController> main) {
    return BindingsOf(e).Presenters().LinkMainController(e, std::move(main));
}

Platform::Engine::SceneObject* EntityBindingsUtility::SceneObject(const Core::Entity& e) {
    return BindingsOf(e).Presenters().GetSceneObject(e);
}

bool EntityBindingsUtility::LinkSceneObject(const Core::Entity& e,
                                            Platform::Engine::SceneObject* obj) {
    return BindingsOf(e).Presenters().LinkToSceneObject(e, obj);
}

void EntityBindingsUtility::UnlinkSceneObject(const Core::Entity& e) {
    BindingsOf(e).Presenters().UnlinkSceneObject(e);
}

Core::Entity* EntityBindingsUtility::Entity(const EntityId& id) {
    Dimension* dimension = DimensionsUtility::TryGetDimension(id.dimensionName);
    // The guid is searched in this one dimension only, and an unresolved name ends in null where
    // BindingsOf would throw.
    return dimension ? dimension->GetEntityById(id.guid) : nullptr;
}

}  // namespace Core
