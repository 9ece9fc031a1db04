/*
 * Hands out scene objects by asset id, reusing returned ones before copying a template. Each
 * GetAssetInactive first asks TakeLive for a waiting object and, if there is none, copies the
 * template found in the shared references. AddToPool is the way back: it queues the object,
 * switches it off and hangs it under the pool. The references must be set before templates can be
 * copied; until then just returned objects are available.
 */
#include "framework/assets/AssetPool.h"

#include <fmt/format.h>

#include "framework/assets/AssetSystem.h"

namespace Core {

using Platform::Engine::SceneObject;

void AssetPool::SetAssetReferences(AssetReferences* value) {
    // The caches are borrowed, not owned, so they must outlive their use here.
    references = value;
    assetInstantiator = std::make_unique<AssetInstantiator>();
}

bool AssetPool::HasPoolOfAssets(std::int32_t assetId) const {
    return pooledAssets.contains(assetId);
}

std::size_t AssetPool::QueuedCount(std::int32_t assetId) const {
    auto it = pooledAssets.find(assetId);
    return it == pooledAssets.end() ? 0 : it->second.size();
}

SceneObject* AssetPool::TakeLive(std::int32_t assetId) {
    auto it = pooledAssets.find(assetId);
    if (it == pooledAssets.end()) return nullptr;
    auto& queue = it->second;
    // Entries whose object was destroyed while waiting are popped and skipped. The emptied queue
    // stays in the map, so HasPoolOfAssets remains true for the id.
    while (!queue.empty()) {
        SceneObject* object = queue.front().Get();
        queue.pop_front();
        if (object) return object;  // destroyed ones are dropped
    }
    return nullptr;
}

void AssetPool::PlaceUnder(SceneObject& object, SceneObject* parent) {
    object.SetParent(parent);
    object.localPosition = {};
    object.localRotation = Platform::Quaternion::Identity();
}

SceneObject* AssetPool::GetAssetInactive(std::int32_t assetId) {
    if (SceneObject* pooled = TakeLive(assetId)) return pooled;
    SceneObject* sceneObject = references ? references->TemplateReference(assetId) : nullptr;
    if (!sceneObject) return nullptr;
    return &assetInstantiator->Instantiate(*sceneObject, &GetSceneObject());
}

SceneObject* AssetPool::GetAssetInactive(std::int32_t assetId, Platform::Vector3 position,
                                         Platform::Quaternion rotation, SceneObject* parent) {
    if (SceneObject* pooled = TakeLive(assetId)) {
        // The parent is set first because SetWorldPose works out the local position from the
        // current parent. Activation comes last, when the object is already in place.
        pooled->SetParent(parent);
        SetWorldPose(*pooled, position, rotation);
        pooled->SetActive(true);
        return pooled;
    }
    SceneObject* sceneObject = references ? references->TemplateReference(assetId) : nullptr;
    if (!sceneObject) return nullptr;
    return &assetInstantiator->Instantiate(*sceneObject, position, rotation, parent);
}

SceneObject* AssetPool::GetAssetInactive(std::int32_t assetId, SceneObject* parent) {
    if (SceneObject* pooled = TakeLive(assetId)) {
        PlaceUnder(*pooled, parent);
        return pooled;
    }
    SceneObject* sceneObject = references ? references->TemplateReference(assetId) : nullptr;
    if (!sceneObject) return nullptr;
    return &assetInstantiator->Instantiate(*sceneObject, parent);
}

void AssetPool::AddToPool(std::int32_t assetId, SceneObject& pooledObject) {
    // Leaves before the lookup below, which would otherwise create a queue for the id.
    if (pooledObject.IsDestroyed()) return;
    auto& queue = pooledAssets[assetId];
    // A second return of a waiting object would hand it to two holders later.
    for (const auto& waiting : queue)
        if (waiting.Get() == &pooledObject) {
            Platform::Log::Error(fmt::format("Объект {} уже возвращён в пул ассета {}",
                                             pooledObject.Name(), assetId));
            return;
        }
    queue.emplace_back(&pooledObject);
    PlaceToPoolHierarchy(pooledObject);
}

void AssetPool::PlaceToPoolHierarchy(SceneObject& pooledObject) {
    pooledObject.SetActive(false);
    pooledObject.SetParent(&GetSceneObject());
    pooledObject.localPosition = {};
}

void AssetPool::Release(SceneObject& pooledObject, std::int32_t assetHash) {
    AddToPool(assetHash, pooledObject);
}

void AssetPool::Release(SceneObject& pooledObject) {
    // Works because copies carry their template's exact name; an object renamed since would go to
    // the queue of another id.
    AddToPool(AssetSystem::Hash(pooledObject.Name()), pooledObject);
}

void AssetPool::LogMissing(const std::string& type, std::int32_t assetId) {
    Platform::Log::Error(fmt::format("Нет компонента {} на ассете {}", type, assetId));
}

}  // namespace Core

namespace Core {

std::unique_ptr<Platform::Engine::Behaviour> AssetPool::Clone() const {
    // Queues and references are not carried over: the clone needs its own SetAssetReferences call
    // before it can copy templates.
    return std::make_unique<AssetPool>();
}

}  // namespace Core
