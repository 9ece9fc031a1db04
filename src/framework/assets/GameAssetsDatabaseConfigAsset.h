#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/assets/AssetInfo.h"
#include "framework/assets/AssetTypes.h"
#include "platform/assets/Asset.h"
#include "platform/assets/ContentLoader.h"

namespace Core {

// The list of every asset the asset system reaches, with lookup tables built from it.
// It never loads an asset itself.
class GameAssetsDatabaseConfigAsset : public Platform::Engine::ScriptableObject {
public:
    static constexpr const char* all = "all";
    static constexpr const char* UniqueLabel = "Unique";
    static constexpr const char* DefaultFile = "assets.json";

    std::vector<AssetInfo> assetInfos;
    // The file the entries came from, named by duplicate-key errors.
    std::string sourceFile = DefaultFile;

    // Reads the database file of the content folder (see data/README.md) and builds the
    // tables; a malformed file or a duplicate key is a ContentError naming file and field.
    static std::unique_ptr<GameAssetsDatabaseConfigAsset> Load(
        const std::filesystem::path& relative = DefaultFile);
    static std::unique_ptr<GameAssetsDatabaseConfigAsset> FromJson(
        const nlohmann::json& value, const Platform::Engine::ContentContext& at);
    // One entry's fields, checked (name, id, type, loadType, location, asset, labels).
    static AssetInfo ReadEntry(const nlohmann::json& value,
                               const Platform::Engine::ContentContext& at);

    // An entry that breaks a uniqueness rule of the database: its id or its name is used by an
    // earlier entry, or it is a second "Unique" entry of its type. `index` is the entry's place
    // in the list, `field` the key at fault; the message names the earlier entry by its place
    // under "assets".
    struct Duplicate {
        std::size_t index;
        const char* field;
        std::string message;
    };
    // Every break of the rules, in list order; each rule compares with the first entry that
    // holds the id, name or type. `places[k]`, when given, is where entries[k] stands in the
    // file (an entry that could not be read leaves a gap).
    static std::vector<Duplicate> FindDuplicates(const std::vector<AssetInfo>& entries,
                                                 const std::vector<std::size_t>* places = nullptr);

    // Builds every table; the first break of the uniqueness rules is a ContentError naming the
    // entry's field.
    void Initialize();
    // Rebuilds the id and name tables only.
    void CreateAssetTable();

    // Null (no message) when absent.
    const std::string* HashToName(std::int32_t hash) const;
    // 0 (no message) when absent.
    std::int32_t NameToHash(std::string_view assetName) const;
    bool AssetExists(std::int32_t hash) const;
    // Logs "Нет информации об ассете в базе <id>" when absent.
    AssetInfo* GetAssetInfo(std::int32_t hash) const;
    // The entry of the type labelled "Unique"; logs and answers 0 / null when absent.
    std::int32_t GetUniqueAssetId(std::string_view typeName) const;
    AssetInfo* GetAssetInfo(std::string_view typeName) const;
    template <typename T>
    std::int32_t GetUniqueAssetId() const {
        return GetUniqueAssetId(AssetType<T>::Name());
    }
    // New arrays; empty for an unknown label.
    std::vector<std::int32_t> GetAssetHashesByLabel(std::string_view label) const;
    std::vector<std::string> GetAssetIdsByLabel(std::string_view label) const;
    // "all" first, then every label in the order first met.
    const std::vector<std::string>& GetAssetLabels() const { return assetLabels; }

    // The directly held asset of an entry, reading its file on first use; null (logged with
    // file and field) when the file is missing or broken.
    Platform::Engine::Object* DirectAsset(AssetInfo& entry) const;

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    template <typename V>
    using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

    std::string EntryField(std::size_t index, const char* field) const;

    std::unordered_map<std::int32_t, std::string> hashToNamesTable;
    StringMap<std::int32_t> nameToHashTable;
    std::unordered_map<std::int32_t, AssetInfo*> assetTable;
    StringMap<std::vector<std::int32_t>> assetIdsByLabel;
    StringMap<std::int32_t> uniqueAssetIdsByType;
    std::vector<std::string> assetLabels{all};
};

}  // namespace Core
