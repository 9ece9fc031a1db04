/*
 * Turns the JSON asset list into entries, indexes them by id, name, label and unique type, and
 * answers lookups from those indexes. Load reads the file; FromJson checks each entry through
 * ReadEntry, fills assetInfos and calls Initialize, which looks for duplicates before it builds
 * the tables. The id table points into assetInfos, so after that list is changed Initialize has to
 * run again before further lookups. Failed lookups give null, 0 or an empty list, while bad
 * content throws ContentError. DirectAsset reads an entry's own file, and only on demand.
 */
#include "framework/assets/GameAssetsDatabaseConfigAsset.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "framework/assets/AssetFiles.h"
#include "framework/assets/AssetIds.h"
#include "platform/log/Log.h"

namespace Core {

using Platform::Engine::ContentContext;
using Platform::Engine::ContentError;

std::unique_ptr<GameAssetsDatabaseConfigAsset> GameAssetsDatabaseConfigAsset::Load(
    const std::filesystem::path& relative) {
    auto value = Platform::Engine::ReadContentJson(relative);
    auto database = FromJson(value, ContentContext{relative.generic_string(), ""});
    return database;
}

std::unique_ptr<GameAssetsDatabaseConfigAsset> GameAssetsDatabaseConfigAsset::FromJson(
    const nlohmann::json& value, const ContentContext& at) {
    auto database = std::make_unique<GameAssetsDatabaseConfigAsset>();
    database->name = "AssetsDatabase";
    database->sourceFile = at.file;
    at.Fields(value, {"assets"});
    const auto& entries = at.Require(value, "assets");
    if (!entries.is_array()) at.At("assets").Fail("expected an array");
    database->assetInfos.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        database->assetInfos.push_back(ReadEntry(entries[i], at.At("assets").At(i)));
    // Runs only once the list is complete, because the id table keeps pointers to its elements and
    // a growing vector could move them.
    database->Initialize();
    return database;
}

AssetInfo GameAssetsDatabaseConfigAsset::ReadEntry(const nlohmann::json& value,
                                                   const ContentContext& at) {
    if (!value.is_object()) at.Fail("expected an object");
    at.Fields(value, {"name", "id", "guid", "type", "loadType", "location", "asset", "labels"});
    AssetInfo entry;
    entry.assetName = at.String(value, "name");
    if (entry.assetName.empty()) at.At("name").Fail("the name cannot be empty");
    // The name is read first so that this message can offer the id made from it; a missing id is
    // never filled in silently.
    if (!value.contains("id"))
        at.At("id").Fail(fmt::format("required field is missing (the id made from the name is {})",
                                     AssetIds::FromName(entry.assetName)));
    const std::int64_t id = at.Integer(value, "id");
    // The range is checked on 64 bits before narrowing: 2147483647 passes, while 2147483648 is
    // refused instead of turning into another id.
    if (id < std::numeric_limits<std::int32_t>::min() ||
        id > std::numeric_limits<std::int32_t>::max())
        at.At("id").Fail("not a 32-bit number");
    // NameToHash and GetUniqueAssetId answer 0 for a miss, so a real entry with that id could not
    // be told from an absent one.
    if (id == 0) at.At("id").Fail("0 is the id of no asset");
    entry.hash = static_cast<std::int32_t>(id);
    entry.guid = at.String(value, "guid", "");
    entry.type = at.String(value, "type");
    if (entry.type.empty()) at.At("type").Fail("the type cannot be empty");

    const std::string loadType = at.String(value, "loadType", "Project");
    if (loadType == "AssetBundle") {
        entry.assetLoadType = AssetLoadType::AssetBundle;
    } else if (loadType == "Resources") {
        entry.assetLoadType = AssetLoadType::Resources;
    } else if (loadType == "Project") {
        entry.assetLoadType = AssetLoadType::Project;
    } else {
        at.At("loadType").Fail("expected AssetBundle, Resources or Project, not " + loadType);
    }
    entry.location = at.String(value, "location", "");
    if (entry.assetLoadType != AssetLoadType::Project && entry.location.empty())
        at.At("location").Fail("required for " + loadType + " entries");
    entry.assetPath = at.String(value, "asset", "");
    if (entry.assetLoadType == AssetLoadType::Project && entry.assetPath.empty())
        at.At("asset").Fail("required for Project entries");
    // Both name files of the content folder and must stay inside it.
    for (const char* field : {"location", "asset"}) {
        const std::filesystem::path path(field[0] == 'l' ? entry.location : entry.assetPath);
        // A root name is tested as well, since on Windows C:file has one without being absolute.
        // An empty path has no parts and passes, as it must for whichever of the two fields the
        // load type leaves optional.
        bool escapes = path.is_absolute() || path.has_root_name();
        // Whole parts are compared, so a/../b is refused while a..b is accepted.
        for (const auto& part : path)
            escapes = escapes || part == "..";
        if (escapes) at.At(field).Fail("must be a path inside the content folder");
    }

    // A null labels value counts as absent. An empty array gives a present but empty list; either
    // way the entry is still found under the label "all".
    if (auto labels = value.find("labels"); labels != value.end() && !labels->is_null()) {
        if (!labels->is_array()) at.At("labels").Fail("expected an array of strings");
        entry.assetLabels.emplace();
        for (std::size_t i = 0; i < labels->size(); ++i) {
            if (!(*labels)[i].is_string() || (*labels)[i].get<std::string>().empty())
                at.At("labels").At(i).Fail("expected a label name");
            entry.assetLabels->push_back((*labels)[i].get<std::string>());
        }
    }
    return entry;
}

// Builds the field path shown in errors: index 3 and field id give /assets/3/id.
std::string GameAssetsDatabaseConfigAsset::EntryField(std::size_t index, const char* field) const {
    return fmt::format("/assets/{}/{}", index, field);
}

// Makes one pass, with try_emplace keeping the first holder of each key. If entries 0, 1 and 2
// share an id, 1 and 2 are both reported against 0. One entry can give up to three findings, in
// the order id, name, labels.
std::vector<GameAssetsDatabaseConfigAsset::Duplicate> GameAssetsDatabaseConfigAsset::FindDuplicates(
    const std::vector<AssetInfo>& entries, const std::vector<std::size_t>* places) {
    // Only the message uses places; the index in a finding stays the position in entries. With
    // places {0, 3, 4}, entries[2] clashing with entries[1] gets index 2 and a message naming
    // /assets/3.
    const auto place = [&](std::size_t k) { return places ? (*places)[k] : k; };
    std::vector<Duplicate> found;
    std::unordered_map<std::int32_t, std::size_t> ids;
    std::unordered_map<std::string, std::size_t> names, uniqueTypes;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const AssetInfo& entry = entries[k];
        if (auto [it, added] = ids.try_emplace(entry.hash, k); !added)
            found.push_back({k, "id",
                             fmt::format("the id {} is already used by /assets/{} ({})", entry.hash,
                                         place(it->second), entries[it->second].assetName)});
        if (auto [it, added] = names.try_emplace(entry.assetName, k); !added)
            found.push_back({k, "name",
                             fmt::format("the name {} is already used by /assets/{}",
                                         entry.assetName, place(it->second))});
        const auto& labels = entry.assetLabels;
        if (labels && std::find(labels->begin(), labels->end(), UniqueLabel) != labels->end())
            if (auto [it, added] = uniqueTypes.try_emplace(entry.type, k); !added)
                found.push_back(
                    {k, "labels",
                     fmt::format(
                         "a second Unique asset of the type {} (the first is /assets/{}, {})",
                         entry.type, place(it->second), entries[it->second].assetName)});
    }
    return found;
}

