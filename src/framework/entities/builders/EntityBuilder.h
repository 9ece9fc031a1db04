#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/entities/IEntityCreator.h"
#include "framework/entities/builders/ComponentBuilder.h"

namespace Core {

class Entity;

// Authored blueprint data that cannot be used: an ancestor cycle, an unknown component name,
// a malformed field. The message names the blueprint.
class BlueprintValidationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A blueprint: an ordered list of component entries, optionally inheriting the entries of an
// ancestor blueprint. It makes new entities (instance components cloned from the templates)
// and answers for the read-only components of every entity it made.
class EntityBuilder : public IEntityCreator {
public:
    // Ancestor chains longer than this are treated as a cycle (authored data never nests so
    // deep); the walks stay bounded whatever the data.
    static constexpr int MaxAncestorDepth = 64;

    EntityBuilder() = default;
    ~EntityBuilder() override { Detail::BlueprintsChanged(); }
    EntityBuilder(const EntityBuilder&) = delete;
    EntityBuilder& operator=(const EntityBuilder&) = delete;
    // The asset name and the asset id that saves and BlueprintComponent store.
    EntityBuilder(std::string assetName, std::int32_t assetId)
        : assetName(std::move(assetName)), assetId(assetId) {}

    const std::string& AssetName() const { return assetName; }
    std::int32_t AssetId() const { return assetId; }
    void SetAsset(std::string name, std::int32_t id) {
        assetName = std::move(name);
        assetId = id;
    }

    bool HasAncestor() const { return hasAncestor; }
    std::int32_t Ancestor() const { return ancestor; }
    void SetAncestor(std::int32_t ancestorId) {
        Detail::BlueprintsChanged();
        hasAncestor = true;
        ancestor = ancestorId;
        ancestorBuilder = nullptr;
    }
    void ClearAncestor() {
        Detail::BlueprintsChanged();
        hasAncestor = false;
        ancestor = 0;
        ancestorBuilder = nullptr;
    }
    // The resolved ancestor (cached), null without one; an id the blueprint source does not
    // know is logged and answered with null.
    const EntityBuilder* AncestorBuilder() const;
    // Tests and loaders may hand the resolved ancestor in directly.
    void SetAncestorBuilder(const EntityBuilder* builder) {
        Detail::BlueprintsChanged();
        ancestorBuilder = builder;
    }

    const std::vector<std::unique_ptr<ComponentBuilder>>& ComponentBuilders() const {
        return componentBuilders;
    }
    ComponentBuilder& AddComponentBuilder(std::unique_ptr<ComponentBuilder> builder);
    // Adds an entry holding the given template.
    template <typename T>
    ComponentBuilderOf<T>& Add(std::unique_ptr<T> templateComponent) {
        auto builder = std::make_unique<ComponentBuilderOf<T>>(std::move(templateComponent));
        auto& added = *builder;
        AddComponentBuilder(std::move(builder));
        return added;
    }

    // The ancestor makes the entity (oldest first), then each entry in order adds its clone
    // with AddOrReplace; the BlueprintComponent is stamped with this blueprint's id. An
    // ancestor cycle is a BlueprintValidationError.
    std::unique_ptr<Entity> CreateEntity() const override;

    // The template of the first entry with the alias, searched up the ancestor chain; null at
    // the end. Allocates nothing.
    Core::Component* GetComponent(TypeAlias alias) const;
    template <typename T>
    T* GetComponent() const {
        int depth = 0;
        for (const EntityBuilder* b = this; b; b = b->NextInChain(depth))
            for (const auto& entry : b->componentBuilders)
                if (auto* typed = dynamic_cast<const ComponentBuilderOf<T>*>(entry.get()))
                    return typed->Template();
        return nullptr;
    }

    // A BlueprintValidationError naming this blueprint when the ancestor chain loops or is
    // deeper than MaxAncestorDepth.
    void ValidateAncestorChain() const;

    // The JSON components' entries of this blueprint (not its ancestors'), as an array of
    // {"component": alias name, "value": template text}.
    std::string ToJson() const;
    // Applies such an array to the matching entries. An unknown alias name is a
    // SerializationError; an alias this blueprint has no entry for is logged and skipped.
    void FromJson(const std::string& json);

    // Runs when the authored asset has been loaded: each entry's own hook.
    void OnLoaded();

private:
    // What making an entity comes to once the ancestors are resolved: the templates whose
    // clones end in the entity, by ascending alias (an entry replaces an earlier one of its
    // alias), and the place of the fresh BlueprintComponent when no entry makes one (a null
    // template).
    struct PlannedComponent {
        TypeAlias alias;
        const Core::Component* templateComponent;
    };

    const EntityBuilder* NextInChain(int& depth) const;
    std::unique_ptr<Entity> Build(int depth) const;
    // The plan for the current entries, made anew after any change to a blueprint.
    const std::vector<PlannedComponent>& Plan() const;
    // The entity by the plan; null when an entry no longer makes what the plan expects.
    std::unique_ptr<Entity> BuildByPlan() const;

    std::string assetName;
    std::int32_t assetId = 0;
    bool hasAncestor = false;
    std::int32_t ancestor = 0;
    std::vector<std::unique_ptr<ComponentBuilder>> componentBuilders;
    mutable const EntityBuilder* ancestorBuilder = nullptr;  // cache, not authored
    mutable std::vector<PlannedComponent> plan;              // cache, not authored
    // The change count the plan was made at; no count is ever this one before the first plan.
    mutable std::uint64_t planChanges = ~std::uint64_t{0};
};

}  // namespace Core
