/*
 * Owns the entities in a table keyed by guid and keeps two indexes of bare pointers into it, one
 * by type and one for unique entities. Adding, destroying and loading must keep all three in step,
 * because the indexes do not keep an entity alive. Guids come from a counter that is saved with
 * the table and stays above the guids in use. Saving can be narrowed to certain types by a filter
 * in the context, and loading builds a whole new state before replacing the old one.
 */
#include "framework/entities/EntityManager.h"

#include "framework/serialization/TypeAlias.h"

#include <any>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationContext.h"
#include "framework/serialization/SerializationError.h"

namespace Core {

namespace {

// guid, dimension, unique flag, storage record (alias, room, count).
constexpr std::size_t MinEntityBodySize = 4 + 1 + 1 + 2 + 1 + 1;

// Gives GetEntitiesByType something to refer to when a type has no list; being static, it outlives
// the call.
const std::vector<Entity*>& EmptyList() {
    static const std::vector<Entity*> empty;
    return empty;
}

// The filter of a Custom-intention save, when its additional context carries one.
const EntitySaveFilter* FilterOf(const SerializationContext* context) {
    // std::any_cast matches the exact type, so a filter held by value, by pointer to const and by
    // plain pointer each need their own attempt. A filter given by pointer has to live until the
    // save ends, and a null one counts as no filter.
    if (!context || context->Intention() != SerializationIntention::Custom) return nullptr;
    const std::any& extra = context->AdditionalContext();
    if (const auto* filter = std::any_cast<EntitySaveFilter>(&extra)) return filter;
    if (const auto* pointer = std::any_cast<const EntitySaveFilter*>(&extra)) return *pointer;
    if (const auto* pointer = std::any_cast<EntitySaveFilter*>(&extra)) return *pointer;
    return nullptr;
}

// Asks for each 64-byte stretch of the object by address alone, without reading it. A prefetch is
// a hint, so it has no effect on what gets saved.
void PrefetchEntity(const Entity& entity) {
    const char* start = reinterpret_cast<const char*>(&entity);
    for (std::size_t offset = 0; offset < sizeof(Entity); offset += 64)
        __builtin_prefetch(start + offset);
}

// Unlike PrefetchEntity this reads the entity's storage to learn the component addresses, so it
// pays off once the entity itself is in the cache.
void PrefetchComponents(const Entity& entity) {
    entity.ForEachComponent([](const Component& component) { __builtin_prefetch(&component); });
}

bool ContainsType(const std::vector<TypeAlias>& types, TypeAlias type) {
    for (TypeAlias candidate : types)
        if (candidate == type) return true;
    return false;
}

}  // namespace

// Can throw from Type() too, when the TypeComponent holds None. The guid checks of AddEntity are
// not part of this test.
void EntityManager::CheckCanAdd(const Entity& entity) const {
    CheckUnique(entity, entity.Type());
}

void EntityManager::CheckUnique(const Entity& entity, TypeAlias type) const {
    if (entity.IsUnique() && uniqueEntities.Contains(type))
        throw std::invalid_argument(
            fmt::format("Уже есть уникальная сущность типа {}", AliasText(type)));
}

// Takes ownership at once, so an entity that is refused is destroyed when the exception leaves.
// Whatever guid it arrived with is overwritten, while its dimension is left alone.
Entity& EntityManager::AddEntity(std::unique_ptr<Entity> entity) {
    if (!entity) throw std::invalid_argument("entity");
    // Read the type first: an entity whose TypeComponent holds None, or a second unique one,
    // is refused before anything changes.
    const TypeAlias type = entity->Type();
    CheckUnique(*entity, type);
    if (entitiesByInts.Contains(entityIdCounter))
        throw std::invalid_argument(fmt::format("guid {} is already in use", entityIdCounter));
    // Stepping the counter past the maximum would be signed overflow, so 2147483646 is the last
    // guid handed out here.
    if (entityIdCounter == std::numeric_limits<std::int32_t>::max())
        throw std::overflow_error("EntityManager: no guid left");

    // The entity's guid and its key in the table have to agree, because DestroyEntity finds the
    // entry through Guid().
    entity->SetGuid(entityIdCounter);
    Entity& added = *entitiesByInts.Add(entityIdCounter, std::move(entity));
    ++entityIdCounter;
    AddToUniques(added, type);
    AddToByType(added, type);
    return added;
}

void EntityManager::AddToUniques(Entity& entity, TypeAlias type) {
    if (!entity.IsUnique()) return;
    uniqueEntities.Add(type, &entity);
}

// Files the entity under the type it has now; a later change of its TypeComponent does not move it
// to another list.
void EntityManager::AddToByType(Entity& entity, TypeAlias type) {
    entitiesByType.GetOrAdd(type).push_back(&entity);
}

// Despite the name, hands the entity over alive, and it dies when the caller drops the result.
// Comparing addresses refuses a clone or an entity of another manager that merely has the same
// guid. The counter is not lowered, so the guid is not given out again.
std::unique_ptr<Entity> EntityManager::DestroyEntity(const Entity& entity) {
    std::unique_ptr<Entity>* stored = entitiesByInts.Find(entity.Guid());
    if (!stored || stored->get() != &entity) return nullptr;
    // The list of its current type, as the index has it (a changed type is looked up under
    // the new one, and the entity also searched for in every other list so no pointer to a
    // destroyed entity stays behind).
    TypeAlias type = TypeAlias::None;
    // A TypeComponent holding None makes Type() throw; type then stays None, and the search
    // through the other lists below still finds the entity.
    try {
        type = entity.Type();
    } catch (const std::invalid_argument&) {
    }
    auto removeFrom = [&](std::vector<Entity*>& list) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (*it == &entity) {
                list.erase(it);
                return true;
            }
        return false;
    };
    bool removed = false;
    if (auto* list = entitiesByType.Find(type)) removed = removeFrom(*list);
    if (!removed)
        for (auto entry : entitiesByType)
            if (removeFrom(entry.value)) break;
    // Searches by pointer rather than by type or flag, since both may have changed after the
    // entity was added. The loop ends right after Remove, so it does not walk on over a changed
    // map.
    for (auto entry : uniqueEntities)
        if (entry.value == &entity) {
            const TypeAlias key = entry.key;
            uniqueEntities.Remove(key);
            break;
        }
    return std::move(*entitiesByInts.Remove(entity.Guid()));
}

