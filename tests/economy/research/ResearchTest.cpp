/*
 * Tests the research controller from the start of a level to the saved bytes. A start checks the
 * level, the running timer, the requirements and the price, then pays and sets a timer; when the
 * timer ends, or gems end it early, the level rises and its effect applies, such as a staff level,
 * a higher tier limit or an unlocked center. The first tests use three small configs, the load
 * tests let a level end before the centers register, and the shipped tests read the game's own
 * data. Many expected numbers follow from the starting 999 Cash, 100 Gems and frames of one
 * minute.
 */
#include "economy/research/ResearchController.h"

#include <gtest/gtest.h>

#include "economy/core/GoldenBytes.h"
#include "economy/research/ResearchFixture.h"
#include "facility/facilities/IFacility.h"
#include "platform/assets/ContentLoader.h"

#include <nlohmann/json.hpp>
#include "framework/messages/ResearchMessages.h"

namespace {

using Project::Currency;
using Project::FacilityUpgradeEffectInfo;
using Project::OpenLocationEffectInfo;
using Project::StaffUpgradeEffectInfo;
using Testing::Level;

constexpr std::int32_t Lab = 101;
constexpr std::int32_t Staff = 102;
constexpr std::int32_t Location = 103;

// Three researches: a laboratory upgrade of two levels (100 and 300 Cash, 10 and 20 minutes),
// the scientists' level (one level, level 3) and opening Center2 (one level, track level 1).
class ResearchTest : public ::testing::Test {
protected:
    ResearchTest() {
        auto& lab = world.AddConfig<Project::FacilityUpgradeResearchInfo>(
            Lab, {Level<FacilityUpgradeEffectInfo>(100, 600),
                  Level<FacilityUpgradeEffectInfo>(300, 1200)});
        lab.subType = Project::ResearchSubType::Facilities_Lab;
        // effectsByLevel counts from 0 and research levels from 1, so index 0 holds what reaching
        // level 1 gives.
        lab.effectsByLevel[0].tierToUnlock = 3;
        lab.effectsByLevel[1].tierToUnlock = 5;
        auto& staff = world.AddConfig<Project::StaffUpgradeResearchInfo>(
            Staff, {Level<StaffUpgradeEffectInfo>(50, 60)});
        staff.subType = Project::ResearchSubType::Staff_CommonUpgrade;
        staff.agent = Project::AgentType::Scientist;
        staff.effectsByLevel[0].level = 3;
        auto& location = world.AddConfig<Project::OpenLocationResearchInfo>(
            Location, {Level<OpenLocationEffectInfo>(10, 3600, 1)});
        location.subType = Project::ResearchSubType::Obelisk_Marsh;
        location.center = Project::CenterType::Center2;
        // Here the centers register before the controller exists, in the load tests after it;
        // unlocking a center has to work in both orders.
        world.RegisterCenters();
        // Below 1000, where the amounts are exact.
        world.game.SetBalance(Currency::Cash, Core::BigNumber(999));
        world.game.SetBalance(Currency::Gems, Core::BigNumber(100));
        world.Load(false);
    }
    void RunMinutes(int minutes) {
        for (int i = 0; i < minutes; ++i)
            world.time.Frame(60.0);
    }

