#include <gtest/gtest.h>

#include <vector>

#include "FacilityFixture.h"
#include "facility/facilities/FacilitiesStatus.h"
#include "facility/facilities/FacilityBehaviour.h"
#include "facility/rooms/ObeliskController.h"
#include "framework/bindings/EntityReferenceUtility.h"
#include "framework/entities/Entity.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationError.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/time/TimeSystem.h"
#include "platform/engine/Time.h"

namespace {

using Core::BigNumber;
using Project::AgentType;
using Project::Currency;
using Project::ObeliskController;

// The fixture's obelisk: a totem of 10 Data a minute up to 100 and 3 Cash a minute up to 500;
// tiers by level with facility caps 3, 4, 4 and danger levels 1, 1, 2; danger level 1 holds
// the layouts [m1 m1], [m2], [m1 m3], [m3 m2], danger level 2 [m1 m2 m3], [m4].
class ObeliskTest : public Testing::FacilityFixture {
protected:
    ObeliskController& Obelisk() { return *Center().obelisk; }
    Project::FacilityCurrencyInfo& Bubble() { return *Obelisk().CurrencyInfo(); }
    BigNumber Held(Currency currency) { return Bubble().currencies.Get(currency); }
    Project::FacilityBehaviour& Totem() { return *Obelisk().Facilities().at(0); }
    std::vector<int> Sack() {
        std::vector<int> sorted = Obelisk().MonsterSack().Sack();
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }
};

TEST_F(ObeliskTest, ProductionFillsTheBubbleUpToTheCaps) {
    Load();
    Bubble().AddCurrency(Currency::Data, BigNumber(95.0));
    Obelisk().CollectData(1);
    EXPECT_EQ(Held(Currency::Data), BigNumber(100.0)) << "5 of the minute's 10 fit";
    EXPECT_EQ(Held(Currency::Cash), BigNumber(3.0));
    Obelisk().CollectData(1);
    EXPECT_EQ(Held(Currency::Data), BigNumber(100.0)) << "nothing until the bubble is collected";
    Bubble().TakeCurrencyReward();
    // Two hours away at once: 360 Cash, the Data up to its cap.
    Obelisk().CollectData(120);
    EXPECT_EQ(Held(Currency::Data), BigNumber(100.0));
    EXPECT_EQ(Held(Currency::Cash), BigNumber(360.0));
}

// The minute is real time of the frames: neither the game's paused timers nor a time scale of
// zero hold it; it stops with the room's disabling at the unload.
TEST_F(ObeliskTest, TheMinuteRunsOnUnscaledFrameTimeWhileTheRoomLives) {
    Load();
    Project::Game::TimeSystem()->PauseTime();
    Platform::Engine::Time::SetTimeScale(0.0f);
    loop.RunFor(59.5, 0.25);
    EXPECT_EQ(Held(Currency::Data), BigNumber::Zero);
    loop.RunFor(0.5, 0.25);
    EXPECT_EQ(Held(Currency::Data), BigNumber(10.0));
    Platform::Engine::Time::SetTimeScale(1.0f);
    Project::FacilityCurrencyInfo* bubble = &Bubble();
    Unload();
    loop.RunFor(120, 0.25);
    EXPECT_EQ(bubble->currencies.Get(Currency::Data), BigNumber(10.0)) << "nothing after unload";
}

TEST_F(ObeliskTest, TheLevelsTierCapsTheFacilitiesUpgrades) {
    Load();
    EXPECT_EQ(Obelisk().Level(), 0);
    for (int i = 0; i < 2; ++i) {
        auto task = Totem().Upgrade(true);
        Frames(2);
        ASSERT_TRUE(task.IsCompleted() && task.Result());
    }
    EXPECT_EQ(Totem().CurrentTier(), 3);
    EXPECT_TRUE(Totem().IsUpgradeForbidden()) << "tier 3 at a cap of 3";
    std::vector<int> levels;
    auto watch = static_cast<Project::IObeliskController&>(Obelisk()).LevelChanged().Subscribe(
        [&levels](int level) { levels.push_back(level); });
    Obelisk().IncreaseLevel();
    EXPECT_EQ(Obelisk().Level(), 1);
    EXPECT_EQ(Obelisk().CurrentTier().facilityLevelCap, 4);
    EXPECT_FALSE(Totem().IsUpgradeForbidden());
    // The level stream the quests wait on: the level at once, then the raise.
    EXPECT_EQ(levels, (std::vector<int>{0, 1}));
}

TEST_F(ObeliskTest, TierRowsShardsAndBreachMonsters) {
    Load();
    const Project::ObeliskSettings& settings = Obelisk().Settings();
    EXPECT_EQ(&settings.GetTierInfo(-2), &settings.tiers[0]);
    EXPECT_EQ(&settings.GetTierInfo(99), &settings.tiers[2]);
    const Project::ObeliskTierInfo& tier = Obelisk().CurrentTier();
    EXPECT_EQ((std::vector<int>{tier.Shards(0), tier.Shards(1), tier.Shards(2), tier.Shards(3)}),
              (std::vector<int>{2, 3, 4, 1}));
    EXPECT_EQ(Obelisk().TierShards(1), 3);
    // Weights 1 and 0: only the first kind; past the list a kind weighs nothing.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tier.GetRandomMonster(Project::CenterType::Center1), AgentType::C1_Monster1);
    Project::ObeliskTierInfo weights;
    EXPECT_EQ(weights.GetRandomMonster(Project::CenterType::Center1), AgentType::None);
    weights.monsterWeights = {3, -1, 2};
    EXPECT_EQ(weights.GetRandomMonster(Project::CenterType::Center1), AgentType::None);
}

TEST_F(ObeliskTest, TheSackDrawsEachEligibleLayoutOnceThenRefills) {
    Load();
    Project::MonsterSackController& sack = Obelisk().MonsterSack();
    EXPECT_EQ(Sack(), (std::vector<int>{0, 1})) << "kinds below tier 2 only";
    std::vector<std::vector<AgentType>> drawn;
    for (int i = 0; i < 2; ++i) {
        std::vector<AgentType> kinds;
        for (const Project::MonsterSettings& monster : sack.GetRandomLayout()) {
            kinds.push_back(monster.type);
            EXPECT_EQ(monster.level, 1);
        }
        drawn.push_back(kinds);
        if (i == 0) {
            EXPECT_EQ(Obelisk().Status()->layoutsUsed.size(), 1u);
        }
    }
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn,
              (std::vector<std::vector<AgentType>>{{AgentType::C1_Monster1, AgentType::C1_Monster1},
                                                   {AgentType::C1_Monster2}}));
    // The last draw refilled the sack: a save now holds no used layouts.
    EXPECT_EQ(Sack(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(Obelisk().Status()->layoutsUsed.empty());

    sack.GetRandomLayout();
    const std::vector<std::int32_t> used = Obelisk().Status()->layoutsUsed;
    // Same danger level, tier 2 to 3: the layouts with a third kind join; nothing leaves.
    Obelisk().IncreaseLevel();
    EXPECT_EQ(sack.EffectiveMonsterTier(), 3);
    EXPECT_EQ(Sack().size(), 3u);
    EXPECT_EQ(Obelisk().Status()->layoutsUsed, used);
    // A new danger level replaces the sack with its eligible layouts.
    Obelisk().IncreaseLevel();
    EXPECT_EQ(sack.EffectiveDangerLevel(), 2);
    EXPECT_EQ(Sack(), (std::vector<int>{0}));
    EXPECT_TRUE(Obelisk().Status()->layoutsUsed.empty());
}

// The saved used layouts leave the sack at the next load; indices past the list are ignored.
TEST_F(ObeliskTest, SavedUsedLayoutsStayOutOfTheSack) {
    Load();
    Unload();
    Core::Entity* entity =
        Core::EntityReferenceUtility::GetRef(*Center().Entity(), Core::RefContext::Obelisk);
    entity->GetComponent<Project::ObeliskStatus>(Core::TypeAlias::ObeliskStatus)->layoutsUsed = {1,
                                                                                                 7};
    Load(true);
    EXPECT_EQ(Sack(), (std::vector<int>{0}));
}

TEST_F(ObeliskTest, TheStatusBytes) {
    Project::ObeliskStatus status;
    status.level.SetValue(3);
    status.layoutsUsed = {1, 0};
    Core::BinaryWriter writer;
    status.SaveBinary(writer, nullptr);
    const std::vector<std::uint8_t> bytes{3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(writer.Bytes(), bytes);

    Project::ObeliskStatus read;
    int heard = -1;
    auto sub = read.level.Subscribe([&](std::int32_t level) { heard = level; });
    Core::BinaryReader reader(bytes);
    read.LoadBinary(reader, nullptr);
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_EQ(heard, 3);
    EXPECT_EQ(read.layoutsUsed, status.layoutsUsed);

    for (const std::vector<std::uint8_t>& broken :
         {std::vector<std::uint8_t>{3, 0, 0, 0, 9, 0, 0, 0, 1, 0, 0, 0},
          std::vector<std::uint8_t>{3, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}}) {
        Project::ObeliskStatus bad;
        Core::BinaryReader badReader(broken);
        EXPECT_THROW(bad.LoadBinary(badReader, nullptr), Core::SerializationError);
    }
}

}  // namespace
