#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/assets/AssetInfo.h"
#include "framework/assets/AssetTypes.h"
#include "framework/entities/builders/EntityBuilder.h"
#include "platform/assets/Asset.h"
#include "platform/assets/ContentLoader.h"

namespace Core {

class GameAssetsDatabaseConfigAsset;

// A blueprint as a loaded asset: the asset system hands out its EntityBuilder.
class BlueprintAsset : public Platform::Engine::ScriptableObject {
public:
    std::unique_ptr<EntityBuilder> blueprint;
};

template <>
struct AssetType<EntityBuilder> {
    static std::string Name() { return "Core.EntityBuilder"; }
    static EntityBuilder* From(Platform::Engine::Object* object) {
        auto* asset = dynamic_cast<BlueprintAsset*>(object);
        return asset ? asset->blueprint.get() : nullptr;
    }
};

// Reads the asset file of a database entry. By its "type": "SceneObject" is a scene-object
// template, "EntityBuilder" a blueprint (named and numbered by the entry; its "ancestor" may
// be an id or an entry name), anything else an asset type registered with ContentTypes. The
// file's "name", when given, must be the entry's name: copies are returned to their pool by
// name. Faults are ContentErrors naming the file and field.
class AssetFiles {
public:
    static std::unique_ptr<Platform::Engine::Object> Read(const std::string& relativePath,
                                                          const AssetInfo& entry,
                                                          const GameAssetsDatabaseConfigAsset* db);
    // The same for a parsed value (bundle members, the validator).
    static std::unique_ptr<Platform::Engine::Object> Make(
        const nlohmann::json& value, const Platform::Engine::ContentContext& at,
        const AssetInfo& entry, const GameAssetsDatabaseConfigAsset* db);
    // The last dotted part of a database type name: the "type" its file carries.
    static std::string FileTypeOf(const std::string& databaseType);
};

// Registers the entity types and the content types of the asset layer (the behaviours
// "AutoReleaseToDatabase", "SpriteRenderer", "SpriteWrapper", "AtlasedSpriteWrapper",
// "TemplateWrapper", "AddressableSpritesHandler"). Safe to call more than once.
void RegisterAssetContentTypes();

}  // namespace Core