Entity* EntityManager::GetEntityById(std::int32_t guid) const {
    const std::unique_ptr<Entity>* stored = entitiesByInts.Find(guid);
    return stored ? stored->get() : nullptr;
}

// The reference leads into the index itself, so adding or destroying entities of this type while
// walking it disturbs the walk; GetAllEntities gives a separate copy instead.
const std::vector<Entity*>& EntityManager::GetEntitiesByType(TypeAlias type) const {
    const std::vector<Entity*>* list = entitiesByType.Find(type);
    return list ? *list : EmptyList();
}

// A snapshot: entities added later are missing from it, and pointers to entities destroyed later
// remain in it.
std::vector<Entity*> EntityManager::GetAllEntities() const {
    std::vector<Entity*> all;
    all.reserve(entitiesByInts.Count());
    for (const auto& entry : entitiesByInts)
        all.push_back(entry.value.get());
    return all;
}

void EntityManager::WriteEntities(BinaryWriter& writer, const SerializationContext* context,
                                  const std::vector<const Entity*>& entities) const {
    writer.WriteInt32(static_cast<std::int32_t>(entities.size()));
    for (const Entity* entity : entities)
        entity->SaveBinary(writer, context);
}

void EntityManager::SaveBinary(BinaryWriter& writer, const SerializationContext* context) const {
    // Written in full even for a filtered save, so the counter stays above the guids of the chosen
    // entities and LoadBinary accepts the result.
    writer.WriteInt32(entityIdCounter);
    if (const EntitySaveFilter* filter = FilterOf(context)) {
        const auto except = filter->find("ExceptTypes");
        const auto strip = filter->find("StripToTypes");
        // ExceptTypes wins when both keys are present, and a filter with neither falls through to
        // the full save. With 2 entities of type A and 3 of type B, ExceptTypes {A} writes a count
        // of 3, and adding StripToTypes {A} changes nothing. The choice goes by the type index, so
        // the chosen entities come out grouped by type.
        if (except != filter->end() || strip != filter->end()) {
            std::vector<const Entity*> chosen;
            for (const auto& entry : entitiesByType) {
                const bool take = except != filter->end() ? !ContainsType(except->second, entry.key)
                                                          : ContainsType(strip->second, entry.key);
                if (take) chosen.insert(chosen.end(), entry.value.begin(), entry.value.end());
            }
            WriteEntities(writer, context, chosen);
            return;
        }
    }
    writer.WriteInt32(EntitiesCount());
    // The entities and their components lie all over the pool, and a large table's are rarely
    // in the cache: ask for the memory of the entities a few places ahead, and for their
    // components' once the entity itself has had time to arrive.
    constexpr int EntitiesAhead = 8;
    constexpr int ComponentsAhead = 4;
    // Two scouts run ahead of the saving loop. Entity 8 is requested while entity 0 is saved, its
    // components while entity 4 is saved, and it is written four turns later. In a table shorter
    // than the lead the scouts stop at the end, which the checks in the loop allow for.
    auto entities = entitiesByInts.begin();
    auto components = entitiesByInts.begin();
    const auto end = entitiesByInts.end();
    for (int i = 0; i < EntitiesAhead && entities != end; ++i, ++entities)
        PrefetchEntity(*(*entities).value);
    for (int i = 0; i < ComponentsAhead && components != end; ++i)
        ++components;
    for (const auto& entry : entitiesByInts) {
        if (entities != end) {
            PrefetchEntity(*(*entities).value);
            ++entities;
        }
        if (components != end) {
            PrefetchComponents(*(*components).value);
            ++components;
        }
        entry.value->SaveBinary(writer, context);
    }
}

