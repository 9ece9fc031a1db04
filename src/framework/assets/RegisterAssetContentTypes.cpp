/*
 * Builds asset behaviours from JSON content: each registration pairs a type name and a list of
 * keys with a factory that makes the behaviour. Factories with settings parse them through the
 * content context or the AssetJson helpers, fill the fields and hand ownership to the caller. The
 * key list of a registration names exactly the keys its factory reads, so the two must change
 * together. Wrapper types share one helper for their common settings, except the skinned mesh
 * wrapper, which reads its own.
 */
#include <nlohmann/json.hpp>

#include "framework/assets/AddressableWrappers.h"
#include "framework/assets/AssetFiles.h"
#include "framework/assets/AssetJson.h"
#include "framework/assets/AssetSources.h"
#include "framework/assets/AssetSystem.h"
#include "framework/assets/AutoReleaseToDatabase.h"
#include "framework/assets/MeshWrappers.h"
#include "framework/assets/SpriteRenderer.h"
#include "framework/entities/RegisterEntityTypes.h"

namespace Core {

using Platform::Engine::ContentContext;
using Platform::Engine::ContentTypes;

namespace {

// Fills the settings common to the sprite, atlased sprite and template wrappers through their base
// class. A key added here has to be added to the key list of all three registrations as well.
void ReadWrapper(AddressableWrapper& wrapper, const nlohmann::json& value,
                 const ContentContext& at) {
    // Both switches fall back to false: a value holding only "loadOnEnable": true gives true here
    // and false for releaseOnDisable.
    wrapper.loadOnEnable = at.Bool(value, "loadOnEnable", false);
    wrapper.releaseOnDisable = at.Bool(value, "releaseOnDisable", false);
    wrapper.delay = AssetJson::Seconds(value, "delay", at);
}

}  // namespace

void RegisterAssetContentTypes() {
    // The entity types are registered before the asset ones, so a caller of this function gets
    // both sets.
    RegisterEntityTypes();
    // The spelled-out return type turns the result of FromJson into a pointer to the interface,
    // which is what the component works with.
    SceneObjectSourceComponent::SetSourceReader(
        [](const nlohmann::json& value) -> std::shared_ptr<ISceneObjectSource> {
            return SceneObjectSource::FromJson(value);
        });
    // The project scene's asset system (reading assets.json of the content folder) and pool.
    ContentTypes::RegisterBehaviour("AssetSystem", {},
                                    [](const nlohmann::json&, const ContentContext&) {
                                        return std::make_unique<AssetSystem>();
                                    });
    // Has no settings: the key list is empty and the factory ignores both arguments.
    ContentTypes::RegisterBehaviour(
        "AssetPool", {},
        [](const nlohmann::json&, const ContentContext&) { return std::make_unique<AssetPool>(); });
    // The only setting is the delay, parsed by the same Seconds helper the wrappers use.
    ContentTypes::RegisterBehaviour("AutoReleaseToDatabase", {"delay"},
                                    [](const nlohmann::json& value, const ContentContext& at) {
                                        auto behaviour = std::make_unique<AutoReleaseToDatabase>();
                                        behaviour->delay = AssetJson::Seconds(value, "delay", at);
                                        return behaviour;
                                    });
    ContentTypes::RegisterBehaviour("SpriteRenderer", {"color"},
                                    [](const nlohmann::json& value, const ContentContext& at) {
                                        auto renderer = std::make_unique<SpriteRenderer>();
                                        // Only the color comes from content. The sprite stays null
                                        // and sortingOrder stays 0 until other code sets them.
                                        renderer->color = AssetJson::Color(value, "color", {}, at);
                                        return renderer;
                                    });
    ContentTypes::RegisterBehaviour(
        "SpriteWrapper",
        {"loadOnEnable", "releaseOnDisable", "delay", "asset", "customLoadingColor", "loadingColor",
         "loadedColor"},
        [](const nlohmann::json& value, const ContentContext& at) {
            auto wrapper = std::make_unique<SpriteWrapper>();
            // The common settings go in through the base class; the lines below add what only this
            // wrapper has.
            ReadWrapper(*wrapper, value, at);
            wrapper->asset = AssetJson::Reference(value, "asset", at);
            // The switch and the color are read independently, so a loadingColor given while
            // customLoadingColor is false is still parsed and stored.
            wrapper->customLoadingColor = at.Bool(value, "customLoadingColor", false);
            wrapper->loadingColor = AssetJson::Color(value, "loadingColor", {}, at);
            wrapper->loadedColor = AssetJson::Color(value, "loadedColor", {}, at);
            return wrapper;
        });
    // Here the switch belongs to the loaded color, and there is no loading color; in SpriteWrapper
    // the loaded color has no switch.
    ContentTypes::RegisterBehaviour(
        "AtlasedSpriteWrapper",
        {"loadOnEnable", "releaseOnDisable", "delay", "asset", "customLoadedColor", "loadedColor"},
        [](const nlohmann::json& value, const ContentContext& at) {
            auto wrapper = std::make_unique<AtlasedSpriteWrapper>();
            ReadWrapper(*wrapper, value, at);
            wrapper->asset = AssetJson::Reference(value, "asset", at);
            wrapper->customLoadedColor = at.Bool(value, "customLoadedColor", false);
            wrapper->loadedColor = AssetJson::Color(value, "loadedColor", {}, at);
            return wrapper;
        });
    // The asset is named by the key "reference" here, not "asset" as in the two sprite wrappers.
    ContentTypes::RegisterBehaviour(
        "TemplateWrapper", {"loadOnEnable", "releaseOnDisable", "delay", "reference"},
        [](const nlohmann::json& value, const ContentContext& at) {
            auto wrapper = std::make_unique<TemplateWrapper>();
            ReadWrapper(*wrapper, value, at);
            wrapper->reference = AssetJson::Reference(value, "reference", at);
            return wrapper;
        });
    ContentTypes::RegisterBehaviour("SkinnedMeshRenderer", {},
                                    [](const nlohmann::json&, const ContentContext&) {
                                        return std::make_unique<SkinnedMeshRenderer>();
                                    });
    ContentTypes::RegisterBehaviour("MeshFilter", {},
                                    [](const nlohmann::json&, const ContentContext&) {
                                        return std::make_unique<MeshFilter>();
                                    });
    // Does not go through ReadWrapper: of the common wrapper settings it takes only the delay.
    ContentTypes::RegisterBehaviour(
        "SkinnedMeshWrapper", {"material", "meshReference", "delay"},
        [](const nlohmann::json& value, const ContentContext& at) {
            auto wrapper = std::make_unique<SkinnedMeshWrapper>();
            auto material = AssetJson::Reference(value, "material", at);
            auto mesh = AssetJson::Reference(value, "meshReference", at);
            // Reference yields a general asset reference, while these fields are typed, so each is
            // rebuilt from its guid and sub-object name. Those two parts are all that is carried
            // over.
            wrapper->material = AssetReferenceMaterial(material.guid, material.subObjectName);
            wrapper->meshReference = AssetReferenceMesh(mesh.guid, mesh.subObjectName);
            wrapper->delay = AssetJson::Seconds(value, "delay", at);
            return wrapper;
        });
    // Takes only the asset reference; unlike the wrappers it has no delay or enable switches in
    // content.
    ContentTypes::RegisterBehaviour(
        "AddressableMeshFilterHandler", {"reference"},
        [](const nlohmann::json& value, const ContentContext& at) {
            auto handler = std::make_unique<AddressableMeshFilterHandler>();
            handler->reference = AssetJson::Reference(value, "reference", at);
            return handler;
        });
    // The key is "releaseDelay", not "delay", and matches the field it fills.
    ContentTypes::RegisterBehaviour(
        "AddressableSpritesHandler", {"releaseDelay"},
        [](const nlohmann::json& value, const ContentContext& at) {
            auto handler = std::make_unique<AddressableSpritesHandler>();
            handler->releaseDelay = AssetJson::Seconds(value, "releaseDelay", at);
            return handler;
        });
}

}  // namespace Core
