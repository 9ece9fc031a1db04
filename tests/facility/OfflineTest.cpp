#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CellFakes.h"
#include "FacilityFixture.h"
#include "economy/core/wallet/CurrencyCost.h"
#include "facility/centers/CenterComponents.h"
#include "facility/centers/OfflineController.h"
#include "facility/facilities/FacilitiesStatus.h"
#include "facility/facilities/FacilityBehaviour.h"
#include "facility/rooms/ContainmentRoomController.h"
#include "facility/rooms/LaboratoryController.h"
#include "facility/rooms/ObeliskController.h"
#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/controllers/EntityController.h"
#include "framework/entities/Entity.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/saves/GameState.h"
#include "lifecycle/time/IntradayTimeController.h"
#include "platform/engine/Random.h"

using Core::BigNumber;
using Core::DateTime;
using Core::TimeSpan;
using Project::Currency;
using Testing::FakeMonster;

namespace {

// The card collection as the offline progress sees it: what every mystic card regained.
class HealingCards final : public Core::EntityController, public Project::IOfflineMysticHealth {
public:
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::CardCollectionController;
    }
    void RegainBody(float amount) override { regained.push_back(amount); }
    std::vector<float> regained;
};

class OfflineTest : public Testing::FacilityFixture {
protected:
    void SetUp() override {
        FacilityFixture::SetUp();
        previousStaffing = Project::ICellStaffing::Install(&staffing);
        // A session with an offline limit of 8 hours and a wallet.
        Core::Entity* entity = Project::Game::GameState()->General().CreateEntity(9020);
        ASSERT_NE(entity, nullptr);
        session.SetEntity(entity);
        session.SetController(Core::TypeAlias::CardCollectionController, &cards);
        Project::Game::SetGameInstanceController(&session);
    }
    void TearDown() override {
        session.SetController(Core::TypeAlias::CardCollectionController, nullptr);
        Project::Game::SetGameInstanceController(&session);
        Project::ICellStaffing::Install(previousStaffing);
        FacilityFixture::TearDown();
    }
    Project::OfflineController& Offline() { return *Center().Offline(); }
    Project::IntradayTimeController& Clock() { return *Center().CenterTimeController(); }
    // The player left the center that long before the fixture's server time.
    void Away(TimeSpan span) {
        Offline().SetLastSeen(clock.ApproximateServerTime().Add(TimeSpan(-span.Ticks())));
    }
    Project::FacilityCurrencyInfo& Bubble(Project::FacilitiesModuleController& room) {
        return *room.CurrencyInfo();
    }
    Project::CellController& Cell(int index) {
        return *Containment().cells.at(static_cast<std::size_t>(index));
    }
    // A visit after the time away: measured, prepared, computed.
    void Visit(TimeSpan away) {
        Away(away);
        Offline().CalculateAwayInterval();
        Offline().CalculateOfflineProgress();
        Offline().UpdateOfflineValues();
    }

    Testing::RecordingStaffing staffing;
    Project::ICellStaffing* previousStaffing = nullptr;
    Project::GameInstanceController session;
    HealingCards cards;
};

TEST_F(OfflineTest, TheTimeAwayMovesTheDayClockByWhatIsLeftOfWholeGameDays) {
    ASSERT_NE(Center().CenterTimeController(), nullptr);
    struct Case {
        double awayMinutes;
        int hourAfter;  // from 08:00
        int minuteAfter;
    };
    // 120 game hours per real hour; whole game days are dropped.
    for (const Case& c : {Case{30, 20, 0}, Case{12, 8, 0}, Case{15, 14, 0}, Case{600, 8, 0},
                          Case{0.5, 9, 0}, Case{0, 8, 0}}) {
        Clock().SetCenterDateTime(DateTime(2024, 1, 1, 8, 0, 0));
        Away(TimeSpan::FromMinutes(c.awayMinutes));
        Offline().CalculateAwayInterval();
        EXPECT_EQ(Offline().AwayInterval(), TimeSpan::FromMinutes(c.awayMinutes));
        const DateTime now = Clock().CenterDateTime();
        EXPECT_EQ(now, DateTime(2024, 1, 1, c.hourAfter, c.minuteAfter, 0))
            << c.awayMinutes << " min away: " << now.Hour() << ":" << now.Minute();
    }
    // A last-seen time in the future is no time away.
    Clock().SetCenterDateTime(DateTime(2024, 1, 1, 8, 0, 0));
    Offline().SetLastSeen(clock.ApproximateServerTime().AddHours(3));
    Offline().CalculateAwayInterval();
    EXPECT_EQ(Offline().AwayInterval(), TimeSpan::Zero);
    EXPECT_EQ(Clock().CenterDateTime(), DateTime(2024, 1, 1, 8, 0, 0));
}

