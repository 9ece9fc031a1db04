#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "framework/assets/AssetFiles.h"
#include "framework/assets/DataValidator.h"
#include "platform/assets/ContentLoader.h"
#include "platform/log/Log.h"
#include "platform/ui/Graphics.h"

namespace {

std::vector<std::string> Errors(const std::filesystem::path& folder) {
    std::vector<std::string> errors;
    for (const auto& problem : Core::DataValidator(folder).Run())
        if (!problem.warning) errors.push_back(problem.Text());
    return errors;
}

class DataValidatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Core::RegisterAssetContentTypes();
        Platform::Ui::RegisterUiContentTypes();
        // A loader that leaves a part out and logs it, as the localization loaders do.
        Platform::Engine::ContentTypes::RegisterAsset(
            "PartlyReadAsset", [](const nlohmann::json&, const Platform::Engine::ContentContext&) {
                Platform::Log::Error("a part was left out");
                return std::make_unique<Platform::Engine::TextAsset>();
            });
    }
};

TEST_F(DataValidatorTest, BrokenDataSetsAreRejectedNamingFileAndField) {
    struct Case {
        const char* folder;
        const char* expected;
        const char* alsoExpected = nullptr;
    };
    const Case cases[] = {
        {"bad-json", "assets.json: /: not valid JSON: [json.exception.parse_error.101]"},
        {"no-database", "assets.json: /: file not found"},
        {"duplicate-id", "assets.json: /assets/1/id: the id 5 is already used by /assets/0"},
        {"duplicate-name", "assets.json: /assets/1/name: the name A is already used by /assets/0"},
        {"two-unique",
         "assets.json: /assets/1/labels: a second Unique asset of the type Platform.Engine.Sprite "
         "(the first is /assets/0)"},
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
        ASSERT_EQ(errors.size(), expected.size())
            << c.folder << ": " << ::testing::PrintToString(errors);
        for (std::size_t i = 0; i < errors.size(); ++i)
            EXPECT_TRUE(errors[i].starts_with(expected[i])) << c.folder << ": " << errors[i];
    }
}

// The shipped data/ holds the types of every subsystem, so the executable checks it with all of
// them registered (the ShippedDataIsValid test of tests/CMakeLists.txt).
TEST_F(DataValidatorTest, FixturesAreAccepted) {
    // The asset system's fixture misses a resource and a bundle on purpose, and only them.
    EXPECT_EQ(Errors(std::string(PARAVAULT_FIXTURES_DIR) + "/assets"),
              (std::vector<std::string>{
                  "assets.json: /assets/6/location: no file resources/Nowhere.json",
                  "assets.json: /assets/8/location: no bundle file AssetBundles/missing.json"}));
}

TEST_F(DataValidatorTest, ReportExitsNonZeroOnErrorsAndCountsWarnings) {
    std::ostringstream out, err;
    const std::filesystem::path root = std::string(PARAVAULT_FIXTURES_DIR) + "/assets-broken";
    EXPECT_EQ(Core::DataValidator::Report(root / "duplicate-id", out, err), 1);
    EXPECT_NE(err.str().find("error: assets.json: /assets/1/id:"), std::string::npos);
    EXPECT_NE(out.str().find("1 errors"), std::string::npos);

    out.str("");
    err.str("");
    EXPECT_EQ(
        Core::DataValidator::Report(std::string(PARAVAULT_FIXTURES_DIR) + "/valid-data", out, err),
        0);
    EXPECT_NE(out.str().find("the data is valid (1 warnings)"), std::string::npos);
    EXPECT_EQ(Core::DataValidator::Report(root / "no-such-folder", out, err), 1);
}

}  // namespace
