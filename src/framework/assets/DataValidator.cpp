/*
 * Checks a content folder by reading it with the game's own loaders and collecting the faults as a
 * list of problems instead of stopping at the first. Run parses the JSON files, reads the
 * addressable catalogue and builds a database from the entries that read; the later checks look
 * things up in these three, so the order of steps is fixed. Faults arrive as direct Error calls,
 * as exceptions that Add turns into problems, and as error messages caught by a log sink that is
 * in place while Run works. Report prints the outcome and turns it into a status number.
 */
#include "framework/assets/DataValidator.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "framework/assets/AssetFiles.h"
#include "framework/assets/EditorAttributes.h"
#include "framework/assets/GameAssetsDatabaseConfigAsset.h"
#include "platform/assets/ContentLoader.h"
#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/sdk/BillingService.h"

namespace Core {

using Platform::Engine::ContentContext;
using Platform::Engine::ContentError;
using Platform::Engine::ContentFolder;
using Platform::Engine::ContentTypes;
namespace fs = std::filesystem;

namespace {

// These paths are relative to the checked folder and have the same form as the keys of files.
constexpr const char* DatabaseFile = GameAssetsDatabaseConfigAsset::DefaultFile;
constexpr const char* CatalogueFile = "addressables.json";
constexpr const char* StoreCatalogueFile = "store/catalogue.json";

// An empty result covers a value that is no object, a missing field and a field that is no string,
// so callers can compare the type without looking at the shape first.
std::string TypeOf(const nlohmann::json& value) {
    if (!value.is_object()) return {};
    auto it = value.find("type");
    return it != value.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// An empty field is shown as "/", meaning the file as a whole: a missing file reads "a.json: /:
// file not found". Run also uses this text as the key for dropping repeats, so two problems with
// equal text count as one.
std::string DataProblem::Text() const {
    return fmt::format("{}: {}: {}", file, field.empty() ? "/" : field, message);
}

DataValidator::DataValidator(fs::path folder) : folder(std::move(folder)) {}
DataValidator::~DataValidator() = default;

namespace {

// A static inside a function is built on first use, so initialisers in other source files can
// register checks whatever order they run in.
std::map<std::string, DataValidator::SetCheck>& SetChecks() {
    static std::map<std::string, DataValidator::SetCheck> checks;
    return checks;
}

}  // namespace

// A name that is already registered has its check replaced. The map is sorted, so checks run in
// the order of their names, not of registration.
void DataValidator::AddSetCheck(std::string name, SetCheck check) {
    SetChecks()[std::move(name)] = std::move(check);
}

void DataValidator::RunSetChecks() {
    // A class local to a member function has that function's access, which is how the view reaches
    // the validator's private members. It lives on this function's stack, so a check must not keep
    // a reference to it.
    struct View final : DataSetView {
        DataValidator& validator;
        explicit View(DataValidator& validator) : validator(validator) {}
        const std::map<std::string, nlohmann::json>& Files() const override {
            return validator.files;
        }
        const nlohmann::json* Json(const std::string& relative) const override {
            auto it = validator.files.find(relative);
            return it == validator.files.end() ? nullptr : &it->second;
        }
        const AssetInfo* AssetNamed(std::string_view name) const override {
            if (!validator.database) return nullptr;
            // An id of 0 is taken as "no such name" and does not go on to the lookup by id.
            const std::int32_t id = validator.database->NameToHash(name);
            return id == 0 ? nullptr : AssetWithId(id);
        }
        const AssetInfo* AssetWithId(std::int32_t id) const override {
            // Null stands for an unknown id and also for a run in which no database could be
            // built.
            if (!validator.database || !validator.database->AssetExists(id)) return nullptr;
            return validator.database->GetAssetInfo(id);
        }
        void Error(std::string file, std::string field, std::string message) const override {
            validator.Error(std::move(file), std::move(field), std::move(message));
        }
    } view(*this);
    for (const auto& [name, check] : SetChecks()) {
        // Caught for each check separately, so one that throws loses only the rest of its own
        // findings and the next ones still run.
        try {
            check(view);
        } catch (const std::exception& e) {
            Error(folder.string(), "", "the check of " + name + " stopped: " + e.what());
        }
    }
}

std::vector<DataProblem> DataValidator::Run() {
    // The tables of an earlier run are emptied first, so its findings do not mix with the new
    // ones.
    problems.clear();
    files.clear();
    blueprints.clear();
    catalogue.clear();
    database.reset();
    // Tested before the content folder and the log sink are replaced, so this return has nothing
    // to restore.
    if (!fs::is_directory(folder)) {
        Error(folder.string(), "", "no such folder");
        return problems;
    }
    // Loaders reach other files of the set through the content folder.
    struct Restore {
        // The destructor unloads before it puts the old folder back, so resources read from the
        // checked set are not left behind for code that works with the previous folder.
        fs::path previous;
        ~Restore() {
            Platform::Engine::Resources::UnloadAll();
            ContentFolder::Override(previous);
        }
    } restore{ContentFolder::Override(folder)};
    // Resources loaded before the override could otherwise answer in place of the files being
    // checked.
    Platform::Engine::Resources::UnloadAll();
    // Loaders log what they leave out (a language that cannot be read, a missing font): for
    // the validator those are errors of the file being read.
    struct Sink {
        // SetSink returns the sink it replaces, and the destructor puts that one back. This object
        // is declared after restore and so destroyed before it: what the final unloading logs goes
        // to the previous sink and not into problems.
        Platform::Log::Sink previous;
        ~Sink() { Platform::Log::SetSink(std::move(previous)); }
    } sink{Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view message) {
        // Messages below error level are dropped while the sink is in place. An error logged while
        // currentFile is still empty is filed under the folder.
        if (level == Platform::LogLevel::Error)
            Error(currentFile.empty() ? folder.string() : currentFile, "",
                  "reading it logged: " + std::string(message));
    })};
    // ReadCatalogue comes before CheckDatabase because blueprints and templates have their
    // addressable keys looked up in catalogue, and CheckBlueprintChains needs the blueprints that
    // CheckDatabase gathers. An exception that escapes one step skips the remaining ones, but the
    // problems found up to then are kept.
    try {
        CheckJsonFiles();
        ReadCatalogue();
        CheckDatabase();
        CheckBlueprintChains();
        CheckAddressables();
        CheckResources();
        CheckStoreCatalogue();
        CheckProjectScene();
        RunSetChecks();
    } catch (const std::exception& e) {
        Error(folder.string(), "", std::string("the check stopped: ") + e.what());
    }