TEST_F(OfflineTest, TheReturnTimeSnapsIntoTheAllowedRanges) {
    Project::CenterOfflineSettings settings;
    settings.FromJson(nlohmann::json::parse(R"({"allowedRanges": [
        {"startTime": {"hours": 8, "minutes": 0}, "finishTime": {"hours": 20, "minutes": 0}},
        {"startTime": {"hours": 21, "minutes": 0}, "finishTime": {"hours": 23, "minutes": 0}}]})"));
    struct Case {
        TimeSpan at;
        TimeSpan low, high;  // the result lies in [low, high)
    };
    const Case cases[] = {
        {TimeSpan(20, 30, 0), TimeSpan(21, 0, 0), TimeSpan(23, 0, 0)},    // between the ranges
        {TimeSpan(23, 30, 0), TimeSpan(8, 0, 0), TimeSpan(20, 0, 0)},     // after both finishes
        {TimeSpan(3, 0, 0), TimeSpan(8, 0, 0), TimeSpan(20, 0, 0)},       // before the first
        {TimeSpan(20, 0, 45), TimeSpan(20, 0, 45), TimeSpan(20, 0, 46)},  // inside, seconds kept
        {TimeSpan(23, 0, 0), TimeSpan(23, 0, 0), TimeSpan(23, 0, 1)},     // finish included
    };
    for (std::uint32_t seed : {1u, 7u, 99u}) {
        Platform::Engine::Random::InitState(seed);
        for (const Case& c : cases) {
            const TimeSpan got = settings.AdjustToAllowed(c.at);
            EXPECT_TRUE(got >= c.low && got < c.high)
                << c.at.TotalMinutes() << " min gave " << got.TotalSeconds() << " s";
            EXPECT_EQ(std::fmod(got.TotalSeconds(), 1.0), 0.0);
        }
    }
    // A range of one minute draws its start.
    EXPECT_EQ(Project::CenterOfflineSettings::RandomWithinRange(
                  {Project::IntradayTime(5, 10), Project::IntradayTime(5, 10)}),
              TimeSpan(5, 10, 0));

    // Authored ranges are checked where they are read.
    for (const char* bad :
         {R"({"allowedRanges": []})",
          R"({"allowedRanges": [{"startTime": {"hours": 9}, "finishTime": {"hours": 8}}]})",
          R"({"allowedRanges": [{"startTime": {"hours": 24}, "finishTime": {"hours": 8}}]})",
          R"({"allowedRanges": [{"startTime": {"hours": 1}}]})",
          R"({"moneyLaboratoryIncomeFactor": -1})"}) {
        Project::CenterOfflineSettings read;
        EXPECT_THROW(read.FromJson(nlohmann::json::parse(bad)), std::invalid_argument) << bad;
        EXPECT_EQ(read.allowedRanges.size(), 1u);  // unchanged: the whole day
    }
}

