#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/assets/AssetInfo.h"

namespace Core {

class GameAssetsDatabaseConfigAsset;

// One fault of an authored data set, named by file and field (a JSON pointer).
struct DataProblem {
    std::string file;
    std::string field;
    std::string message;
    std::string Text() const;
};

// Checks a whole content folder: every JSON file parses; the asset database has unique
// non-zero ids, unique names and one "Unique" entry per type; every entry's asset can be read
// by its load type, with the type the database names; blueprints name known components and
// an existing blueprint ancestor without cycles; the addressable catalogue, the built-in
// resources and the store's catalogue can be read; the boot scene's starter names a project
// scene that has the application's initializer. Every file is read by the game's own
// readers, so what they refuse (an unknown asset type, a key no reader knows, a value out of
// range) is an error here too. The content types must be registered before (see paravault's
// --validate-data). It is a tool of its own: it reads through the content folder and unloads
// the built-in resources before and after, so nothing else may hold them meanwhile.
// What a check of a whole set reads: every JSON file that parsed, by its path relative to the
// folder, and the asset database's entries by name.
class DataSetView {
public:
    virtual ~DataSetView() = default;
    virtual const std::map<std::string, nlohmann::json>& Files() const = 0;
    // The parsed file, or null when it is missing or broken.
    virtual const nlohmann::json* Json(const std::string& relative) const = 0;
    // The database entry of the name (null for none).
    virtual const AssetInfo* AssetNamed(std::string_view name) const = 0;
    virtual const AssetInfo* AssetWithId(std::int32_t id) const = 0;
    // Adds an error of the set.
    virtual void Error(std::string file, std::string field, std::string message) const = 0;
};

class DataValidator {
public:
    // A rule over the whole set that no single reader sees (counts that must match across
    // files, names that must exist); the subsystems add theirs when they register their content.
    using SetCheck = std::function<void(const DataSetView&)>;
    static void AddSetCheck(std::string name, SetCheck check);

    explicit DataValidator(std::filesystem::path folder);
    ~DataValidator();
    // The errors in the order found, each once.
    std::vector<DataProblem> Run();

    // Prints the problems and a summary; 0 when there is no error, 1 otherwise.
    static int Report(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);

private:
    void CheckJsonFiles();
    void ReadCatalogue();
    // Addressable references of the wrappers in a template and its children.
    void CheckTemplateReferences(const nlohmann::json& node, const std::string& file,
                                 const std::string& pointer);
    // Authored scene-object sources of a blueprint's components.
    void CheckBlueprintSources(const nlohmann::json& value, const std::string& file,
                               const std::string& pointer);
    void CheckReference(const nlohmann::json& reference, const std::string& file,
                        const std::string& pointer);
    // The scenarios a center lists: each names a blueprint labelled Scenario.
    void CheckScenarioList(const nlohmann::json& component, const std::string& file,
                           const std::string& pointer);
    // A list of asset names: each names an entry whose type ends with `typeSuffix` (the contract
    // chain's contracts, a contract's quests).
    void CheckNamedAssets(const nlohmann::json& object, std::string_view key,
                          std::string_view typeSuffix, const std::string& file,
                          const std::string& pointer);
    // An asset-id field: the id has an entry that carries the field's label.
    void CheckAssetId(std::int64_t id, std::string_view field, const std::string& file,
                      const std::string& pointer);
    void CheckDatabase();
    void CheckBlueprintChains();
    void CheckAddressables();
    void CheckResources();
    void CheckStoreCatalogue();
    // When the set has the boot scene: its starter names a project scene that the catalogue
    // holds and that starts the application (it has the initializer).
    void CheckProjectScene();
    void RunSetChecks();
    static constexpr const char* BootSceneKey = "Boot";
    void CheckAssetFile(const std::string& relative, AssetInfo& entry, const std::string& field);
    void CheckAssetValue(const nlohmann::json& value, const std::string& file,
                         const std::string& pointer, AssetInfo& entry);
    // Reads a file checked by CheckJsonFiles; null when missing or broken.
    const nlohmann::json* Json(const std::string& relative);
    bool Exists(const std::string& relative) const;
    void Add(const std::exception& error, const std::string& file);
    void Error(std::string file, std::string field, std::string message);

    struct Blueprint {
        std::int32_t id = 0;
        std::int32_t ancestor = 0;
        std::string file;
        std::string ancestorField;
    };

    std::filesystem::path folder;
    std::vector<DataProblem> problems;
    std::map<std::string, nlohmann::json> files;  // every readable JSON file by relative path
    std::unique_ptr<GameAssetsDatabaseConfigAsset> database;
    std::map<std::string, std::string> catalogue;  // addressable key -> file
    std::string currentFile;  // the file being read, named by errors its loaders log
    std::vector<Blueprint> blueprints;
};

}  // namespace Core
