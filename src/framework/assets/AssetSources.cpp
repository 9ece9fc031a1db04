/*
 * Obtains a scene object from whichever source is configured and later gives it back in the
 * matching way. The synchronous getters go through Fetch and the asynchronous ones through
 * FetchAsync, which does its own waiting for addressables and leaves the other kinds to Fetch.
 * Release mirrors Fetch kind by kind, reading the current sourceType, asset and assetRef, so these
 * must not change between getting an object and releasing it. FromJson builds a source from
 * authored data and accepts only the kinds that need no object held by code.
 */
#include "framework/assets/AssetSources.h"

#include "platform/assets/ContentLoader.h"

#include <nlohmann/json.hpp>

namespace Core {

using Platform::Engine::SceneManager;
using Platform::Engine::SceneObject;

SceneObject* SceneObjectSource::CopyOf(SceneObject& sceneObject, const Pose* pose,
                                       SceneObject* parent) {
    // Copies directly, not through AssetInstantiator, so the copy is neither switched off nor
    // renamed here. A null pose leaves the placement as the copying made it.
    SceneObject& copy = SceneManager::Instantiate(sceneObject, parent);
    if (pose) SetWorldPose(copy, pose->position, pose->rotation);
    return &copy;
}

SceneObject* SceneObjectSource::Fetch(const Pose* pose, SceneObject* parent) const {
    switch (sourceType) {
        case SourceType::NoSceneObject:
            return nullptr;
        case SourceType::Project: {
            SceneObject* held = sceneObject.Get();
            return held ? CopyOf(*held, pose, parent) : nullptr;
        }
        // Hands out the held object itself, not a copy, so pose and parent are ignored and
        // repeated calls give the same object.
        case SourceType::ExistingObject: {
            SceneObject* held = sceneObject.Get();
            if (held) held->SetActive(true);
            return held;
        }
        // The load takes a count on the asset, which Release gives back after destroying the copy.
        case SourceType::Addressable: {
            // Only the synchronous forms come here.
            SceneObject* loaded = AddressablesHelper::GetAssetSync<SceneObject>(assetRef);
            return loaded ? CopyOf(*loaded, pose, parent) : nullptr;
        }
        case SourceType::AssetDatabase:
            // Without a pose the overload taking just a parent is used, so the asset system
            // decides the placement.
            return pose ? AssetSystem::GetAsset(asset, pose->position, pose->rotation, parent)
                        : AssetSystem::GetAsset(asset, parent);
    }
    // Reached only when sourceType holds none of the kinds handled above.
    ThrowUnknownSourceType();
}

Platform::Tasks::Task<SceneObjectSource::ObjectRef> SceneObjectSource::FetchAsync(
    const Pose* pose, SceneObject* parent) const {
    // The other kinds need no waiting, so they finish here without suspending.
    if (sourceType != SourceType::Addressable) co_return ObjectRef(Fetch(pose, parent));
    // Copies: the source and the pose may be gone when the load completes.
    const Platform::Engine::AssetReference reference = assetRef;
    const bool placed = pose != nullptr;
    const Pose at = placed ? *pose : Pose{};
    // The raw pointer cannot tell whether the parent was destroyed during the load, so a Ref
    // watches it.
    const Platform::Engine::Ref<SceneObject> parentRef(parent);
    SceneObject* loaded = co_await AddressablesHelper::GetAssetAsync<SceneObject>(reference);
    if (!loaded) co_return ObjectRef();  // the holder still releases the count
    // A null `parent` means a scene root was asked for and is fine; a non-null one with an empty
    // Ref means the parent died meanwhile. No copy is made then, and Release ignores a null
    // object, so the count taken by the load is given back at once.
    if (parent && !parentRef) {
        AddressablesHelper::Release(reference);
        co_return ObjectRef();
    }
    co_return ObjectRef(CopyOf(*loaded, placed ? &at : nullptr, parent));
}

Platform::Tasks::Task<SceneObjectSource::ObjectRef> SceneObjectSource::GetSceneObjectAsync(
    Platform::Vector3 position, Platform::Quaternion rotation, SceneObject* parent) {
    // This pose lives only until the call returns, which is why FetchAsync copies it ahead of its
    // first co_await.
    const Pose pose{position, rotation};
    return FetchAsync(&pose, parent);
}

Platform::Tasks::Task<SceneObjectSource::ObjectRef> SceneObjectSource::GetSceneObjectAsync(
    SceneObject* parent) {
    return FetchAsync(nullptr, parent);
}

SceneObject* SceneObjectSource::GetSceneObjectSync(Platform::Vector3 position,
                                                   Platform::Quaternion rotation,
                                                   SceneObject* parent) const {
    const Pose pose{position, rotation};
    return Fetch(&pose, parent);
}

SceneObject* SceneObjectSource::GetSceneObjectSync(SceneObject* parent) const {
    return Fetch(nullptr, parent);
}

void SceneObjectSource::Preload() const {
    // Only addressables are loaded ahead; for the other kinds this does nothing.
    if (sourceType == SourceType::Addressable)
        AddressablesHelper::PreloadAsset<SceneObject>(assetRef);
}

void SceneObjectSource::Release(SceneObject* object) {
    // A getter may have answered null, and passing that on is harmless: nothing is destroyed and
    // no count is given back.
    if (!object) return;
    switch (sourceType) {
        case SourceType::NoSceneObject:
            return;
        case SourceType::Project:
            SceneManager::Destroy(*object);
            return;
        case SourceType::ExistingObject:
            // Undoes the SetActive(true) of Fetch on the held object, which is kept for the next
            // request.
            if (SceneObject* held = sceneObject.Get()) held->SetActive(false);
            return;
        case SourceType::Addressable:
            // The copy goes first and the count second, so the loaded asset stays counted for as
            // long as its copy exists.
            SceneManager::Destroy(*object);
            AddressablesHelper::Release(assetRef);
            return;
        case SourceType::AssetDatabase:
            // The id is passed along, so the asset system need not derive it from the object's
            // name.
            AssetSystem::Release(object, asset);
            return;
    }
    ThrowUnknownSourceType();
}

std::shared_ptr<SceneObjectSource> SceneObjectSource::FromJson(const nlohmann::json& value) {
    // Builds the exception and leaves the throwing to the caller. A bad asset id gives a message
    // starting "sceneObjectSource/asset: ".
    auto fail = [](const std::string& field, const std::string& why) {
        return std::invalid_argument("sceneObjectSource/" + field + ": " + why);
    };
    if (!value.is_object()) throw fail("", "expected an object");
    auto source = std::make_shared<SceneObjectSource>();
    const auto kind = value.find("sourceType");
    if (kind == value.end()) throw fail("sourceType", "required field is missing");
    if (kind->is_number_integer()) {
        // The number is not range-checked here: unknown values, and kinds that hold an object,
        // fall to the default branch of the switch below.
        source->sourceType = static_cast<SourceType>(kind->get<std::int32_t>());
    } else if (kind->is_string()) {
        const auto name = kind->get<std::string>();
        if (name == "NoSceneObject") {
            source->sourceType = SourceType::NoSceneObject;
        } else if (name == "Addressable") {
            source->sourceType = SourceType::Addressable;
        } else if (name == "AssetDatabase") {
            source->sourceType = SourceType::AssetDatabase;
        } else {
            throw fail("sourceType", "expected NoSceneObject, Addressable or AssetDatabase");
        }
    } else {
        throw fail("sourceType", "expected a kind name");
    }
    // Nested faults keep their path: an unknown key "foo" inside assetRef is reported as
    // sceneObjectSource/assetRef/foo.
    const auto fields = [&](const nlohmann::json& object, const std::string& field,
                            std::initializer_list<std::string_view> known) {
        if (auto unknown = Platform::Engine::UnknownJsonField(object, known))
            throw fail(field.empty() ? *unknown : field + "/" + *unknown, "unknown field");
    };
    switch (source->sourceType) {
        case SourceType::NoSceneObject:
            fields(value, "", {"sourceType"});
            break;
        case SourceType::AssetDatabase: {
            fields(value, "", {"sourceType", "asset"});
            const auto asset = value.find("asset");
            // Comparing the 64-bit and 32-bit readings catches ids that do not fit: 4294967297
            // would narrow to 1, the two differ, and it is refused. 0 is refused too, being the
            // "no asset" id.
            if (asset == value.end() || !asset->is_number_integer() ||
                asset->get<std::int64_t>() != asset->get<std::int32_t>() ||
                asset->get<std::int32_t>() == 0)
                throw fail("asset", "expected the asset id of a PooledAsset entry");
            source->asset = asset->get<std::int32_t>();
            break;
        }
        case SourceType::Addressable: {
            fields(value, "", {"sourceType", "assetRef"});
            const auto reference = value.find("assetRef");
            // The order matters: `contains` must come before the lookup, since indexing a const
            // JSON object with an absent key is undefined.
            if (reference == value.end() || !reference->is_object() ||
                !reference->contains("guid") || !(*reference)["guid"].is_string() ||
                (*reference)["guid"].get<std::string>().empty())
                throw fail("assetRef", "expected {\"guid\": ..., \"subObjectName\": ...}");
            fields(*reference, "assetRef", {"guid", "subObjectName"});
            source->assetRef.guid = (*reference)["guid"].get<std::string>();
            // The sub-object name is optional, and when absent the reference keeps its default.
            if (auto sub = reference->find("subObjectName"); sub != reference->end()) {
                if (!sub->is_string()) throw fail("assetRef/subObjectName", "expected a string");
                source->assetRef.subObjectName = sub->get<std::string>();
            }
            break;
        }
        default:
            throw fail("sourceType", "this kind holds an object and cannot be authored");
    }
    return source;
}

}  // namespace Core
