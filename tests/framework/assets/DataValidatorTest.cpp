/*
 * Runs the data validator over whole content folders and compares the problems it lists with
 * expected text. The folders come from three places: broken fixtures with a planned fault each,
 * small sets written to the temporary directory, and the fixtures that other tests load. Content
 * types must be registered before a run, which SetUp does, adding one test-only type whose loader
 * logs an error yet still succeeds. The last test covers the report built on top, with its exit
 * code and its two output streams.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "framework/FrameworkContent.h"
#include "framework/assets/DataValidator.h"
#include "platform/assets/ContentLoader.h"
#include "platform/log/Log.h"

namespace {

// Runs a fresh validator and flattens each problem to one line made of the file, the JSON pointer
// inside it and the message. The order is that of the validator's list, and the callers compare by
// position, so a change in reporting order shows up as a failure.
std::vector<std::string> Errors(const std::filesystem::path& folder) {
    std::vector<std::string> errors;
    for (const auto& problem : Core::DataValidator(folder).Run())
        errors.push_back(problem.Text());
    return errors;
}

class DataValidatorTest : public ::testing::Test {
protected:
    // Runs before every test, so when several tests share a process the same names are registered
    // again and that has to be harmless.
    void SetUp() override {
        Core::RegisterFrameworkContent();
        // A loader that leaves a part out and logs it, as the localization loaders do.
        Platform::Engine::ContentTypes::RegisterAsset(
            "PartlyReadAsset", {"text"},
            [](const nlohmann::json&, const Platform::Engine::ContentContext&) {
                // The loader complains but returns a usable asset, so neither an exception nor a
                // null result gives the fault away. The logged-error case below expects the
                // validator to turn the log line into a problem of its own.
                Platform::Log::Error("a part was left out");
                return std::make_unique<Platform::Engine::TextAsset>();
            });
    }
};

TEST_F(DataValidatorTest, BrokenDataSetsAreRejectedNamingFileAndField) {
    // The expected texts are prefixes. A second one is given only where a folder breaks two files
    // at once; a null there means that exactly one problem is expected.
    struct Case {
        const char* folder;
        const char* expected;
        const char* alsoExpected = nullptr;
    };
    // Numbers in the pointers count from 0, so /assets/1/id is the id of the second entry. For
    // duplicates the later entry is blamed and the earlier one is named in the message. A loop of
    // ancestors is reported once for each file in it, each time starting from that file: A -> B ->
    // A, then B -> A -> B. The text for bad JSON stops after the library's error code, which
    // leaves the library's own wording out of the comparison.
    const Case cases[] = {
        {"bad-json", "assets.json: /: not valid JSON: [json.exception.parse_error.101]"},
        {"no-database", "assets.json: /: file not found"},
        {"duplicate-id", "assets.json: /assets/1/id: the id 5 is already used by /assets/0 (A)"},
        {"duplicate-name", "assets.json: /assets/1/name: the name A is already used by /assets/0"},
        {"two-unique",
         "assets.json: /assets/1/labels: a second Unique asset of the type Platform.Engine.Sprite "
         "(the first is /assets/0, A)"},
        {"missing-file", "assets.json: /assets/0/asset: no file none.json"},
        {"wrong-type",
         "a.json: /type: the database gives A the type Platform.Engine.Sprite, so the file must "
         "say Sprite"},
        {"sprite-range", "a.json: /: a sprite's size cannot be negative"},
        {"ancestor-cycle", "A.json: /ancestor: the ancestor chain loops: A -> B -> A",
         "B.json: /ancestor: the ancestor chain loops: B -> A -> B"},
        {"ancestor-unknown", "A.json: /ancestor: no asset is named Nobody"},
        {"ancestor-not-blueprint", "A.json: /ancestor: the ancestor S is no blueprint"},
        {"ancestor-unlabelled", "A.json: /ancestor: the ancestor B is not labelled EntityBuilder"},
        {"unknown-component", "A.json: /: Blueprint A: \"components[0]\" names no alias: Nonsense"},
        {"authored-source",
         "A.json: /: Blueprint A: \"components[0]\" sceneObjectSource/sourceType: expected "
         "NoSceneObject, Addressable or AssetDatabase"},
        {"source-label",
         "A.json: /components/0/value/sceneObjectSource/asset: the asset T is not labelled "
         "PooledAsset"},
        {"wrapper-references", "T.json: /behaviours/1/asset: the atlas icons has no sprite ruby",
         "T.json: /children/0/behaviours/0/reference: no addressable asset has the key nothing"},
        {"unknown-behaviour", "T.json: /behaviours/0/type: unknown behaviour type Teleporter"},
        {"negative-delay", "T.json: /behaviours/0/delay: cannot be negative"},
        {"template-name", "T.json: /name: must be the database name T"},
        {"missing-resource", "assets.json: /assets/0/location: no file resources/Gone.json"},
        {"broken-resource", "resources/Note.json: /text: required field is missing"},
        {"missing-bundle-asset",
         "assets.json: /assets/0/location: the bundle AssetBundles/pack.json holds no asset R"},
        {"logged-error", "resources/Odd.json: /: reading it logged: a part was left out"},
        {"catalogue-guid",
         "addressables.json: /entries/1/guid: the key a is already used by /entries/0"},
        {"catalogue-atlas", "atlas.json: /sprites/gem/color/0: out of range 0 to 1"},
    };
    const std::filesystem::path root = std::string(PARAVAULT_FIXTURES_DIR) + "/assets-broken";
    for (const auto& c : cases) {
        const auto errors = Errors(root / c.folder);
        std::vector<const char*> expected{c.expected};
        if (c.alsoExpected) expected.push_back(c.alsoExpected);
        // The count is compared first: it catches surplus problems, which the prefixes alone would
        // miss, and it keeps the index into the expected list within bounds. A mismatch ends the
        // whole test, so the folders after it are not looked at in that run.
        ASSERT_EQ(errors.size(), expected.size())
            << c.folder << ": " << ::testing::PrintToString(errors);
        for (std::size_t i = 0; i < errors.size(); ++i)
            EXPECT_TRUE(errors[i].starts_with(expected[i])) << c.folder << ": " << errors[i];
    }
}

// A data set written into a fresh folder for one test; removed again afterwards.
class WrittenDataSet {
public:
    // The process id keeps test programs running side by side apart, and the counter separates
    // several sets within one process. The keys of the map are paths relative to the folder.
    explicit WrittenDataSet(const std::map<std::string, std::string>& files)
        : folder(std::filesystem::temp_directory_path() /
                 ("pv-validator-" + std::to_string(::getpid()) + "-" + std::to_string(counter++))) {
        for (const auto& [relative, text] : files) {
            // A key may contain a subfolder, such as AssetBundles/pack.json, and an output stream
            // does not create directories itself.
            std::filesystem::create_directories((folder / relative).parent_path());
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before a validator opens it. Binary mode keeps the bytes exactly as
            // given.
            std::ofstream(folder / relative, std::ios::binary) << text;
        }
    }
    // Uses the overload that reports through an error code, because an exception leaving a
    // destructor would end the program. A folder that cannot be removed is simply left behind.
    ~WrittenDataSet() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // The reference is good only while the data set lives, and so are the files behind it.
    const std::filesystem::path& Path() const { return folder; }

private:
    static inline int counter = 0;
    std::filesystem::path folder;
};

TEST_F(DataValidatorTest, DeeplyNestedFilesAreRefusedBeforeAnythingCopiesThem) {
    // 5000 levels against a limit of 64. The text is valid JSON, so the depth alone can be the
    // reason for the refusal. The exact comparison below also demands that the refused file causes
    // no follow-up errors, for instance about its ancestor.
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    WrittenDataSet data({{"assets.json", R"({"assets": [{"name": "A", "id": 5,
        "type": "Core.EntityBuilder", "asset": "A.json"}]})"},
                         {"A.json", R"({"type": "EntityBuilder", "ancestor": )" + deep + "}"}});
    EXPECT_EQ(
        Errors(data.Path()),
        std::vector<std::string>{"A.json: /: nested deeper than 64 levels of arrays and objects"});
    // The game reads the file through the same gate.
    const auto previous = Platform::Engine::ContentFolder::Override(data.Path());
    EXPECT_THROW(Platform::Engine::ReadContentJson("A.json"), Platform::Engine::ContentError);
    Platform::Engine::ContentFolder::Override(previous);
}

// Data the game's readers refuse is refused by the validator, naming file and field.
TEST_F(DataValidatorTest, WhatTheGamesReadersRefuseIsAnError) {
    // Builds a database with a single entry A, id 5, stored in A.json, and varies only the type. A
    // case can then break one thing and leave the rest valid. For the misspelt asset type the
    // database and the file carry the same wrong spelling, so the complaint is the unknown type
    // and not a disagreement between the two.
    const auto database = [](const char* type) {
        return std::string(R"({"assets": [{"name": "A", "id": 5, "type": ")") + type +
               R"(", "asset": "A.json"}]})";
    };
    const std::string blueprint = database("Core.EntityBuilder");
    // The files are the complete content of the folder, keyed by relative path. The expected text
    // is a prefix, and the loop allows no second problem beside it.
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;
        const char* expected;
    };
    // Some values are picked for their edge. The font range ends at 4294967328, which is 2^32 +
    // 32: cut to 32 bits it would become 32 and pass as the range 32 to 32, so the limit has to be
    // checked on the wide number. 1e300 fits a double but not a float. The component listed three
    // times sits at 0, 2 and 3 and still gives one problem, at 2. The text for the store stops
    // after "reading it logged: " because the rest is the store's own wording.
    const Case cases[] = {
        {"misspelt key of a blueprint",
         {{"assets.json", blueprint}, {"A.json", R"({"type": "EntityBuilder", "compoNents": []})"}},
         "A.json: /compoNents: unknown field compoNents"},
        {"misspelt key of a component entry",
         {{"assets.json", blueprint},
          {"A.json", R"({"type": "EntityBuilder", "components": [{"component": "TypeComponent",
                       "valeu": {"alias": 10017}}]})"}},
         "A.json: /components/0/valeu: unknown field valeu"},
        {"misspelt key of a component value",
         {{"assets.json", blueprint},
          {"A.json", R"({"type": "EntityBuilder", "components": [{"component": "TypeComponent",
                       "value": {"alas": 10017}}]})"}},
         "A.json: /: Blueprint A: \"components[0]\" TypeComponent: unknown field alas"},
        {"component listed three times",
         {{"assets.json", blueprint}, {"A.json", R"({"type": "EntityBuilder", "components": [
              {"component": "PictureComponent"}, {"component": "InitializedComponent"},
              {"component": "PictureComponent"}, {"component": "PictureComponent"}]})"}},
         "A.json: /components/2/component: PictureComponent is listed already at /components/0"},
        {"misspelt asset type",
         {{"assets.json", database("Platform.Engine.Spirte")},
          {"A.json", R"({"type": "Spirte", "width": 4})"}},
         "A.json: /type: unknown asset type Spirte"},
        {"misspelt key of an asset",
         {{"assets.json", database("Platform.Engine.Sprite")},
          {"A.json", R"({"type": "Sprite", "widht": 4})"}},
         "A.json: /widht: unknown field widht"},
        {"misspelt key of a database entry",
         {{"assets.json", R"({"assets": [{"name": "A", "id": 5, "type": "Platform.Engine.Sprite",
                             "asset": "A.json", "lables": []}]})"},
          {"A.json", R"({"type": "Sprite"})"}},
         "assets.json: /assets/0/lables: unknown field lables"},
        {"misspelt key of a behaviour",
         {{"assets.json", database("Platform.Engine.SceneObject")},
          {"A.json", R"({"type": "SceneObject", "behaviours": [{"type": "Image",
                       "raycastTraget": false}]})"}},
         "A.json: /behaviours/0/raycastTraget: unknown field raycastTraget"},
        {"sprite size beyond the float range",
         {{"assets.json", database("Platform.Engine.Sprite")},
          {"A.json", R"({"type": "Sprite", "width": 1e300})"}},
         "A.json: /width: out of the float range"},
        {"font range at 2^32",
         {{"assets.json", database("Platform.Ui.Font")},
          {"A.json", R"({"type": "Font", "ranges": [[32, 4294967328]]})"}},
         "A.json: /ranges/0: expected [first, last] code points up to 0x10FFFF"},
        {"misspelt key of a catalogue entry",
         {{"assets.json", R"({"assets": []})"},
          {"addressables.json", R"({"entries": [{"guid": "a", "path": "A.json", "pth": ""}]})"},
          {"A.json", R"({"type": "Sprite"})"}},
         "addressables.json: /entries/0/pth: unknown field pth"},
        {"misspelt key of an atlas",
         {{"assets.json", R"({"assets": []})"},
          {"addressables.json", R"({"entries": [{"guid": "a", "path": "atlas.json"}]})"},
          {"atlas.json", R"({"type": "SpriteAtlas", "sprites": {}, "sprits": {}})"}},
         "atlas.json: /sprits: unknown field sprits"},
        {"misspelt key of a bundle",
         {{"assets.json", R"({"assets": [{"name": "R", "id": 5, "type": "Platform.Engine.TextAsset",
                             "loadType": "AssetBundle", "location": "pack"}]})"},
          {"AssetBundles/pack.json",
           R"({"assets": {"R": {"type": "TextAsset", "text": "x"}}, "asets": {}})"}},
         "AssetBundles/pack.json: /asets: unknown field asets"},
        {"store catalogue the store refuses",
         {{"assets.json", R"({"assets": []})"},
          {"store/catalogue.json", R"({"products": [{"id": "gems", "type": "Consumable",
              "price": 1, "currency": "USD", "priceString": "$1", "title": "Gems",
              "availabel": true}]})"}},
         "store/catalogue.json: /: reading it logged: "},
    };
    for (const Case& c : cases) {
        // Adds the name of the case to any failure below, since the messages themselves show only
        // the problems.
        SCOPED_TRACE(c.name);
        WrittenDataSet data(c.files);
        const auto errors = Errors(data.Path());
        // One planned fault must give one problem. Zero would mean that it was accepted, two that
        // it spilled over into another check; the index below also relies on this count.
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        EXPECT_TRUE(errors[0].starts_with(c.expected)) << errors[0];
    }
}

TEST_F(DataValidatorTest, FixturesAreAcceptedButForTheirPlannedFaults) {
    // Guards the other direction: correct data must produce no problem at all, so a check that is
    // too strict fails here.
    EXPECT_EQ(Errors(std::string(PARAVAULT_FIXTURES_DIR) + "/assets-valid"),
              std::vector<std::string>{});
    // The asset system's fixture misses a resource and a bundle on purpose, and only them.
    EXPECT_EQ(Errors(std::string(PARAVAULT_FIXTURES_DIR) + "/assets"),
              (std::vector<std::string>{
                  "assets.json: /assets/6/location: no file resources/Nowhere.json",
                  "assets.json: /assets/8/location: no bundle file AssetBundles/missing.json"}));
}

TEST_F(DataValidatorTest, ReportExitsNonZeroOnErrors) {
    std::ostringstream out, err;
    const std::filesystem::path root = std::string(PARAVAULT_FIXTURES_DIR) + "/assets-broken";
    // The return value is meant as an exit code: 1 with problems, 0 without. The problems go to
    // the second stream, each marked as an error, and the summary with the count goes to the
    // first.
    EXPECT_EQ(Core::DataValidator::Report(root / "duplicate-id", out, err), 1);
    EXPECT_NE(err.str().find("error: assets.json: /assets/1/id:"), std::string::npos);
    EXPECT_NE(out.str().find("1 errors"), std::string::npos);

    // Empties both streams, so that the next search cannot match text from the first report.
    out.str("");
    err.str("");
    // The smallest set that passes: a database file with an empty list. The file itself has to
    // exist, as the no-database case above shows.
    WrittenDataSet valid(std::map<std::string, std::string>{{"assets.json", R"({"assets": []})"}});
    EXPECT_EQ(Core::DataValidator::Report(valid.Path(), out, err), 0);
    EXPECT_NE(out.str().find("the data is valid"), std::string::npos);
    // A folder that does not exist counts as a failure and not as an empty, valid data set. Only
    // the code is checked here, as the streams still hold the previous report.
    EXPECT_EQ(Core::DataValidator::Report(root / "no-such-folder", out, err), 1);
}

}  // namespace
