#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/entities/Entity.h"
#include "framework/entities/OrderedMap.h"
#include "framework/serialization/IBinarySerializable.h"
#include "framework/serialization/TypeAliasCollection.h"

namespace Core {

// The additional context of a Custom-intention save that filters the entities written: under
// "ExceptTypes" the types to leave out, under "StripToTypes" the only types to write. Put the
// map itself, or a const pointer to it, into the SerializationContext's additional context.
using EntitySaveFilter = std::map<std::string, std::vector<TypeAlias>>;

// Numbers and indexes the entities of one dimension and owns them.
class EntityManager : public IBinarySerializable {
public:
    static constexpr std::int32_t FirstGuid = 10000;
    template <typename V>
    using AliasMap = OrderedMap<TypeAlias, V, TypeAliasEqualityComparer, TypeAliasEqualityComparer>;

    EntityManager() = default;
    explicit EntityManager(BlankTag) {}
    EntityManager(const EntityManager&) = delete;
    EntityManager& operator=(const EntityManager&) = delete;

    TypeAlias GetTypeAlias() const override;

    std::int32_t EntityIdCounter() const { return entityIdCounter; }
    std::int32_t EntitiesCount() const { return static_cast<std::int32_t>(entitiesByInts.Count()); }

    // Gives the entity the next guid and files it. Its Type is read first, so an entity whose
    // TypeComponent holds None is refused (std::invalid_argument) before anything changes; a
    // second unique entity of one type is refused the same way.
    Entity& AddEntity(std::unique_ptr<Entity> entity);
    // Throws what AddEntity would refuse the entity with, changing nothing.
    void CheckCanAdd(const Entity& entity) const;
    // Removes the entity from the guid table and from the list of its current Type and hands
    // it back; null when it is not in this manager.
    std::unique_ptr<Entity> DestroyEntity(const Entity& entity);

    Entity* GetEntityById(std::int32_t guid) const;
    // The manager's own list (empty and not kept for a type that never occurred).
    const std::vector<Entity*>& GetEntitiesByType(TypeAlias type) const;
    // A new list in the guid table's order.
    std::vector<Entity*> GetAllEntities() const;
    template <typename Action>
    void ForEachEntity(Action&& action) const {
        for (const auto& entry : entitiesByInts)
            action(*entry.value);
    }

    // Body: int32 counter, int32 N, N entity bodies (no envelope) in the guid table's order,
    // or, under a Custom filter, the chosen types' entities in by-type order.
    void SaveBinary(BinaryWriter& writer, const SerializationContext* context) const override;
    // Keeps the saved guids and counter. A negative or oversized count, a duplicate guid, a
    // counter not above the largest guid, a TypeComponent holding None or two unique entities
    // of one type are SerializationErrors.
    void LoadBinary(BinaryReader& reader, const SerializationContext* context) override;

private:
    void CheckUnique(const Entity& entity, TypeAlias type) const;
    void AddToUniques(Entity& entity, TypeAlias type);
    void AddToByType(Entity& entity, TypeAlias type);
    void WriteEntities(BinaryWriter& writer, const SerializationContext* context,
                       const std::vector<const Entity*>& entities) const;

    std::int32_t entityIdCounter = FirstGuid;
    OrderedGuidMap<std::unique_ptr<Entity>> entitiesByInts;
    AliasMap<Entity*> uniqueEntities;
    AliasMap<std::vector<Entity*>> entitiesByType;
};

}  // namespace Core
