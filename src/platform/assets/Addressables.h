#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/math/Vector.h"

namespace Platform::Engine {

enum class AsyncOperationStatus { None, Succeeded, Failed };

// One load or instantiation of the loader. Handles are cheap copies of a shared operation;
// the operation stays alive while the loader holds a count on it.
class AsyncOperationHandle {
public:
    struct Operation;

    AsyncOperationHandle() = default;
    explicit AsyncOperationHandle(std::shared_ptr<Operation> op) : operation(std::move(op)) {}

    // Valid until released (by anyone holding the same operation).
    bool IsValid() const;
    bool IsDone() const;
    AsyncOperationStatus Status() const;
    Object* Result() const;
    template <typename T>
    T* Result() const {
        return dynamic_cast<T*>(Result());
    }
    // Completes the operation now (the main thread waits for it).
    Object* WaitForCompletion();
    // Runs at completion, or at once when already done.
    void OnCompleted(std::function<void(AsyncOperationHandle)> callback);
    const std::string& Key() const;

    friend bool operator==(const AsyncOperationHandle& a, const AsyncOperationHandle& b) {
        return a.operation == b.operation;
    }

private:
    friend class Addressables;
    std::shared_ptr<Operation> operation;
};

// `co_await handle` waits in a task until the operation completes and gives its result (null
// for a failed load); the task resumes on the main loop, in Addressables::Update.
struct AsyncOperationAwaiter {
    AsyncOperationHandle handle;
    bool await_ready() const { return !handle.IsValid() || handle.IsDone(); }
    void await_suspend(std::coroutine_handle<> continuation) {
        handle.OnCompleted([continuation](AsyncOperationHandle) { continuation.resume(); });
    }
    Object* await_resume() const { return handle.Result(); }
};
inline AsyncOperationAwaiter operator co_await(const AsyncOperationHandle& handle) {
    return AsyncOperationAwaiter{handle};
}

// Names an addressable asset by its GUID and, for a sprite in an atlas, a sub-object name.
struct AssetReference {
    AssetReference() = default;
    AssetReference(std::string guid, std::string subObjectName = {})
        : guid(std::move(guid)), subObjectName(std::move(subObjectName)) {}
    // A copy names the same asset; the reference's own load stays with the original.
    AssetReference(const AssetReference& other)
        : guid(other.guid), subObjectName(other.subObjectName) {}
    // Naming another asset gives the reference's own load back.
    AssetReference& operator=(const AssetReference& other) {
        if (other == *this) return *this;
        ReleaseAsset();
        guid = other.guid;
        subObjectName = other.subObjectName;
        return *this;
    }
    AssetReference(AssetReference&&) = default;
    // Taking over another reference gives this one's own load back first, as copying does.
    AssetReference& operator=(AssetReference&& other) {
        if (this == &other) return *this;
        if (operationHandle.IsValid() && !(other.operationHandle == operationHandle))
            ReleaseAsset();
        guid = std::move(other.guid);
        subObjectName = std::move(other.subObjectName);
        operationHandle = std::move(other.operationHandle);
        other.operationHandle = {};
        return *this;
    }

    std::string guid;
    std::string subObjectName;
    // The reference's own load, when one was started through it (not counted by anyone else).
    AsyncOperationHandle operationHandle;

    // The loader's key: the GUID, or "GUID[subObject]" for a sub-object.
    std::string RuntimeKey() const;
    bool IsEmpty() const { return guid.empty(); }
    // Starts the reference's own load (or gives the one already started) and keeps its handle.
    AsyncOperationHandle LoadAssetAsync();
    // Starts an instantiation at a world position (rotation kept as given) under the parent.
    AsyncOperationHandle InstantiateAsync(Vector3 position, Quaternion rotation,
                                          SceneObject* parent = nullptr) const;
    const AsyncOperationHandle& OperationHandle() const { return operationHandle; }
    // Gives the reference's own load back.
    void ReleaseAsset();
    // References are equal when they name the same asset.
    friend bool operator==(const AssetReference& a, const AssetReference& b) {
        return a.guid == b.guid && a.subObjectName == b.subObjectName;
    }
};

// The addressable-asset loader over "addressables.json" of the content folder:
// {"entries": [{"guid": "...", "path": "sprites/cash.json"}]}. A path names an asset file, a
// scene-object template ({"type": "SceneObject"}) or a sprite atlas ({"type": "SpriteAtlas",
// "sprites": {"name": {...}}}) whose sprites are addressed as "GUID[name]".
// Loads complete on the loader's next Update (once a frame) unless waited for.
class Addressables {
public:
    static AsyncOperationHandle LoadAssetAsync(const std::string& key);
    static AsyncOperationHandle LoadAssetAsync(const AssetReference& reference);
    // A copy of the template under parent, inactive until the copy completes and then active.
    static AsyncOperationHandle InstantiateAsync(const std::string& key, SceneObject* parent);
    // One more count on the operation; each count is given back by one Release.
    static void Acquire(const AsyncOperationHandle& handle);
    // Gives one count back; the last one unloads the asset (or destroys the instance). An
    // operation released before it completed completes as failed on the next Update (waiting
    // tasks resume with null) and never loads.
    static void Release(const AsyncOperationHandle& handle);

    static void Update();
    // The file of a key in the catalogue (relative to the content folder), or empty.
    static std::string CataloguePath(std::string_view key);
    // How many times the asset of the key was actually read from the content folder.
    static int LoadsOf(std::string_view key);
    static bool IsLoaded(std::string_view key);
    // Forgets the catalogue and every operation (tests, shutdown); operations still pending
    // fail, and their callbacks and awaiters run.
    static void Reset();
};

}  // namespace Platform::Engine
