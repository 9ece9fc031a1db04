/*
 * Tells the serialization framework and the engine which C++ class stands behind each alias or
 * behaviour name of this facility area. Controllers and components are registered by alias, and
 * the settings and status components also get a builder under that same alias. Scene behaviours go
 * another way, by a text name together with their field table. Nothing is kept here: a single call
 * makes all the entries.
 */
#include "facility/blocks/BlocksContent.h"

#include "facility/blocks/BlockBehaviour.h"
#include "facility/blocks/BlockComponents.h"
#include "facility/blocks/BlockController.h"
#include "facility/blocks/BreachController.h"
#include "facility/growth/GrowthController.h"
#include "facility/reception/QueueController.h"
#include "facility/reception/ReceptionController.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"
#include "platform/assets/FieldTable.h"

namespace Project {

void RegisterBlocksContent() {
    using Core::TypeAlias;
    using Core::TypeUtilities;
    TypeUtilities::Register<BlockController>(TypeAlias::BlockController);
    TypeUtilities::Register<BlockSettings>(TypeAlias::BlockSettings);
    TypeUtilities::Register<BlockStatus>(TypeAlias::BlockStatus);
    // A builder shares the alias of the component it builds, so the two entries must change
    // together. Controllers get no builder here.
    Core::ComponentBuilderFactory::Register<BlockSettingsBuilder>(TypeAlias::BlockSettings);
    Core::ComponentBuilderFactory::Register<BlockStatusBuilder>(TypeAlias::BlockStatus);
    TypeUtilities::Register<BreachController>(TypeAlias::BreachController);
    TypeUtilities::Register<BreachSettings>(TypeAlias::BreachSettings);
    Core::ComponentBuilderFactory::Register<BreachSettingsBuilder>(TypeAlias::BreachSettings);
    // Behaviours are keyed by this string rather than by an alias, so renaming the class does not
    // rename the key.
    Platform::Engine::RegisterBehaviourFields<BlockBehaviour>("BlockBehaviour");
    Platform::Engine::RegisterBehaviourFields<BreachBehaviour>("BreachBehaviour");
    Platform::Engine::RegisterBehaviourFields<CameraCombatBehaviour>("CameraCombatBehaviour");
    // The reception and its queues.
    TypeUtilities::Register<ReceptionController>(TypeAlias::ReceptionController);
    Platform::Engine::RegisterBehaviourFields<QueueController>("QueueController");
    // The growths of the second center.
    TypeUtilities::Register<GrowthController>(TypeAlias::GrowthController);
    TypeUtilities::Register<GrowthSettings>(TypeAlias::GrowthSettings);
    TypeUtilities::Register<GrowthStatus>(TypeAlias::GrowthStatus);
    Core::ComponentBuilderFactory::Register<GrowthSettingsBuilder>(TypeAlias::GrowthSettings);
    Core::ComponentBuilderFactory::Register<GrowthStatusBuilder>(TypeAlias::GrowthStatus);
}

}  // namespace Project
