/*
 * Checks battle pass progress and the reward track built from a blueprint. The fixture wires a
 * pass blueprint with three steps to a small blueprint database and publishes that database in the
 * services registry before a test generates anything. The tests then cover the saved byte layout,
 * a create, save and load round trip, and the failure of a blueprint that carries no settings.
 */
#include <gtest/gtest.h>

#include "studio_library/StudioLibrary.h"
#include "studio_library/mechanics/BattlePass.h"

using namespace Larkspire::Utilities;
using namespace Larkspire::Utilities::Mechanics;
using Larkspire::Required::ClassID;
using Serialization::Serializer;

namespace {

// The serializer registration and crate.controller must use the same id, since it ties the
// blueprint to the Crate class.
constexpr auto ItemControllerId = static_cast<ClassID>(-870);

struct Crate : Entities::EntityController, Inventory::IItem {};

class BattlePassTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterStudioLibraryContent();
        Serializer::RegisterClass<Crate>(ItemControllerId, "Crate");
        crate.controller = ItemControllerId;
        pass.controller = ClassID::BattlePassController;
        auto settings = std::make_unique<BattlePass::ConfigAssetBattlePassSettings>();
        settings->data = std::make_shared<BattlePass::BattlePassSettings>();
        for (int points : {10, 25, 60}) {
            BattlePass::BattlePassRewardSettings step;
            step.points = points;
            // Id 7 is the crate's row in the database table, so the three steps share one item
            // blueprint.
            step.reward.item.Set(7);
            settings->data->progression.push_back(step);
        }
        pass.components.push_back(std::move(settings));
        database.table = {{"crate", 7, &crate}, {"pass", 8, &pass}};
        Services::ServicesRegistry::Register<Entities::BlueprintDatabase>(&database);
    }
    void TearDown() override {
        // The registry holds the address of a fixture member, so the slot is emptied before the
        // fixture is destroyed.
        Services::ServicesRegistry::Unregister<Entities::BlueprintDatabase>();
        Serializer::Reset();
    }
    Entities::EntityBlueprint crate, pass;
    Entities::BlueprintDatabase database;
};

}  // namespace

TEST_F(BattlePassTest, StatusBodyIsPointsThenClaimedIndices) {
    BattlePass::BattlePassStatus status;
    status.points.SetValue(120);
    status.claimedIndices.Add(0);
    status.claimedIndices.Add(2);
    Serialization::BinaryWriter writer;
    status.Save(writer, nullptr);
    // Four little-endian 32-bit integers: points 120, a count of 2, then the indices 0 and 2.
    const std::vector<std::uint8_t> expected{120, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0};
    EXPECT_EQ(writer.Bytes(), expected);
    BattlePass::BattlePassStatus loaded;
    Serialization::BinaryReader reader(writer.Bytes());
    loaded.Load(reader, nullptr);
    EXPECT_EQ(loaded.points.Value(), 120);
    ASSERT_EQ(loaded.claimedIndices.Count(), 2);
    EXPECT_EQ(loaded.claimedIndices[1], 2);
}

TEST_F(BattlePassTest, ControllerBuildsTheTrackWithOneItemPerStepOnCreateAndLoad) {
    auto [entity, controller] = pass.Generate<BattlePass::BattlePassController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->Progression().size(), 3u);
    EXPECT_EQ(controller->Progression()[1].points, 25);
    EXPECT_NE(controller->Progression()[0].reward.item, nullptr);
    // Steps that name the same item id still get separate item objects.
    EXPECT_NE(controller->Progression()[0].reward.item, controller->Progression()[1].reward.item);
    // Set after generation, so finding 30 in the loaded controller shows that it came from the
    // stream.
    controller->status->points.SetValue(30);

    Serialization::BinaryWriter writer;
    Serializer::Serialize(*entity, writer, nullptr);
    Serialization::BinaryReader reader(writer.Bytes());
    auto loaded = Serializer::Deserialize<Entities::Entity>(reader, nullptr);
    auto* loadedController =
        dynamic_cast<BattlePass::BattlePassController*>(loaded->MainController.get());
    ASSERT_NE(loadedController, nullptr);
    EXPECT_EQ(loadedController->status->points.Value(), 30);
    // Loading brings the track back without a call to Generate.
    EXPECT_EQ(loadedController->Progression().size(), 3u);
}

TEST_F(BattlePassTest, BlueprintWithoutSettingsFails) {
    Entities::EntityBlueprint bare;
    bare.controller = ClassID::BattlePassController;
    EXPECT_THROW(bare.Generate(), std::runtime_error);
}
