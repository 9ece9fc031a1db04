/*
 * Loads the real data folder through the asset system and checks that the store and mystic offer
 * configs can be found by their type alone.
 */
#include <gtest/gtest.h>

#include "economy/EconomyContent.h"
#include "economy/cards/MysticStoreOffersController.h"
#include "economy/store/InAppPurchaseConfig.h"
#include "framework/assets/AssetSystem.h"
#include "support/ContentFixture.h"

namespace {

// The shipped data set as the game reads it through its asset system.
class ShippedStoreAssetsTest : public Testing::ContentFixture {
protected:
    ShippedStoreAssetsTest() : ContentFixture("../../data") {}
    void SetUp() override {
        ContentFixture::SetUp();
        Project::RegisterEconomyContent();
        auto& scene = Platform::Engine::SceneManager::CreateScene("Project");
        // Both behaviours have to be in the scene before Initialize is called through the static
        // instance.
        scene.CreateObject("AssetSystem").AddBehaviour<Core::AssetSystem>();
        scene.CreateObject("AssetPool").AddBehaviour<Core::AssetPool>();
        Core::AssetSystem::Instance()->Initialize();
    }
};

TEST_F(ShippedStoreAssetsTest, TheStoreAndTheMysticOffersFindTheirConfigsByType) {
    auto* catalogue = Core::AssetSystem::GetObject<Project::InAppsList>();
    ASSERT_NE(catalogue, nullptr);
    // A cast of null gives null, so this one check catches both a missing starter offer and one of
    // another type.
    EXPECT_NE(dynamic_cast<Project::ComboOffer*>(catalogue->Find("starter_offer")), nullptr);
    auto* random = Core::AssetSystem::GetObject<Project::RandomMysticsConfig>();
    ASSERT_NE(random, nullptr);
    // The slot count comes from the data, so a change to the shipped config has to be matched
    // here.
    EXPECT_EQ(random->MaxCountSlots(), 3);
    auto* legendary = Core::AssetSystem::GetObject<Project::LegendaryMysticOfferConfig>();
    ASSERT_NE(legendary, nullptr);
    EXPECT_FALSE(legendary->LegendaryMysticOfferPriceInfos.empty());
}

}  // namespace