    // One file can be read several times, for instance for a database entry and again as an
    // addressable, and then gives the same fault each time. The first is kept, and the order of
    // discovery is preserved.
    std::vector<DataProblem> unique;
    std::set<std::string> seen;
    for (auto& problem : problems)
        if (seen.insert(problem.Text()).second) unique.push_back(std::move(problem));
    problems = std::move(unique);
    return problems;
}

void DataValidator::CheckJsonFiles() {
    std::vector<fs::path> paths;
    for (const auto& item : fs::recursive_directory_iterator(folder))
        if (item.is_regular_file() && item.path().extension() == ".json")
            paths.push_back(item.path());
    // Directory iteration has no promised order; sorting keeps the sequence of parse errors the
    // same from run to run.
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) {
        // The generic form has forward slashes on every platform, so a key such as
        // "resources/ui/menu.json" matches paths put together elsewhere in the validator.
        const std::string relative = fs::relative(path, folder).generic_string();
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // A file that does not parse is reported here and stays out of files. Later steps see it
        // as existing but without a value, and need not report it again.
        try {
            files.emplace(relative, Platform::Engine::ParseContentJson(text.str(), relative));
        } catch (const ContentError& e) {
            Add(e, relative);
        }
    }
}

bool DataValidator::Exists(const std::string& relative) const {
    return fs::is_regular_file(folder / relative);
}

// Null covers a missing file, one without the .json extension and one that did not parse. Callers
// that must tell a missing file from the others ask Exists first.
const nlohmann::json* DataValidator::Json(const std::string& relative) {
    auto it = files.find(relative);
    return it == files.end() ? nullptr : &it->second;
}

