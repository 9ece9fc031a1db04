/*
 * Defines a small entity framework: a blueprint asset lists component configs and a controller's
 * class id, and an entity made from it owns copies of the entity components plus one controller.
 * Plain settings stay with the blueprint and are shared by the entities made from it. An entity
 * therefore has two lookups, GetComponent for what it owns and GetBlueprintComponent for the
 * shared settings. The blueprint reference can be set from a number, which is how a saved entity
 * finds its blueprint again.
 */
#pragma once

#include <memory>
#include <typeindex>
#include <vector>

#include "platform/assets/Asset.h"
#include "studio_library/object_database/ObjectDatabase.h"
#include "studio_library/serialization/ClassIdSerializer.h"
#include "studio_library/services/ServicesRegistry.h"

namespace Larkspire::Utilities {

// The base of every component of the library's own small entity framework.
class Component {
public:
    // Being virtual, it also makes the type polymorphic, which the dynamic_cast from Component to
    // EntityComponent needs.
    virtual ~Component() = default;
};

}  // namespace Larkspire::Utilities

namespace Larkspire::Utilities::ConfigAssetComponents {

class ConfigAssetComponent : public Platform::Engine::ScriptableObject {
public:
    // Tells the component's type without fetching or making one through Get.
    virtual std::type_index GetDataType() const = 0;
    virtual std::shared_ptr<Component> Get() = 0;
};

template <typename T>
class ConfigAssetComponentBase : public ConfigAssetComponent {
public:
    std::type_index GetDataType() const override { return typeid(T); }
};

// Authored settings: the same shared object on every Get.
template <typename T>
class ConfigAssetComponentOf : public ConfigAssetComponentBase<T> {
public:
    std::shared_ptr<T> data;
    std::shared_ptr<Component> Get() override { return data; }
};

// Makes a new entity component on every Get.
template <typename T>
class ConfigAssetEntityComponent : public ConfigAssetComponentBase<T> {
public:
    std::shared_ptr<Component> Get() override { return CreateInstance(); }
    virtual std::shared_ptr<T> CreateInstance() = 0;
};

// Owns its component configs and searches them by type in list order, so the first match wins.
class CompositeConfigAsset : public Platform::Engine::ScriptableObject {
public:
    std::vector<std::unique_ptr<ConfigAssetComponent>> components;

    // Matches on the config's template argument: a config for a class derived from T does not
    // count, nor does a ConfigAssetEntityComponent, which keeps no instance.
    template <typename T>
    bool HasComponent() const {
        for (const auto& c : components)
            if (dynamic_cast<ConfigAssetComponentOf<T>*>(c.get())) return true;
        return false;
    }
    // The pointer is borrowed from the config's shared object, so a write through it reaches the
    // other users of that object. It is also null when a matching config has no data set, although
    // HasComponent then answers true.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* typed = dynamic_cast<ConfigAssetComponentOf<T>*>(c.get()))
                return typed->data.get();
        return nullptr;
    }
};

}  // namespace Larkspire::Utilities::ConfigAssetComponents

namespace Larkspire::Utilities::Entities {

using Serialization::ISerializable;
using Serialization::ISerializationContext;

// State that belongs to one entity and is saved with it, in contrast to authored settings.
class EntityComponent : public Component, public ISerializable {};

class Entity;

class IEntityController : public virtual Serialization::IClassIdObject {
public:
    virtual void SetEntity(Entity* entity) = 0;
    virtual void OnCreate() = 0;
};

class EntityController : public IEntityController {
public:
    Entity* GetEntity() const { return entity; }
    void SetEntity(Entity* value) override { entity = value; }
    void OnCreate() override {}

protected:
    // Not owned: it points back at the entity that owns this controller, so that entity must stay
    // at its address while the controller is in use.
    Entity* entity = nullptr;
};

class EntityBlueprint : public ConfigAssetComponents::CompositeConfigAsset {
public:
    Serialization::ClassID controller{};
    std::unique_ptr<Entity> Generate();
    // The new entity's main controller as T (null when it is no T); the entity goes with it.
    template <typename T>
    std::pair<std::unique_ptr<Entity>, T*> Generate();
    static bool ValidateController(Serialization::ClassID value);
};

class BlueprintDatabase : public ObjectDatabase::ObjectDatabaseOf<EntityBlueprint>,
                          public Services::IAssetServiceOf<BlueprintDatabase> {};

using Blueprint = ObjectDatabase::ObjectDatabaseReference<BlueprintDatabase, EntityBlueprint>;

class Entity : public ISerializable {
public:
    std::vector<std::unique_ptr<EntityComponent>> components;
    Blueprint blueprint;
    // Null on a default-built entity until SetupController fills it, directly or by way of
    // CreateFrom or Load.
    std::unique_ptr<IEntityController> MainController;

    template <typename T>
    T& AddComponent() {
        return AddComponent(std::make_unique<T>());
    }
    // The component must not be null. A second one of the same type is accepted, but GetComponent
    // goes on finding the first.
    template <typename T>
    T& AddComponent(std::unique_ptr<T> component) {
        // Taken before the move empties the pointer. It stays good when the vector grows, since
        // that moves the unique_ptrs and not the components.
        T& ref = *component;
        components.push_back(std::move(component));
        return ref;
    }
    // Exactly T: a component of a derived class does not match.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
        return nullptr;
    }
    // Because the match is exact, an entity that holds just a class derived from T gets a separate
    // T as well.
    template <typename T>
    T& GetOrAddComponent() {
        if (T* found = GetComponent<T>()) return *found;
        return AddComponent<T>();
    }
    // Blueprint settings only: null without a blueprint or for an entity component.
    template <typename T>
    T* GetBlueprintComponent() const {
        EntityBlueprint* config = blueprint.Config();
        if (!config) return nullptr;
        T* found = config->GetComponent<T>();
        // An entity component found in the blueprint is the pattern that CreateFrom copies, so it
        // is withheld; the entity's own copy comes from GetComponent.
        if (dynamic_cast<EntityComponent*>(found)) return nullptr;
        return found;
    }
    IEntityController& SetupController(std::unique_ptr<IEntityController> controller);

    static std::unique_ptr<Entity> CreateFrom(EntityBlueprint& blueprint);
    void Save(Serialization::BinaryWriter& writer, ISerializationContext* context) const override;
    // Replaces the present components, so pointers got earlier from GetComponent dangle
    // afterwards.
    void Load(Serialization::BinaryReader& reader, ISerializationContext* context) override;
};

template <typename T>
std::pair<std::unique_ptr<Entity>, T*> EntityBlueprint::Generate() {
    auto entity = Generate();
    T* controller = dynamic_cast<T*>(entity->MainController.get());
    return {std::move(entity), controller};
}

}  // namespace Larkspire::Utilities::Entities

namespace Larkspire::Utilities::Entities {

// Registers the JSON form of "BlueprintDatabase" (a table of library blueprints by resources
// path).
void RegisterBlueprintContent();

}  // namespace Larkspire::Utilities::Entities
