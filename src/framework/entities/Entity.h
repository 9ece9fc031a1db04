#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "framework/entities/ComponentsStructure.h"
#include "framework/entities/DimensionName.h"
#include "framework/entities/EntityId.h"
#include "framework/entities/IEntityCreator.h"
#include "framework/serialization/IBinarySerializable.h"
#include "framework/serialization/TypeUtilities.h"

namespace Core {

class EntityBuilder;
class TypeComponent;
class BlueprintComponent;
class InitializedComponent;
class ReferencesComponent;
class MultiReferencesComponent;
class LockComponent;
class DateTimeComponent;
class TimeSpanComponent;
class VersionComponent;
class SceneObjectSourceComponent;

// A numbered bag of components, at most one per alias, that belongs to one dimension. Its own
// components sit in its storage; read-only ones are answered by the blueprint that made it.
class Entity : public IBinarySerializable, public IEntityCreator {
public:
    // Entities are made and dropped in bulk (a load, a new game): their memory comes from the
    // shared small-object pool, their first components' places are inside them.
    static void* operator new(std::size_t size) { return Detail::PooledNew(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        Detail::PooledDelete(block, size);
    }

    // guid 0, dimension None, an empty storage with room for 20.
    Entity() = default;
    explicit Entity(BlankTag);
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    TypeAlias GetTypeAlias() const override;

    std::int32_t Guid() const { return guid; }
    DimensionName GetDimensionName() const { return dimensionName; }
    bool IsUnique() const { return isUnique; }
    void SetUnique(bool unique) { isUnique = unique; }
    void SetDimension(DimensionName name) { dimensionName = name; }
    void SetGuid(std::int32_t value) { guid = value; }
    Core::EntityId EntityId() const { return {guid, dimensionName}; }

    // A read-only alias goes to GetStaticComponent, any other to GetInstanceComponent.
    Component* GetComponent(TypeAlias alias) const;
    Component* GetInstanceComponent(TypeAlias alias) const { return componentStructure.Get(alias); }
    // The blueprint's own template (shared, not a copy); null without blueprint.
    Component* GetStaticComponent(TypeAlias alias) const;
    template <typename T>
    T* GetComponent(TypeAlias alias) const {
        return dynamic_cast<T*>(GetComponent(alias));
    }

    // The own component of the alias; when absent a new instance of the alias's registered
    // class is added (null, nothing stored, when no class is registered).
    Component* GetOrAddComponent(TypeAlias alias);
    // The same with a new T; a stored component that is not a T is a std::bad_cast.
    template <typename T>
    T& GetOrAddComponent(TypeAlias alias) {
        if (Component* present = componentStructure.Get(alias)) {
            T* typed = dynamic_cast<T*>(present);
            if (!typed) throw std::bad_cast();
            return *typed;
        }
        return static_cast<T&>(InsertNew(alias, std::make_unique<T>()));
    }
    template <typename T>
    T& GetOrAddComponent() {
        return GetOrAddComponent<T>(TypeUtilities::GetStrictTypeAlias<T>());
    }

    // An alias already present is an error (std::invalid_argument); the one-argument form
    // answers null for an alias without registered class.
    Component* AddInstanceComponent(TypeAlias alias);
    Component& AddInstanceComponent(TypeAlias alias, std::unique_ptr<Component> component);
    // Stores the component under its own alias, replacing the one stored there.
    Component& AddOrReplace(std::unique_ptr<Component> component);
    // Takes the own component of the alias out; null when absent.
    std::unique_ptr<Component> RemoveInstanceComponent(TypeAlias alias);

    TypeComponent* GetTypeComponent() const;
    BlueprintComponent* GetBlueprintComponent() const;
    ReferencesComponent* GetReferencesComponent() const;
    VersionComponent* GetVersionComponent() const;
    TimeSpanComponent* GetTimeSpanComponent() const;
    BlueprintComponent& GetOrAddBlueprintComponent();
    InitializedComponent& GetOrAddInitializedComponent();
    ReferencesComponent& GetOrAddReferencesComponent();
    MultiReferencesComponent& GetOrAddMultiReferencesComponent();
    LockComponent& GetOrAddLockComponent();
    DateTimeComponent& GetOrAddDateTimeComponent();
    SceneObjectSourceComponent* GetSceneObjectSourceComponent() const;

    // The alias of the TypeComponent; None without one. A TypeComponent holding None throws
    // std::invalid_argument("Не задан TypeAlias").
    TypeAlias Type() const;
    // The blueprint hash of the BlueprintComponent; 0 without one.
    std::int32_t BlueprintId() const;
    // The cached blueprint, else the one the blueprint source knows for BlueprintId (then
    // cached); null without either.
    const EntityBuilder* Blueprint() const;
    // Tests and builders set the cache directly.
    void SetBlueprint(const EntityBuilder* builder) { blueprint = builder; }

    template <typename Action>
    void ForEachComponent(Action&& action) const {
        componentStructure.ForEach(std::forward<Action>(action));
    }
    const ComponentsStructure& Components() const { return componentStructure; }
    std::int32_t ComponentCount() const { return componentStructure.Size(); }

    // A deep copy by saving and loading; same guid and dimension until a dimension adds it.
    std::unique_ptr<Entity> Clone() const;
    std::unique_ptr<Entity> CreateEntity() const override { return Clone(); }

    // "{blueprint name} {Type} {dimension}", or "NoBlueprint {Type} {dimension}".
    std::string ToString() const;

    // Body: int32 guid, uint8 dimension, bool unique, the storage as a record (1006).
    void SaveBinary(BinaryWriter& writer, const SerializationContext* context) const override;
    void LoadBinary(BinaryReader& reader, const SerializationContext* context) override;

private:
    // Blueprints fill the storage of the entities they make in alias order.
    friend class EntityBuilder;

    Component& InsertNew(TypeAlias alias, std::unique_ptr<Component> component);
    // The framework's component classes are final, so an exact type check replaces the cast.
    template <typename T>
    T* GetOwn(TypeAlias alias) const {
        Component* component = componentStructure.Get(alias);
        if (!component) return nullptr;
        if constexpr (std::is_final_v<T>) {
            return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
        } else {
            return dynamic_cast<T*>(component);
        }
    }

    std::int32_t guid = 0;
    DimensionName dimensionName = DimensionName::None;
    bool isUnique = false;
    ComponentsStructure componentStructure;
    mutable const EntityBuilder* blueprint = nullptr;  // never saved
};

}  // namespace Core
