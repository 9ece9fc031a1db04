#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>

#include <nlohmann/json_fwd.hpp>

#include "framework/assets/AddressablesHelper.h"
#include "framework/assets/AssetSystem.h"
#include "framework/entities/components/SceneObjectSourceComponent.h"
#include "platform/assets/Addressables.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/Task.h"

namespace Core {

enum class SourceType : std::int32_t {
    NoSceneObject = 0,
    Project = 2,
    ExistingObject = 5,
    Addressable = 10,
    AssetDatabase = 20,
};

// The mark of every source kind.
class IAssetSource {
public:
    virtual ~IAssetSource() = default;
};

// Where a scene object comes from: nothing, a copy of a template held directly, an existing
// scene object, a copy of an addressable template (counted), or the asset system's pools by
// id. Every object a source gives is taken back by its Release, which does the matching undo.
class SceneObjectSource : public IAssetSource, public ISceneObjectSource {
public:
    using SceneObject = Platform::Engine::SceneObject;

    SourceType sourceType = SourceType::NoSceneObject;
    // The template (Project) or the object itself (ExistingObject).
    Platform::Engine::Ref<SceneObject> sceneObject;
    std::int32_t asset = 0;                     // AssetDatabase
    Platform::Engine::AssetReference assetRef;  // Addressable

    using ObjectRef = Platform::Engine::Ref<SceneObject>;

    // Only the Addressable kind waits; an unknown kind fails the task with std::out_of_range.
    // A parent destroyed while the template loads gives null, and the count is given back.
    Platform::Tasks::Task<ObjectRef> GetSceneObjectAsync(Platform::Vector3 position,
                                                         Platform::Quaternion rotation,
                                                         SceneObject* parent) override;
    Platform::Tasks::Task<ObjectRef> GetSceneObjectAsync(SceneObject* parent);
    // An unknown kind throws std::out_of_range("sourceType").
    SceneObject* GetSceneObjectSync(Platform::Vector3 position, Platform::Quaternion rotation,
                                    SceneObject* parent) const;
    SceneObject* GetSceneObjectSync(SceneObject* parent) const;
    // A counted preload for Addressable; nothing for the other kinds.
    void Preload() const;
    // Null is ignored for every kind.
    void Release(SceneObject* object) override;

    // The authored form: {"sourceType": "AssetDatabase" (or its number), "asset": id} or
    // {"sourceType": "Addressable", "assetRef": {"guid": ..., "subObjectName": ...}};
    // "NoSceneObject" needs nothing. The kinds that hold an object cannot be authored in JSON.
    // Faults are std::invalid_argument naming the field.
    static std::shared_ptr<SceneObjectSource> FromJson(const nlohmann::json& value);

private:
    struct Pose {
        Platform::Vector3 position;
        Platform::Quaternion rotation;
    };
    Platform::Tasks::Task<ObjectRef> FetchAsync(const Pose* pose, SceneObject* parent) const;
    SceneObject* Fetch(const Pose* pose, SceneObject* parent) const;
    static SceneObject* CopyOf(SceneObject& sceneObject, const Pose* pose, SceneObject* parent);
};

[[noreturn]] inline void ThrowUnknownSourceType() {
    throw std::out_of_range("sourceType");
}

// Where a component on a scene object comes from; the kinds are those of SceneObjectSource.
template <typename T>
class ComponentSource : public IAssetSource {
public:
    using SceneObject = Platform::Engine::SceneObject;

    SourceType sourceType = SourceType::NoSceneObject;
    // On a template (Project) or on a scene object (ExistingObject).
    Platform::Engine::Ref<T> component;
    std::int32_t asset = 0;
    Platform::Engine::AssetReference assetRef;  // a template that carries a T

    Platform::Tasks::Task<T*> GetComponentAsync(SceneObject* parent) const {
        return Get(parent, nullptr);
    }
    Platform::Tasks::Task<T*> GetComponentAsync(Platform::Vector3 position,
                                                Platform::Quaternion rotation,
                                                SceneObject* parent) const {
        const Platform::Vector3 p = position;
        const Platform::Quaternion r = rotation;
        return Get(parent, [p, r](SceneObject& object) { SetWorldPose(object, p, r); });
    }

