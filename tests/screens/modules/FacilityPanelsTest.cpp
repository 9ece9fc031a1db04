/*
 * Checks the facility tile and the facility grid inside the shipped screen template rather than on
 * hand-built objects. The fixture loads the template from the content folder, puts an instance
 * into a new scene and steps a headless loop; the tests then reach widgets by their path below
 * that screen. A stub facility with settable fields feeds the tile, so state flows from stub to
 * tile to the images and texts read back. The grid test overwrites layout numbers and compares
 * heights and scroll positions. Scene and asset state is shared between tests, so the fixture
 * resets it.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "economy/core/wallet/CurrencyCost.h"
#include "facility/facilities/FacilityInfo.h"
#include "facility/facilities/IFacility.h"
#include "framework/assets/AddressablesHelper.h"
#include "platform/assets/Addressables.h"
#include "platform/assets/ContentLoader.h"
#include "platform/assets/Resources.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/runtime/EngineUpdates.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "screens/ScreensContent.h"
#include "screens/modules/FacilityPanels.h"

namespace {

using Core::UI::TransitionMode;
using Platform::Engine::Color;

// A facility whose tier, price and holds the test sets.
class TestFacility final : public Project::IFacility {
public:
    // Nothing in this class changes the tier, Upgrade included, so it moves only when a test
    // assigns it. With the default maxTier of 3, tier 0 counts as not built, 1 and 2 as built, and
    // 3 as final.
    int tier = 0;
    int maxTier = 3;
    bool payable = true;
    Project::FacilityInfo info;

    Project::FacilityType FacilityType() const override { return Project::FacilityType::None; }
    // Points into this object, so the result must not be used after the facility is gone.
    const Project::FacilityInfo* FacilityInfo() const override { return &info; }
    // An empty price is paid by any wallet; a price in a currency the wallet cannot reach is not.
    Project::CurrencyCost NextTierCost() const override {
        Project::CurrencyCost cost;
        if (!payable) cost.Add(Project::Currency::Gems, Core::BigNumber(5));
        return cost;
    }
    bool IsAreaEffect() const override { return false; }
    Project::FacilityTier CurrentTierInfo() const override { return {}; }
    Project::FacilityTier NextTierInfo() const override { return {}; }
    int CurrentTier() const override { return tier; }
    int MaxTier() const override { return maxTier; }
    bool IsFinalTier() const override { return tier >= maxTier; }
    void Setup(Project::IFacilitiesModule*, Project::FacilitiesStatusInfo*,
               const Project::FacilityInfo*) override {}
    void SetupBound(bool, const Project::FacilityTier&) override {}
    bool IsBoundSource() const override { return false; }
    const std::vector<Project::FacilityType>& BoundTargetTypes() const override { return none; }
    bool IsBoundTargetFor(const IFacility*) const override { return false; }
    void Prepare() override {}
    bool IsBuilt() const override { return tier > 0; }
    bool IsUpgradeForbidden() const override { return false; }
    void SetUpgradeForbidden(bool) override {}
    Platform::Tasks::Task<bool> Upgrade(bool) override { co_return false; }
    void Tick(bool) override {}

private:
    // BoundTargetTypes returns a reference, so the empty list has to live as long as the facility;
    // a local vector would dangle.
    std::vector<Project::FacilityType> none;
};

// The shipped built-room screen's scene, without a game: its tiles and its collection.
class ShippedFacilityPanels : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before ReadContentJson, which is given a path relative to this folder.
        Platform::Engine::ContentFolder::Override(std::string(PARAVAULT_SOURCE_DIR) + "/data");
        Platform::Engine::Addressables::Reset();
        Core::AddressablesHelper::Reset();
        Project::RegisterScreensContent();
        engine = Platform::Engine::AttachEngineUpdates();
        Platform::Engine::SceneManager::CreateScene("Project");
        const char* path = "templates/screens/ModuleBuilt.json";
        screenTemplate = Platform::Engine::ContentTypes::MakeTemplate(
            Platform::Engine::ReadContentJson(path), Platform::Engine::ContentContext{path, ""});
        screen = &Platform::Engine::SceneManager::Instantiate(*screenTemplate, nullptr);
        screen->SetActive(true);
        loop.RunFrames(1);
    }
    void TearDown() override {
        // The scene goes first, then the tweens and the assets, so no screen object is left when
        // the assets are unloaded. The folder override is lifted last.
        loop.RunFrames(1);
        Platform::Engine::SceneManager::Reset();
        Platform::Tweening::Tweens::KillAll();
        Core::AddressablesHelper::Reset();
        Platform::Engine::Addressables::Reset();
        Platform::Engine::Resources::UnloadAll();
        Platform::Engine::ContentFolder::Override({});
    }
    template <typename T>
    T* At(const std::string& path) {
        Platform::Engine::SceneObject* object = screen->Find(path);
        // Records a wrong path without stopping the test, as EXPECT is not fatal. Tests that keep
        // the pointer for later use therefore follow with ASSERT_NE.
        EXPECT_NE(object, nullptr) << path;
        return object != nullptr ? object->GetBehaviour<T>() : nullptr;
    }

    Platform::Engine::HeadlessLoop loop;
    // Held for the fixture's whole life because frames also run in test bodies and in TearDown.
    Platform::Engine::FrameRegistration engine;
    std::unique_ptr<Platform::Engine::SceneObject> screenTemplate;
    // Not owned here: the object belongs to the scene, and the pointer is dead once TearDown has
    // reset the scene manager.
    Platform::Engine::SceneObject* screen = nullptr;
};

TEST_F(ShippedFacilityPanels, ATileTakesTheColoursAndTierMarksOfItsFacilitysState) {
    const std::string tilePath = "Window/Facilities/Scroll/Content/Tile1";
    auto* tile = At<Project::FacilityMiniPanel>(tilePath);
    ASSERT_NE(tile, nullptr);
    // Expected colours are read from the tile's own skin, so the table checks which colour is
    // chosen for a state and stays valid when the shipped colours change.
    const Project::FacilityMiniPanelSkin& skin = tile->config.GetSkin();
    struct Case {
        const char* name;
        int tier;
        bool payable;
        bool selected;
        Color bg;
        Color icon;
        Color tierBg;
        bool plus, tierNumber, final;
    };
    // The rows fix the order of precedence. Final beats selected, and selected beats affordable or
    // not, for the background and icon. The tier mark ignores selection: the selected row at tier
    // 1 cannot pay and still expects upgradeUnavailableColor there.
    const Case cases[] = {
        {"not built", 0, true, false, skin.notBuiltBg, skin.notBuiltIconColor,
         skin.upgradeAvailableColor, true, false, false},
        {"built, affordable", 1, true, false, skin.builtBg, skin.builtIconColor,
         skin.upgradeAvailableColor, false, true, false},
        {"built, too dear", 2, false, false, skin.builtUnavailableBg,
         skin.builtUnavailableIconColor, skin.upgradeUnavailableColor, false, true, false},
        {"selected", 1, false, true, skin.selectedBg, skin.selectedIconColor,
         skin.upgradeUnavailableColor, false, true, false},
        {"final, even selected", 3, false, true, skin.finalBg, skin.finalIcon, skin.finalTierColor,
         false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFacility facility;
        facility.tier = c.tier;
        facility.payable = c.payable;
        // std::any matches the exact stored type, so the pointer is cast to the interface first;
        // stored as TestFacility*, it could not be read back as IFacility*.
        tile->Show(std::any(static_cast<Project::IFacility*>(&facility)),
                   TransitionMode::OpenOrClose);
        tile->ToggleSelected(c.selected);
        EXPECT_EQ(At<Platform::Ui::Image>(tilePath + "/Bg")->color, c.bg);
        EXPECT_EQ(At<Platform::Ui::Image>(tilePath + "/Icon")->color, c.icon);
        EXPECT_EQ(At<Platform::Ui::Image>(tilePath + "/Tier")->color, c.tierBg);
        // The stroke follows selection alone, so it stays on for the final tile although that
        // tile's background does not show the selection.
        EXPECT_EQ(At<Platform::Ui::Image>(tilePath + "/Stroke")->Enabled(), c.selected);
        EXPECT_EQ(At<Platform::Ui::Text>(tilePath + "/Plus")->Enabled(), c.plus);
        auto* number = At<Platform::Ui::Text>(tilePath + "/Tier/Value");
        EXPECT_EQ(number->Enabled(), c.tierNumber);
        // The text is compared only where the number is visible; what a disabled label holds is
        // not part of the contract.
        if (c.tierNumber) {
            EXPECT_EQ(number->text, std::to_string(c.tier));
        }
        EXPECT_EQ(screen->Find(tilePath + "/Final")->ActiveSelf(), c.final);
        // The facility is a local of this loop pass and the tile was given its address, so the
        // tile is hidden before the facility is destroyed.
        tile->Hide(TransitionMode::OpenOrClose);
    }

    // The tier is watched every frame while shown: a rise repaints the tile.
    TestFacility facility;
    facility.tier = 1;
    tile->Show(std::any(static_cast<Project::IFacility*>(&facility)), TransitionMode::OpenOrClose);
    facility.tier = 3;
    // Show is not called again after the tier goes from 1 to 3, so the final look can come only
    // from the frames run here.
    loop.RunFrames(2);
    EXPECT_EQ(At<Platform::Ui::Image>(tilePath + "/Bg")->color, skin.finalBg);
    EXPECT_TRUE(screen->Find(tilePath + "/Final")->ActiveSelf());
    tile->Hide(TransitionMode::OpenOrClose);
}

TEST_F(ShippedFacilityPanels, TheGridGrowsByRowsUpToItsHeightAndScrollsToARow) {
    auto* grid = At<Project::FacilityCollectionPanel>("Window/Facilities");
    ASSERT_NE(grid, nullptr);
    // Far above the tallest case, 440, so the cap plays no part until it is lowered further down.
    grid->normalModeHeight = 10000;
    grid->elementsInARow = 6;
    grid->cellHeight = 100;
    grid->spacing = 10;
    grid->paddingTop = 5;
    grid->paddingBottom = 5;
    struct Case {
        int count, rows;
        float height;
    };
    // Rows are the count divided by 6, rounded up. Height is rows times 100, plus 10 between
    // neighbouring rows, plus 10 of padding: 7 items give 2 rows and 200 + 10 + 10 = 220. With no
    // rows just the padding is left.
    for (const Case& c : {Case{0, 0, 10}, Case{1, 1, 110}, Case{6, 1, 110}, Case{7, 2, 220},
                          Case{18, 3, 330}, Case{19, 4, 440}}) {
        EXPECT_EQ(grid->RowsActive(c.count), c.rows) << c.count;
        EXPECT_FLOAT_EQ(grid->GetHeight(c.count), c.height) << c.count;
    }
    grid->normalModeHeight = 330;
    // Uncapped, 19 items would need 440, as in the table above.
    EXPECT_FLOAT_EQ(grid->GetHeight(19), 330) << "capped at the normal height";
    EXPECT_FLOAT_EQ(grid->TargetY(5), 0);
    // The argument acts as a zero-based index: 18 / 6 puts it in row 3, and three rows of 100 + 10
    // lie above it, giving 330. Index 5 is still in row 0, hence 0.
    EXPECT_FLOAT_EQ(grid->TargetY(18), 330);
    // The content is expected at its target at once, with no frame run in between.
    grid->SetScroll(18);
    EXPECT_FLOAT_EQ(
        At<Platform::Ui::RectTransform>("Window/Facilities/Scroll/Content")->LocalPosition().y,
        330);
}

}  // namespace