void DataValidator::CheckDatabase() {
    // This file is required, unlike the addressable and store catalogues. Returning here leaves
    // database null, which the later steps that use it test for.
    if (!Exists(DatabaseFile)) {
        Error(DatabaseFile, "", "file not found");
        return;
    }
    const nlohmann::json* value = Json(DatabaseFile);
    if (!value) return;
    const ContentContext at{DatabaseFile, ""};
    const nlohmann::json* entries = nullptr;
    try {
        // Points into files, which is not changed after CheckJsonFiles, so the pointer stays good
        // for the whole function.
        entries = &at.Require(*value, "assets");
        if (!entries->is_array()) at.At("assets").Fail("expected an array");
    } catch (const ContentError& e) {
        Add(e, DatabaseFile);
        return;
    }

    // Caught apart from the block above: an unknown field beside "assets" is reported, but it does
    // not keep the entries from being read.
    try {
        at.Fields(*value, {"assets"});
    } catch (const ContentError& e) {
        Add(e, DatabaseFile);
    }
    // Every entry that reads, then the database's own uniqueness rules over them: an entry
    // that breaks one is reported and left out, the rest are checked further.
    std::vector<AssetInfo> read;
    std::vector<std::size_t> places;  // each read entry's place in the file
    for (std::size_t i = 0; i < entries->size(); ++i) {
        try {
            read.push_back(
                GameAssetsDatabaseConfigAsset::ReadEntry((*entries)[i], at.At("assets").At(i)));
            // Reached only when ReadEntry did not throw, which keeps read and places in step. If
            // entry 1 of three fails, places is {0, 2}, and a fault in read[1] is correctly
            // reported at /assets/2.
            places.push_back(i);
        } catch (const ContentError& e) {
            Add(e, DatabaseFile);
        }
    }
    // Entries are flagged and not erased at once, because duplicate.index counts positions in read
    // and an erase would shift the ones still to be handled.
    std::vector<bool> broken(read.size(), false);
    for (const auto& duplicate : GameAssetsDatabaseConfigAsset::FindDuplicates(read, &places)) {
        Error(DatabaseFile, at.At("assets").At(places[duplicate.index]).At(duplicate.field).pointer,
              duplicate.message);
        broken[duplicate.index] = true;
    }
    database = std::make_unique<GameAssetsDatabaseConfigAsset>();
    std::vector<std::size_t> indexes;  // each kept entry's place in the file
    for (std::size_t k = 0; k < read.size(); ++k) {
        if (broken[k]) continue;
        database->assetInfos.push_back(std::move(read[k]));
        // Does for assetInfos what places does for read: with places {0, 2, 3} and the middle
        // entry broken, indexes becomes {0, 3}.
        indexes.push_back(places[k]);
    }
    database->sourceFile = DatabaseFile;
    database->Initialize();

    for (std::size_t k = 0; k < database->assetInfos.size(); ++k) {
        AssetInfo& entry = database->assetInfos[k];
        const std::string field = fmt::format("/assets/{}", indexes[k]);
        // The load type decides where the entry's content lies: Project gives the path itself,
        // Resources a location below resources/ without its extension, and AssetBundle a bundle
        // file plus a name inside it. A Resources location of "ui/menu" therefore means
        // resources/ui/menu.json.
        switch (entry.assetLoadType) {
            case AssetLoadType::Project:
                CheckAssetFile(entry.assetPath, entry, field + "/asset");
                break;
            case AssetLoadType::Resources:
                CheckAssetFile("resources/" + entry.location + ".json", entry, field + "/location");
                break;
            case AssetLoadType::AssetBundle: {
                const std::string bundle = "AssetBundles/" + entry.location + ".json";
                if (!Exists(bundle)) {
                    Error(DatabaseFile, field + "/location", "no bundle file " + bundle);
                    break;
                }
                const nlohmann::json* bundleValue = Json(bundle);
                if (!bundleValue) break;
                const auto assets =
                    bundleValue->is_object() ? bundleValue->find("assets") : bundleValue->end();
                if (!bundleValue->is_object() || assets == bundleValue->end() ||
                    !assets->is_object()) {
                    Error(bundle, "/assets", "expected an object of assets by name");
                    break;
                }
                // Runs again for each entry that uses the bundle; the repeated reports are dropped
                // at the end of Run.
                if (auto unknown = Platform::Engine::UnknownJsonField(*bundleValue, {"assets"})) {
                    Error(bundle, "/" + *unknown, "unknown field " + *unknown);
                    break;
                }
                auto member = assets->find(entry.assetName);
                if (member == assets->end()) {
                    Error(DatabaseFile, field + "/location",
                          "the bundle " + bundle + " holds no asset " + entry.assetName);
                    break;
                }
                CheckAssetValue(*member, bundle, "/assets/" + entry.assetName, entry);
                // A bundled entry may also name a project file, and then both the bundled value
                // and that file have to read.
                if (!entry.assetPath.empty())
                    CheckAssetFile(entry.assetPath, entry, field + "/asset");
                break;
            }
        }
    }
}

void DataValidator::CheckAssetFile(const std::string& relative, AssetInfo& entry,
                                   const std::string& field) {
    // A missing file is blamed on the database entry that names it, while faults inside an
    // existing file are blamed on that file.
    if (!Exists(relative)) {
        Error(DatabaseFile, field, "no file " + relative);
        return;
    }
    if (const nlohmann::json* value = Json(relative)) CheckAssetValue(*value, relative, "", entry);
}