void EntityManager::LoadBinary(BinaryReader& reader, const SerializationContext* context) {
    const std::int32_t counter = reader.ReadInt32();
    const std::int32_t count = reader.ReadInt32();
    // Has to come before count sizes the table below. The smallest body adds up to 10 bytes, so a
    // count of 1000 stands for at least 10000 bytes of input.
    reader.RequireItems(count, MinEntityBodySize);

    // Everything is gathered in locals, so an exception anywhere in the loop or the checks leaves
    // the manager's present entities and counter untouched.
    OrderedGuidMap<std::unique_ptr<Entity>> table(static_cast<std::size_t>(count));
    AliasMap<Entity*> uniques;
    AliasMap<std::vector<Entity*>> byType;
    std::int64_t largestGuid = std::numeric_limits<std::int64_t>::min();
    for (std::int32_t i = 0; i < count; ++i) {
        auto entity = std::make_unique<Entity>(BlankTag{});
        entity->LoadBinary(reader, context);
        const std::int32_t guid = entity->Guid();
        if (table.Contains(guid))
            throw SerializationError(fmt::format("EntityManager: guid {} is stored twice", guid));
        TypeAlias type;
        // Turned into a SerializationError so that bad saved data is reported like the other
        // refusals here, not as a wrong argument.
        try {
            type = entity->Type();
        } catch (const std::invalid_argument&) {
            throw SerializationError(
                fmt::format("EntityManager: entity {} has a TypeComponent without alias", guid));
        }
        if (entity->IsUnique() && uniques.Contains(type))
            throw SerializationError(
                fmt::format("EntityManager: two unique entities of type {}", AliasText(type)));
        largestGuid = std::max<std::int64_t>(largestGuid, guid);
        // The local entity is empty after the move, so the indexes take the address from the
        // table. Later moves of the table shift the owning pointer and not the entity, which keeps
        // these addresses valid.
        Entity& added = *table.Add(guid, std::move(entity));
        byType.GetOrAdd(type).push_back(&added);
        if (added.IsUnique()) uniques.Add(type, &added);
    }
    // The counter is the next guid AddEntity will use, so it must be strictly above: with a
    // largest guid of 10005, a counter of 10005 is refused and 10006 accepted. An empty table puts
    // no bound on it.
    if (count > 0 && counter <= largestGuid)
        throw SerializationError(
            fmt::format("EntityManager: the guid counter {} is not above the largest guid {}",
                        counter, largestGuid));

    // The replacement destroys the former entities, so pointers obtained from this manager before
    // the load are no longer valid.
    entityIdCounter = counter;
    entitiesByInts = std::move(table);
    uniqueEntities = std::move(uniques);
    entitiesByType = std::move(byType);
}

}  // namespace Core

// The keys of the saved and registered classes declared in EntityManager.h.
Core::TypeAlias Core::EntityManager::GetTypeAlias() const {
    return Core::TypeAlias::EntityManager;
}
