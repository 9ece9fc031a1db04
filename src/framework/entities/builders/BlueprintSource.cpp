#include "framework/entities/builders/BlueprintSource.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "framework/entities/detail/AliasNames.h"
#include "framework/serialization/IJsonSerializable.h"
#include "platform/log/Log.h"

namespace Core {

namespace {
IBlueprintSource* source = nullptr;

// A JSON integer that fits 32 bits (unsigned values above the signed range included).
bool IsInt32(const nlohmann::json& value) {
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= INT32_MAX;
    if (!value.is_number_integer()) return false;
    const std::int64_t number = value.get<std::int64_t>();
    return number >= INT32_MIN && number <= INT32_MAX;
}

std::unordered_map<TypeAlias, ComponentBuilderFactory::Factory>& Factories() {
    static std::unordered_map<TypeAlias, ComponentBuilderFactory::Factory> factories;
    return factories;
}
}  // namespace

IBlueprintSource* BlueprintSource::Set(IBlueprintSource* value) {
    IBlueprintSource* previous = source;
    source = value;
    return previous;
}

IBlueprintSource* BlueprintSource::Get() {
    return source;
}

const EntityBuilder* BlueprintSource::Find(std::int32_t assetId) {
    if (!source) {
        Platform::Log::Error(fmt::format("Нет источника чертежей для ассета {}", assetId));
        return nullptr;
    }
    return source->GetBlueprint(assetId);
}

std::string BlueprintSource::NameOf(std::int32_t assetId) {
    return source ? source->HashToName(assetId) : std::string();
}

EntityBuilder& BlueprintLibrary::Add(std::unique_ptr<EntityBuilder> blueprint) {
    if (!blueprint) throw std::invalid_argument("blueprint");
    const std::int32_t id = blueprint->AssetId();
    if (const auto it = blueprints.find(id); it != blueprints.end())
        throw BlueprintValidationError(fmt::format("Blueprints {} and {} share the asset id {}",
                                                   it->second->AssetName(), blueprint->AssetName(),
                                                   id));
    EntityBuilder& added = *blueprint;
    blueprints.emplace(id, std::move(blueprint));
    return added;
}

EntityBuilder& BlueprintLibrary::Create(std::string assetName, std::int32_t assetId) {
    return Add(std::make_unique<EntityBuilder>(std::move(assetName), assetId));
}

const EntityBuilder* BlueprintLibrary::GetBlueprint(std::int32_t assetId) const {
    const auto it = blueprints.find(assetId);
    if (it == blueprints.end()) {
        Platform::Log::Error(fmt::format("Нет ассета с id {}", assetId));
        return nullptr;
    }
    return it->second.get();
}

std::string BlueprintLibrary::HashToName(std::int32_t assetId) const {
    const auto it = blueprints.find(assetId);
    return it == blueprints.end() ? std::string() : it->second->AssetName();
}

void BlueprintLibrary::Validate() const {
    for (const auto& [id, blueprint] : blueprints) {
        if (blueprint->HasAncestor() && !blueprints.contains(blueprint->Ancestor()))
            throw BlueprintValidationError(
                fmt::format("Blueprint {} ({}): the ancestor {} is unknown", blueprint->AssetName(),
                            id, blueprint->Ancestor()));
    }
    for (const auto& [id, blueprint] : blueprints)
        blueprint->ValidateAncestorChain();
}

std::unique_ptr<EntityBuilder> BlueprintLibrary::ReadBlueprint(const nlohmann::json& json) {
    const std::string name = json.is_object() && json.contains("name") && json["name"].is_string()
                                 ? json["name"].get<std::string>()
                                 : std::string("?");
    auto fail = [&](const std::string& field, const std::string& why) {
        return BlueprintValidationError(fmt::format("Blueprint {}: \"{}\" {}", name, field, why));
    };
    if (!json.is_object()) throw fail("", "is not an object");
    if (name == "?") throw fail("name", "is missing or not a string");
    if (!json.contains("id") || !IsInt32(json["id"]))
        throw fail("id", "is missing or not a 32-bit integer");
    auto blueprint = std::make_unique<EntityBuilder>(name, json["id"].get<std::int32_t>());
    if (json.contains("ancestor")) {
        if (!IsInt32(json["ancestor"])) throw fail("ancestor", "is not a 32-bit integer");
        blueprint->SetAncestor(json["ancestor"].get<std::int32_t>());
    }
    const auto components = json.find("components");
    if (components != json.end()) {
        if (!components->is_array()) throw fail("components", "is not an array");
        for (std::size_t i = 0; i < components->size(); ++i) {
            const auto& element = (*components)[i];
            const std::string field = fmt::format("components[{}]", i);
            if (!element.is_object() || !element.contains("component") ||
                !element["component"].is_string())
                throw fail(field, "has no \"component\" name");
            const std::string componentName = element["component"].get<std::string>();
            const std::optional<TypeAlias> alias = Detail::ParseTypeAlias(componentName);
            if (!alias) throw fail(field, "names no alias: " + componentName);
            std::unique_ptr<ComponentBuilder> builder = ComponentBuilderFactory::Create(*alias);
            if (!builder) throw fail(field, "has no builder for " + componentName);
            if (element.contains("value")) {
                Core::Component* templateComponent = builder->Component();
                auto* target = dynamic_cast<IJsonSerializable*>(templateComponent);
                if (!target) throw fail(field, componentName + " cannot be read from JSON");
                try {
                    target->FromJson(element["value"]);
                } catch (const std::exception& error) {
                    throw fail(field, error.what());
                }
            }
            builder->NameOfComponent = componentName;
            blueprint->AddComponentBuilder(std::move(builder));
        }
    }
    blueprint->OnLoaded();
    return blueprint;
}

void ComponentBuilderFactory::Register(TypeAlias alias, Factory factory) {
    Factories()[alias] = factory;
}

std::unique_ptr<ComponentBuilder> ComponentBuilderFactory::Create(TypeAlias alias) {
    const auto it = Factories().find(alias);
    return it == Factories().end() ? nullptr : it->second();
}

}  // namespace Core
