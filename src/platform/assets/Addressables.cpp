/*
 * Loads assets by key and shares them between operations, counting who still uses them. Start
 * queues an operation; Update, or an earlier WaitForCompletion, passes it to Complete, which reads
 * the asset if it is not loaded yet, instantiates a copy when asked, sets the status and runs the
 * callbacks. Two counts decide lifetimes: an operation's count of holders and an asset's count of
 * succeeded operations. When the first reaches zero, Release gives back one of the second. The
 * catalogue, assets, read counts and queue share one static state with no lock, so calls must come
 * from one thread.
 */
#include "platform/assets/Addressables.h"

#include <map>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/assets/ContentLoader.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace Platform::Engine {

struct AsyncOperationHandle::Operation {
    std::string key;
    bool instantiate = false;
    SceneObject* parent = nullptr;
    // Tells at completion whether the parent given at the start still exists; the raw pointer
    // alone cannot.
    Ref<SceneObject> parentRef;
    // Holders of the operation, starting with the caller of the load. Zero means released, for all
    // copies of the handle.
    int count = 1;
    bool done = false;
    AsyncOperationStatus status = AsyncOperationStatus::None;
    Object* result = nullptr;
    Ref<SceneObject> instance;
    std::vector<std::function<void(AsyncOperationHandle)>> callbacks;
};