    Testing::ResearchGame world;
};

TEST_F(ResearchTest, StartPaysSetsTheTimerAndTheLevelCountsOnlyWhenItEnds) {
    int started = 0, finished = 0;
    auto s = world.game.broker.Receive<Project::Messages::ResearchStartedMessage>().Subscribe(
        [&](const auto&) { ++started; });
    auto f = world.game.broker.Receive<Project::Messages::ResearchFinishedMessage>().Subscribe(
        [&](const auto&) { ++finished; });
    Project::ResearchData& lab = world.Research(Lab);
    ASSERT_TRUE(world.controller->StartResearch(lab));
    EXPECT_EQ(world.Cash(), Core::BigNumber(899));
    ASSERT_NE(lab.status->timer, nullptr);
    EXPECT_EQ(world.controller->Active().Count(), 1);
    EXPECT_FLOAT_EQ(lab.TimeLeft(), 600.0f);
    EXPECT_EQ(started, 1);
    // The start sends one event and the end another, which is why the count is 2 further down.
    EXPECT_EQ(world.Events("research_action"), 1);

    RunMinutes(9);
    // 540 of 600 seconds have passed: the level must not count yet, though the progress is 0.9.
    EXPECT_EQ(lab.Level(), 0);
    EXPECT_NEAR(lab.Progress(), 0.9f, 1e-4);
    RunMinutes(1);
    EXPECT_EQ(lab.Level(), 1);
    EXPECT_EQ(lab.status->timer, nullptr);
    EXPECT_EQ(world.controller->Active().Count(), 0);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(world.Events("research_action"), 2);
    EXPECT_FLOAT_EQ(lab.Progress(), 0.0f) << "no timer";
}

TEST_F(ResearchTest, StartIsRefusedWhileRunningAtMaxLevelOrWithoutRequirementsOrMoney) {
    Project::ResearchData& staff = world.Research(Staff);
    ASSERT_TRUE(world.controller->StartResearch(staff));
    const auto firstTimer = staff.status->timer;
    // A second tap would pay again and its orphaned timer would grant a second level.
    EXPECT_FALSE(world.controller->StartResearch(staff));
    EXPECT_EQ(world.Cash(), Core::BigNumber(949));
    EXPECT_EQ(staff.status->timer, firstTimer);
    // The level takes one minute; running five leaves time for a second timer to show itself as
    // level 2.
    RunMinutes(5);
    EXPECT_EQ(staff.Level(), 1);
    EXPECT_TRUE(staff.IsMaxLevel());
    EXPECT_FALSE(world.controller->StartResearch(staff)) << "at the last level";
    EXPECT_EQ(world.Cash(), Core::BigNumber(949));

    // Track level 1 needs obelisk level 2 in the center the player is in.
    Project::ResearchData& location = world.Research(Location);
    EXPECT_FALSE(location.HasRequiredTrackLevel());
    EXPECT_FALSE(world.controller->StartResearch(location));
    // The obelisk's level is read at the time of the check, so the requirement is met at once
    // without a reload.
    world.center1.obeliskLevel = 2;
    EXPECT_TRUE(location.HasRequiredTrackLevel());

    world.game.SetBalance(Currency::Cash, Core::BigNumber(5));
    EXPECT_FALSE(world.controller->StartResearch(location)) << "10 Cash, 5 held";
    EXPECT_EQ(location.status->timer, nullptr);
    // Both events belong to the staff level, its start and its end; the refused starts sent none.
    EXPECT_EQ(world.Events("research_action"), 2);
}

TEST_F(ResearchTest, ARequiredResearchAtExactlyItsLevelMeetsTheRequirement) {
    // The controller works on the same config objects, so a change made here after Load counts at
    // the next check.
    auto& lab = dynamic_cast<Project::FacilityUpgradeResearchInfo&>(*world.configs[Lab]);
    lab.effectsByLevel[0].requireResearch = true;
    lab.effectsByLevel[0].requiredResearch = Staff;
    lab.effectsByLevel[0].requiredResearchLevel = 1;
    EXPECT_FALSE(world.Research(Lab).HasRequiredResearch());
    EXPECT_FALSE(world.controller->StartResearch(world.Research(Lab)));
    ASSERT_TRUE(world.controller->StartResearch(world.Research(Staff)));
    RunMinutes(1);
    // Staff now stands at level 1 and level 1 is asked for; a comparison that wanted a higher
    // level would fail here.
    EXPECT_TRUE(world.Research(Lab).HasRequiredResearch());
    EXPECT_TRUE(world.controller->StartResearch(world.Research(Lab)));
}

TEST_F(ResearchTest, ForceFinishPaysGemsPerMinuteLeftAndDoesNothingWithoutARunningLevel) {
    Project::ResearchData& lab = world.Research(Lab);
    // No level runs: the price would be empty and a level would come for nothing.
    EXPECT_EQ(world.controller->SpeedUpCost(lab), Project::CurrencyCost::Empty());
    EXPECT_FALSE(world.controller->ForceFinishResearch(lab));
    EXPECT_EQ(lab.Level(), 0);
    EXPECT_EQ(world.Events("research_action"), 0);

    ASSERT_TRUE(world.controller->StartResearch(lab));
    RunMinutes(4);
    // 6 minutes left at 2 gems a minute.
    EXPECT_EQ(world.controller->SpeedUpCost(lab).gems, Core::BigNumber(12));
    ASSERT_TRUE(world.controller->ForceFinishResearch(lab));
    EXPECT_EQ(world.Gems(), Core::BigNumber(88));
    EXPECT_EQ(lab.Level(), 1);
    EXPECT_EQ(world.controller->Active().Count(), 0);
    // Long enough to pass the first timer's own end, which was 6 minutes away when the gems ended
    // it.
    RunMinutes(10);
    EXPECT_EQ(lab.Level(), 1) << "the cancelled timer grants nothing later";

    ASSERT_TRUE(world.controller->StartResearch(lab));
    // Level 2 lasts 1200 seconds, so finishing at once costs 20 minutes at 2 gems, or 40.
    world.game.SetBalance(Currency::Gems, Core::BigNumber(1));
    EXPECT_FALSE(world.controller->ForceFinishResearch(lab)) << "40 gems asked, 1 held";
    EXPECT_EQ(lab.Level(), 1);
}

TEST_F(ResearchTest, ALevelThatEndedWhileClosedCompletesDuringInitialisation) {
    ASSERT_TRUE(world.controller->StartResearch(world.Research(Lab)));
    ASSERT_TRUE(world.controller->StartResearch(world.Research(Staff)));
    EXPECT_EQ(world.controller->Active().Count(), 2) << "two researches run at once";
    world.controller->Disable();
    // The clock moves without a frame, so no timer can end in the open game; the end must be found
    // by the next Load. That Load disables the controller again, so a second Disable has to do no
    // harm.
    world.time.clock.Advance(300);  // closed for 5 minutes: the staff level ended
    world.Load();
    EXPECT_EQ(world.Research(Staff).Level(), 1);
    // 3 is the level named in the staff config's first record, not the research level, which is 1.
    EXPECT_EQ(world.controller->scientistLevel.Value(), 3);
    ASSERT_EQ(world.controller->FinishedResearches().size(), 1u);
    EXPECT_EQ(world.controller->FinishedResearches()[0], &world.Research(Staff));
    EXPECT_EQ(world.Research(Lab).Level(), 0);
    EXPECT_EQ(world.controller->Active().Count(), 1);
    EXPECT_NEAR(world.Research(Lab).TimeLeft(), 300.0f, 0.01f);
    RunMinutes(5);
    EXPECT_EQ(world.Research(Lab).Level(), 1) << "the reloaded timer runs on";
    // Two starts before the reload and two ends after it; the end found during initialisation
    // sends its event too.
    EXPECT_EQ(world.Events("research_action"), 4);
}

TEST_F(ResearchTest, TheSavedLevelsAndTimersComeBackAndUnknownEntriesStay) {
    ASSERT_TRUE(world.controller->StartResearch(world.Research(Staff)));
    RunMinutes(1);
    ASSERT_TRUE(world.controller->StartResearch(world.Research(Lab)));
    // GetStatus creates the entry when the id has none.
    world.status->GetStatus(999).level.SetValue(4);  // a research no longer configured
    world.Load();
    EXPECT_EQ(world.Research(Staff).Level(), 1);
    EXPECT_NE(world.Research(Lab).status->timer, nullptr);
    EXPECT_EQ(world.status->GetStatus(999).level.Value(), 4);
    EXPECT_EQ(world.controller->GetResearch(999), nullptr);

    // A damaged body (a count beyond what follows) is refused and leaves the status whole.
    const Core::SerializationContext context;
    Core::BinaryWriter writer;
    writer.WriteInt32(1000000);
    Core::BinaryReader reader(writer.Bytes());
    // The count must be checked against the bytes that follow before the entries are replaced:
    // 1000000 entries are announced and none follow. The old status still has its four, the three
    // configured ones and 999.
    EXPECT_ANY_THROW(world.status->LoadBinary(reader, &context));
    EXPECT_EQ(world.status->researches.size(), 4u);
}

TEST_F(ResearchTest, AStaffLevelIsOneAtResearchLevelZeroAndOtherAgentsHaveNone) {
    // The answer has three forms: a staff kind with a research starts at 1, one without a config
    // reads 0, and an agent that has no staff level gives a null pointer, which a caller must
    // check before reading Value.
    EXPECT_EQ(world.controller->GetLevel(Project::AgentType::Scientist)->Value(), 1);
    EXPECT_EQ(world.controller->GetLevel(Project::AgentType::Engineer)->Value(), 0)
        << "no engineer research";
    EXPECT_EQ(world.controller->GetLevel(Project::AgentType::Mystic), nullptr);
}

TEST_F(ResearchTest, ASavedLevelAboveTheConfigsCountIsAtMax) {
    world.status->GetStatus(Lab).level.SetValue(5);  // the config had more levels when saved
    Project::ResearchData& lab = world.Research(Lab);
    EXPECT_TRUE(lab.IsMaxLevel());
    // Effect counts levels from 1, and the config has two, so a saved 5 falls back to the last,
    // both as the current and the next effect.
    EXPECT_EQ(lab.CurrentLevelEffect(), world.configs[Lab]->Effect(2));
    EXPECT_EQ(lab.NextLevelEffect(), world.configs[Lab]->Effect(2));
    EXPECT_FALSE(world.controller->StartResearch(lab));
    EXPECT_EQ(world.Cash(), Core::BigNumber(999));
}

TEST_F(ResearchTest, CanSpendNeedsAnAffordableStartableLevel) {
    EXPECT_TRUE(world.controller->CanSpend());
    world.game.SetBalance(Currency::Cash, Core::BigNumber(40));
    EXPECT_FALSE(world.controller->CanSpend()) << "lab 100, staff 50; the location lacks track";
    // The levels are written straight into the status, without timers or payment: 2, 1 and 1 are
    // the last levels of the three configs. With money enough for a start, only the levels can
    // make CanSpend false.
    world.status->GetStatus(Lab).level.SetValue(2);
    world.status->GetStatus(Staff).level.SetValue(1);
    world.status->GetStatus(Location).level.SetValue(1);
    world.game.SetBalance(Currency::Cash, Core::BigNumber(1000000));
    EXPECT_FALSE(world.controller->CanSpend()) << "every research at its last level";
}

// Cases of the tier gate for a laboratory facility: research level k unlocks tier
// tierToUnlock of level k (3, then 5).
struct GateCase {
    int researchLevel;
    int facilityTier;
    bool canUpgrade;
};

// A facility whose tier is the one thing that varies. Its other answers are fixed so that nothing
// but the research level should stop an upgrade: it is built, not forbidden, and not at its final
// tier. Upgrade does nothing and reports false. Its type is None, for which FindResearch is still
// expected to give the laboratory research.
class GateFacility : public Project::IFacility {
public:
    explicit GateFacility(int tier) : tier(tier) {}
    Project::FacilityType FacilityType() const override { return Project::FacilityType::None; }
    const Project::FacilityInfo* FacilityInfo() const override { return nullptr; }
    Project::CurrencyCost NextTierCost() const override { return {}; }
    bool IsAreaEffect() const override { return false; }
    Project::FacilityTier CurrentTierInfo() const override { return {}; }
    Project::FacilityTier NextTierInfo() const override { return {}; }
    int CurrentTier() const override { return tier; }
    int MaxTier() const override { return 10; }
    bool IsFinalTier() const override { return false; }
    void Setup(Project::IFacilitiesModule*, Project::FacilitiesStatusInfo*,
               const Project::FacilityInfo*) override {}
    void SetupBound(bool, const Project::FacilityTier&) override {}
    bool IsBoundSource() const override { return false; }
    const std::vector<Project::FacilityType>& BoundTargetTypes() const override { return none; }
    bool IsBoundTargetFor(const Project::IFacility*) const override { return false; }
    void Prepare() override {}
    bool IsBuilt() const override { return true; }
    bool IsUpgradeForbidden() const override { return false; }
    void SetUpgradeForbidden(bool) override {}
    Platform::Tasks::Task<bool> Upgrade(bool) override {
        return Platform::Tasks::Task<bool>::FromResult(false);
    }
    void Tick(bool) override {}
    int tier;
    // BoundTargetTypes returns a reference, so the empty list must live as long as the facility.
    std::vector<Project::FacilityType> none;
};

TEST_F(ResearchTest, TheFacilityTierGate) {
    // An upgrade passes while the next tier stays below the one the next research level unlocks.
    // At research level 0 that is 3, so tier 1 may go to 2, but tier 2 may not go to 3. At level 1
    // it is 5, so 3 goes to 4 and 4 is stopped. At level 2 no further level remains and the gate
    // is open, even for tier 9.
    const GateCase cases[] = {
        {0, 1, true}, {0, 2, false}, {1, 3, true}, {1, 4, false}, {2, 9, true}};
    for (const GateCase& c : cases) {
        world.status->GetStatus(Lab).level.SetValue(c.researchLevel);
        GateFacility facility(c.facilityTier);
        EXPECT_EQ(world.controller->FindResearch(facility), &world.Research(Lab));
        EXPECT_EQ(world.controller->CanUpgrade(facility), c.canUpgrade)
            << "research level " << c.researchLevel << ", tier " << c.facilityTier;
    }
}

TEST_F(ResearchTest, OpeningALocationUnlocksOnlyALockedCenter) {
    world.center1.obeliskLevel = 2;
    ASSERT_TRUE(world.controller->StartResearch(world.Research(Location)));
    RunMinutes(60);
    EXPECT_EQ(world.center2.status, Project::CenterStatus::NotActive);
    EXPECT_EQ(world.controller->FindLocationResearch(Project::CenterType::Center2),
              &world.Research(Location));

    // The level is set back and the center made Active by hand, to finish the same research
    // against a center already in use; setting that one to NotActive would undo the player's
    // progress.
    world.status->GetStatus(Location).level.SetValue(0);
    world.center2.status = Project::CenterStatus::Active;
    ASSERT_TRUE(world.controller->StartResearch(world.Research(Location)));
    RunMinutes(60);
    EXPECT_EQ(world.center2.status, Project::CenterStatus::Active);
}

TEST_F(ResearchTest, GetResearchByTypeTakesTheFirstOfTheTab) {
    EXPECT_EQ(world.controller->GetResearch(Project::ResearchType::Facility), &world.Research(Lab));
    EXPECT_EQ(world.controller->GetResearch(Project::ResearchType::Obelisk),
              &world.Research(Location));
    EXPECT_EQ(world.controller->GetResearch(Project::ResearchType::None), nullptr);
    // A number that fits no research type must give None, the same value for which the lookup
    // above returns null.
    EXPECT_EQ(
        Project::ResearchSubExtensions::GetResearchType(static_cast<Project::ResearchSubType>(103)),
        Project::ResearchType::None);
}

// A game loading: the level ends during initialisation, before the centers register.
TEST(ResearchLoadTest, AnOpenLocationLevelFinishedDuringLoadUnlocksAtTheNextCenterLoad) {
    Testing::ResearchGame world;
    world.AddConfig<Project::OpenLocationResearchInfo>(Location,
                                                       {Level<OpenLocationEffectInfo>(10, 3600)});
    dynamic_cast<Project::OpenLocationResearchInfo&>(*world.configs[Location]).center =
        Project::CenterType::Center2;
    world.status = std::make_unique<Project::ResearchStatus>();
    // Builds a saved timer by hand. Cancel takes it out of the time system, so its empty callback
    // does not run, but the status keeps it with its finish time. The clock then moves 120
    // seconds, past the end of the 60-second timer, and Load writes and reads the status, so the
    // new controller finds a level that has already ended.
    world.status->GetStatus(Location).timer =
        world.time.system.AddTimer(60.0f, [](Project::ITimer&) {});
    world.status->GetStatus(Location).timer->Cancel();
    world.time.clock.Advance(120);
    world.Load();
    // The level counts at once, while its effect has to wait: Center2 is not registered yet, so
    // there is no center to unlock.
    EXPECT_EQ(world.Research(Location).Level(), 1);
    EXPECT_EQ(world.center2.status, Project::CenterStatus::Locked);
    world.RegisterCenters();
    EXPECT_EQ(world.center2.status, Project::CenterStatus::Locked) << "waits for the load";
    // The test sends the load signal itself; the pending unlock needs both the registered center
    // and this signal.
    Project::Game::OnCenterLoad()->OnNext(Platform::Rx::Unit{});
    EXPECT_EQ(world.center2.status, Project::CenterStatus::NotActive);
}

TEST(ResearchLoadTest, AControllerDisabledBeforeTheCenterLoadUnlocksNothing) {
    Testing::ResearchGame world;
    world.AddConfig<Project::OpenLocationResearchInfo>(Location,
                                                       {Level<OpenLocationEffectInfo>(10, 3600)});
    dynamic_cast<Project::OpenLocationResearchInfo&>(*world.configs[Location]).center =
        Project::CenterType::Center2;
    world.status = std::make_unique<Project::ResearchStatus>();
    world.status->GetStatus(Location).timer =
        world.time.system.AddTimer(60.0f, [](Project::ITimer&) {});
    world.status->GetStatus(Location).timer->Cancel();
    world.time.clock.Advance(120);
    world.Load();
    // The unlock is pending when the controller is disabled. Disable must drop it, because the
    // controller is destroyed next and a subscription left behind would reach a dead object at the
    // center load.
    world.controller->Disable();
    world.controller.reset();
    world.RegisterCenters();
    Project::Game::OnCenterLoad()->OnNext(Platform::Rx::Unit{});
    EXPECT_EQ(world.center2.status, Project::CenterStatus::Locked);
}

}  // namespace

