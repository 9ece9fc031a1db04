/*
 * Turns blueprints into live entities, saves and restores those entities in binary form, and reads
 * the blueprint table from JSON. Creation copies the blueprint's entity components and then makes
 * the controller from the blueprint's class id. Loading refills the components from the stream and
 * makes a new controller the same way, so a controller's own state is not written. The controller
 * is set up after the components because its OnCreate may look them up.
 */
#include "studio_library/entities/LibraryEntities.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/assets/ContentLoader.h"
#include "platform/assets/Resources.h"

namespace Larkspire::Utilities::Entities {

using Serialization::Serializer;
using Serialization::SerializerExtensions;

std::unique_ptr<Entity> EntityBlueprint::Generate() {
    return Entity::CreateFrom(*this);
}

bool EntityBlueprint::ValidateController(Serialization::ClassID value) {
    for (auto id : Serializer::GetIDsOfType<IEntityController>())
        if (id == value) return true;
    return false;
}

IEntityController& Entity::SetupController(std::unique_ptr<IEntityController> controller) {
    if (!controller) throw std::invalid_argument("controller");
    // The move destroys a controller set earlier. SetEntity has to precede OnCreate, which may
    // already need the entity.
    MainController = std::move(controller);
    MainController->SetEntity(this);
    MainController->OnCreate();
    return *MainController;
}

std::unique_ptr<Entity> Entity::CreateFrom(EntityBlueprint& blueprint) {
    auto entity = std::make_unique<Entity>();
    entity->blueprint.Set(&blueprint);
    for (const auto& config : blueprint.components) {
        auto component = config->Get();
        // Get may hand out an object shared with the blueprint, so the entity takes its own copy.
        // Plain settings are passed over here and stay reachable through GetBlueprintComponent.
        if (auto* entityComponent = dynamic_cast<EntityComponent*>(component.get()))
            entity->components.push_back(Serializer::Copy<EntityComponent>(*entityComponent));
    }
    // An unknown controller id is logged by the serializer and fails here.
    entity->SetupController(Serializer::CreateInstance<IEntityController>(blueprint.controller));
    return entity;
}

void Entity::Save(Serialization::BinaryWriter& writer, ISerializationContext* context) const {
    // Load reads in this same order, the blueprint id and then the components; a change to one
    // must be made in both.
    writer.WriteInt32(blueprint.ID());
    SerializerExtensions::WriteCollection(
        writer, components, [context](Serialization::BinaryWriter& w, const auto& component) {
            Serializer::Serialize(*component, w, context);
        });
}

void Entity::Load(Serialization::BinaryReader& reader, ISerializationContext* context) {
    blueprint.Set(reader.ReadInt32());
    components.clear();
    SerializerExtensions::ReadCollection(
        reader,
        [this, context](Serialization::BinaryReader& r) {
            components.push_back(Serializer::Deserialize<EntityComponent>(r, context));
        },
        4);
    // When the stored id leads to no blueprint, the entity keeps the controller it had, which is
    // null on a new one.
    if (EntityBlueprint* config = blueprint.Config())
        SetupController(Serializer::CreateInstance<IEntityController>(config->controller));
}

}  // namespace Larkspire::Utilities::Entities

namespace Larkspire::Utilities::Entities {

void RegisterBlueprintContent() {
    using Platform::Engine::ContentContext;
    Platform::Engine::ContentTypes::RegisterAsset(
        "BlueprintDatabase", {"table"}, [](const nlohmann::json& v, const ContentContext& at) {
            auto database = std::make_unique<BlueprintDatabase>();
            const auto& table = at.Require(v, "table");
            if (!table.is_array()) at.At("table").Fail("expected an array");
            for (std::size_t i = 0; i < table.size(); ++i) {
                auto tat = at.At("table").At(i);
                tat.Fields(table[i], {"guid", "hash", "asset"});
                const std::string path = tat.String(table[i], "asset");
                // Blueprints are loaded while the table is read, so a bad path fails here and not
                // when the first entity is made.
                auto* blueprint = Platform::Engine::Resources::Load<EntityBlueprint>(path);
                if (!blueprint) tat.At("asset").Fail("no blueprint " + path);
                database->table.push_back(
                    {tat.String(table[i], "guid", ""), tat.Int32(table[i], "hash"), blueprint});
            }
            return database;
        });
}

}  // namespace Larkspire::Utilities::Entities
