// The validator refuses each broken copy of the shipped data set kept in
// tests/fixtures/broken-data: one file of the set changed as the fixture says, one error that
// names the file and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameTestSupport.h"
#include "framework/assets/DataValidator.h"
#include "platform/assets/ContentLoader.h"

namespace Testing {
namespace {

namespace fs = std::filesystem;

TEST(BrokenDataSetTest, EachBrokenCopyIsRefusedNamingItsFileAndField) {
    RegisterWholeGame();
    std::vector<fs::path> fixtures;
    for (const auto& entry :
         fs::directory_iterator(fs::path(PARAVAULT_FIXTURES_DIR) / "broken-data"))
        fixtures.push_back(entry.path());
    std::sort(fixtures.begin(), fixtures.end());
    ASSERT_FALSE(fixtures.empty());
    for (const fs::path& fixture : fixtures) {
        SCOPED_TRACE(fixture.filename().string());
        const nlohmann::json change = nlohmann::json::parse(std::ifstream(fixture));
        ChangedDataSet data(change.at("file"), change.at("from"), change.at("to"));
        ASSERT_TRUE(data.Changed()) << "the shipped file no longer has: " << change.at("from");
        const fs::path previous = Platform::Engine::ContentFolder::Override(data.Path());
        std::vector<std::string> errors;
        for (const auto& problem : Core::DataValidator(data.Path()).Run())
            errors.push_back(problem.Text());
        Platform::Engine::ContentFolder::Override(previous);
        ASSERT_EQ(errors.size(), 1u) << change.at("rule") << "\n"
                                     << ::testing::PrintToString(errors);
        EXPECT_EQ(errors[0], change.at("error").get<std::string>()) << change.at("rule");
    }
}

}  // namespace
}  // namespace Testing
