#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>

#include "framework/assets/AssetInstantiator.h"
#include "framework/assets/AssetReferences.h"
#include "framework/assets/AssetTypes.h"
#include "framework/scene_objects/SingletonBehaviour.h"
#include "platform/log/Log.h"

namespace Core {

// Scene objects given back to the asset system, one first-in-first-out queue per asset id,
// kept as inactive children of the pool's own object. A queue exists for an id from its
// first return on.
class AssetPool : public Quillmoth::SingletonBehaviour<AssetPool> {
public:
    using SceneObject = Platform::Engine::SceneObject;

    // The asset system's shared caches; the pool makes its own instantiator.
    void SetAssetReferences(AssetReferences* references);
    bool HasPoolOfAssets(std::int32_t assetId) const;

    // The first live object of the queue as it lies (inactive, under the pool); when the
    // queue runs out a copy of the cached template under the pool, or null without one.
    SceneObject* GetAssetInactive(std::int32_t assetId);
    // Moved under the parent at local zero, activated when reused; a fresh copy stays inactive.
    SceneObject* GetAssetInactive(std::int32_t assetId, Platform::Vector3 position,
                                  Platform::Quaternion rotation, SceneObject* parent);
    // Moved under the parent at local zero and identity rotation; stays inactive.
    SceneObject* GetAssetInactive(std::int32_t assetId, SceneObject* parent);
    template <typename T>
    T* GetAssetInactive(std::int32_t assetId) {
        return ComponentOf<T>(assetId, nullptr, false);
    }
    template <typename T>
    T* GetAssetInactive(std::int32_t assetId, SceneObject* parent) {
        return ComponentOf<T>(assetId, parent, true);
    }

    // Appends the object to the id's queue (made on first use), inactive under the pool. An
    // object already waiting there is not queued twice (logged).
    void AddToPool(std::int32_t assetId, SceneObject& pooledObject);
    void PlaceToPoolHierarchy(SceneObject& pooledObject);
    void Release(SceneObject& pooledObject, std::int32_t assetHash);
    // To the queue of the id of its name (0 for a name the database does not hold).
    void Release(SceneObject& pooledObject);

    // Objects waiting in the id's queue, destroyed ones included (tests).
    std::size_t QueuedCount(std::int32_t assetId) const;

protected:
    // An empty pool.
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    SceneObject* TakeLive(std::int32_t assetId);
    void PlaceUnder(SceneObject& object, SceneObject* parent);
    template <typename T>
    T* ComponentOf(std::int32_t assetId, SceneObject* parent, bool hasParent) {
        if (SceneObject* pooled = TakeLive(assetId)) {
            if (T* component = pooled->GetBehaviour<T>()) {
                if (hasParent) PlaceUnder(*pooled, parent);
                return component;
            }
            LogMissing(AssetType<T>::Name(), assetId);
            pooledAssets[assetId].emplace_back(pooled);
            return nullptr;
        }
        SceneObject* sceneObject = references ? references->TemplateReference(assetId) : nullptr;
        if (!sceneObject) return nullptr;
        if (!sceneObject->GetBehaviour<T>()) {
            LogMissing(AssetType<T>::Name(), assetId);
            return nullptr;
        }
        SceneObject& copy =
            assetInstantiator->Instantiate(*sceneObject, hasParent ? parent : &GetSceneObject());
        return copy.GetBehaviour<T>();
    }
    static void LogMissing(const std::string& type, std::int32_t assetId);

    AssetReferences* references = nullptr;
    std::unique_ptr<AssetInstantiator> assetInstantiator = std::make_unique<AssetInstantiator>();
    std::unordered_map<std::int32_t, std::deque<Platform::Engine::Ref<SceneObject>>> pooledAssets;
};

}  // namespace Core