TEST_F(OfflineTest, LaboratoriesAndTheObeliskCountUpToTheLimitCellsAndHealthTheWholeTime) {
    Load();
    staffing.scientists = 0;
    // The second laboratory is built (its facilities become its instruments), so both earn and
    // paying the last one again would show.
    Lab(1).OnBuilt();
    ASSERT_EQ(Lab(1).CurrentState(), Project::ModuleState::Built);
    const BigNumber perHour0 = Center().GetIncomePerHourFromLab(Lab(0));
    const BigNumber perHour1 = Center().GetIncomePerHourFromLab(Lab(1));
    ASSERT_TRUE(perHour1 > BigNumber::Zero);
    ASSERT_EQ(Offline().OfflineHoursLimit(), 8);

    Visit(TimeSpan::FromHours(10));
    // Two laboratories: two records, not six reading the last one again.
    EXPECT_EQ(Offline().Currencies().size(), 1u + 2u + 1u + 1u);
    const BigNumber limited(8.0 * 120);
    EXPECT_EQ(Offline().laboratories[0].IncomeReceived.ToString(), (perHour0 * limited).ToString());
    EXPECT_EQ(Offline().IncomeReceived().ToString(),
              (perHour0 * limited + perHour1 * limited).ToString());
    EXPECT_FLOAT_EQ(Offline().obelisk.cachedTime, 480.0f);
    EXPECT_EQ(Offline().mysticHealth.gameHours, 1200);

    // Tripled: the limited records three times, the health hours as they were.
    auto* gems = Project::CurrencyCost::GetCurrency(Currency::Gems);
    ASSERT_NE(gems, nullptr);
    gems->amount.SetValue(BigNumber(100.0));
    ASSERT_TRUE(Offline().OfflineMultiplier.IncreaseForGems());
    Offline().UpdateOfflineValues();
    EXPECT_FLOAT_EQ(Offline().obelisk.cachedTime, 1440.0f);
    EXPECT_EQ(Offline().mysticHealth.gameHours, 1200);

    Offline().AddIncome();
    EXPECT_EQ(Bubble(Lab(0)).currencies.Get(Currency::Cash).ToString(),
              (perHour0 * limited * BigNumber(3.0)).ToString());
    EXPECT_EQ(Bubble(Lab(1)).currencies.Get(Currency::Cash).ToString(),
              (perHour1 * limited * BigNumber(3.0)).ToString());
    ASSERT_EQ(cards.regained.size(), 1u);
    EXPECT_FLOAT_EQ(cards.regained[0], 10.0f * 1200);  // healthPerHour x game hours
    EXPECT_FALSE(Offline().OfflineMultiplier.HaveActiveBonus());
    // The obelisk's 1440 minutes: its 10 Data and 3 Cash a minute, each up to its cap.
    const Project::FacilityCurrencyInfo& obelisk = *Center().obelisk->CurrencyInfo();
    EXPECT_EQ(obelisk.currencies.Get(Currency::Data), BigNumber(100.0));
    EXPECT_EQ(obelisk.currencies.Get(Currency::Cash), BigNumber(500.0));
}

TEST_F(OfflineTest, TheRaiseIsChosenOnceAndTheSecondChoiceIsRefused) {
    auto* gems = Project::CurrencyCost::GetCurrency(Currency::Gems);
    ASSERT_NE(gems, nullptr);
    struct Case {
        const char* first;
        const char* second;
        int factor;
        double gemsLeft;
    };
    // X3IncomeCost of a center without offline settings: 0 gems; the session's 30 come from
    // the real centers' settings, so the price here is set by hand.
    for (const Case& c :
         {Case{"gems", "ads", 3, 70}, Case{"ads", "gems", 2, 100}, Case{"nogems", "ads", 2, 10}}) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        Project::OfflineMultiplierMechanic raise;
        raise.gemsCost = 30;
        gems->amount.SetValue(BigNumber(std::string(c.first) == "nogems" ? 10.0 : 100.0));
        const auto choose = [&](const std::string& what) {
            return what == "ads" ? (raise.IncreaseForAds(), true) : raise.IncreaseForGems();
        };
        choose(c.first);
        const int before = raise.Factor();
        if (std::string(c.second) == "gems")
            EXPECT_FALSE(raise.IncreaseForGems());
        else
            choose(c.second);
        EXPECT_EQ(raise.Factor(), c.factor);
        EXPECT_EQ(std::string(c.first) == "nogems" ? 2 : before, c.factor);
        EXPECT_EQ(gems->Value(), BigNumber(c.gemsLeft));
    }
}