void DataValidator::CheckAssetValue(const nlohmann::json& value, const std::string& file,
                                    const std::string& pointer, AssetInfo& entry) {
    // A type that no part of the game reads fails as the game fails on it: "unknown asset type".
    const std::string type = TypeOf(value);
    // Set before any reader runs, so that errors logged by Make are filed under this file.
    currentFile = file;
    // These checks work on the raw JSON and come before Make, so their findings are recorded even
    // when Make throws.
    if (type == "SceneObject") CheckTemplateReferences(value, file, pointer);
    if (type == "EntityBuilder") CheckBlueprintSources(value, file, pointer);
    if (type == "ContractInfo") CheckNamedAssets(value, "quests", "Quest", file, pointer);
    try {
        auto object = AssetFiles::Make(value, ContentContext{file, pointer}, entry, database.get());
        // Blueprints are only gathered here, because an ancestor may be an entry that is still to
        // be read; the chains are followed when the whole database has been gone through. An
        // ancestor of 0 stands for none.
        if (auto* blueprint = dynamic_cast<BlueprintAsset*>(object.get()))
            blueprints.push_back(
                {entry.hash,
                 blueprint->blueprint->HasAncestor() ? blueprint->blueprint->Ancestor() : 0, file,
                 pointer + "/ancestor"});
    } catch (const std::exception& e) {
        Add(e, file);
    }
}

void DataValidator::CheckBlueprintChains() {
    if (!database) return;
    // Holds pointers into blueprints, so that vector must not grow while the map is in use. An
    // entry read both from a bundle and from its project file appears there twice, and emplace
    // keeps the first.
    std::unordered_map<std::int32_t, const Blueprint*> byId;
    for (const auto& blueprint : blueprints)
        byId.emplace(blueprint.id, &blueprint);
    for (const auto& blueprint : blueprints) {
        if (blueprint.ancestor == 0) continue;
        const AssetInfo* ancestor = nullptr;
        for (const auto& entry : database->assetInfos)
            if (entry.hash == blueprint.ancestor) ancestor = &entry;
        if (!ancestor) {
            Error(blueprint.file, blueprint.ancestorField,
                  fmt::format("no asset has the id {}", blueprint.ancestor));
            continue;
        }
        if (ancestor->type != AssetType<EntityBuilder>::Name()) {
            Error(blueprint.file, blueprint.ancestorField,
                  "the ancestor " + ancestor->assetName + " is no blueprint");
            continue;
        }
        // The required label comes from the attribute of the field, as in CheckAssetId. A missing
        // label does not end the pass, so the chain is still searched for loops.
        const std::string label(EditorAttributes::AssetLabelOf("EntityBuilder.ancestor"));
        const auto& labels = ancestor->assetLabels;
        if (!labels || std::find(labels->begin(), labels->end(), label) == labels->end())
            Error(blueprint.file, blueprint.ancestorField,
                  "the ancestor " + ancestor->assetName + " is not labelled " + label);

        // The blueprint itself is already in the set, so a chain 5 -> 8 -> 5 is caught: 8 is
        // added, then 5 is refused and the loop is reported.
        std::unordered_set<std::int32_t> visited{blueprint.id};
        // The id was taken from an entry of this same database, so its name is expected to be
        // there; names further up the chain may be missing and fall back to the number.
        std::string chain = *database->HashToName(blueprint.id);
        int depth = 0;
        for (std::int32_t id = blueprint.ancestor; id != 0;) {
            const std::string* name = database->HashToName(id);
            chain += " -> " + (name ? *name : std::to_string(id));
            if (!visited.insert(id).second) {
                Error(blueprint.file, blueprint.ancestorField,
                      "the ancestor chain loops: " + chain);
                break;
            }
            // Counts ancestors without the blueprint itself: if the limit were 3, a third ancestor
            // would pass and a fourth would be reported.
            if (++depth > EntityBuilder::MaxAncestorDepth) {
                Error(blueprint.file, blueprint.ancestorField,
                      fmt::format("the ancestor chain is deeper than {}",
                                  EntityBuilder::MaxAncestorDepth));
                break;
            }
            // An id with no gathered blueprint ends the walk quietly. An ancestor missing further
            // up is reported in the pass over the blueprint that names it.
            auto next = byId.find(id);
            id = next == byId.end() ? 0 : next->second->ancestor;
        }
    }
}

