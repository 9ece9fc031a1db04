/*
 * Runs the contract records against the rooms of the facility fixture, with five quests in one
 * contract reading what the controller records about the center. SetUp loads the center,
 * configures the quests from its first facility, binds the controller and then fires the load
 * signal that activates the contract. Upgrades flow into the records, and quest values follow
 * those records rather than the rooms; an unload stops the recording. The final test needs no
 * center: it pins the saved layout of the status byte for byte and checks that damaged bodies are
 * refused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "economy/contracts/ContractsController.h"
#include "economy/quests/QuestKinds.h"
#include "facility/FacilityFixture.h"
#include "facility/facilities/FacilityBehaviour.h"
#include "facility/rooms/LaboratoryController.h"
#include "facility/rooms/NumberedRooms.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationContext.h"
#include "lifecycle/game/Game.h"
#include "platform/rx/Subject.h"
#include "support/RecordingUiManager.h"

namespace {

using Core::BigNumber;
using Project::QuestState;

// The fixture center (laboratory 0 built with two upgradeable facilities, laboratory 1
// available) with a chain of one contract whose quests read the center's records.
class ContractStatisticsTest : public Testing::FacilityFixture {
protected:
    // The order matters: the scanner is taken from the loaded center, the quests need its facility
    // type, and the controller needs the finished contract before Initialize.
    void SetUp() override {
        FacilityFixture::SetUp();
        Load();
        scanner = Lab(0).Facilities().at(0);
        const Project::FacilityType kind = scanner->FacilityType();
        build.name = "Q_Build";
        build.facilityType = kind;
        build.moduleType = Project::ModuleType::Laboratory;
        upgrade.name = "Q_Upgrade";
        upgrade.facilityType = kind;
        upgrade.moduleType = Project::ModuleType::Laboratory;
        // The scanner starts at tier 1, so a single upgrade meets this requirement.
        upgrade.tierRequired = 2;
        rooms.name = "Q_Rooms";
        rooms.moduleType = Project::ModuleType::Laboratory;
        // One laboratory is built, so this quest stands at 1 of 2 and keeps counting.
        rooms.conditionInfo.RequiredQuantity = 2;
        cashAll.name = "Q_CashAll";
        // The target lies above the 50 that one scanner upgrade costs, so the value is not cut off
        // at the target and a price recorded twice would show as 100.
        cashAll.conditionInfo.RequiredQuantity = 100;
        cashLab.name = "Q_CashLab";
        cashLab.moduleType = Project::ModuleType::Laboratory;
        cashLab.conditionInfo.RequiredQuantity = 100;
        contract.name = "Contract_Rooms";
        contract.quests = {&build, &upgrade, &rooms, &cashAll, &cashLab};
        // Contract and status are passed by address. They are declared before the controller and
        // therefore outlive it.
        controller.Bind({&contract}, &status);
        ASSERT_TRUE(controller.Initialize().Result());
        // The center was prepared before the chain existed: it hears the next load signal.
        Project::Game::OnCenterLoad()->OnNext(Platform::Rx::Unit{});
        ASSERT_NE(controller.ActiveContract.Value(), nullptr);
    }
    // The controller is disabled first, before the base class takes down the center it listens to.
    void TearDown() override {
        controller.Disable();
        FacilityFixture::TearDown();
    }
    // Matches by the address of the quest's info, not by its name. A contract has to be active,
    // since ActiveContract holds null after an unload; a quest that is not running throws because
    // a reference cannot express its absence.
    const Project::Quest& QuestOf(const Project::QuestInfo& info) {
        for (Project::Quest* quest : controller.ActiveContract.Value()->ActiveQuests)
            if (&quest->Info == &info) return *quest;
        throw std::logic_error("not running");
    }
    int Value(const Project::QuestInfo& info) { return QuestOf(info).CurrentValue.Value(); }
    // The upgrade is a task that finishes over frames, so two frames run before it is read.
    // IsCompleted comes first to keep Result from being asked of a pending task, which counts as a
    // failure here.
    bool UpgradeScanner() {
        auto task = scanner->Upgrade(false);
        Frames(2);
        return task.IsCompleted() && task.Result();
    }

    Project::FacilityBehaviour* scanner = nullptr;
    Project::BuildFacilityQuest build;
    Project::UpgradeFacilityQuest upgrade;
    Project::BuildModulesQuest rooms;
    Project::SpendCashQuest cashAll;
    Project::SpendCashQuest cashLab;
    Project::ContractInfo contract;
    Project::ContractsStatusComponent status;
    Project::ContractsController controller;
};

TEST_F(ContractStatisticsTest, TheLoadBackfillsTheBuiltRoomsAndUpgradesReplaceTheirRecord) {
    // Laboratory 0 is built: one room record, one record per built facility slot.
    EXPECT_EQ(
        status.ModulesBuilt.Count(Project::CenterType::Center1, Project::ModuleType::Laboratory),
        1);
    // Kept for comparison instead of a fixed number: the test cares that later steps leave the
    // count unchanged, not how many facilities the fixture builds.
    const int facilityRecords = status.FacilitiesBuilt.Data().Count();
    EXPECT_GE(facilityRecords, 1);
    EXPECT_EQ(Value(rooms), 1);
    EXPECT_EQ(QuestOf(build).State.Value(), QuestState::AwaitingForClaim);
    EXPECT_EQ(Value(upgrade), 0);

    ASSERT_TRUE(UpgradeScanner());
    EXPECT_EQ(status.FacilitiesBuilt.Data().Count(), facilityRecords) << "replaced, not added";
    // FindInfo takes the center, the room number, the facility type and the position in the room,
    // and returns an index into the data list. A laboratory is looked up under room number 0.
    const int slot = status.FacilitiesBuilt.FindInfo(Project::CenterType::Center1, 0,
                                                     scanner->FacilityType(), 0);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(status.FacilitiesBuilt.Data()[slot].Tier, 2);
    EXPECT_EQ(QuestOf(upgrade).State.Value(), QuestState::AwaitingForClaim);
    // The price's cash counts for every price and again for the upgraded room's kind.
    EXPECT_EQ(Value(cashAll), 50);
    EXPECT_EQ(Value(cashLab), 50);

    // Another load signal reconciles again without doubling anything.
    Project::Game::OnCenterUnload()->OnNext(Platform::Rx::Unit{});
    // Unloading clears the active contract but not the status, which is why the record counts and
    // the 50 cash are still there after the next load.
    EXPECT_EQ(controller.ActiveContract.Value(), nullptr);
    Project::Game::OnCenterLoad()->OnNext(Platform::Rx::Unit{});
    EXPECT_EQ(status.FacilitiesBuilt.Data().Count(), facilityRecords);
    EXPECT_EQ(status.ModulesBuilt.Data().Count(), 4)
        << "obelisk, laboratory, containment room, recovery chamber";
    EXPECT_EQ(Value(cashAll), 50);
}

TEST_F(ContractStatisticsTest, UnloadStopsTheRecordingAndNothingRunsOnAStaleQuest) {
    Project::Game::OnCenterUnload()->OnNext(Platform::Rx::Unit{});
    // The upgrade succeeds without a loaded center, but nothing listens: no cash is recorded and
    // the facility's record stays at tier 1.
    ASSERT_TRUE(UpgradeScanner());
    EXPECT_EQ(status.CashSpent.Data().Count(), 0) << "spent while no center is loaded";
    const int slot = status.FacilitiesBuilt.FindInfo(Project::CenterType::Center1, 0,
                                                     scanner->FacilityType(), 0);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(status.FacilitiesBuilt.Data()[slot].Tier, 1);
    // The next load's reconciliation does not change a recorded slot's tier.
    Project::Game::OnCenterLoad()->OnNext(Platform::Rx::Unit{});
    // The quest reads the record, so it stays at 0 although the scanner itself now stands at tier
    // 2.
    EXPECT_EQ(Value(upgrade), 0);
}

// Following an objective opens the room's screen that advances it, or focuses the rooms.
TEST_F(ContractStatisticsTest, ObjectivesOpenTheRoomScreenThatAdvancesThem) {
    // The quests are not handed this object, yet ShowObjective reaches it, so it has to exist
    // before the first call.
    Testing::RecordingUiManager ui;
    std::vector<Project::ModuleType> focused;
    auto& sources = Project::QuestObjectiveSources::Installed();
    // The sources are shared beyond this test, and the replacement captures the local `focused` by
    // reference. The previous callback is therefore put back at the end.
    const auto previous = sources.focusCluster;
    sources.focusCluster = [&](Project::ModuleType type) { focused.push_back(type); };

    upgrade.ShowObjective();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].elementType, 13) << "the built room's screen";
    // The pointer form of any_cast yields null when the stored type differs, so the exact payload
    // type, a room together with a facility position, is part of the check.
    const auto* slot = std::any_cast<std::pair<Project::ModuleController*, int>>(&ui.shown[0].data);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->first, &Lab(0));
    EXPECT_EQ(slot->second, 0) << "the scanner below tier 2";
    EXPECT_EQ(upgrade.ExpectedCost().Get(Project::Currency::Cash),
              scanner->NextTierCost().Get(Project::Currency::Cash));

    rooms.ShowObjective();
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[1].elementType, 11) << "the available room's screen";
    // The payload is itself a pointer. The cast returns a pointer to that pointer, hence the
    // dereference in the comparison below.
    const auto* room = std::any_cast<Project::ModuleController*>(&ui.shown[1].data);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(*room, &Lab(1));
    EXPECT_EQ(rooms.ExpectedCost().Get(Project::Currency::Cash),
              Lab(1).ConstructionCost().Get(Project::Currency::Cash));

    // Cash can be spent in more than one room, so this objective focuses the laboratories through
    // the callback instead of opening one room's screen.
    cashLab.ShowObjective();
    EXPECT_EQ(focused, std::vector<Project::ModuleType>{Project::ModuleType::Laboratory});
    sources.focusCluster = previous;
}

// The record key tells numbered rooms apart only: two laboratories share the slot's record, two
// recovery chambers keep one each.
TEST_F(ContractStatisticsTest, FacilityRecordsAreKeyedByCenterNumberedRoomKindAndPosition) {
    Project::FacilitiesBuilt& records = status.FacilitiesBuilt;
    const Project::FacilityType kind = scanner->FacilityType();
    const Project::FacilityType bed = static_cast<Project::FacilityType>(1401);
    struct Case {
        Project::IModule* room;
        Project::FacilityType type;
        std::int32_t index;
        // Change in the record count: 0 when the call lands on an existing key, 1 when the key is
        // new.
        int added;
    };
    // The order of the rows matters. SetUp already left a record for laboratory 0 at position 0,
    // which the first row replaces, and the last row repeats the one before it.
    const std::vector<Case> cases = {
        {&Lab(1), kind, 0, 0},     // the other laboratory: laboratory 0's record
        {&Lab(1), kind, 1, 1},     // another position
        {&Chamber(0), bed, 0, 1},  // chamber 1
        {&Chamber(1), bed, 0, 1},  // chamber 2: its own record
        {&Chamber(1), bed, 0, 0},  // again: replaced
    };
    for (const Case& c : cases) {
        const int before = records.Data().Count();
        // Calls the records directly with tier 3, so no facility has to go through a real upgrade.
        records.OnFacilityUpgraded(c.room, c.type, 3, c.index);
        EXPECT_EQ(records.Data().Count() - before, c.added)
            << dynamic_cast<Project::ModuleController*>(c.room)->BaseModuleName() << " " << c.index;
    }
    const int shared = records.FindInfo(Project::CenterType::Center1, 0, kind, 0);
    ASSERT_GE(shared, 0);
    EXPECT_EQ(records.Data()[shared].Tier, 3) << "laboratory 1 set the shared record's tier";
}

// One record of each collection, a claim, a baseline and a paraenergy total, byte for byte.
TEST(ContractsStatusBody, GoldenBytesAndTheFacilityRecordsOwnOrder) {
    using namespace Project;
    ContractsStatusComponent status;
    status.activeContractIndex.SetValue(2);
    status.claimedIndices = {1};
    status.SetValueToCountFrom(7, 9);
    status.ModulesBuilt.Add({CenterType::Center1, ModuleType::Laboratory});
    // The members are center, type, room index 3, tier 4 and index 6, but the saved order is tier,
    // index, room index: 4, 6, 3. Three different numbers make a swap visible.
    status.FacilitiesBuilt.Add({CenterType::Center2, static_cast<FacilityType>(5), 3, 4, 6});
    status.BreachesClosed.Add({CenterType::Center1});
    status.BreachesClosed.Add({CenterType::Event1});  // dropped
    status.MonstersKilled.Add({CenterType::Center1, AgentType::C1_Monster2, Rarity::Epic, 2});
    status.CashSpent.Add({CenterType::Center1, ModuleType::None, BigNumber(1)});
    status.ParaenergyEverCollectedInfos.push_back(
        std::make_unique<ParaenergyInfo>(CenterType::Center2, BigNumber(1)));
    const Core::SerializationContext context;
    Core::BinaryWriter writer;
    status.SaveBinary(writer, &context);
    // A BigNumber object of 1: alias 20001, base 1.0f, grade 0.
    const std::vector<std::uint8_t> one = {0x21, 0x4E, 0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0};
    // Integers take four bytes, low byte first, and an empty list is a count of four zero bytes.
    // Center1 is written as 40 and Center2 as 41. The breach list has count 1 although two records
    // were added, because the Event1 record was dropped.
    std::vector<std::uint8_t> expected = {
        2, 0, 0, 0,                                                     // active contract
        1, 0, 0, 0, 1,  0, 0, 0,                                        // claimed indices
        1, 1, 0, 0, 0,  7, 0, 0, 0,   9, 0, 0, 0,                       // baselines
        0, 0, 0, 0,                                                     // cash per hour
        1, 0, 0, 0, 40, 0, 0, 0, 103, 0, 0, 0,                          // rooms
        1, 0, 0, 0, 41, 0, 0, 0, 5,   0, 0, 0,                          // facilities: kind,
        4, 0, 0, 0, 6,  0, 0, 0, 3,   0, 0, 0,                          //   tier, index, room index
        1, 0, 0, 0, 40, 0, 0, 0,                                        // breaches
        1, 0, 0, 0, 40, 0, 0, 0, 51,  0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0,  // killed
        0, 0, 0, 0,                                                     // caught
        1, 0, 0, 0, 40, 0, 0, 0, 0,   0, 0, 0};                         // cash spent
    expected.insert(expected.end(), one.begin(), one.end());
    // The paraenergy total leaves the four-byte pattern: 1 and 41 are single bytes, 41 being
    // Center2 again, and its BigNumber follows.
    expected.insert(expected.end(), {1, 41});
    expected.insert(expected.end(), one.begin(), one.end());
    ASSERT_EQ(writer.Bytes(), expected);

    ContractsStatusComponent read;
    Core::BinaryReader reader(writer.Bytes());
    read.LoadBinary(reader, &context);
    EXPECT_EQ(read.activeContractIndex.Value(), 2);
    ASSERT_EQ(read.FacilitiesBuilt.Data().Count(), 1);
    const FacilityBuiltInfo& facility = read.FacilitiesBuilt.Data()[0];
    EXPECT_EQ(facility.ModuleIndex, 3);
    EXPECT_EQ(facility.Tier, 4);
    EXPECT_EQ(facility.Index, 6);
    std::int32_t baseline = 0;
    // The return value tells whether key 7 has a baseline, and the baseline itself comes back
    // through the argument. The local starts at 0, so the 9 must come from the loaded data.
    EXPECT_TRUE(read.GetValueToCountFrom(7, baseline));
    EXPECT_EQ(baseline, 9);
    EXPECT_EQ(read.MonstersKilled.Data()[0].Rarity, Rarity::Epic);

    // A body cut short is refused whole: the status stays as it was.
    std::vector<std::uint8_t> cut(writer.Bytes().begin(), writer.Bytes().end() - 3);
    // The three missing bytes belong to the last BigNumber, so the failure comes after the earlier
    // lists could be read. The single room and single claimed index below show that the failed
    // load neither cleared nor appended anything.
    Core::BinaryReader damaged(cut);
    EXPECT_ANY_THROW(read.LoadBinary(damaged, &context));
    EXPECT_EQ(read.ModulesBuilt.Data().Count(), 1);
    EXPECT_EQ(read.claimedIndices, std::vector<std::int32_t>{1});
    // A count beyond what is left is refused before anything is allocated.
    std::vector<std::uint8_t> huge = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F};
    // After an active index of 0, the count of claimed indices reads 0x7FFFFFFF, or 2147483647
    // entries, with no bytes left behind it.
    Core::BinaryReader lying(huge);
    EXPECT_ANY_THROW(read.LoadBinary(lying, &context));
}

}  // namespace
