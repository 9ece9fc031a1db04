#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/assets/AssetInfo.h"
#include "framework/assets/AssetTypes.h"

namespace Core {

class GameAssetsDatabaseConfigAsset;

// An open bundle: a JSON file {"assets": {"<asset name>": {asset}}} under the bundles folder.
// Assets read from it outlive it: they stay for the whole run, like every loaded asset.
class AssetBundle {
public:
    AssetBundle(std::string file, nlohmann::json assets)
        : file(std::move(file)), assets(std::move(assets)) {}
    const std::string& File() const { return file; }
    // The member of that name, read once; null when absent or broken (logged).
    Platform::Engine::Object* LoadAsset(const AssetInfo& entry,
                                        const GameAssetsDatabaseConfigAsset* db);
    bool IsOpen() const { return open; }
    void Close() { open = false; }

private:
    std::string file;
    nlohmann::json assets;
    std::map<std::string, Platform::Engine::Object*, std::less<>> loaded;
    bool open = true;
};

class AssetBundlesManager {
public:
    explicit AssetBundlesManager(std::string assetBundlesFolder)
        : assetBundlesFolder(std::move(assetBundlesFolder)) {}

    // The open bundle of the name, else opens content folder + folder + name + ".json";
    // logs "Не удается загрузить ассет бандл на пути <path>" and answers null on failure.
    AssetBundle* LoadBundle(const std::string& name);
    AssetBundle* GetCachedAssetBundle(const std::string& name);
    // Whether a live bundle is open under the name (a closed one is forgotten).
    bool BundleLoaded(const std::string& name);
    void UnloadBundle(const std::string& name, bool unloadAllLoadedObjects);
    const std::string& Folder() const { return assetBundlesFolder; }
    // How many times a bundle file was opened (tests).
    int OpenCount() const { return openCount; }

private:
    std::map<std::string, std::unique_ptr<AssetBundle>, std::less<>> loadedBundles;
    // Closed bundles keep what was read from them alive.
    std::vector<std::unique_ptr<AssetBundle>> closedBundles;
    std::string assetBundlesFolder;
    int openCount = 0;
};

// Loads database entries by their load type.
class AssetLoader {
public:
    AssetLoader(std::string assetBundlesFolder, const GameAssetsDatabaseConfigAsset* database)
        : assetBundlesManager(std::move(assetBundlesFolder)), database(database) {}
    virtual ~AssetLoader() = default;

    // An EditorModeAssetLoader when editorMode is set, else a RuntimeAssetLoader.
    static std::unique_ptr<AssetLoader> GetAssetLoader(
        bool editorMode, std::string assetBundlesFolder,
        const GameAssetsDatabaseConfigAsset* database);

    template <typename T>
    T* LoadAsset(AssetInfo* assetInfo) {
        return AssetType<T>::From(LoadAsset(assetInfo, AssetTypeQuery::Of<T>()));
    }
    // Null for a null entry, an unknown load type or an object that is not of the type.
    Platform::Engine::Object* LoadAsset(AssetInfo* assetInfo, const AssetTypeQuery& type);

    virtual Platform::Engine::Object* LoadFromProject(AssetInfo& info, const AssetTypeQuery& type);
    virtual Platform::Engine::Object* LoadFromResources(AssetInfo& info,
                                                        const AssetTypeQuery& type);
    virtual Platform::Engine::Object* LoadFromBundle(AssetInfo& info, const AssetTypeQuery& type);

    AssetBundlesManager& BundlesManager() { return assetBundlesManager; }

protected:
    AssetBundlesManager assetBundlesManager;
    const GameAssetsDatabaseConfigAsset* database;
};

class RuntimeAssetLoader : public AssetLoader {
public:
    using AssetLoader::AssetLoader;
};

// Serves bundle entries from their direct reference without opening a bundle.
class EditorModeAssetLoader : public AssetLoader {
public:
    using AssetLoader::AssetLoader;
    Platform::Engine::Object* LoadFromBundle(AssetInfo& info, const AssetTypeQuery& type) override;
};

}  // namespace Core