namespace {

struct LoadedAsset {
    std::unique_ptr<Object> object;
    // Succeeded operations that use the asset. Acquire raises the operation's count, not this one.
    int users = 0;
};

struct LoaderState {
    std::optional<std::map<std::string, std::string, std::less<>>> catalogue;  // guid -> path
    std::map<std::string, LoadedAsset, std::less<>> assets;                    // key -> asset
    // Read attempts per key, failed ones included. Unloading an asset leaves its number standing.
    std::map<std::string, int, std::less<>> reads;
    std::vector<std::shared_ptr<AsyncOperationHandle::Operation>> pending;
};

LoaderState& L() {
    static LoaderState state;
    return state;
}

const std::map<std::string, std::string, std::less<>>& Catalogue() {
    auto& state = L();
    if (!state.catalogue) {
        // The empty catalogue is put in place before the read, so a missing or malformed file is
        // logged once and not read again until Reset. Entries ahead of a malformed one stay
        // usable, and of two entries with the same guid the later one wins.
        state.catalogue.emplace();
        try {
            auto value = ReadContentJson("addressables.json");
            ContentContext at{"addressables.json", ""};
            at.Fields(value, {"entries"});
            const auto& entries = at.Require(value, "entries");
            if (!entries.is_array()) at.At("entries").Fail("expected an array");
            for (std::size_t i = 0; i < entries.size(); ++i) {
                auto eat = at.At("entries").At(i);
                eat.Fields(entries[i], {"guid", "path"});
                (*state.catalogue)[eat.String(entries[i], "guid")] = eat.String(entries[i], "path");
            }
        } catch (const ContentError& e) {
            Log::Error(e.what());
        }
    }
    return *state.catalogue;
}

// Reads the asset of a key ("GUID" or "GUID[sprite]") from the content folder.
std::unique_ptr<Object> ReadAsset(const std::string& key) {
    std::string guid = key, sub;
    // For "ab[x]" the bracket is at 2 and the size is 5, so the guid is "ab" and the sub-object is
    // the 5 - 2 - 2 = 1 character "x". "ab[]" gives an empty sub-object and reads the whole file
    // of "ab".
    if (auto open = key.find('['); open != std::string::npos && key.back() == ']') {
        guid = key.substr(0, open);
        sub = key.substr(open + 1, key.size() - open - 2);
    }
    const auto& catalogue = Catalogue();
    auto entry = catalogue.find(guid);
    if (entry == catalogue.end()) {
        Log::Error(fmt::format("Addressables: no entry for the key {}", key));
        return nullptr;
    }
    try {
        auto value = ReadContentJson(entry->second);
        ContentContext at{entry->second, ""};
        const std::string type = at.String(value, "type");
        if (!sub.empty()) {
            if (type != "SpriteAtlas") at.Fail("a sub-object key names a file that is no atlas");
            at.Fields(value, {"type", "name", "sprites"});
            const auto& sprites = at.Require(value, "sprites");
            auto sprite = sprites.find(sub);
            if (sprite == sprites.end()) at.At("sprites").At(sub).Fail("no such sprite");
            auto made = ContentTypes::MakeAsset(*sprite, at.At("sprites").At(sub));
            // The name in the key replaces whatever name MakeAsset chose, which by default would
            // be the atlas file's.
            made->name = sub;
            return made;
        }
        if (type == "SceneObject") return ContentTypes::MakeTemplate(value, at);
        return ContentTypes::MakeAsset(value, at);
    } catch (const ContentError& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

void RunCallbacks(const std::shared_ptr<AsyncOperationHandle::Operation>& op) {
    // The list is moved out first, since a callback may use the operation again while the loop
    // runs.
    auto callbacks = std::move(op->callbacks);
    for (auto& callback : callbacks)
        callback(AsyncOperationHandle(op));
}

void Complete(const std::shared_ptr<AsyncOperationHandle::Operation>& op) {
    // An operation finished by WaitForCompletion stays in the pending list, so the next Update
    // brings it here a second time.
    if (op->done) return;
    op->done = true;
    if (op->count <= 0) {
        // Released before it completed: nobody holds it, so nothing is loaded for it.
        op->status = AsyncOperationStatus::Failed;
        RunCallbacks(op);
        return;
    }
    auto& state = L();
    // Creates an empty entry for a new key. A failed read must erase it again, or IsLoaded would
    // report the key as loaded.
    auto& asset = state.assets[op->key];
    if (!asset.object) {
        ++state.reads[op->key];
        asset.object = ReadAsset(op->key);
    }
    if (!asset.object) {
        state.assets.erase(op->key);
        op->status = AsyncOperationStatus::Failed;
    } else if (op->instantiate) {
        auto* templ = dynamic_cast<SceneObject*>(asset.object.get());
        // An instantiation fails when the asset is no scene object, or when a parent was asked for
        // and has gone since. Without the second test the copy would be made under a dead pointer.
        if (!templ || (op->parent && !op->parentRef)) {
            op->status = AsyncOperationStatus::Failed;
        } else {
            // The copy's operation counts as a user of the template, which therefore stays loaded
            // until that operation is released.
            ++asset.users;
            auto& copy = SceneManager::Instantiate(*templ, op->parent);
            op->instance = Ref<SceneObject>(&copy);
            op->result = &copy;
            op->status = AsyncOperationStatus::Succeeded;
        }
    } else {
        ++asset.users;
        op->result = asset.object.get();
        op->status = AsyncOperationStatus::Succeeded;
    }
    RunCallbacks(op);
}

std::shared_ptr<AsyncOperationHandle::Operation> Start(const std::string& key, bool instantiate,
                                                       SceneObject* parent) {
    auto op = std::make_shared<AsyncOperationHandle::Operation>();
    op->key = key;
    op->instantiate = instantiate;
    op->parent = parent;
    op->parentRef = Ref<SceneObject>(parent);
    // The queue shares ownership, so the operation completes even if the caller drops the handle.
    L().pending.push_back(op);
    return op;
}

}  // namespace

std::string AssetReference::RuntimeKey() const {
    return subObjectName.empty() ? guid : fmt::format("{}[{}]", guid, subObjectName);
}

AsyncOperationHandle AssetReference::LoadAssetAsync() {
    // A released handle is no longer valid, so a call after a release starts a new load.
    if (!operationHandle.IsValid()) operationHandle = Addressables::LoadAssetAsync(*this);
    return operationHandle;
}

AsyncOperationHandle AssetReference::InstantiateAsync(Vector3 position, Quaternion rotation,
                                                      SceneObject* parent) const {
    auto handle = Addressables::InstantiateAsync(RuntimeKey(), parent);
    // Registered before the handle is returned, so the copy is already placed when the caller's
    // own callbacks run.
    handle.OnCompleted([position, rotation](AsyncOperationHandle done) {
        auto* copy = dynamic_cast<SceneObject*>(done.Result());
        if (!copy) return;
        const Vector3 parentPosition = copy->Parent() ? copy->Parent()->Position() : Vector3{};
        // With a position of (5, 0, 0) and a parent at (2, 0, 0) the local position becomes (3, 0,
        // 0).
        copy->localPosition = position - parentPosition;
        copy->localRotation = rotation;
    });
    return handle;
}

void AssetReference::ReleaseAsset() {
    if (operationHandle.IsValid()) Addressables::Release(operationHandle);
    operationHandle = {};
}

AsyncOperationHandle Addressables::LoadAssetAsync(const AssetReference& reference) {
    return LoadAssetAsync(reference.RuntimeKey());
}

bool AsyncOperationHandle::IsValid() const {
    return operation && operation->count > 0;
}
bool AsyncOperationHandle::IsDone() const {
    return operation && operation->done;
}
AsyncOperationStatus AsyncOperationHandle::Status() const {
    return operation ? operation->status : AsyncOperationStatus::None;
}
Object* AsyncOperationHandle::Result() const {
    if (!IsValid()) return nullptr;
    // Goes through the tracked reference instead of the stored pointer, because the copy can be
    // destroyed by others while the handle is held.
    if (operation->instantiate) return operation->instance.Get();
    return operation->result;
}
Object* AsyncOperationHandle::WaitForCompletion() {
    if (!operation) return nullptr;
    Complete(operation);
    return Result();
}
void AsyncOperationHandle::OnCompleted(std::function<void(AsyncOperationHandle)> callback) {
    if (!operation) return;
    if (operation->done) {
        callback(*this);
    } else {
        operation->callbacks.push_back(std::move(callback));
    }
}
const std::string& AsyncOperationHandle::Key() const {
    static const std::string empty;
    return operation ? operation->key : empty;
}

AsyncOperationHandle Addressables::LoadAssetAsync(const std::string& key) {
    return AsyncOperationHandle(Start(key, false, nullptr));
}

AsyncOperationHandle Addressables::InstantiateAsync(const std::string& key, SceneObject* parent) {
    return AsyncOperationHandle(Start(key, true, parent));
}

void Addressables::Acquire(const AsyncOperationHandle& handle) {
    // A released operation cannot be revived: its asset may already be unloaded.
    if (handle.IsValid()) ++handle.operation->count;
}

void Addressables::Release(const AsyncOperationHandle& handle) {
    if (!handle.IsValid()) {
        Log::Warning("Addressables: release of an invalid handle");
        return;
    }
    auto& op = *handle.operation;
    // With two holders the first release takes the count from 2 to 1 and stops here; the second
    // reaches 0 and frees things.
    if (--op.count > 0) return;
    if (op.instantiate && op.instance) SceneManager::Destroy(*op.instance);
    // An operation that is still pending or has failed never became a user of the asset, so it has
    // nothing to give back.
    if (op.status == AsyncOperationStatus::Succeeded) {
        auto& assets = L().assets;
        auto it = assets.find(op.key);
        if (it != assets.end() && --it->second.users <= 0) assets.erase(it);
    }
    op.result = nullptr;
}

void Addressables::Update() {
    // Taken out of the state first, so loads that callbacks start go into a fresh queue and
    // complete at the next Update, and the loop's vector does not change under it.
    auto pending = std::move(L().pending);
    L().pending.clear();
    for (auto& op : pending)
        Complete(op);
}

std::string Addressables::CataloguePath(std::string_view key) {
    // The whole key is matched, so one with a sub-object part is not split here as ReadAsset does.
    const auto& catalogue = Catalogue();
    const auto entry = catalogue.find(key);
    return entry != catalogue.end() ? entry->second : std::string();
}

int Addressables::LoadsOf(std::string_view key) {
    auto it = L().reads.find(key);
    return it == L().reads.end() ? 0 : it->second;
}

bool Addressables::IsLoaded(std::string_view key) {
    return L().assets.contains(key);
}

void Addressables::Reset() {
    // Loads still pending fail, so whoever waits on them (a coroutine, a state) resumes and
    // lets go instead of waiting for ever.
    auto pending = std::move(L().pending);
    // The state is replaced before the callbacks run, so a load started by one of them is queued
    // in the new state and survives.
    L() = LoaderState{};
    for (auto& op : pending) {
        if (op->done) continue;
        op->done = true;
        op->status = AsyncOperationStatus::Failed;
        RunCallbacks(op);
    }
}

}  // namespace Platform::Engine
