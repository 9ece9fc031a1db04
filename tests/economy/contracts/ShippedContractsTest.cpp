#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "economy/EconomyContent.h"
#include "economy/contracts/ContractsController.h"
#include "economy/quests/QuestKinds.h"
#include "framework/assets/AssetIds.h"
#include "framework/assets/AssetSystem.h"
#include "platform/assets/ContentLoader.h"
#include "support/ContentFixture.h"

namespace {

// The shipped chain as the session's blueprint names it and the asset system reads it.
class ShippedContractsTest : public Testing::ContentFixture {
protected:
    ShippedContractsTest() : ContentFixture("../../data") {}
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
    ASSERT_GE(settings.contractNames.size(), 12u);

    std::set<std::string> kinds;
    for (const std::string& name : settings.contractNames) {
        const auto* contract =
            Core::AssetSystem::GetObject<Platform::Engine::Object>(Core::AssetIds::FromName(name));
        const auto* info = dynamic_cast<const Project::ContractInfo*>(contract);
        ASSERT_NE(info, nullptr) << name;
        ASSERT_NO_THROW(info->ResolveQuests()) << name;
        EXPECT_FALSE(info->quests.empty()) << name;
        EXPECT_FALSE(info->rewards.empty()) << name;
        std::set<std::int32_t> keys;
        for (const Project::QuestInfo* quest : info->quests) {
            kinds.insert(typeid(*quest).name());
            EXPECT_TRUE(keys.insert(quest->QuestKey()).second) << name << " " << quest->Name();
            EXPECT_GT(quest->reward.amount, 0) << quest->Name();
        }
    }
    EXPECT_EQ(kinds.size(), 13u) << "every quest kind";
}

}  // namespace
