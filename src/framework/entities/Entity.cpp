/*
 * Implements an entity as a small header (guid, dimension, unique flag) plus a storage of
 * components sorted by alias. Reads split two ways: read-only aliases go to the blueprint's shared
 * templates, others to the entity's own storage, while additions and removals touch the own
 * storage alone. The blueprint is found from the hash in the BlueprintComponent and cached in the
 * entity. Saving writes the header and the storage but not the cache, so loading has to reset it.
 */
#include "framework/entities/Entity.h"

#include "framework/serialization/TypeAlias.h"

#include <fmt/format.h>

#include "framework/entities/builders/BlueprintSource.h"
#include "framework/entities/builders/EntityBuilder.h"
#include "framework/entities/components/BlueprintComponent.h"
#include "framework/entities/components/InitializedComponent.h"
#include "framework/entities/components/LockComponent.h"
#include "framework/entities/components/SceneObjectSourceComponent.h"
#include "framework/entities/components/TypeComponent.h"
#include "framework/entities/detail/ObjectRecords.h"
#include "framework/entities/references/MultiReferencesComponent.h"
#include "framework/entities/references/ReferencesComponent.h"
#include "framework/entities/time/DateTimeComponent.h"
#include "framework/entities/time/TimeSpanComponent.h"
#include "framework/entities/time/VersionComponent.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinarySerializationExtensions.h"
#include "framework/serialization/BinarySerializerRuntime.h"
#include "framework/serialization/BinaryWriter.h"

