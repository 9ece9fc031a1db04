/*
 * Runs real containment cells in a loaded facility and checks how draining, instant draining,
 * capture and staffing change the prisoner, the bubble and the gems. The fixture installs the
 * recording staffing and a game session before each test. A test then calls Load before it touches
 * a cell, usually puts a FakeMonster into cell 0, acts, and reads the outcome from the fakes, the
 * bubble and the currency entries. Cells 0 and 2 are built once loading is done; cell 1 gets its
 * scientist only when a test upgrades it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "CellFakes.h"
#include "FacilityFixture.h"
#include "economy/core/wallet/CurrencyCost.h"
#include "facility/contracts/CellContracts.h"
#include "facility/facilities/FacilitiesStatus.h"
#include "facility/facilities/FacilityBehaviour.h"
#include "facility/facilities/FacilityContracts.h"
#include "facility/rooms/ContainmentRoomController.h"
#include "framework/entities/Entity.h"
#include "framework/messages/AgentMessages.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "platform/rx/MessageBroker.h"

using Core::BigNumber;
using Project::Currency;

namespace {

using Testing::FakeMonster;
using Testing::RecordingStaffing;

class CellTest : public Testing::FacilityFixture {
protected:
    void SetUp() override {
        FacilityFixture::SetUp();
        // Install hands back the staffing that was active, which TearDown puts back. It has to
        // happen before Load, because loading already hires scientists for the built cells.
        previousStaffing = Project::ICellStaffing::Install(&staffing);
        // The session's wallet holds the gems and the paraenergy.
        session.SetEntity(&sessionEntity);
        Project::Game::SetGameInstanceController(&session);
    }
    void TearDown() override {
        Project::ICellStaffing::Install(previousStaffing);
        Project::Game::SetGameInstanceController(&session);
        FacilityFixture::TearDown();
    }
    Project::CellController& Cell(int index) {
        // A negative index turns into a huge unsigned one, so at() rejects it just like an index
        // past the end.
        return *Containment().cells.at(static_cast<std::size_t>(index));
    }
    Project::FacilityCurrencyInfo& Bubble() { return *Containment().CurrencyInfo(); }
    // Returns a reference, so setting amount through it changes the entry the cell later charges.
    Project::CurrencyData& Entry(Currency type) {
        return *Project::CurrencyCost::GetCurrency(type);
    }
    // The monster bound to the built cell and arrived inside.
    void Imprison(FakeMonster& monster, int cell = 0) {
        // Binding and arrival are separate steps in this order: a bound monster does not count as
        // inside until OnPrisonerArrived.
        Cell(cell).AttachPrisoner(&monster);
        Cell(cell).OnPrisonerArrived();
    }

    // As a fixture member it lives until after TearDown, so scientists dismissed while the
    // facility is taken down can still write to it.
    RecordingStaffing staffing;
    Project::ICellStaffing* previousStaffing = nullptr;
    Core::Entity sessionEntity;
    Project::GameInstanceController session;
};

// Cash is drained / max paraenergy x max health x 2: 50 / 300 x 1000 x 2 = 333.3. The monster
// loses the same share without the multiplier, 166.7, leaving 833.3. Asking for 50 from a monster
// holding 20 drains 20, pays 133.3 and kills it, since nothing is left.
TEST_F(CellTest, ADrainMovesParaenergyAndTheHealthShareIntoTheBubble) {
    Load();
    struct Case {
        const char* what;
        std::int32_t held;
        std::int32_t amount;
        std::int32_t drained;
        double cash;        // within 1
        float healthAfter;  // within 1
        bool dies;
    };
    // 300 PE at most, 1000 health, the tier's money multiplier 2, no VIP campaign.
    const Case cases[] = {
        {"full monster, the tier's speed", 300, 50, 50, 333.3, 833.3f, false},
        {"holds less than the drain", 20, 50, 20, 133.3, 1.0f, true},
        {"a drain of nothing", 300, 0, 0, 0, 1000.0f, false},
        {"a negative drain", 300, -5, 0, 0, 1000.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drains add up in the bubble, so it is emptied for each row to compare absolute amounts.
        Bubble().currencies = Project::CurrencyCost::Empty();
        FakeMonster monster(c.held, 300, 1000);
        Imprison(monster);
        const Project::ParaenergyDrain drain = Cell(0).CollectParaenergy(c.amount);
        EXPECT_EQ(drain.paraenergy, c.drained);
        EXPECT_NEAR(static_cast<float>(drain.money), c.cash, 1.0);
        EXPECT_EQ(Bubble().currencies.Get(Currency::Paraenergy_C1),
                  BigNumber(static_cast<double>(c.drained)));
        EXPECT_NEAR(static_cast<float>(Bubble().currencies.Get(Currency::Cash)), c.cash, 1.0);
        // For a monster that dies the row's healthAfter is not used: the expected value is -1, so
        // anything from -2 to 0 passes.
        EXPECT_NEAR(monster.health, c.dies ? 1.0f - 2.0f : c.healthAfter, 1.0f);
        EXPECT_EQ(monster.paraenergy, c.held - c.drained);
        EXPECT_EQ(!monster.alive.Value(), c.dies);
        EXPECT_EQ(monster.noTrophies, c.dies);
        EXPECT_EQ(Cell(0).Occupied(), !c.dies);
        // The monster is local to this pass, so the cell is disabled while it still exists and the
        // next row can use the same cell.
        Cell(0).Disable();
    }
}

// Goes through the interaction point instead of calling the drain directly, so it also covers the
// cell listening to its facility. One completion takes 50 of 300 PE, and the cash is 333.3 x 1.5 =
// 500; the factor raises the money, not the paraenergy taken.
TEST_F(CellTest, AScientistsFinishedInteractionDrainsTheTiersSpeedWithTheVipFactor) {
    Load();
    Project::CenterIncomeFactor::Install([] { return 1.5f; });
    FakeMonster monster(300, 300, 1000);
    Imprison(monster);
    auto* interactive =
        dynamic_cast<Project::BaseInteractionFacilityBehaviour*>(Cell(0).Facility());
    ASSERT_NE(interactive, nullptr);
    // As the interaction ends: every listener of the point hears it.
    Project::InteractionInfo* point = interactive->InteractionInfos()[0].get();
    for (Project::IInteractionHandler* handler : *point->Handlers)
        handler->OnCompleted(nullptr, point);
    // The factor is installed globally, so it is removed again; the plain drain figures elsewhere
    // count on there being none.
    Project::CenterIncomeFactor::Install(nullptr);
    EXPECT_EQ(monster.paraenergy, 250);
    EXPECT_NEAR(static_cast<float>(Bubble().currencies.Get(Currency::Cash)), 500.0, 1.0);
}

// The toggle blocks both ways of draining. While it is off, a drain of 50 returns 0 and a refused
// speed-up leaves the 10 gems and 250 PE as they were; once it is on again, the same monster can
// be drained at once for 5 gems, which kills it and frees the cell.
TEST_F(CellTest, ForbiddenCollectionDrainsNothingAndTheInstantDrainIsRefused) {
    Load();
    Entry(Currency::Gems).amount.SetValue(BigNumber(10.0));
    FakeMonster monster(250, 300, 1000);
    Imprison(monster);
    Cell(0).ToggleParaenergyCollection(false);
    EXPECT_EQ(Cell(0).CollectParaenergy(50).paraenergy, 0);
    EXPECT_FALSE(Cell(0).CanSpeedUp());
    EXPECT_FALSE(Cell(0).SpeedUp());
    EXPECT_EQ(Entry(Currency::Gems).Value(), BigNumber(10.0));  // nothing charged
    EXPECT_EQ(monster.paraenergy, 250);
    EXPECT_TRUE(Bubble().isEmpty.Value());

    Cell(0).ToggleParaenergyCollection(true);
    ASSERT_TRUE(Cell(0).SpeedUp());
    EXPECT_EQ(Entry(Currency::Gems).Value(), BigNumber(5.0));  // ceil(2.5 x 2)
    EXPECT_FALSE(monster.alive.Value());
    EXPECT_FALSE(Cell(0).Occupied());
    // An empty cell has no price, and nothing reaches a payment.
    EXPECT_EQ(Cell(0).ParaenergySpeedUpCost(), -1);
    EXPECT_FALSE(Cell(0).SpeedUp());
    EXPECT_EQ(Entry(Currency::Gems).Value(), BigNumber(5.0));
}

// The price is 2 gems per 100 PE, rounded up: 250 gives 5, 300 gives 6, and 1 PE gives 0.02, which
// becomes 1. A prisoner holding nothing costs 0, which differs from the -1 of a cell without a
// prisoner.
TEST_F(CellTest, TheInstantDrainPricesPerHundredAndNeedsTheGems) {
    Load();
    struct Case {
        std::int32_t held;
        std::int32_t gems;
    };
    for (const Case& c : {Case{250, 5}, Case{1, 1}, Case{300, 6}, Case{0, 0}}) {
        FakeMonster monster(c.held, 300, 1000);
        // Attaching alone is enough here, as the price does not wait for the arrival.
        Cell(0).AttachPrisoner(&monster);
        EXPECT_EQ(Cell(0).ParaenergySpeedUpCost(), c.gems) << c.held << " PE";
        Cell(0).Disable();
    }
    FakeMonster monster(250, 300, 1000);
    Imprison(monster);
    // One gem short of the price of 5: the purchase must fail as a whole, taking neither gems nor
    // paraenergy.
    Entry(Currency::Gems).amount.SetValue(BigNumber(4.0));
    EXPECT_FALSE(Cell(0).SpeedUp());  // 5 needed
    EXPECT_EQ(Entry(Currency::Gems).Value(), BigNumber(4.0));
    EXPECT_EQ(monster.paraenergy, 250);
}

TEST_F(CellTest, APrisonerStopsBeingATargetAndItsArrivalIsAnnounced) {
    Load();
    int arrivals = 0;
    auto sub =
        Project::Game::MessageBroker()
            ->Receive<Project::Messages::MonsterArrivedToCellMessage>()
            .Subscribe([&](const Project::Messages::MonsterArrivedToCellMessage&) { ++arrivals; });
    FakeMonster monster(300, 300, 1000);
    std::vector<Project::IAgent*> seen;
    // Subscribing delivers the current occupant at once, so seen begins with a null for the empty
    // cell. Arrival adds no entry; only attaching and killing do.
    auto occupants =
        Cell(0).OccupantStream().Subscribe([&](Project::IAgent* agent) { seen.push_back(agent); });
    Cell(0).AttachPrisoner(&monster);
    EXPECT_FALSE(monster.valid.Value());
    EXPECT_FALSE(Cell(0).OccupantInside());
    EXPECT_EQ(arrivals, 0);
    // Reviews may already have been counted by now, so only growth after the arrival is checked.
    const int reviews = staffing.reviews;
    Cell(0).OnPrisonerArrived();
    EXPECT_TRUE(Cell(0).OccupantInside());
    EXPECT_EQ(monster.entered, 1);
    EXPECT_TRUE(monster.barShown);
    EXPECT_EQ(arrivals, 1);
    EXPECT_GT(staffing.reviews, reviews);
    // Free cells are counted among the built ones: of cells 0 and 2, one is taken now and both are
    // free after the kill.
    EXPECT_EQ(Center().GetFreeCells().size(), 1u);
    Cell(0).KillOccupant();
    EXPECT_FALSE(monster.barShown);
    EXPECT_EQ(seen, (std::vector<Project::IAgent*>{nullptr, &monster, nullptr}));
    EXPECT_EQ(Center().GetFreeCells().size(), 2u);
}

TEST_F(CellTest, ABuiltCellsScientistStartsAtTheEntranceOnLoadAndAtAStaffPointWhenBuilt) {
    Load();
    ASSERT_EQ(staffing.hires.size(), 2u);  // the built cells
    EXPECT_EQ(staffing.hires[0].cell, 0);
    EXPECT_EQ(staffing.hires[1].cell, 2);
    ASSERT_TRUE(staffing.hires[0].at.has_value());
    EXPECT_EQ(*staffing.hires[0].at, Cell(0).EntrancePosition());
    // Guards the comparison above: if the cells shared one entrance, a hire placed at the wrong
    // cell would still match.
    EXPECT_NE(Cell(0).EntrancePosition(), Cell(2).EntrancePosition());

    std::vector<int> tiers;
    auto sub = Cell(1).onFacilityUpgrade.Subscribe([&](int tier) { tiers.push_back(tier); });
    // The upgrade finishes asynchronously, so frames are run before its task is read. IsCompleted
    // is tested first, so Result is not read from an unfinished task.
    auto task = Cell(1).Facility()->Upgrade(true);
    Frames(2);
    ASSERT_TRUE(task.IsCompleted() && task.Result());
    ASSERT_EQ(staffing.hires.size(), 3u);
    EXPECT_EQ(staffing.hires[2].cell, 1);
    EXPECT_FALSE(staffing.hires[2].at.has_value());  // a staff spawn point of the center
    // Exactly one entry: the subscription made before the upgrade replays no earlier tier, and the
    // build reports tier 1 once.
    EXPECT_EQ(tiers, std::vector<int>{1});

    // Unloading here rather than leaving it to TearDown lets the test read the counter: two
    // scientists from loading plus one from the upgrade make three dismissals.
    Unload();
    EXPECT_EQ(staffing.dismissed, 3);
}

}  // namespace
