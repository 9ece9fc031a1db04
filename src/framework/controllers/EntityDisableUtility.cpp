#include "framework/controllers/EntityDisableUtility.h"

#include <algorithm>
#include <vector>

#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/entities/Dimension.h"
#include "framework/entities/DimensionsUtility.h"
#include "framework/entities/Entity.h"

namespace Core {

void EntityDisableUtility::DisableControllersExceptMain(Entity& e) {
    EntityPresenters& presenters = EntityBindingsUtility::BindingsOf(e).Presenters();
    const std::vector<ControllerLink>* list = presenters.GetAllControllersExceptMain(e);
    if (!list) return;
    // A copy holds the plain controllers alive and is safe against links made meanwhile.
    std::vector<ControllerLink> ordered = *list;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const ControllerLink& a, const ControllerLink& b) {
                         const int pa = a.Alive() ? a.controller->DisablePriority() : 0;
                         const int pb = b.Alive() ? b.controller->DisablePriority() : 0;
                         return pa > pb;
                     });
    for (const ControllerLink& link : ordered)
        if (link.Alive()) link.controller->Disable();
    presenters.UnlinkAllControllersExceptMain(e);
}

void EntityDisableUtility::DestroyEntity(Entity& e) {
    // Controllers still linked would keep a pointer to the freed entity (a later Disable, a
    // pending initialisation): they are disabled and unlinked while it still exists.
    EntityPresenters& presenters = EntityBindingsUtility::BindingsOf(e).Presenters();
    if (IMainController* main = presenters.GetMainController(e))
        main->Disable();
    else
        DisableControllersExceptMain(e);
    // Whatever a disabling left linked goes too: nothing may reach the freed entity by its guid.
    presenters.UnlinkMainController(e);
    presenters.UnlinkAllControllersExceptMain(e);
    presenters.UnlinkSceneObject(e);
    DimensionsUtility::DimensionOf(e).DestroyEntity(e);  // the entity handed back is freed here
}

void EntityDisableUtility::DisableAndDestroy(IMainController& main) {
    Entity* entity = main.Entity();
    main.Disable();
    if (entity) DestroyEntity(*entity);
}

}  // namespace Core