namespace {

// The shipped research configs, read by their own readers, and the session's list of them.
class ShippedResearchTest : public ::testing::Test {
protected:
    ShippedResearchTest() {
        Project::RegisterEconomyContent();
        const std::string folder = std::string(PARAVAULT_SOURCE_DIR) + "/data";
        // The content folder is a process-wide setting, so the previous one is kept and put back
        // at the end of the constructor, once everything has been read.
        const auto previous = Platform::Engine::ContentFolder::Override(folder);
        const nlohmann::json database = Platform::Engine::ReadContentJson("assets.json");
        for (const auto& entry : database.at("assets")) {
            const auto labels = entry.value("labels", nlohmann::json::array());
            if (std::find(labels.begin(), labels.end(), "ResearchInfo") == labels.end()) continue;
            const std::string file = entry.at("asset");
            std::unique_ptr<Platform::Engine::Asset> asset =
                Platform::Engine::ContentTypes::MakeAsset(Platform::Engine::ReadContentJson(file),
                                                          {file, ""});
            asset->name = entry.at("name");
            auto* research = dynamic_cast<Project::IResearch*>(asset.get());
            // The cast is checked while asset still owns the object; only then does release hand
            // it to the map, so a failed cast leaks nothing.
            if (research == nullptr) throw std::logic_error(file + " is no research");
            asset.release();
            world.configs[entry.at("id").get<std::int32_t>()].reset(research);
        }
        const nlohmann::json blueprint =
            Platform::Engine::ReadContentJson("blueprints/GameInstanceProgression.json");
        for (const auto& component : blueprint.at("components"))
            if (component.at("component") == "ResearchSettings")
                world.settings.FromJson(component.at("value"));
        Platform::Engine::ContentFolder::Override(previous);
    }
    Testing::ResearchGame world;
};

TEST_F(ShippedResearchTest, EveryConfigIsListedAndEveryReaderFindsItsResearch) {
    // Equal counts alone would not prove a match; the loop below adds that each listed id finds
    // its config.
    ASSERT_EQ(world.settings.configs.size(), world.configs.size());
    world.RegisterCenters();
    world.Load(false);
    for (const auto& data : world.controller->Researches()) {
        ASSERT_NE(data->research, nullptr) << data->config;
        EXPECT_NO_THROW((void)data->HasRequiredResearch()) << data->research->ID();
    }
    // The mystic cards have factions 0 to 4; the monsters the three rarities.
    for (int faction = 0; faction <= 4; ++faction) {
        EXPECT_NE(
            world.controller->FindStatResearch(static_cast<Project::AgentFactionType>(faction)),
            nullptr);
        EXPECT_NE(
            world.controller->FindDamageResearch(static_cast<Project::AgentFactionType>(faction)),
            nullptr);
    }
    for (Project::Rarity rarity :
         {Project::Rarity::Rare, Project::Rarity::Epic, Project::Rarity::Legendary})
        EXPECT_NE(world.controller->FindTropheyResearch(rarity), nullptr);
    // The pictures come from the icon atlas: a trophy research shows its rarity's trophy.
    const Project::IResearch* epic =
        world.controller->FindTropheyResearch(Project::Rarity::Epic)->research;
    EXPECT_EQ(epic->Icon().sourceType, Core::SpriteSource::SourceType::AtlasedReference);
    EXPECT_EQ(epic->Icon().atlasedSpriteRef.subObjectName, "trophy-epic");
    EXPECT_EQ(epic->StatIcon().atlasedSpriteRef.subObjectName, "trophy-epic");
    EXPECT_NE(world.controller->FindLocationResearch(Project::CenterType::Center2), nullptr);
    EXPECT_EQ(world.controller->engineerLevel.Value(), 1);
    EXPECT_EQ(world.controller->scientistLevel.Value(), 1);

    // A new game can start a first research.
    world.game.SetBalance(Currency::Cash, Core::BigNumber(999));
    EXPECT_TRUE(world.controller->CanSpend());
}

TEST_F(ShippedResearchTest, EffectTextsTakeTheTokenValuesOfTheirLevel) {
    // The sources are shared beyond this test, so they are copied first and put back after the
    // loop; the fixed name makes the rarity token independent of the loaded texts.
    Project::ResearchTokenSources& sources = Project::ResearchTokenSources::Installed();
    const auto saved = sources;
    sources.rarityName = [](Project::Rarity) { return std::string("Epic"); };
    for (const auto& [id, config] : world.configs) {
        auto* trophy = dynamic_cast<Project::TropheyResearchInfo*>(config.get());
        if (trophy == nullptr || trophy->Rarity() != Project::Rarity::Epic) continue;
        const auto pairs = trophy->TokenValuePairs(*trophy->Record(1));
        ASSERT_EQ(pairs.size(), 2u);
        EXPECT_EQ(pairs[0].first.Key, "[rarity]");
        EXPECT_EQ(pairs[0].second, "Epic");
        EXPECT_EQ(pairs[1].first.Key, "[amount]");
        EXPECT_EQ(pairs[1].second, "10");
        trophy->effectDescription.defineNewKey = true;
        trophy->effectDescription.tempValue = "[rarity] +[amount]%";
        EXPECT_FALSE(trophy->EffectDescription(1).empty());
        // Levels run from 1 to MaxLevel; one below and one above give an empty text instead of
        // reading outside the records, and level 0 has no effect either.
        EXPECT_EQ(trophy->EffectDescription(0), "");
        EXPECT_EQ(trophy->EffectDescription(trophy->MaxLevel() + 1), "");
        EXPECT_EQ(trophy->Effect(0), nullptr);
        EXPECT_NE(trophy->Effect(trophy->MaxLevel()), nullptr);
        // Without tokens the text does not depend on the level, so even level 0 gives it.
        trophy->useToken = false;
        EXPECT_EQ(trophy->EffectDescription(0), trophy->EffectDescription(2));
    }
    sources = saved;
    Project::ObeliskFacilityUpgradeResearchInfo obelisk;
    obelisk.effectsByLevel.resize(1);
    // The tier comes back as the text of the second pair, after the facility and before the
    // center.
    obelisk.effectsByLevel[0].tierToUnlock = 4;
    const auto pairs = obelisk.TokenValuePairs(obelisk.effectsByLevel[0]);
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].first.Key, "[facility]");
    EXPECT_EQ(pairs[1].second, "4");
    EXPECT_EQ(pairs[2].first.Key, "[center]");
    EXPECT_EQ(obelisk.LocalizationTokens().back().Key, "[tickTime]");
    EXPECT_EQ(Project::RecoveryResearchInfo().LocalizationTokens().size(), 1u);
    EXPECT_EQ(Project::FacilityUpgradeEffectInfo().RequiredResearchLevel(), 1);
}

}  // namespace

