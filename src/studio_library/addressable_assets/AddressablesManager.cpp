/*
 * Keeps one process-wide map from runtime key to load handle; the first request for a key starts
 * the load and later ones share its entry.
 */
#include "studio_library/addressable_assets/AddressablesManager.h"

namespace Larkspire::Utilities::AddressableAssets {
namespace {

std::map<std::string, LoadedAssetData>& Map() {
    static std::map<std::string, LoadedAssetData> assets;
    return assets;
}

}  // namespace

LoadedAssetData& AddressablesManager::Prepare(const Platform::Engine::AssetReference& reference) {
    const std::string key = reference.RuntimeKey();
    auto it = Map().find(key);
    if (it != Map().end()) return it->second;
    LoadedAssetData data{reference, Platform::Engine::Addressables::LoadAssetAsync(key), 0};
    return Map().emplace(key, std::move(data)).first->second;
}

const std::map<std::string, LoadedAssetData>& AddressablesManager::Assets() {
    return Map();
}

// Destroys the entries, so a LoadedAssetData reference kept from Prepare dangles afterwards.
void AddressablesManager::Reset() {
    Map().clear();
}

}  // namespace Larkspire::Utilities::AddressableAssets
