/*
 * Registers two reactive controller classes after the entity types and installs the factory that
 * gives a Dimension its EntityBindings.
 */
#include "framework/controllers/RegisterControllerTypes.h"

#include <memory>

#include "framework/bindings/EntityBindings.h"
#include "framework/entities/Dimension.h"
#include "framework/entities/RegisterEntityTypes.h"
#include "framework/reactive/DisposableController.h"
#include "framework/reactive/RxController.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"

namespace Core {

void RegisterControllerTypes() {
    RegisterEntityTypes();
    TypeUtilities::Register<RxController>(TypeAlias::RxController);
    TypeUtilities::Register<DisposableController>(TypeAlias::DisposableController);
    // The factory is consulted when bindings are reset, so an already built dimension keeps its
    // own until a purge or load.
    Dimension::SetBindingsFactory(
        [](Dimension& dimension) { return std::make_unique<EntityBindings>(dimension); });
}

}  // namespace Core