// Collects the well-formed pairs of key and path early and without complaint, since
// CheckAddressables reports the malformed entries later. For a repeated key the first path stays,
// which agrees with CheckAddressables blaming the later entry.
void DataValidator::ReadCatalogue() {
    const nlohmann::json* value = Json(CatalogueFile);
    if (!value || !value->is_object()) return;
    auto entries = value->find("entries");
    if (entries == value->end() || !entries->is_array()) return;
    for (const auto& entry : *entries)
        if (entry.is_object() && entry.contains("guid") && entry["guid"].is_string() &&
            entry.contains("path") && entry["path"].is_string())
            catalogue.try_emplace(entry["guid"].get<std::string>(),
                                  entry["path"].get<std::string>());
}

void DataValidator::CheckReference(const nlohmann::json& reference, const std::string& file,
                                   const std::string& pointer) {
    // A reference is written either as a bare key or as an object with a guid and, optionally, the
    // name of a sub-object; only the second form can fill sub.
    std::string guid, sub;
    if (reference.is_string()) {
        guid = reference.get<std::string>();
    } else if (reference.is_object() && reference.contains("guid") &&
               reference["guid"].is_string()) {
        guid = reference["guid"].get<std::string>();
        if (auto it = reference.find("subObjectName"); it != reference.end() && it->is_string())
            sub = it->get<std::string>();
    } else {
        return;  // the loader reports the shape
    }
    // An empty key counts as a reference left unset, which is no error here.
    if (guid.empty()) return;
    auto entry = catalogue.find(guid);
    if (entry == catalogue.end()) {
        Error(file, pointer, "no addressable asset has the key " + guid);
        return;
    }
    // Without a sub-object name it is enough that the key exists. With one, the target has to be
    // an atlas: guid "a1" with subObjectName "coin" needs a member "coin" among the sprites of the
    // file that "a1" leads to.
    if (sub.empty()) return;
    const nlohmann::json* target = Json(entry->second);
    if (!target) return;
    if (TypeOf(*target) != "SpriteAtlas") {
        Error(file, pointer, "the addressable asset " + guid + " is no sprite atlas");
        return;
    }
    auto sprites = target->find("sprites");
    if (sprites == target->end() || !sprites->is_object() || !sprites->contains(sub))
        Error(file, pointer, "the atlas " + guid + " has no sprite " + sub);
}

void DataValidator::CheckTemplateReferences(const nlohmann::json& node, const std::string& file,
                                            const std::string& pointer) {
    if (!node.is_object()) return;
    if (auto behaviours = node.find("behaviours");
        behaviours != node.end() && behaviours->is_array()) {
        for (std::size_t i = 0; i < behaviours->size(); ++i) {
            const auto& behaviour = (*behaviours)[i];
            const std::string type = TypeOf(behaviour);
            // The fields that hold addressable references are listed by behaviour type. A new type
            // with such a field has to be added here, or its keys are not looked up.
            std::vector<const char*> fields;
            if (type == "SpriteWrapper" || type == "AtlasedSpriteWrapper") fields = {"asset"};
            if (type == "TemplateWrapper" || type == "AddressableMeshFilterHandler")
                fields = {"reference"};
            if (type == "SkinnedMeshWrapper") fields = {"material", "meshReference"};
            // Reading a missing key from a const json with operator[] is undefined, so contains
            // has to come first.
            for (const char* field : fields)
                if (behaviour.contains(field))
                    CheckReference(behaviour[field], file,
                                   fmt::format("{}/behaviours/{}/{}", pointer, i, field));
        }
    }
    // Each level extends the pointer, so a fault deep in the tree reads like
    // /children/0/children/2/behaviours/1/asset.
    if (auto children = node.find("children"); children != node.end() && children->is_array())
        for (std::size_t i = 0; i < children->size(); ++i)
            CheckTemplateReferences((*children)[i], file,
                                    fmt::format("{}/children/{}", pointer, i));
}

// Uses database without a test: the calls come from CheckAssetValue, which is reached only after
// CheckDatabase has built it. The id stays 64 bits wide, so a number too large for a 32-bit hash
// finds no asset and is reported instead of wrapping round to the id of another.
void DataValidator::CheckAssetId(std::int64_t id, std::string_view field, const std::string& file,
                                 const std::string& pointer) {
    const std::string label(EditorAttributes::AssetLabelOf(field));
    const AssetInfo* found = nullptr;
    for (const auto& entry : database->assetInfos)
        if (entry.hash == id) found = &entry;
    if (!found) {
        Error(file, pointer, fmt::format("no asset has the id {}", id));
        return;
    }
    const auto& labels = found->assetLabels;
    // An empty label means the field asks for none, and then the asset's existence is enough.
    // Otherwise an asset without a label list fails just as one whose list lacks the label.
    if (!label.empty() &&
        (!labels || std::find(labels->begin(), labels->end(), label) == labels->end()))
        Error(file, pointer, "the asset " + found->assetName + " is not labelled " + label);
}