    // Takes back the object that carries the component; null is ignored.
    void Release(SceneObject* object) const {
        if (!object) return;
        switch (sourceType) {
            case SourceType::NoSceneObject:
                return;
            case SourceType::Project:
                Platform::Engine::SceneManager::Destroy(*object);
                return;
            case SourceType::ExistingObject:
                if (T* held = component.Get()) held->GetSceneObject().SetActive(false);
                return;
            case SourceType::Addressable:
                Platform::Engine::SceneManager::Destroy(*object);
                AddressablesHelper::Release(assetRef);
                return;
            case SourceType::AssetDatabase:
                AssetSystem::Release(object, asset);
                return;
        }
        ThrowUnknownSourceType();
    }

private:
    Platform::Tasks::Task<T*> Get(SceneObject* parent,
                                  std::function<void(SceneObject&)> place) const {
        // Copies of the fields: the source may change or go while the template loads.
        const SourceType kind = sourceType;
        const Platform::Engine::Ref<SceneObject> parentRef(parent);
        switch (kind) {
            case SourceType::NoSceneObject:
                co_return nullptr;
            case SourceType::Project: {
                T* held = component.Get();
                if (!held) co_return nullptr;
                auto& copy =
                    Platform::Engine::SceneManager::Instantiate(held->GetSceneObject(), parent);
                if (place) place(copy);
                co_return copy.template GetBehaviour<T>();
            }
            case SourceType::ExistingObject: {
                T* held = component.Get();
                if (held) held->GetSceneObject().SetActive(true);
                co_return held;
            }
            case SourceType::Addressable: {
                const Platform::Engine::AssetReference reference = assetRef;
                SceneObject* sceneObject =
                    co_await AddressablesHelper::GetAssetAsync<SceneObject>(reference);
                if (!sceneObject || (parent && !parentRef)) {
                    if (sceneObject) AddressablesHelper::Release(reference);
                    co_return nullptr;
                }
                auto& copy = Platform::Engine::SceneManager::Instantiate(*sceneObject, parent);
                if (place) place(copy);
                co_return copy.template GetBehaviour<T>();
            }
            case SourceType::AssetDatabase: {
                SceneObject* object = AssetSystem::GetAsset(asset, parent);
                if (object && place) place(*object);
                co_return object ? object->template GetBehaviour<T>() : nullptr;
            }
        }
        ThrowUnknownSourceType();
    }
};

// Where an asset object comes from: held directly (Project, ExistingObject), an addressable
// (counted) or the asset system by id.
template <typename T>
class ObjectSource : public IAssetSource {
public:
    SourceType sourceType = SourceType::NoSceneObject;
    T* asset = nullptr;
    std::int32_t pooledAsset = 0;
    Platform::Engine::AssetReference assetRef;

    Platform::Tasks::Task<T*> GetAsync() const {
        if (sourceType == SourceType::Addressable)
            co_return co_await AddressablesHelper::GetAssetAsync<T>(assetRef);
        co_return GetSync();
    }
    T* GetSync() const {
        switch (sourceType) {
            case SourceType::NoSceneObject:
                return nullptr;
            case SourceType::Project:
            case SourceType::ExistingObject:
                return asset;
            case SourceType::Addressable:
                return AddressablesHelper::GetAssetSync<T>(assetRef);
            case SourceType::AssetDatabase:
                return AssetSystem::GetObject<T>(pooledAsset);
        }
        ThrowUnknownSourceType();
    }
    // One per GetAsync/GetSync; only the Addressable kind holds anything.
    void Release() const {
        if (sourceType == SourceType::Addressable) AddressablesHelper::Release(assetRef);
    }
};

// Where a video clip comes from.
using VideoSource = ObjectSource<Platform::Engine::VideoClip>;

// Where a sprite comes from; shown by the sprite loaders.
struct SpriteSource {
    enum class SourceType : std::int32_t { Project = 0, Reference = 1, AtlasedReference = 2 };

    SourceType sourceType = SourceType::Project;
    Platform::Engine::Sprite* sprite = nullptr;
    Platform::Engine::AssetReference spriteRef;
    // A sprite inside an atlas: the atlas GUID and the sprite's name.
    Platform::Engine::AssetReference atlasedSpriteRef;
};

}  // namespace Core
