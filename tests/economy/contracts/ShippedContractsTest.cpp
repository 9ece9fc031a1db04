/*
 * Checks the shipped contract chain and the validation of the names that link such a chain. The
 * fixture starts the asset system on the shipped data; its test takes the contract names from the
 * progression blueprint, loads each contract and resolves its quests. The validator test stands
 * apart from the fixture: it writes a small faulty data folder of its own and compares the
 * reported errors word for word.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <set>
#include <string>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "economy/EconomyContent.h"
#include "economy/contracts/ContractsController.h"
#include "economy/quests/QuestKinds.h"
#include "framework/assets/AssetIds.h"
#include "framework/assets/AssetSystem.h"
#include "framework/assets/DataValidator.h"
#include "platform/assets/ContentLoader.h"
#include "support/ContentFixture.h"

namespace {

// The shipped chain as the session's blueprint names it and the asset system reads it.
class ShippedContractsTest : public Testing::ContentFixture {
protected:
    ShippedContractsTest() : ContentFixture("../../data") {}
    // The economy types are registered before the asset system initialises, so they are known when
    // it reads the data. Instance() is used only after the behaviours were added to the scene.
    void SetUp() override {
        ContentFixture::SetUp();
        Project::RegisterEconomyContent();
        auto& scene = Platform::Engine::SceneManager::CreateScene("Project");
        scene.CreateObject("AssetSystem").AddBehaviour<Core::AssetSystem>();
        scene.CreateObject("AssetPool").AddBehaviour<Core::AssetPool>();
        Core::AssetSystem::Instance()->Initialize();
    }
};

TEST_F(ShippedContractsTest, TwelveContractsUseEveryQuestKindAndTheirQuestKeysDiffer) {
    const nlohmann::json blueprint =
        Platform::Engine::ReadContentJson("blueprints/GameInstanceProgression.json");
    Project::ContractsSettingsComponent settings;
    for (const auto& entry : blueprint.at("components"))
        if (entry.at("component") == "ContractsSettingsComponent")
            settings.FromJson(entry.at("value"));
    // Without this check an empty list would let the loop below pass with nothing looked at.
    ASSERT_GE(settings.contractNames.size(), 12u);

    std::set<std::string> kinds;
    for (const std::string& name : settings.contractNames) {
        const auto* contract =
            Core::AssetSystem::GetObject<Platform::Engine::Object>(Core::AssetIds::FromName(name));
        // The cast gives null both for a missing asset and for one of another type, so the
        // assertion below catches the two cases alike.
        const auto* info = dynamic_cast<const Project::ContractInfo*>(contract);
        ASSERT_NE(info, nullptr) << name;
        // Has to come before quests is read below, since the contract's data gives its quests by
        // name.
        ASSERT_NO_THROW(info->ResolveQuests()) << name;
        EXPECT_FALSE(info->quests.empty()) << name;
        EXPECT_FALSE(info->rewards.empty()) << name;
        // Made anew for each contract: keys must differ within a contract, while two contracts may
        // share one.
        std::set<std::int32_t> keys;
        for (const Project::QuestInfo* quest : info->quests) {
            // typeid on the dereferenced pointer gives the class of the actual quest, not
            // QuestInfo, so the set gathers distinct kinds.
            kinds.insert(typeid(*quest).name());
            EXPECT_TRUE(keys.insert(quest->QuestKey()).second) << name << " " << quest->Name();
            EXPECT_GT(quest->reward.amount, 0) << quest->Name();
        }
    }
    // The count is exact, so the test fails when the chain loses its last quest of a kind and also
    // when it gains a new kind.
    EXPECT_EQ(kinds.size(), 13u) << "every quest kind";
}

// The chain names its contracts and a contract its quests: the validator refuses a name that no
// asset has and one of another type, at the name's place.
TEST(ContractsDataValidation, NamesOfMissingOrOtherAssetsAreErrors) {
    Project::RegisterEconomyContent();
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("pv-contracts-" + std::to_string(::getpid()));
    // Three names are wrong: Missing and Nope belong to no asset, and S is a sprite where a quest
    // is wanted. The name C in G.json is right and must raise nothing.
    const std::map<std::string, std::string> files = {
        {"assets.json", R"({"assets": [
            {"name": "C", "id": 5, "type": "Project.ContractInfo", "asset": "C.json"},
            {"name": "S", "id": 6, "type": "Platform.Engine.Sprite", "asset": "S.json"},
            {"name": "G", "id": 7, "type": "Core.EntityBuilder", "asset": "G.json"}]})"},
        {"C.json", R"({"type": "ContractInfo", "quests": ["Missing", "S"]})"},
        {"S.json", R"({"type": "Sprite", "width": 1, "height": 1})"},
        {"G.json", R"({"type": "EntityBuilder", "components": [
            {"component": "ContractsSettingsComponent", "value": {"contracts": ["C", "Nope"]}}]})"}};
    for (const auto& [relative, text] : files) {
        std::filesystem::create_directories((folder / relative).parent_path());
        std::ofstream(folder / relative, std::ios::binary) << text;
    }
    std::vector<std::string> errors;
    for (const auto& problem : Core::DataValidator(folder).Run())
        errors.push_back(problem.Text());
    // The folder goes before the checks, as the errors are already copied to text. The error code
    // keeps a failed removal from throwing.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    const auto has = [&](const std::string& text) {
        return std::find(errors.begin(), errors.end(), text) != errors.end();
    };
    EXPECT_TRUE(has("C.json: /quests/0: no asset is named Missing"))
        << ::testing::PrintToString(errors);
    EXPECT_TRUE(has("C.json: /quests/1: the asset S is no Quest"))
        << ::testing::PrintToString(errors);
    EXPECT_TRUE(has("G.json: /components/0/value/contracts/1: no asset is named Nope"))
        << ::testing::PrintToString(errors);
    EXPECT_EQ(errors.size(), 3u) << ::testing::PrintToString(errors);
}

}  // namespace