void DataValidator::CheckNamedAssets(const nlohmann::json& object, std::string_view key,
                                     std::string_view typeSuffix, const std::string& file,
                                     const std::string& pointer) {
    if (!database || !object.is_object()) return;
    const auto list = object.find(std::string(key));
    if (list == object.end() || !list->is_array()) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& name = (*list)[i];
        if (!name.is_string()) continue;  // the component's own reader names that fault
        const std::string at = fmt::format("{}/{}/{}", pointer, key, i);
        const AssetInfo* found = nullptr;
        for (const auto& info : database->assetInfos)
            if (info.assetName == name.get<std::string>()) found = &info;
        if (found == nullptr) {
            Error(file, at, "no asset is named " + name.get<std::string>());
            continue;
        }
        // Types are stored under their full names, so only the ending is compared: for
        // "Core.Quest", ten characters, and the suffix "Quest", five, the substring from 5
        // matches. The length test comes first because the unsigned subtraction would wrap for a
        // shorter type.
        const std::string_view type = found->type;
        if (type.size() < typeSuffix.size() ||
            type.substr(type.size() - typeSuffix.size()) != typeSuffix)
            Error(file, at, "the asset " + found->assetName + " is no " + std::string(typeSuffix));
    }
}

void DataValidator::CheckBlueprintSources(const nlohmann::json& value, const std::string& file,
                                          const std::string& pointer) {
    auto components = value.find("components");
    if (components == value.end() || !components->is_array()) return;
    // Three kinds of component are looked into, each naming assets in its own way; the others pass
    // through untouched. A new component that refers to assets needs its own branch here.
    for (std::size_t i = 0; i < components->size(); ++i) {
        const auto& component = (*components)[i];
        if (component.is_object() &&
            component.value("component", "") == "ContractsSettingsComponent" &&
            component.contains("value")) {
            CheckNamedAssets(component["value"], "contracts", "ContractInfo", file,
                             fmt::format("{}/components/{}/value", pointer, i));
            continue;
        }
        if (component.is_object() && component.value("component", "") == "ScenariosComponent") {
            CheckScenarioList(component, file,
                              fmt::format("{}/components/{}/value/scenarios", pointer, i));
            continue;
        }
        if (!component.is_object() ||
            component.value("component", "") != "SceneObjectSourceComponent")
            continue;
        const auto* source = component.contains("value") && component["value"].is_object() &&
                                     component["value"].contains("sceneObjectSource")
                                 ? &component["value"]["sceneObjectSource"]
                                 : nullptr;
        if (!source || !source->is_object()) continue;
        const std::string at = fmt::format("{}/components/{}/value/sceneObjectSource", pointer, i);
        // The kind may be written by name or by number, and comparing json values handles both:
        // "AssetDatabase" and 20 are the same SourceType, as are "Addressable" and 10. A missing
        // field becomes json null and matches neither.
        const auto kind = source->value("sourceType", nlohmann::json());
        const bool fromDatabase = kind == "AssetDatabase" || kind == 20;
        const bool addressable = kind == "Addressable" || kind == 10;
        if (fromDatabase && source->contains("asset") && (*source)["asset"].is_number_integer())
            CheckAssetId((*source)["asset"].get<std::int64_t>(), "SceneObjectSource.asset", file,
                         at + "/asset");
        if (addressable && source->contains("assetRef"))
            CheckReference((*source)["assetRef"], file, at + "/assetRef");
    }
}

void DataValidator::CheckScenarioList(const nlohmann::json& component, const std::string& file,
                                      const std::string& pointer) {
    // The whole component is passed, but pointer already leads to its scenarios list, so below
    // only the index is added to it.
    const auto value = component.find("value");
    if (value == component.end() || !value->is_object()) return;
    const auto list = value->find("scenarios");
    if (list == value->end() || !list->is_array()) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        const std::string at = fmt::format("{}/{}", pointer, i);
        if (entry.is_number_integer()) {
            CheckAssetId(entry.get<std::int64_t>(), "ScenariosComponent.scenarios", file, at);
        } else if (entry.is_string()) {
            // A name is first resolved to its asset and then checked by the asset's hash, so both
            // ways of writing a scenario meet the same label rule.
            const AssetInfo* found = nullptr;
            for (const auto& info : database->assetInfos)
                if (info.assetName == entry.get<std::string>()) found = &info;
            if (found == nullptr)
                Error(file, at, "no asset is named " + entry.get<std::string>());
            else
                CheckAssetId(found->hash, "ScenariosComponent.scenarios", file, at);
        }
    }
}

