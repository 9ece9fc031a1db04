/*
 * Shares loads between users through a map from asset key to handle and use count, and offers
 * separate uncounted load and instantiate routines. Hold and Preload create entries; Release and
 * UnloadUnusedAssets remove them and return their handles to the loader. The
 * AssetReferenceExtensions half never touches the map: it starts an operation and polls it from a
 * routine until the callback can run.
 */
#include "framework/assets/AddressablesHelper.h"

namespace Core {

using Platform::Engine::Addressables;
using Platform::Engine::AssetReference;
using Platform::Engine::AsyncOperationHandle;
using Platform::Engine::SceneObject;

namespace {
std::map<std::string, AddressablesHelper::HandlesData>& Handles() {
    static std::map<std::string, AddressablesHelper::HandlesData> handles;
    return handles;
}

// Builds a routine step that returns true to be called again and false to end. An invalid handle
// isn't waited for, and the callback gets null when the result isn't a SceneObject.
std::function<bool(float)> WaitThenCall(AsyncOperationHandle handle,
                                        AssetReferenceExtensions::Callback callback) {
    return [handle, callback = std::move(callback)](float) {
        if (handle.IsValid() && !handle.IsDone()) return true;
        if (callback) callback(dynamic_cast<SceneObject*>(handle.Result()));
        return false;
    };
}
}  // namespace

std::string AddressablesHelper::GetGUID(const AssetReference& reference) {
    // Sub-objects of one asset share its guid, so the runtime key gives each its own entry and
    // count.
    return reference.subObjectName.empty() ? reference.guid : reference.RuntimeKey();
}

AsyncOperationHandle AddressablesHelper::Hold(const AssetReference& reference) {
    const std::string key = GetGUID(reference);
    auto& handles = Handles();
    if (auto it = handles.find(key); it != handles.end()) {
        ++it->second.count;
        return it->second.handle;
    }
    AsyncOperationHandle handle = Addressables::LoadAssetAsync(reference);
    // Stored before anyone waits on the handle, so a second request for the key takes the branch
    // above and joins this load.
    handles.emplace(key, HandlesData{handle, 1});
    return handle;
}

void AddressablesHelper::Preload(const AssetReference& reference) {
    const std::string key = GetGUID(reference);
    auto& handles = Handles();
    if (handles.contains(key)) return;
    // Starting at 0 means the first Hold raises the count to 1 and reuses this load.
    handles.emplace(key, HandlesData{Addressables::LoadAssetAsync(reference), 0});
}

void AddressablesHelper::Release(const AssetReference& reference) {
    auto& handles = Handles();
    auto it = handles.find(GetGUID(reference));
    if (it == handles.end()) return;
    // After two Holds the count goes 2, 1 and the entry stays; the next Release brings it to 0 and
    // goes on. A preload nobody held goes from 0 to -1 and is given back too.
    if (--it->second.count > 0) return;
    // Copied out first, because erasing the entry destroys the handle stored in it.
    AsyncOperationHandle handle = it->second.handle;
    handles.erase(it);
    if (handle.IsValid()) Addressables::Release(handle);
}

// Keeps entries with a holder and rebuilds the map from copies of them. Pointers obtained from
// Find are therefore invalid afterwards, even for keys that were kept.
void AddressablesHelper::UnloadUnusedAssets() {
    std::map<std::string, HandlesData> kept;
    for (auto& [key, data] : Handles()) {
        if (data.count > 0) {
            kept.emplace(key, data);
        } else if (data.handle.IsValid()) {
            Addressables::Release(data.handle);
        }
    }
    Handles() = std::move(kept);
}

const AddressablesHelper::HandlesData* AddressablesHelper::Find(const std::string& key) {
    auto it = Handles().find(key);
    return it == Handles().end() ? nullptr : &it->second;
}

void AddressablesHelper::Reset() {
    Handles().clear();
}

void AssetReferenceExtensions::LoadSceneObject(Platform::Engine::Behaviour& behaviour,
                                               AssetReference& reference, Callback callback) {
    behaviour.StartRoutine(LoadSceneObject(reference, std::move(callback)));
}

std::function<bool(float)> AssetReferenceExtensions::LoadSceneObject(AssetReference& reference,
                                                                     Callback callback) {
    // The load begins when this step is built, not when a routine first runs it.
    return WaitThenCall(reference.LoadAssetAsync(), std::move(callback));
}

void AssetReferenceExtensions::InstantiateSceneObject(Platform::Engine::Behaviour& behaviour,
                                                      const AssetReference& reference,
                                                      Platform::Vector3 position,
                                                      Platform::Quaternion rotation,
                                                      Callback callback) {
    behaviour.StartRoutine(
        InstantiateSceneObject(reference, position, rotation, std::move(callback)));
}

std::function<bool(float)> AssetReferenceExtensions::InstantiateSceneObject(
    const AssetReference& reference, Platform::Vector3 position, Platform::Quaternion rotation,
    Callback callback) {
    return WaitThenCall(reference.InstantiateAsync(position, rotation, nullptr),
                        std::move(callback));
}

}  // namespace Core
