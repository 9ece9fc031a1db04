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
    DimensionsUtility::DimensionOf(e).DestroyEntity(e);
}

void EntityDisableUtility::DisableAndDestroy(IMainController& main) {
    Entity* entity = main.Entity();
    main.Disable();
    if (entity) DestroyEntity(*entity);
}

}  // namespace Core
