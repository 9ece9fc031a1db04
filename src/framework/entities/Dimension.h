#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/entities/DimensionName.h"
#include "framework/entities/EntityManager.h"
#include "framework/entities/IEntityBindings.h"
#include "framework/serialization/IBinarySerializable.h"

namespace Core {

class IEntityCreator;

// A named partition of entities: its entity manager numbers and owns them, its bindings hold
// the controllers and scene objects linked to them (never saved, rebuilt after a load).
class Dimension : public IBinarySerializable {
public:
    using BindingsFactory = std::function<std::unique_ptr<IEntityBindings>(Dimension&)>;

    explicit Dimension(DimensionName name);
    explicit Dimension(BlankTag);
    // A destroyed current dimension stops being the current one.
    ~Dimension() override;
    Dimension(const Dimension&) = delete;
    Dimension& operator=(const Dimension&) = delete;

    // The default target of the controller factory; null until set. Not owned.
    static Dimension* Current();
    static void SetCurrent(Dimension* dimension);
    // How new bindings are made (the controller layer installs its own); returns the previous
    // factory. Empty restores bindings that link nothing.
    static BindingsFactory SetBindingsFactory(BindingsFactory factory);

    TypeAlias GetTypeAlias() const override;
    Core::DimensionName GetDimensionName() const { return dimensionName; }
    IEntityBindings& Bindings() const { return *bindings; }
    EntityManager& Manager() { return *entityManager; }
    const EntityManager& Manager() const { return *entityManager; }

    // The blueprint of that asset id made into an entity here; null (logged by the blueprint
    // source) when there is no such blueprint.
    Entity* CreateEntity(std::int32_t entityBuilderId);
    // creator.CreateEntity(), then AddEntity; null for a null creator.
    Entity* CreateEntity(const IEntityCreator* creator);
    // Stamps the name, then the manager's AddEntity.
    Entity& AddEntity(std::unique_ptr<Entity> entity);
    // Moves the entity with its links into the other dimension, where it gets the next guid.
    // Moving into the same dimension changes nothing. Answers the entity in its new place.
    Entity* MoveEntity(Entity& entity, Dimension& other);
    // Removes the entity from the manager and hands it back; links are not touched.
    std::unique_ptr<Entity> DestroyEntity(const Entity& entity);
    // A new manager (counter back to 10000) and new bindings; nothing is disabled, but pending
    // initialisations of the dropped entities end (IEntityBindings::ReleaseEntities).
    void Purge();

    const std::vector<Entity*>& GetEntitiesByType(TypeAlias type) const {
        return entityManager->GetEntitiesByType(type);
    }
    std::vector<Entity*> GetAllEntities() const { return entityManager->GetAllEntities(); }
    Entity* GetEntityById(std::int32_t guid) const { return entityManager->GetEntityById(guid); }
    // The first entity, in the guid table's order, whose BlueprintId equals the id.
    Entity* GetEntityByBlueprint(std::int32_t blueprintId) const;
    std::int32_t EntitiesCount() const { return entityManager->EntitiesCount(); }

    // "{name}, {count} Entities".
    std::string ToString() const;

    // Body: uint8 name, then the entity manager as a record (1003).
    void SaveBinary(BinaryWriter& writer, const SerializationContext* context) const override;
    // Gives the dimension new, empty bindings.
    void LoadBinary(BinaryReader& reader, const SerializationContext* context) override;

private:
    void ResetBindings();

    Core::DimensionName dimensionName = Core::DimensionName::None;
    std::unique_ptr<EntityManager> entityManager;
    std::unique_ptr<IEntityBindings> bindings;
};

}  // namespace Core