namespace {

TEST(ResearchStatusTest, BodyIsCountThenConfigLevelAndOptionalTimerPerEntry) {
    Project::RegisterEconomyContent();
    Project::ResearchStatus status;
    // The entries are stored in the order their ids were first asked for, not sorted, and an id
    // may be negative: 7 comes before -2.
    status.GetStatus(7).level.SetValue(2);
    Project::ResearchInfoStatus& running = status.GetStatus(-2);
    running.timer = std::make_shared<Project::SimpleTimer>(
        Core::DateTime(2026, 1, 1, 0, 0, 0), Core::DateTime(2026, 1, 1, 0, 10, 0), nullptr);
    const Testing::Bytes record = Testing::RecordOf(status);
    const Testing::Bytes head = Testing::Join({{0x4B, 0x9C},
                                               {2, 0, 0, 0},
                                               {7, 0, 0, 0},
                                               {2, 0, 0, 0},
                                               {0},
                                               {0xFE, 0xFF, 0xFF, 0xFF},
                                               {0, 0, 0, 0},
                                               {1},
                                               {0xF3, 0x03}});
    // The timer's body is checked by size only; what it holds is checked through its finish time
    // after reading back.
    ASSERT_EQ(record.size(), head.size() + Project::SimpleTimer::BodySize);
    EXPECT_EQ(Testing::Bytes(record.begin(), record.begin() + head.size()), head);

    const auto loaded = Testing::ReadRecord<Project::ResearchStatus>(record);
    ASSERT_EQ(loaded->researches.size(), 2u);
    EXPECT_EQ(loaded->researches[0]->Config(), 7);
    EXPECT_EQ(loaded->researches[0]->level.Value(), 2);
    EXPECT_EQ(loaded->researches[0]->timer, nullptr);
    ASSERT_NE(loaded->researches[1]->timer, nullptr);
    EXPECT_EQ(loaded->researches[1]->timer->FinishTime(), Core::DateTime(2026, 1, 1, 0, 10, 0));
}

}  // namespace
