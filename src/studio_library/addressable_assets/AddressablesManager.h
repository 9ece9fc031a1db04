#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "platform/assets/Addressables.h"

namespace Larkspire::Utilities::AddressableAssets {

struct LoadedAssetData {
    Platform::Engine::AssetReference asset;
    Platform::Engine::AsyncOperationHandle handle;
    int usages = 0;

    LoadedAssetData& Prepare() { return *this; }
    // Waits for the load; a result of another type than T is an invalid-cast error.
    template <typename T>
    T* Load() {
        ++usages;
        Platform::Engine::Object* result = handle.WaitForCompletion();
        if (!result) return nullptr;
        auto* typed = dynamic_cast<T*>(result);
        if (!typed) throw std::bad_cast();
        return typed;
    }
};

// Loads addressable assets synchronously and keeps them, by key, for the life of the process.
// A failed load stays cached too, so later requests for the key answer null as well.
class AddressablesManager {
public:
    static LoadedAssetData& Prepare(const Platform::Engine::AssetReference& reference);
    template <typename T>
    static T* Load(const Platform::Engine::AssetReference& reference) {
        return Prepare(reference).template Load<T>();
    }
    template <typename T>
    static T* Load(const std::string& path) {
        return Load<T>(Platform::Engine::AssetReference{path, ""});
    }
    static const std::map<std::string, LoadedAssetData>& Assets();
    static void Reset();
};

}  // namespace Larkspire::Utilities::AddressableAssets