void GameAssetsDatabaseConfigAsset::CreateAssetTable() {
    // Checked before the tables are cleared, so a refused list leaves the earlier tables as they
    // were. It also means that no emplace below meets a key already present.
    if (const auto duplicates = FindDuplicates(assetInfos); !duplicates.empty())
        throw ContentError(sourceFile,
                           EntryField(duplicates.front().index, duplicates.front().field),
                           duplicates.front().message);
    hashToNamesTable = {};
    nameToHashTable = {};
    assetTable = {};
    hashToNamesTable.reserve(assetInfos.size());
    nameToHashTable.reserve(assetInfos.size());
    assetTable.reserve(assetInfos.size());
    for (AssetInfo& entry : assetInfos) {
        assetTable.emplace(entry.hash, &entry);
        nameToHashTable.emplace(entry.assetName, entry.hash);
        hashToNamesTable.emplace(entry.hash, entry.assetName);
    }
}

void GameAssetsDatabaseConfigAsset::Initialize() {
    CreateAssetTable();

    assetIdsByLabel = {};
    assetLabels = {all};
    // Creates the list even when there are no entries, so that "all" is a known label in an empty
    // database too.
    assetIdsByLabel[all];
    for (const AssetInfo& entry : assetInfos) {
        assetIdsByLabel[all].push_back(entry.hash);
        if (!entry.assetLabels) continue;
        for (const std::string& label : *entry.assetLabels) {
            // The map keeps no order, so a label is also added to assetLabels the first time it is
            // met.
            auto [it, added] = assetIdsByLabel.try_emplace(label);
            if (added) assetLabels.push_back(label);
            it->second.push_back(entry.hash);
        }
    }

    // One per type: CreateAssetTable refused a second one.
    uniqueAssetIdsByType = {};
    // The ids in the label lists come from assetInfos, so at() finds them in the table just
    // rebuilt.
    if (auto unique = assetIdsByLabel.find(UniqueLabel); unique != assetIdsByLabel.end())
        for (std::int32_t id : unique->second)
            uniqueAssetIdsByType.try_emplace(assetTable.at(id)->type, id);
}

