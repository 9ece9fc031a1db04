/*
 * Turns a database entry into a loaded object by way of a direct reference, the resources folder
 * or a JSON bundle. LoadAsset chooses the path from the entry's load type, and the chosen method
 * tests the object against the requested type before answering. The bundle path runs through the
 * manager, which opens the file, and then through the bundle, which builds the named member.
 * Bundles come and go, but the objects built from them belong to a list that lasts for the whole
 * run, so pointers given out survive the closing of their bundle.
 */
#include "framework/assets/AssetLoader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "framework/assets/AssetFiles.h"
#include "framework/assets/GameAssetsDatabaseConfigAsset.h"
#include "platform/assets/ContentLoader.h"
#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"

namespace Core {

using Platform::Engine::ContentContext;
using Platform::Engine::ContentError;
using Platform::Engine::Object;

namespace {
// Every asset read from any bundle; assets stay loaded for the run.
std::vector<std::unique_ptr<Object>>& BundleAssets() {
    static std::vector<std::unique_ptr<Object>> assets;
    return assets;
}
}  // namespace

Object* AssetBundle::LoadAsset(const AssetInfo& entry, const GameAssetsDatabaseConfigAsset* db) {
    // The cache belongs to one opening: a bundle that was closed and opened again starts with an
    // empty one. A member that failed to build is not remembered, so the next request tries it and
    // logs again.
    if (auto it = loaded.find(entry.assetName); it != loaded.end()) return it->second;
    auto member = assets.find(entry.assetName);
    if (member == assets.end()) return nullptr;
    try {
        auto object = AssetFiles::Make(*member, ContentContext{file, "/assets/" + entry.assetName},
                                       entry, db);
        // The bare pointer is taken before the move empties `object`. Ownership goes to the
        // run-long list, and `loaded` merely points into it.
        Object* raw = object.get();
        BundleAssets().push_back(std::move(object));
        loaded.emplace(entry.assetName, raw);
        return raw;
    } catch (const ContentError& e) {
        Platform::Log::Error(e.what());
        return nullptr;
    }
}

AssetBundle* AssetBundlesManager::LoadBundle(const std::string& name) {
    if (auto* cached = GetCachedAssetBundle(name)) return cached;
    // The pieces are joined without separators, so the folder has to bring its own slashes:
    // "/bundles/" and "ui" give <content>/bundles/ui.json.
    const std::string path =
        Platform::Engine::ContentFolder::Path().string() + assetBundlesFolder + name + ".json";
    // A missing file leaves `text` empty, and a failed parse gives a discarded value instead of
    // throwing. Neither is an object, so both end in the one check below, which tests for an
    // object before it looks up "assets".
    auto text = Platform::DataFolder::ReadText(path);
    nlohmann::json value;
    // Too deep or broken text reads as no bundle.
    if (text && Platform::Engine::JsonDepthWithin(*text))
        value = nlohmann::json::parse(*text, nullptr, false);
    // A misspelt key beside the assets is a damaged bundle, as the validator says.
    if (!text || !value.is_object() || !value.contains("assets") || !value["assets"].is_object() ||
        Platform::Engine::UnknownJsonField(value, {"assets"})) {
        Platform::Log::Error("Не удается загрузить ассет бандл на пути " + path);
        return nullptr;
    }
    // Counted only once the file has proved usable; cached answers and failed openings leave the
    // number alone.
    ++openCount;
    auto bundle = std::make_unique<AssetBundle>(path, std::move(value["assets"]));
    return loadedBundles.insert_or_assign(name, std::move(bundle)).first->second.get();
}

AssetBundle* AssetBundlesManager::GetCachedAssetBundle(const std::string& name) {
    // BundleLoaded runs first because it removes a closed bundle from the map; after it answers
    // true the lookup must succeed.
    return BundleLoaded(name) ? loadedBundles.find(name)->second.get() : nullptr;
}

bool AssetBundlesManager::BundleLoaded(const std::string& name) {
    auto it = loadedBundles.find(name);
    if (it == loadedBundles.end()) return false;
    if (it->second->IsOpen()) return true;
    // A bundle closed through its own Close is still in the map. It is moved aside, not destroyed,
    // so pointers to it stay valid, and the name becomes free for a new opening.
    closedBundles.push_back(std::move(it->second));
    loadedBundles.erase(it);
    return false;
}

void AssetBundlesManager::UnloadBundle(const std::string& name, bool unloadAllLoadedObjects) {
    // What was read from the bundle is cached by the asset system for the run, so it is kept
    // even when asked to unload it: freeing it would leave the caches dangling.
    (void)unloadAllLoadedObjects;
    auto it = loadedBundles.find(name);
    if (it == loadedBundles.end()) return;
    // Marked closed before it is moved aside, so whoever still holds the pointer sees IsOpen turn
    // false. An unknown name was already ignored above.
    it->second->Close();
    closedBundles.push_back(std::move(it->second));
    loadedBundles.erase(it);
}

std::unique_ptr<AssetLoader> AssetLoader::GetAssetLoader(
    bool editorMode, std::string assetBundlesFolder,
    const GameAssetsDatabaseConfigAsset* database) {
    if (editorMode)
        return std::make_unique<EditorModeAssetLoader>(std::move(assetBundlesFolder), database);
    return std::make_unique<RuntimeAssetLoader>(std::move(assetBundlesFolder), database);
}

Object* AssetLoader::LoadAsset(AssetInfo* assetInfo, const AssetTypeQuery& type) {
    if (!assetInfo) return nullptr;
    switch (assetInfo->assetLoadType) {
        case AssetLoadType::Project:
            return LoadFromProject(*assetInfo, type);
        case AssetLoadType::Resources:
            return LoadFromResources(*assetInfo, type);
        case AssetLoadType::AssetBundle:
            return LoadFromBundle(*assetInfo, type);
    }
    // Reached when the stored load type is none of the three enum values.
    return nullptr;
}

Object* AssetLoader::LoadFromProject(AssetInfo& info, const AssetTypeQuery& type) {
    // Without a database there is nothing to read assetPath with, so just the reference already
    // held by the entry counts.
    Object* asset = database ? database->DirectAsset(info) : info.asset;
    if (type.Accepts(asset)) return asset;
    Platform::Log::Error("Ассет " + info.assetName + " не является типом " + type.name);
    return nullptr;
}

Object* AssetLoader::LoadFromResources(AssetInfo& info, const AssetTypeQuery& type) {
    Object* asset = Platform::Engine::Resources::Load(info.location);
    if (type.Accepts(asset)) return asset;
    Platform::Log::Error("Не загружается ассет из папки ресурсы " + info.assetName + " " +
                         info.location + " или ассет не является типом " + type.name);
    return nullptr;
}

Object* AssetLoader::LoadFromBundle(AssetInfo& info, const AssetTypeQuery& type) {
    // Has to be asked before LoadBundle, after which the bundle is open in either case. A bundle
    // that someone opened earlier therefore stays open, while one opened just for this entry is
    // closed again.
    const bool wasOpen = assetBundlesManager.BundleLoaded(info.location);
    AssetBundle* bundle = assetBundlesManager.LoadBundle(info.location);
    if (!bundle) return nullptr;
    Object* asset = bundle->LoadAsset(info, database);
    // A bundle opened for this load is closed again; what it gave stays loaded.
    if (!wasOpen) assetBundlesManager.UnloadBundle(info.location, false);
    if (type.Accepts(asset)) return asset;
    Platform::Log::Error("Нет ассета " + info.assetName + " в бандле " + info.location +
                         " или ассет не является типом " + type.name);
    return nullptr;
}

Object* EditorModeAssetLoader::LoadFromBundle(AssetInfo& info, const AssetTypeQuery& type) {
    Object* asset = database ? database->DirectAsset(info) : info.asset;
    // Unlike the runtime path, a missing or mismatched asset is answered with null and no log line
    // here.
    return type.Accepts(asset) ? asset : nullptr;
}

}  // namespace Core