namespace Core {

// EntityManager::LoadBinary builds its entities this way and calls LoadBinary on them at once,
// which fills the storage.
Entity::Entity(BlankTag) : componentStructure(BlankTag{}) {}

// For a read-only alias the own storage is not consulted, so a component stored there under such
// an alias stays hidden from this call; GetInstanceComponent still finds it.
Component* Entity::GetComponent(TypeAlias alias) const {
    if (Component::IsReadOnly(alias)) return GetStaticComponent(alias);
    return componentStructure.Get(alias);
}

Component* Entity::GetStaticComponent(TypeAlias alias) const {
    const EntityBuilder* builder = Blueprint();
    return builder ? builder->GetComponent(alias) : nullptr;
}

Component* Entity::GetOrAddComponent(TypeAlias alias) {
    if (Component* present = componentStructure.Get(alias)) return present;
    auto made = TypeUtilities::GetTypeAliasInstance(alias);
    // The cast comes before release(): if the registered class is not a Component, the made object
    // is still owned and is destroyed on return. After a good cast, ownership passes to a pointer
    // of the component type.
    auto* component = dynamic_cast<Component*>(made.get());
    if (!component) return nullptr;
    made.release();
    return &InsertNew(alias, std::unique_ptr<Component>(component));
}

Component* Entity::AddInstanceComponent(TypeAlias alias) {
    // Tested before an instance is made, so a duplicate alias costs no construction and leaves the
    // stored component as it was.
    if (componentStructure.Contains(alias))
        throw std::invalid_argument("alias: an item with the same key is present");
    auto made = TypeUtilities::GetTypeAliasInstance(alias);
    auto* component = dynamic_cast<Component*>(made.get());
    if (!component) return nullptr;
    made.release();
    return componentStructure.Add(alias, std::unique_ptr<Component>(component)).get();
}

Component& Entity::AddInstanceComponent(TypeAlias alias, std::unique_ptr<Component> component) {
    if (!component) throw std::invalid_argument("component");
    return *componentStructure.Add(alias, std::move(component));
}

Component& Entity::AddOrReplace(std::unique_ptr<Component> component) {
    if (!component) throw std::invalid_argument("component");
    // Read into a local before the move: the evaluation order of call arguments is unspecified, so
    // asking for the alias inside the call could reach through an already emptied pointer.
    const TypeAlias alias = component->GetTypeAlias();
    return *componentStructure.AddOrReplace(alias, std::move(component));
}

// Moves the owning pointers, not the components, so pointers to the remaining components stay
// valid, while positions after the removed one shift down by one. The caller becomes the owner of
// the result.
std::unique_ptr<Component> Entity::RemoveInstanceComponent(TypeAlias alias) {
    const std::int32_t index = componentStructure.BinarySearch(alias);
    if (index < 0) return nullptr;
    // Rebuild through the collection's public operations: removal is rare (tools and tests).
    ComponentsStructure rest(componentStructure.Capacity());
    std::unique_ptr<Component> removed;
    for (std::int32_t i = 0; i < componentStructure.Size(); ++i) {
        if (i == index)
            removed = std::move(componentStructure.ElementAt(i));
        else
            rest.Add(componentStructure.AliasAt(i), std::move(componentStructure.ElementAt(i)));
    }
    componentStructure = std::move(rest);
    return removed;
}

// The alias must be absent. BinarySearch then answers the complement of the place that keeps the
// order: with aliases 10, 20, 30 and a new 25 it gives -3, and ~(-3) is 2, between 20 and 30. For
// a present alias ~index would be negative and no valid place.
Component& Entity::InsertNew(TypeAlias alias, std::unique_ptr<Component> component) {
    const std::int32_t index = componentStructure.BinarySearch(alias);
    componentStructure.EnsureCapacity(componentStructure.Size() + 1);
    return *componentStructure.InsertAtIndex(alias, std::move(component), ~index);
}

// This getter and the four below look in the own storage alone, and also answer null when the
// component stored under the alias is of another class.
TypeComponent* Entity::GetTypeComponent() const {
    return GetOwn<TypeComponent>(TypeAlias::TypeComponent);
}
BlueprintComponent* Entity::GetBlueprintComponent() const {
    return GetOwn<BlueprintComponent>(TypeAlias::BlueprintComponent);
}
ReferencesComponent* Entity::GetReferencesComponent() const {
    return GetOwn<ReferencesComponent>(TypeAlias::ReferencesComponent);
}
VersionComponent* Entity::GetVersionComponent() const {
    return GetOwn<VersionComponent>(TypeAlias::VersionComponent);
}
TimeSpanComponent* Entity::GetTimeSpanComponent() const {
    return GetOwn<TimeSpanComponent>(TypeAlias::TimeSpanComponent);
}
// The GetOrAdd family creates a default component when the alias is free, but throws std::bad_cast
// where the plain getters would answer null for a component of another class.
BlueprintComponent& Entity::GetOrAddBlueprintComponent() {
    return GetOrAddComponent<BlueprintComponent>(TypeAlias::BlueprintComponent);
}
InitializedComponent& Entity::GetOrAddInitializedComponent() {
    return GetOrAddComponent<InitializedComponent>(TypeAlias::InitializedComponent);
}
ReferencesComponent& Entity::GetOrAddReferencesComponent() {
    return GetOrAddComponent<ReferencesComponent>(TypeAlias::ReferencesComponent);
}
MultiReferencesComponent& Entity::GetOrAddMultiReferencesComponent() {
    return GetOrAddComponent<MultiReferencesComponent>(TypeAlias::MultiReferencesComponent);
}
LockComponent& Entity::GetOrAddLockComponent() {
    return GetOrAddComponent<LockComponent>(TypeAlias::LockComponent);
}
DateTimeComponent& Entity::GetOrAddDateTimeComponent() {
    return GetOrAddComponent<DateTimeComponent>(TypeAlias::DateTimeComponent);
}
// Goes straight to the blueprint, so an entity without one gets null whatever its own storage
// holds.
SceneObjectSourceComponent* Entity::GetSceneObjectSourceComponent() const {
    return dynamic_cast<SceneObjectSourceComponent*>(
        GetStaticComponent(TypeAlias::SceneObjectSourceComponent));
}

TypeAlias Entity::Type() const {
    const TypeComponent* type = GetTypeComponent();
    return type ? type->Alias() : TypeAlias::None;
}

std::int32_t Entity::BlueprintId() const {
    const BlueprintComponent* component = GetBlueprintComponent();
    return component ? component->blueprintHash : 0;
}

const EntityBuilder* Entity::Blueprint() const {
    // A hit is kept until SetBlueprint or LoadBinary changes it, even if the hash in the
    // BlueprintComponent changes meanwhile. A miss leaves the cache null, so a blueprint that
    // becomes known later is found by a later call.
    if (blueprint) return blueprint;
    const BlueprintComponent* component = GetBlueprintComponent();
    if (!component) return nullptr;
    blueprint = BlueprintSource::Find(component->blueprintHash);
    return blueprint;
}

std::unique_ptr<Entity> Entity::Clone() const {
    return BinarySerializerRuntime::CreateBinaryClone(*this);
}

std::string Entity::ToString() const {
    const std::string type = AliasText(Type());
    // An undefined dimension prints as "?" because DimensionNameToString would throw for it.
    // Type() above can still throw, for a TypeComponent that holds None.
    const char* dimension = IsDefinedDimensionName(static_cast<std::uint8_t>(dimensionName))
                                ? DimensionNameToString(dimensionName)
                                : "?";
    const BlueprintComponent* component = GetBlueprintComponent();
    // A hash of 0 counts as having no blueprint, the same value BlueprintId answers without a
    // component.
    if (component && component->blueprintHash != 0)
        return fmt::format("{} {} {}", BlueprintSource::NameOf(component->blueprintHash), type,
                           dimension);
    return fmt::format("NoBlueprint {} {}", type, dimension);
}

// LoadBinary reads these fields in the same order, so both must change together, as must
// MinEntityBodySize in EntityManager.cpp, which adds up their smallest sizes.
void Entity::SaveBinary(BinaryWriter& writer, const SerializationContext* context) const {
    writer.WriteInt32(guid);
    BinarySerializationExtensions::WriteDimensionName(writer, dimensionName);
    writer.WriteBool(isUnique);
    BinarySerializerRuntime::Serialize(componentStructure, writer, context);
}

void Entity::LoadBinary(BinaryReader& reader, const SerializationContext* context) {
    guid = reader.ReadInt32();
    dimensionName = BinarySerializationExtensions::ReadDimensionName(reader);
    isUnique = reader.ReadBool();
    componentStructure.LoadRecord(reader, context);
    // The old pointer belonged to the replaced components; dropping it makes the next Blueprint()
    // call look up the loaded hash.
    blueprint = nullptr;
}

}  // namespace Core

// The keys of the saved and registered classes declared in Entity.h.
Core::TypeAlias Core::Entity::GetTypeAlias() const {
    return Core::TypeAlias::Entity;
}