TEST_F(OfflineTest, ScientistsDrainTheCellsWithTheLeastTimeLeftFirst) {
    Load();
    FakeMonster first(100, 300, 300), second(300, 300, 300), third(200, 300, 300);
    // Cell 1 is not built: build it so three cells hold monsters.
    auto task = Cell(1).Facility()->Upgrade(true);
    Frames(2);
    ASSERT_TRUE(task.IsCompleted() && task.Result());
    Cell(0).AttachPrisoner(&first);
    Cell(1).AttachPrisoner(&second);
    Cell(2).AttachPrisoner(&third);
    staffing.scientists = 2;
    // 50 PE per game hour per cell; 2 real minutes are 4 game hours.
    Visit(TimeSpan::FromMinutes(2));
    // Cells 0 and 2 first (2 and 4 hours left); when cell 0 empties its scientist takes cell 1.
    EXPECT_EQ(first.paraenergy, 0);
    EXPECT_EQ(third.paraenergy, 0);
    EXPECT_EQ(second.paraenergy, 200);
    EXPECT_FALSE(first.alive.Value());
    EXPECT_EQ(Offline().ParaenergyReceived(Currency::Paraenergy_C1), 400);
    EXPECT_EQ(Offline().ParaenergyReceived(Currency::Paraenergy_C2), 0);
    // The drain went into the bubble at once; doubling adds the same again when paid.
    EXPECT_EQ(Bubble(Containment()).currencies.Get(Currency::Paraenergy_C1), BigNumber(400.0));
    Offline().OfflineMultiplier.IncreaseForAds();
    Offline().UpdateOfflineValues();
    EXPECT_EQ(second.paraenergy, 200);  // the simulation runs once a visit
    EXPECT_EQ(Offline().ParaenergyReceived(Currency::Paraenergy_C1), 800);
    const BigNumber cash = Bubble(Containment()).currencies.Get(Currency::Cash);
    Offline().AddIncome();
    EXPECT_EQ(Bubble(Containment()).currencies.Get(Currency::Paraenergy_C1), BigNumber(800.0));
    EXPECT_EQ(Bubble(Containment()).currencies.Get(Currency::Cash).ToString(),
              (cash * BigNumber(2.0)).ToString());

    // The next visit without scientists drains nothing and shows nothing of the last one.
    staffing.scientists = 0;
    Visit(TimeSpan::FromMinutes(2));
    EXPECT_EQ(second.paraenergy, 200);
    EXPECT_EQ(Offline().ParaenergyReceived(Currency::Paraenergy_C1), 0);
    EXPECT_TRUE(Offline().cells.occupiedCells.empty());
}

TEST_F(OfflineTest, ALongAbsenceEmptiesEveryCellAndGoesOnNoLonger) {
    Load();
    auto task = Cell(1).Facility()->Upgrade(true);
    Frames(2);
    ASSERT_TRUE(task.IsCompleted() && task.Result());
    std::vector<std::unique_ptr<FakeMonster>> monsters;
    for (int i = 0; i < 3; ++i) {
        monsters.push_back(std::make_unique<FakeMonster>(20000 + 15000 * i, 100000, 5000));
        Cell(i).AttachPrisoner(monsters.back().get());
    }
    staffing.scientists = 2;
    Visit(TimeSpan::FromDays(30));
    for (const auto& monster : monsters)
        EXPECT_EQ(monster->paraenergy, 0);
    EXPECT_EQ(Offline().ParaenergyReceived(Currency::Paraenergy_C1), 20000 + 35000 + 50000);
    Offline().AddIncome();
}

TEST_F(OfflineTest, CellsThatCannotBeDrainedEndTheSimulation) {
    Load();
    staffing.scientists = 2;
    struct Case {
        const char* what;
        std::int32_t held;
        bool forbidden;
    };
    // Each would loop for ever on a step of zero or a drain of nothing.
    for (const Case& c :
         {Case{"collection forbidden", 100, true}, Case{"nothing held", 0, false}}) {
        SCOPED_TRACE(c.what);
        FakeMonster monster(c.held, 300, 300);
        Cell(0).AttachPrisoner(&monster);
        Cell(0).ToggleParaenergyCollection(!c.forbidden);
        Visit(TimeSpan::FromDays(30));
        EXPECT_EQ(monster.paraenergy, c.held);
        EXPECT_EQ(Offline().ParaenergyReceived(Currency::Paraenergy_C1), 0);
        Offline().AddIncome();
        Cell(0).Disable();
        Cell(0).ToggleParaenergyCollection(true);
    }
}

TEST_F(OfflineTest, AnEventCenterEarnsOnlyTheMysticsHealth) {
    Core::Entity* entity = Project::Game::GameState()->General().CreateEntity(9003);
    auto* event = Core::EntityBindingsUtility::MainController<Project::CenterController>(*entity);
    auto init = event->Initialize();
    ASSERT_TRUE(init.IsCompleted() && init.Result());
    Project::OfflineController& offline = *event->Offline();
    ASSERT_EQ(offline.Currencies().size(), 1u);
    offline.SetLastSeen(clock.ApproximateServerTime().AddHours(-10));
    offline.CalculateAwayInterval();
    offline.CalculateOfflineProgress();
    offline.UpdateOfflineValues();
    EXPECT_EQ(offline.IncomeReceived(), BigNumber::Zero);
    EXPECT_EQ(offline.ParaenergyReceived(Currency::Paraenergy_C1), 0);
    EXPECT_EQ(offline.mysticHealth.gameHours, 1200);
}

}  // namespace
