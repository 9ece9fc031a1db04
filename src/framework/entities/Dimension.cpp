/*
 * Keeps a partition's entities and their bindings in step while entities are made, moved, dropped,
 * saved and loaded. The manager owns the entities and the bindings refer to them, so the bindings
 * are told to release before a purge or destruction frees any entity. New bindings come from one
 * process-wide factory, consulted on construction, purge and load. Creation by blueprint id or
 * creator ends in AddEntity, which stamps the name before the manager takes the entity.
 */
#include "framework/entities/Dimension.h"

#include "framework/serialization/TypeAlias.h"

#include <fmt/format.h>

#include "framework/entities/IEntityCreator.h"
#include "framework/entities/builders/BlueprintSource.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinarySerializationExtensions.h"
#include "framework/serialization/BinarySerializerRuntime.h"
#include "framework/serialization/BinaryWriter.h"

namespace Core {

namespace {
Dimension* current = nullptr;
Dimension::BindingsFactory& Factory() {
    static Dimension::BindingsFactory factory;
    return factory;
}
}  // namespace

Dimension::Dimension(Core::DimensionName name)
    : dimensionName(name), entityManager(std::make_unique<EntityManager>()) {
    ResetBindings();
}

// Leaves the manager and the bindings null; LoadBinary must fill them before anything else is
// used.
Dimension::Dimension(BlankTag) {}

Dimension::~Dimension() {
    if (current == this) current = nullptr;
    // The members are still alive here, so the bindings can let go while the entities exist; a
    // blank dimension has no bindings.
    if (bindings) bindings->ReleaseEntities();
}

Dimension* Dimension::Current() {
    return current;
}
void Dimension::SetCurrent(Dimension* dimension) {
    current = dimension;
}

Dimension::BindingsFactory Dimension::SetBindingsFactory(BindingsFactory factory) {
    BindingsFactory previous = std::move(Factory());
    Factory() = std::move(factory);
    return previous;
}

void Dimension::ResetBindings() {
    std::unique_ptr<IEntityBindings> made;
    if (Factory()) made = Factory()(*this);
    // No factory, or one that gives null, still yields bindings, so Bindings() can dereference
    // without a check.
    bindings = made ? std::move(made) : std::make_unique<EmptyEntityBindings>();
}

Entity* Dimension::CreateEntity(std::int32_t entityBuilderId) {
    const EntityBuilder* blueprint = BlueprintSource::Find(entityBuilderId);
    if (!blueprint) return nullptr;
    return CreateEntity(blueprint);
}

Entity* Dimension::CreateEntity(const IEntityCreator* creator) {
    if (!creator) return nullptr;
    // A creator that gives null ends in AddEntity's std::invalid_argument, not in a null result.
    return &AddEntity(creator->CreateEntity());
}

Entity& Dimension::AddEntity(std::unique_ptr<Entity> entity) {
    if (!entity) throw std::invalid_argument("entity");
    entity->SetDimension(dimensionName);
    return entityManager->AddEntity(std::move(entity));
}

Entity* Dimension::MoveEntity(Entity& entity, Dimension& other) {
    if (&other == this) return &entity;
    // Compares the object, not just the guid, because an entity of another dimension may carry the
    // same number.
    if (entityManager->GetEntityById(entity.Guid()) != &entity) return nullptr;
    // Refused before anything changes, so a failing move never loses the entity.
    other.entityManager->CheckCanAdd(entity);
    // Links are keyed by guid: take them before the guid changes.
    std::unique_ptr<IDetachedLinks> links = bindings->Detach(entity);
    std::unique_ptr<Entity> moving = entityManager->DestroyEntity(entity);
    moving->SetDimension(other.dimensionName);
    Entity* moved = &other.entityManager->AddEntity(std::move(moving));
    // Links are attached under the guid the other manager has just assigned, hence after its
    // AddEntity.
    other.bindings->Attach(*moved, std::move(links));
    return moved;
}

std::unique_ptr<Entity> Dimension::DestroyEntity(const Entity& entity) {
    return entityManager->DestroyEntity(entity);
}

void Dimension::Purge() {
    bindings->ReleaseEntities();
    entityManager = std::make_unique<EntityManager>();
    ResetBindings();
}

Entity* Dimension::GetEntityByBlueprint(std::int32_t blueprintId) const {
    Entity* found = nullptr;
    entityManager->ForEachEntity([&](Entity& entity) {
        // The walk visits every entity, so the test on found keeps the first match: with blueprint
        // ids 3, 7, 7 a search for 7 gives the second entity.
        if (!found && entity.BlueprintId() == blueprintId) found = &entity;
    });
    return found;
}

std::string Dimension::ToString() const {
    return fmt::format("{}, {} Entities", DimensionNameToString(dimensionName), EntitiesCount());
}

void Dimension::SaveBinary(BinaryWriter& writer, const SerializationContext* context) const {
    BinarySerializationExtensions::WriteDimensionName(writer, dimensionName);
    BinarySerializerRuntime::Serialize(*entityManager, writer, context);
}

void Dimension::LoadBinary(BinaryReader& reader, const SerializationContext* context) {
    // Reads in the order SaveBinary writes: name first, then the manager's record.
    dimensionName = BinarySerializationExtensions::ReadDimensionName(reader);
    entityManager = BinarySerializerRuntime::Deserialize<EntityManager>(reader, context);
    ResetBindings();
}

}  // namespace Core

// The keys of the saved and registered classes declared in Dimension.h.
Core::TypeAlias Core::Dimension::GetTypeAlias() const {
    return Core::TypeAlias::Dimension;
}
