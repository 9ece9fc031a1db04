#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

#include "framework/entities/builders/EntityBuilder.h"

namespace Core {

// Where blueprints are found by asset id: the asset system fills this at start-up; tests and
// tools use a BlueprintLibrary. A miss is logged by the source and answered with null.
class IBlueprintSource {
public:
    virtual ~IBlueprintSource() = default;
    virtual const EntityBuilder* GetBlueprint(std::int32_t assetId) const = 0;
    // The asset name of an id; empty when unknown.
    virtual std::string HashToName(std::int32_t assetId) const = 0;
};

// The process-wide slot for the blueprint source (not owned).
class BlueprintSource {
public:
    // Returns the previous source; null clears.
    static IBlueprintSource* Set(IBlueprintSource* source);
    static IBlueprintSource* Get();
    // Null (logged) without a source or for an unknown id.
    static const EntityBuilder* Find(std::int32_t assetId);
    static std::string NameOf(std::int32_t assetId);
};

// An owning set of blueprints keyed by their asset ids.
class BlueprintLibrary : public IBlueprintSource {
public:
    // Takes the blueprint under its own asset id; an id already present is a
    // BlueprintValidationError naming both blueprints.
    EntityBuilder& Add(std::unique_ptr<EntityBuilder> blueprint);
    // Makes and adds an empty blueprint.
    EntityBuilder& Create(std::string assetName, std::int32_t assetId);

    const EntityBuilder* GetBlueprint(std::int32_t assetId) const override;
    std::string HashToName(std::int32_t assetId) const override;
    std::size_t Count() const { return blueprints.size(); }

    // Resolves every ancestor and checks every chain; the first fault is a
    // BlueprintValidationError naming the blueprint (an unknown ancestor, a cycle).
    void Validate() const;

    // Reads one authored blueprint:
    //   {"name": "...", "id": 123, "ancestor": 456 (optional),
    //    "components": [{"component": "TypeComponent", "value": {...}}, ...]}
    // Each entry is made by the builder factory of its alias; "value" goes to the template's
    // JSON reader. Every fault is a BlueprintValidationError naming the blueprint and field.
    static std::unique_ptr<EntityBuilder> ReadBlueprint(const nlohmann::json& json);

private:
    std::unordered_map<std::int32_t, std::unique_ptr<EntityBuilder>> blueprints;
};

// Makes an empty entry for an alias, so that authored blueprints can name their components.
class ComponentBuilderFactory {
public:
    using Factory = std::unique_ptr<ComponentBuilder> (*)();

    template <typename Builder>
    static void Register(TypeAlias alias) {
        Register(alias, []() -> std::unique_ptr<ComponentBuilder> {
            auto builder = std::make_unique<Builder>();
            builder->OnLoaded();
            return builder;
        });
    }
    static void Register(TypeAlias alias, Factory factory);
    // Null when no builder is registered for the alias.
    static std::unique_ptr<ComponentBuilder> Create(TypeAlias alias);
};

}  // namespace Core
