#include <nlohmann/json.hpp>

#include "framework/assets/AddressableWrappers.h"
#include "framework/assets/AssetFiles.h"
#include "framework/assets/AssetSources.h"
#include "framework/assets/AutoReleaseToDatabase.h"
#include "framework/assets/MeshWrappers.h"
#include "framework/assets/SpriteRenderer.h"
#include "framework/entities/RegisterEntityTypes.h"

namespace Core {

using Platform::Engine::AssetReference;
using Platform::Engine::Color;
using Platform::Engine::ContentContext;
using Platform::Engine::ContentTypes;

namespace {

float ReadSeconds(const nlohmann::json& value, std::string_view key, const ContentContext& at) {
    const double seconds = at.Number(value, key, 0);
    if (seconds < 0) at.At(key).Fail("cannot be negative");
    return static_cast<float>(seconds);
}

Color ReadColor(const nlohmann::json& value, std::string_view key, Color fallback,
                const ContentContext& at) {
    auto it = value.find(key);
    if (it == value.end()) return fallback;
    if (!it->is_array() || (it->size() != 3 && it->size() != 4))
        at.At(key).Fail("expected an array of 3 or 4 numbers from 0 to 1");
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < it->size(); ++i) {
        if (!(*it)[i].is_number()) at.At(key).At(i).Fail("expected a number");
        c[i] = (*it)[i].get<float>();
        if (c[i] < 0 || c[i] > 1) at.At(key).At(i).Fail("out of range 0 to 1");
    }
    return {c[0], c[1], c[2], c[3]};
}

// "guid", or {"guid": ..., "subObjectName": ...} for a sprite of an atlas.
AssetReference ReadReference(const nlohmann::json& value, std::string_view key,
                             const ContentContext& at) {
    const auto& field = at.Require(value, key);
    if (field.is_string()) {
        if (field.get<std::string>().empty()) at.At(key).Fail("the key cannot be empty");
        return AssetReference(field.get<std::string>());
    }
    if (!field.is_object()) at.At(key).Fail("expected a guid or {\"guid\", \"subObjectName\"}");
    const auto rat = at.At(key);
    AssetReference reference(rat.String(field, "guid"), rat.String(field, "subObjectName", ""));
    if (reference.guid.empty()) rat.At("guid").Fail("the key cannot be empty");
    return reference;
}

void ReadWrapper(AddressableWrapper& wrapper, const nlohmann::json& value,
                 const ContentContext& at) {
    wrapper.loadOnEnable = at.Bool(value, "loadOnEnable", false);
    wrapper.releaseOnDisable = at.Bool(value, "releaseOnDisable", false);
    wrapper.delay = ReadSeconds(value, "delay", at);
}

}  // namespace

void RegisterAssetContentTypes() {
    RegisterEntityTypes();
    SceneObjectSourceComponent::SetSourceReader(
        [](const nlohmann::json& value) -> std::shared_ptr<ISceneObjectSource> {
            return SceneObjectSource::FromJson(value);
        });
    ContentTypes::RegisterBehaviour("AutoReleaseToDatabase",
                                    [](const nlohmann::json& value, const ContentContext& at) {
                                        auto behaviour = std::make_unique<AutoReleaseToDatabase>();
                                        behaviour->delay = ReadSeconds(value, "delay", at);
                                        return behaviour;
                                    });
    ContentTypes::RegisterBehaviour("SpriteRenderer",
                                    [](const nlohmann::json& value, const ContentContext& at) {
                                        auto renderer = std::make_unique<SpriteRenderer>();
                                        renderer->color = ReadColor(value, "color", {}, at);
                                        return renderer;
                                    });
    ContentTypes::RegisterBehaviour(
        "SpriteWrapper", [](const nlohmann::json& value, const ContentContext& at) {
            auto wrapper = std::make_unique<SpriteWrapper>();
            ReadWrapper(*wrapper, value, at);
            wrapper->asset = ReadReference(value, "asset", at);
            wrapper->customLoadingColor = at.Bool(value, "customLoadingColor", false);
            wrapper->loadingColor = ReadColor(value, "loadingColor", {}, at);
            wrapper->loadedColor = ReadColor(value, "loadedColor", {}, at);
            return wrapper;
        });
    ContentTypes::RegisterBehaviour(
        "AtlasedSpriteWrapper", [](const nlohmann::json& value, const ContentContext& at) {
            auto wrapper = std::make_unique<AtlasedSpriteWrapper>();
            ReadWrapper(*wrapper, value, at);
            wrapper->asset = ReadReference(value, "asset", at);
            wrapper->customLoadedColor = at.Bool(value, "customLoadedColor", false);
            wrapper->loadedColor = ReadColor(value, "loadedColor", {}, at);
            return wrapper;
        });
    ContentTypes::RegisterBehaviour("TemplateWrapper",
                                    [](const nlohmann::json& value, const ContentContext& at) {
                                        auto wrapper = std::make_unique<TemplateWrapper>();
                                        ReadWrapper(*wrapper, value, at);
                                        wrapper->reference = ReadReference(value, "reference", at);
                                        return wrapper;
                                    });
    ContentTypes::RegisterBehaviour("SkinnedMeshRenderer",
                                    [](const nlohmann::json&, const ContentContext&) {
                                        return std::make_unique<SkinnedMeshRenderer>();
                                    });
    ContentTypes::RegisterBehaviour("MeshFilter", [](const nlohmann::json&, const ContentContext&) {
        return std::make_unique<MeshFilter>();
    });
    ContentTypes::RegisterBehaviour(
        "SkinnedMeshWrapper", [](const nlohmann::json& value, const ContentContext& at) {
            auto wrapper = std::make_unique<SkinnedMeshWrapper>();
            auto material = ReadReference(value, "material", at);
            auto mesh = ReadReference(value, "meshReference", at);
            wrapper->material = AssetReferenceMaterial(material.guid, material.subObjectName);
            wrapper->meshReference = AssetReferenceMesh(mesh.guid, mesh.subObjectName);
            wrapper->delay = ReadSeconds(value, "delay", at);
            return wrapper;
        });
    ContentTypes::RegisterBehaviour(
        "AddressableMeshFilterHandler", [](const nlohmann::json& value, const ContentContext& at) {
            auto handler = std::make_unique<AddressableMeshFilterHandler>();
            handler->reference = ReadReference(value, "reference", at);
            return handler;
        });
    ContentTypes::RegisterBehaviour(
        "AddressableSpritesHandler", [](const nlohmann::json& value, const ContentContext& at) {
            auto handler = std::make_unique<AddressableSpritesHandler>();
            handler->releaseDelay = ReadSeconds(value, "releaseDelay", at);
            return handler;
        });
}

}  // namespace Core
