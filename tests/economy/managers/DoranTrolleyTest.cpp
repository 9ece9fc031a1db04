/*
 * Checks that the shipped trolley decoration shows its golden look exactly when the income manager
 * Doran is owned. Each test places the template in a scene of a store game, buys managers through
 * the game's master and looks at which of the two child objects is active. The look has to follow
 * a purchase at once and be right from the start for a trolley placed later.
 */
#include "economy/managers/DoranTrolleyPurchaseReactor.h"

#include <gtest/gtest.h>

#include "economy/store/StoreFixture.h"
#include "platform/assets/ContentLoader.h"
#include "platform/scene/Scene.h"

namespace {

using Platform::Engine::SceneManager;
using Platform::Engine::SceneObject;

// The shipped trolley template placed in a center scene of a loaded game.
class DoranTrolleyTest : public ::testing::Test {
protected:
    // The content folder is redirected just while the template is read and then put back, because
    // the setting is shared with other tests in the process.
    DoranTrolleyTest() {
        const auto previous =
            Platform::Engine::ContentFolder::Override(std::string(PARAVAULT_SOURCE_DIR) + "/data");
        const char* file = "templates/decor/DoranTrolley.json";
        authored = Platform::Engine::ContentTypes::MakeTemplate(
            Platform::Engine::ReadContentJson(file), {file, ""});
        Platform::Engine::ContentFolder::Override(previous);
        scene = &SceneManager::CreateScene("Center1");
    }
    // Clears the scenes before the members go, so placed trolleys disappear while the store game
    // they follow still exists.
    ~DoranTrolleyTest() override { SceneManager::Reset(); }

    // Each call makes a new copy of the template, so a second trolley shows how one starts and not
    // how the first one changed.
    SceneObject& Place() {
        SceneObject& trolley = SceneManager::Instantiate(*authored, *scene);
        trolley.SetActive(true);
        return trolley;
    }
    static bool Shows(const SceneObject& trolley, const char* look) {
        return trolley.Find(look)->ActiveSelf();
    }

    Testing::StoreGame world;
    std::unique_ptr<SceneObject> authored;
    Platform::Engine::Scene* scene = nullptr;
};

TEST_F(DoranTrolleyTest, TheTrolleyTurnsGoldenTheMomentDoranIsBought) {
    SceneObject& trolley = Place();
    EXPECT_TRUE(Shows(trolley, "Common"));
    EXPECT_FALSE(Shows(trolley, "Golden"));
    world.master.PurchaseOfflineManager(Project::FinancialManagerKind::Hours_8);
    world.master.PurchaseIncomeManager(Project::IncomeManagerKind::Tarrowby);
    EXPECT_TRUE(Shows(trolley, "Common")) << "only Doran counts";
    world.master.PurchaseIncomeManager(Project::IncomeManagerKind::Doran);
    EXPECT_FALSE(Shows(trolley, "Common"));
    EXPECT_TRUE(Shows(trolley, "Golden"));

    // After a load the owned manager's trolley is golden from the start.
    SceneObject& again = Place();
    EXPECT_TRUE(Shows(again, "Golden"));
    EXPECT_FALSE(Shows(again, "Common"));
}

TEST_F(DoranTrolleyTest, ADestroyedTrolleyNoLongerFollowsTheManager) {
    SceneObject& trolley = Place();
    SceneManager::Destroy(trolley);
    // Destroy only marks the object and the flush removes it. The purchase has to come after both,
    // so that it finds no trolley left to update.
    SceneManager::FlushDestroyed();
    world.master.PurchaseIncomeManager(Project::IncomeManagerKind::Doran);
    EXPECT_TRUE(world.master.HasIncomeManager(Project::IncomeManagerKind::Doran));
}

}  // namespace
