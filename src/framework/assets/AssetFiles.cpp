/*
 * Turns the JSON file of a database entry into an engine object. Read parses the file and hands it
 * to Make, which first checks type and name against the entry and then branches into scene-object
 * template, blueprint or registered asset type. The entry's name overrides or fills in the file's,
 * and blueprints also take their id from the entry. Errors are reported through the
 * ContentContext, which carries the file and the position in it.
 */
#include "framework/assets/AssetFiles.h"

#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "framework/assets/GameAssetsDatabaseConfigAsset.h"
#include "framework/entities/builders/BlueprintSource.h"

namespace Core {

using Platform::Engine::ContentContext;

// "Core.EntityBuilder" gives "EntityBuilder"; a name without a dot is returned whole.
std::string AssetFiles::FileTypeOf(const std::string& databaseType) {
    const auto dot = databaseType.rfind('.');
    return dot == std::string::npos ? databaseType : databaseType.substr(dot + 1);
}

namespace {

// The blueprint's own keys and those of its component entries; a component named twice in
// one blueprint is refused too: the later entry would replace the earlier one's instance
// component while its read-only template stays the first one's.
void CheckBlueprintFields(const nlohmann::json& value, const ContentContext& at) {
    at.Fields(value, {"type", "name", "ancestor", "components"});
    const auto components = value.find("components");
    // Components that are missing or not an array are passed over here and left to the blueprint
    // reader.
    if (components == value.end() || !components->is_array()) return;
    std::map<std::string, std::size_t> named;
    for (std::size_t i = 0; i < components->size(); ++i) {
        const auto& element = (*components)[i];
        const auto eat = at.At("components").At(i);
        eat.Fields(element, {"component", "value"});
        if (!element.is_object()) continue;
        const auto name = element.find("component");
        if (name == element.end() || !name->is_string()) continue;  // the reader's error
        // try_emplace keeps the index of the first use, so a component listed at 0 and again at 2
        // is reported at entry 2 with a pointer back to /components/0.
        if (auto [it, added] = named.try_emplace(name->get<std::string>(), i); !added)
            eat.At("component")
                .Fail(fmt::format("{} is listed already at /components/{}", it->first, it->second));
    }
}

}  // namespace

std::unique_ptr<Platform::Engine::Object> AssetFiles::Read(
    const std::string& relativePath, const AssetInfo& entry,
    const GameAssetsDatabaseConfigAsset* db) {
    const auto value = Platform::Engine::ReadContentJson(relativePath);
    return Make(value, ContentContext{relativePath, ""}, entry, db);
}

std::unique_ptr<Platform::Engine::Object> AssetFiles::Make(
    const nlohmann::json& value, const ContentContext& at, const AssetInfo& entry,
    const GameAssetsDatabaseConfigAsset* db) {
    if (!value.is_object()) at.Fail("expected an object");
    const std::string type = at.String(value, "type");
    const std::string expected = FileTypeOf(entry.type);
    if (type != expected)
        at.At("type").Fail("the database gives " + entry.assetName + " the type " + entry.type +
                           ", so the file must say " + expected);
    // The entry's name is the default, so a file without a name passes.
    if (at.String(value, "name", entry.assetName) != entry.assetName)
        at.At("name").Fail("must be the database name " + entry.assetName);

    if (type == "SceneObject") {
        // Works on a copy because the parsed value is const and may lack the name.
        nlohmann::json named = value;
        named["name"] = entry.assetName;
        return Platform::Engine::ContentTypes::MakeTemplate(named, at);
    }
    if (type == "EntityBuilder") {
        // Checks the file's own value before the copy gains an id, which isn't among the accepted
        // fields.
        CheckBlueprintFields(value, at);
        nlohmann::json blueprint = value;
        blueprint["name"] = entry.assetName;
        blueprint["id"] = entry.hash;
        // Only a textual ancestor is translated to an id; a numeric one goes to the reader as it
        // stands.
        if (auto ancestor = blueprint.find("ancestor");
            ancestor != blueprint.end() && ancestor->is_string()) {
            // Here 0 means no such asset, and without a database every textual ancestor ends in
            // that error.
            const std::int32_t id = db ? db->NameToHash(ancestor->get<std::string>()) : 0;
            if (id == 0)
                at.At("ancestor").Fail("no asset is named " + ancestor->get<std::string>());
            *ancestor = id;
        }
        auto asset = std::make_unique<BlueprintAsset>();
        try {
            asset->blueprint = BlueprintLibrary::ReadBlueprint(blueprint);
        } catch (const BlueprintValidationError& e) {
            // Rethrown through the context so that a blueprint fault names the file like the other
            // errors.
            at.Fail(e.what());
        }
        asset->name = entry.assetName;
        return asset;
    }
    auto asset = Platform::Engine::ContentTypes::MakeAsset(value, at);
    asset->name = entry.assetName;
    return asset;
}

}  // namespace Core