void DataValidator::CheckAddressables() {
    // The catalogue is optional: a folder without one passes this check.
    if (!Exists(CatalogueFile)) return;
    const nlohmann::json* value = Json(CatalogueFile);
    if (!value) return;
    const ContentContext at{CatalogueFile, ""};
    try {
        at.Fields(*value, {"entries"});
        const auto& entries = at.Require(*value, "entries");
        if (!entries.is_array()) at.At("entries").Fail("expected an array");
        std::unordered_map<std::string, std::size_t> guids;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const auto eat = at.At("entries").At(i);
            // Caught for each entry, so one bad entry does not hide faults in those after it.
            // Within an entry the first fault ends the check.
            try {
                eat.Fields(entries[i], {"guid", "path"});
                const std::string guid = eat.String(entries[i], "guid");
                if (guid.empty()) eat.At("guid").Fail("the key cannot be empty");
                // The map keeps the index of the first holder for the message: a key used by
                // entries 2 and 5 is reported at /entries/5/guid and names /entries/2.
                if (auto [it, added] = guids.try_emplace(guid, i); !added)
                    eat.At("guid").Fail(
                        fmt::format("the key {} is already used by /entries/{}", guid, it->second));
                const std::string path = eat.String(entries[i], "path");
                if (!Exists(path)) eat.At("path").Fail("no file " + path);
                const nlohmann::json* asset = Json(path);
                if (!asset) continue;
                currentFile = path;
                // Two contexts are in play from here: eat points into the catalogue and aat into
                // the asset's own file, so an error is placed in the file where the fault lies.
                const ContentContext aat{path, ""};
                const std::string type = aat.String(*asset, "type");
                if (type == "SpriteAtlas") {
                    aat.Fields(*asset, {"type", "name", "sprites"});
                    const auto& sprites = aat.Require(*asset, "sprites");
                    if (!sprites.is_object()) aat.At("sprites").Fail("expected sprites by name");
                    // Sprites are made one at a time under their own try, so an atlas with several
                    // bad sprites gets a report for each of them.
                    for (const auto& [name, sprite] : sprites.items()) {
                        try {
                            ContentTypes::MakeAsset(sprite, aat.At("sprites").At(name));
                        } catch (const std::exception& e) {
                            Add(e, path);
                        }
                    }
                } else if (type == "SceneObject") {
                    // The keys are looked up before the template is made, so they are reported
                    // even if making it throws.
                    CheckTemplateReferences(*asset, path, "");
                    ContentTypes::MakeTemplate(*asset, aat);
                } else {
                    ContentTypes::MakeAsset(*asset, aat);
                }
            } catch (const std::exception& e) {
                Add(e, CatalogueFile);
            }
        }
    } catch (const ContentError& e) {
        Add(e, CatalogueFile);
    }
}

void DataValidator::CheckResources() {
    for (const auto& [relative, value] : files) {
        // The choice goes by folder and not by the database, so a resource file is read here even
        // if no entry names it.
        if (!relative.starts_with("resources/")) continue;
        const std::string type = TypeOf(value);
        const ContentContext at{relative, ""};
        currentFile = relative;
        try {
            if (type == "SceneObject") {
                CheckTemplateReferences(value, relative, "");
                ContentTypes::MakeTemplate(value, at);
            } else {
                ContentTypes::MakeAsset(value, at);
            }
        } catch (const std::exception& e) {
            Add(e, relative);
        }
    }
}

void DataValidator::CheckStoreCatalogue() {
    if (!Exists(StoreCatalogueFile)) return;
    // The store's own reader: what it logs is recorded as errors of the file.
    currentFile = StoreCatalogueFile;
    // The store's reader explains a refusal through the log, and the sink has already turned
    // errors into problems when it returns. An unchanged count means it gave no such reason, and
    // only then is the general message added.
    const std::size_t before = problems.size();
    if (!Platform::Sdk::LoadCatalogue(folder / StoreCatalogueFile) && problems.size() == before)
        Error(StoreCatalogueFile, "", "the store refuses the catalogue");
}