const std::string* GameAssetsDatabaseConfigAsset::HashToName(std::int32_t hash) const {
    auto it = hashToNamesTable.find(hash);
    return it == hashToNamesTable.end() ? nullptr : &it->second;
}

std::int32_t GameAssetsDatabaseConfigAsset::NameToHash(std::string_view assetName) const {
    auto it = nameToHashTable.find(assetName);
    return it == nameToHashTable.end() ? 0 : it->second;
}

bool GameAssetsDatabaseConfigAsset::AssetExists(std::int32_t hash) const {
    return assetTable.contains(hash);
}

// Gives a pointer into assetInfos, so a caller's change shows in the database even though the
// method is const. A changed id, name, type or label does not reach the tables until Initialize
// runs.
AssetInfo* GameAssetsDatabaseConfigAsset::GetAssetInfo(std::int32_t hash) const {
    auto it = assetTable.find(hash);
    if (it == assetTable.end()) {
        Platform::Log::Error(fmt::format("Нет информации об ассете в базе {}", hash));
        return nullptr;
    }
    return it->second;
}

std::int32_t GameAssetsDatabaseConfigAsset::GetUniqueAssetId(std::string_view typeName) const {
    auto it = uniqueAssetIdsByType.find(typeName);
    if (it == uniqueAssetIdsByType.end()) {
        Platform::Log::Error(
            fmt::format("Нет уникального ассета в базе для типа {} Нужно пометить "
                        "ассет этого типа Ассет Лейблом Unique и пересобрать базу "
                        "ассетов",
                        typeName));
        return 0;
    }
    return it->second;
}

AssetInfo* GameAssetsDatabaseConfigAsset::GetAssetInfo(std::string_view typeName) const {
    const std::int32_t id = GetUniqueAssetId(typeName);
    // The miss is already logged; going on would log a second message about id 0.
    if (id == 0) return nullptr;
    return GetAssetInfo(id);
}

std::vector<std::int32_t> GameAssetsDatabaseConfigAsset::GetAssetHashesByLabel(
    std::string_view label) const {
    auto it = assetIdsByLabel.find(label);
    if (it == assetIdsByLabel.end()) return {};
    return it->second;
}

std::vector<std::string> GameAssetsDatabaseConfigAsset::GetAssetIdsByLabel(
    std::string_view label) const {
    std::vector<std::string> names;
    for (std::int32_t id : GetAssetHashesByLabel(label)) {
        const std::string* name = HashToName(id);
        // An id without a name keeps its place as an empty string, so positions match those from
        // GetAssetHashesByLabel.
        names.push_back(name ? *name : std::string());
    }
    return names;
}

Platform::Engine::Object* GameAssetsDatabaseConfigAsset::DirectAsset(AssetInfo& entry) const {
    if (entry.asset || entry.assetPath.empty() || entry.assetRead) return entry.asset;
    // Set before the read, so a broken file is tried and logged once, not at each call. Exceptions
    // other than ContentError pass through to the caller, and the mark stays set.
    entry.assetRead = true;
    try {
        entry.ownedAsset = AssetFiles::Read(entry.assetPath, entry, this);
        entry.asset = entry.ownedAsset.get();
    } catch (const ContentError& e) {
        Platform::Log::Error(e.what());
    }
    return entry.asset;
}

}  // namespace Core
