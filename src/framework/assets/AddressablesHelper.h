#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/assets/Addressables.h"
#include "platform/tasks/Task.h"

namespace Core {

// One use count in front of every asset loaded by reference: the loader's handle is given
// back when the last holder lets go (or, for a preload nobody took, at UnloadUnusedAssets).
// Overlapping requests for one key share one load, because the request that starts it stores
// the entry before it waits. Every fetch is matched by exactly one Release.
class AddressablesHelper {
public:
    struct HandlesData {
        Platform::Engine::AsyncOperationHandle handle;
        int count = 0;
    };

    // The loaded T; count + 1 for a known key, a new load with count 1 otherwise. A failed
    // load (or one of another type) gives null; the count stays raised all the same.
    template <typename T>
    static Platform::Tasks::Task<T*> GetAssetAsync(
        const Platform::Engine::AssetReference& reference) {
        Platform::Engine::AsyncOperationHandle handle = Hold(reference);
        return Await<T>(std::move(handle));
    }
    // The same, completing the load at once on the calling thread.
    template <typename T>
    static T* GetAssetSync(const Platform::Engine::AssetReference& reference) {
        Platform::Engine::AsyncOperationHandle handle = Hold(reference);
        if (handle.IsValid() && handle.IsDone()) return handle.Result<T>();
        return dynamic_cast<T*>(handle.WaitForCompletion());
    }
    // Starts a load held by nobody (count 0) for a new key; a known key is left alone.
    template <typename T>
    static void PreloadAsset(const Platform::Engine::AssetReference& reference) {
        Preload(reference);
    }
    // Count - 1; at 0 or below the handle is given back and the entry removed. Unknown keys
    // are ignored.
    static void Release(const Platform::Engine::AssetReference& reference);
    static void UnloadUnusedAssets();
    // The asset GUID, or the runtime key (GUID and sub-object) for a sub-object.
    static std::string GetGUID(const Platform::Engine::AssetReference& reference);

    // The entry of a key, null when there is none.
    static const HandlesData* Find(const std::string& key);
    // Forgets every entry without releasing (tests, shutdown after the loader was reset).
    static void Reset();

private:
    static Platform::Engine::AsyncOperationHandle Hold(
        const Platform::Engine::AssetReference& reference);
    static void Preload(const Platform::Engine::AssetReference& reference);

    template <typename T>
    static Platform::Tasks::Task<T*> Await(Platform::Engine::AsyncOperationHandle handle) {
        if (handle.IsValid() && handle.IsDone()) co_return handle.Result<T>();
        Platform::Engine::Object* result = co_await handle;
        co_return dynamic_cast<T*>(result);
    }
};

// Loads or instantiates through a reference's own handle, without any counting; nothing here
// releases what they load.
class AssetReferenceExtensions {
public:
    using Callback = std::function<void(Platform::Engine::SceneObject*)>;
    // Starts the reference's own load now and a routine on the behaviour that calls back with
    // the result once it is done. The overload without a behaviour returns the routine step.
    static void LoadSceneObject(Platform::Engine::Behaviour& behaviour,
                                Platform::Engine::AssetReference& reference, Callback callback);
    static std::function<bool(float)> LoadSceneObject(Platform::Engine::AssetReference& reference,
                                                      Callback callback);
    static void InstantiateSceneObject(Platform::Engine::Behaviour& behaviour,
                                       const Platform::Engine::AssetReference& reference,
                                       Platform::Vector3 position, Platform::Quaternion rotation,
                                       Callback callback);
    static std::function<bool(float)> InstantiateSceneObject(
        const Platform::Engine::AssetReference& reference, Platform::Vector3 position,
        Platform::Quaternion rotation, Callback callback);
};

}  // namespace Core