namespace {

// The first behaviour of the type on a scene's objects or their children, with its pointer.
const nlohmann::json* FindBehaviour(const nlohmann::json& objects, std::string_view type,
                                    const std::string& pointer, std::string& found) {
    // A value that is no array also ends the recursion, so children is passed on without a check
    // of its shape. The search goes depth first: an object's own behaviours, then its whole
    // subtree, then the next sibling.
    if (!objects.is_array()) return nullptr;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const nlohmann::json& object = objects[i];
        if (!object.is_object()) continue;
        const std::string at = pointer + "/" + std::to_string(i);
        if (auto behaviours = object.find("behaviours");
            behaviours != object.end() && behaviours->is_array())
            for (std::size_t b = 0; b < behaviours->size(); ++b) {
                const nlohmann::json& behaviour = (*behaviours)[b];
                if (behaviour.is_object() && behaviour.value("type", "") == type) {
                    // Written only on a match, so found keeps its old content when the result is
                    // null. A nested hit reads like /objects/0/children/2/behaviours/1.
                    found = at + "/behaviours/" + std::to_string(b);
                    return &behaviour;
                }
            }
        if (auto children = object.find("children"); children != object.end())
            if (const nlohmann::json* inner =
                    FindBehaviour(*children, type, at + "/children", found))
                return inner;
    }
    return nullptr;
}

// A scene's objects (null when it lists none), by reference: FindBehaviour points into them.
const nlohmann::json& ObjectsOf(const nlohmann::json& scene) {
    // Static because the function returns a reference, which would dangle if it named a local.
    // Being null and so no array, it makes FindBehaviour return null.
    static const nlohmann::json none;
    auto objects = scene.find("objects");
    return objects == scene.end() ? none : *objects;
}

}  // namespace

// Follows the start-up path link by link: the boot scene, its Starter, the scene that the Starter
// names, and an AppInitializer in that scene. A broken link ends the check, since the later ones
// can only be found through it.
void DataValidator::CheckProjectScene() {
    // The boot scene is loaded by name, which is its catalogue key.
    const auto boot = catalogue.find(BootSceneKey);
    if (boot == catalogue.end()) return;  // a partial set (a fixture) has no start-up
    const nlohmann::json* bootScene = Json(boot->second);
    if (!bootScene || !bootScene->is_object()) return;
    std::string pointer;
    const nlohmann::json* starter =
        FindBehaviour(ObjectsOf(*bootScene), "Starter", "/objects", pointer);
    if (!starter) {
        Error(boot->second, "/objects", "the boot scene has no Starter");
        return;
    }
    const std::string name = starter->value("projectScene", "");
    const auto project = catalogue.find(name);
    if (project == catalogue.end()) {
        Error(boot->second, pointer + "/projectScene", "no scene has the key " + name);
        return;
    }
    const nlohmann::json* scene = Json(project->second);
    if (!scene) return;  // reported as the file's own error
    // The key may well exist but lead to another kind of asset, so the type is tested before the
    // objects are searched.
    if (TypeOf(*scene) != "Scene") {
        Error(boot->second, pointer + "/projectScene", "the asset " + name + " is no scene");
        return;
    }
    // FindBehaviour needs a string to write the pointer to; here only the presence of the
    // behaviour counts.
    std::string ignored;
    if (!FindBehaviour(ObjectsOf(*scene), "AppInitializer", "/objects", ignored))
        Error(project->second, "/objects",
              "the project scene has no AppInitializer: nothing would start the game");
}

void DataValidator::Add(const std::exception& error, const std::string& file) {
    // A ContentError carries its own file and field, and these win over the file argument. The
    // argument serves the other exceptions, for which no field is known.
    if (const auto* content = dynamic_cast<const ContentError*>(&error)) {
        std::string message = content->what();
        // The message may begin with the place that DataProblem::Text prints anyway. With file
        // a.json and field /name, "a.json: /name: expected a string" is cut down to "expected a
        // string".
        const std::string prefix =
            content->File() + ": " + (content->Field().empty() ? "/" : content->Field()) + ": ";
        if (message.starts_with(prefix)) message = message.substr(prefix.size());
        Error(content->File(), content->Field(), message);
        return;
    }
    Error(file, "", error.what());
}

// The log sink ends up here too, so problems can grow in the middle of a call to a reader; do not
// hold references into it across such calls.
void DataValidator::Error(std::string file, std::string field, std::string message) {
    problems.push_back({std::move(file), std::move(field), std::move(message)});
}

// The problems go to err and the one-line summary to out, so the two can be redirected separately.
// The result is 1 if there was at least one problem and 0 if there was none, which suits a process
// exit status.
int DataValidator::Report(const fs::path& folder, std::ostream& out, std::ostream& err) {
    DataValidator validator(folder);
    const auto problems = validator.Run();
    for (const auto& problem : problems)
        err << "error: " << problem.Text() << '\n';
    if (!problems.empty()) {
        out << fmt::format("{}: {} errors\n", folder.string(), problems.size());
        return 1;
    }
    out << fmt::format("{}: the data is valid\n", folder.string());
    return 0;
}

}  // namespace Core
