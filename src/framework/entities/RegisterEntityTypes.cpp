#include "framework/entities/RegisterEntityTypes.h"

#include "framework/entities/ComponentsStructure.h"
#include "framework/entities/Dimension.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityManager.h"
#include "framework/entities/builders/BlueprintSource.h"
#include "framework/entities/builders/FrameworkComponentBuilders.h"
#include "framework/entities/components/BlueprintComponent.h"
#include "framework/entities/components/InitializedComponent.h"
#include "framework/entities/components/InterruptionComponent.h"
#include "framework/entities/components/LockComponent.h"
#include "framework/entities/components/PictureComponent.h"
#include "framework/entities/components/SceneObjectSourceComponent.h"
#include "framework/entities/components/TestComponent.h"
#include "framework/entities/components/TypeComponent.h"
#include "framework/entities/pick/EntityPick.h"
#include "framework/entities/references/EntityReference.h"
#include "framework/entities/references/MultiReferencesComponent.h"
#include "framework/entities/references/ObjectReferences.h"
#include "framework/entities/references/ReferencesComponent.h"
#include "framework/entities/time/DateTimeComponent.h"
#include "framework/entities/time/TimeSpanComponent.h"
#include "framework/entities/time/VersionComponent.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"

namespace Core {

void RegisterEntityTypes() {
    RegisterSerializationTypes();

    TypeUtilities::Register<Dimension>(TypeAlias::Dimension);
    TypeUtilities::Register<Entity>(TypeAlias::Entity);
    TypeUtilities::Register<EntityId>(TypeAlias::EntityId);
    TypeUtilities::Register<EntityManager>(TypeAlias::EntityManager);
    TypeUtilities::Register<EntityReference>(TypeAlias::EntityReference);
    TypeUtilities::Register<EntityPick>(TypeAlias::EntityPick);
    TypeUtilities::Register<ComponentsStructure>(TypeAlias::ComponentsStructure);

    TypeUtilities::Register<TypeComponent>(TypeAlias::TypeComponent);
    TypeUtilities::Register<BlueprintComponent>(TypeAlias::BlueprintComponent);
    TypeUtilities::Register<InitializedComponent>(TypeAlias::InitializedComponent);
    TypeUtilities::Register<ReferencesComponent>(TypeAlias::ReferencesComponent);
    TypeUtilities::Register<MultiReferencesComponent>(TypeAlias::MultiReferencesComponent);
    TypeUtilities::Register<ObjectReferences>(TypeAlias::ObjectReferences);
    TypeUtilities::Register<InterruptionComponent>(TypeAlias::InterruptionComponent);
    TypeUtilities::Register<VersionComponent>(TypeAlias::VersionComponent);
    TypeUtilities::Register<DateTimeComponent>(TypeAlias::DateTimeComponent);
    TypeUtilities::Register<LockComponent>(TypeAlias::LockComponent);
    TypeUtilities::Register<PictureComponent>(TypeAlias::PictureComponent);
    TypeUtilities::Register<TimeSpanComponent>(TypeAlias::TimeSpanComponent);
    TypeUtilities::Register<SceneObjectSourceComponent>(TypeAlias::SceneObjectSourceComponent);
    TypeUtilities::Register<TestComponent>(TypeAlias::TestComponent);

    ComponentBuilderFactory::Register<TypeComponentBuilder>(TypeAlias::TypeComponent);
    ComponentBuilderFactory::Register<SceneObjectSourceComponentBuilder>(
        TypeAlias::SceneObjectSourceComponent);
    ComponentBuilderFactory::Register<InitializedComponentBuilder>(TypeAlias::InitializedComponent);
    ComponentBuilderFactory::Register<PictureComponentBuilder>(TypeAlias::PictureComponent);
    ComponentBuilderFactory::Register<TestComponentBuilder>(TypeAlias::TestComponent);
    ComponentBuilderFactory::Register<DateTimeComponentBuilder>(TypeAlias::DateTimeComponent);
}

}  // namespace Core
