/*
 * Runs one quest at a time through a real ContractsController and checks how its value and state
 * answer to changes in the game. A test fills in a quest and passes it to Run, which wraps it in a
 * single contract, loads the fake center and returns the running quest. The test then moves a
 * block, an obelisk, a balance, a chest count, a card or a research level, or publishes a message,
 * and reads CurrentValue and State. Whatever the quest should find at its start has to be set
 * before Run. The fixture's game ties the parts together: its broker carries the messages and its
 * session holds the controllers by alias.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/EconomyContent.h"
#include "economy/cards/CardCollectionController.h"
#include "economy/cards/ChestMechanicController.h"
#include "economy/contracts/ContractsController.h"
#include "economy/core/EconomyFakes.h"
#include "economy/quests/QuestKinds.h"
#include "economy/research/ResearchFixture.h"
#include "framework/messages/AgentMessages.h"
#include "framework/messages/EconomyMessages.h"
#include "framework/messages/ResearchMessages.h"
#include "platform/rx/ReactiveProperty.h"

namespace {

using Core::BigNumber;
using Platform::Rx::Unit;
using Project::Currency;
using Project::ObservingSpan;
using Project::Quest;
using Project::QuestState;

// A block whose monsters the test sends in and out.
class OccupiedBlock final : public Testing::FakeBlock {
public:
    OccupiedBlock() : FakeBlock(0) {}
    Platform::Rx::Observable<bool> OccupiedByMonsters() override { return occupied; }
    // Starts true, so a cleanup quest on this block begins at 0.
    Platform::Rx::ReactiveProperty<bool> occupied{true};
};

// An obelisk whose level moves as its facilities are upgraded.
class GrowingObelisk final : public Testing::FakeObelisk {
public:
    // Level and LevelChanged answer from the same property, so the level read directly and the
    // level streamed cannot disagree.
    int Level() const override { return levelStream.Value(); }
    Platform::Rx::Observable<int> LevelChanged() override { return levelStream; }
    Platform::Rx::ReactiveProperty<int> levelStream{1};
};

// A center whose obelisk is held by value, so a test moves the level through the same object that
// the quest reaches through Obelisk().
class FakeCenterWithObelisk final : public Testing::FakeCenter {
public:
    Project::IObeliskController* Obelisk() override { return &growing; }
    GrowingObelisk growing;
};

// A mystic card of a rarity at a level.
class FakeCard final : public Project::ICard {
public:
    // Of the config just the rarity is filled in. A start level above 0 makes the card count as
    // unlocked.
    FakeCard(Project::Rarity rarity, int startLevel) : level(startLevel) { config.rarity = rarity; }
    const Project::CardConfig& Config() const override { return config; }
    bool IsUnlocked() const override { return level.Value() > 0; }
    void AddShards(std::int32_t) override {}
    Platform::Rx::ReactiveProperty<std::int32_t>& Shards() override { return shards; }
    Platform::Rx::ReactiveProperty<std::int32_t>& Level() override { return level; }
    const Project::UpgradeCost& LevelUpCost() const override { return cost; }
    bool CanLevelUp() const override { return false; }
    // Raises the level without asking CanLevelUp or charging the cost, so a test can level a card
    // that reports it cannot be levelled.
    void LevelUp() override { level.SetValue(level.Value() + 1); }
    void OnCreated() override {}
    float Progress() const override { return 0; }

    Project::MysticCardConfig config;
    Project::UpgradeCost cost;
    Platform::Rx::ReactiveProperty<std::int32_t> shards{0};
    Platform::Rx::ReactiveProperty<std::int32_t> level;
};

// One quest alone in a one-contract chain, run in a loaded Center1 with a block, a growing
// obelisk, chests, cards and researches the test moves.
class QuestKindsTest : public ::testing::Test {
protected:
    QuestKindsTest() {
        Project::RegisterEconomyContent();
        // The game fixture's own center answers with center1 too, so when Run makes this center
        // the current one, a balance set before Run stays in force.
        center.wallet = &game.center1;
        center.blocks.push_back(std::make_unique<Testing::FakeBlock>(0));
        // This block has to stay at position 1: the cleanup test names it by that index and casts
        // it back to OccupiedBlock.
        center.blocks.push_back(std::make_unique<OccupiedBlock>());
        // The settings and the status are fixture members declared before the controller, so they
        // outlive it.
        chests.Bind(&chestsSettings, &chestsStatus);
        game.SetController(Core::TypeAlias::ChestMechanicController, &chests);
        // Just the second card is both Epic and at level 2, so the mystic quest starts at 1. The
        // Rare card at level 3 is there to be turned down for its rarity.
        for (auto [rarity, level] :
             {std::pair{Project::Rarity::Epic, 1}, std::pair{Project::Rarity::Epic, 2},
              std::pair{Project::Rarity::Rare, 3}}) {
            cardObjects.push_back(std::make_unique<FakeCard>(rarity, level));
            // The collection gets plain pointers. cardObjects owns the cards and, being declared
            // earlier, is destroyed after the collection.
            cards.All.push_back(cardObjects.back().get());
        }
        game.SetController(Core::TypeAlias::CardCollectionController, &cards);
    }
    // The controllers are disabled while the game, the center and their statuses still exist. The
    // session's slots are emptied next, because they point at members of this fixture that are
    // destroyed before the game is. research is null in a test that never called Researches.
    ~QuestKindsTest() override {
        controller.Disable();
        if (research) research->Disable();
        game.ClearControllers();
    }
    // The quest's running object once its contract activated in Center1.
    template <typename Kind>
    Quest& Run(Kind& quest, std::int32_t target,
               ObservingSpan span = ObservingSpan::SinceGameStart) {
        // Name, quantity and span are overwritten here, so setting them in a test has no effect.
        // The fields of the particular kind, such as a block index or a rarity, must be filled in
        // before the call.
        quest.name = "Q_Alone";
        quest.conditionInfo.RequiredQuantity = target;
        quest.conditionInfo.ObservingSpan = span;
        contract.name = "Contract_Alone";
        contract.quests = {&quest};
        controller.Bind({&contract}, &status);
        game.SetController(Core::TypeAlias::ContractsController, &controller);
        EXPECT_TRUE(controller.Initialize().Result());
        // The center becomes current before its load is announced, so whatever reacts to the load
        // finds this center and not the one the game fixture installed.
        Project::Game::SetCurrentCenter(&center);
        Project::Game::OnCenterLoad()->OnNext(Unit{});
        // With one contract of one quest, the running object can only be the first of the active
        // contract.
        return *controller.ActiveContract.Value()->ActiveQuests[0];
    }
    // Makes researches 201 and 202 and puts them at the given levels. Call it before Run, so that
    // the research controller is in the session when the quest starts.
    void Researches(int firstLevel, int secondLevel) {
        using Project::FacilityUpgradeEffectInfo;
        for (std::int32_t id : {201, 202}) {
            auto config = std::make_unique<Project::FacilityUpgradeResearchInfo>();
            config->name = "research" + std::to_string(id);
            // Three levels are enough for the test, which takes research 201 from 2 to 3 and
            // research 202 from 1 to 2.
            config->effectsByLevel = {Testing::Level<FacilityUpgradeEffectInfo>(10, 60),
                                      Testing::Level<FacilityUpgradeEffectInfo>(10, 60),
                                      Testing::Level<FacilityUpgradeEffectInfo>(10, 60)};
            researchConfigs.push_back(std::move(config));
            researchSettings.configs.push_back(id);
        }
        // The levels go into the status before the controller is bound and initialised, so it
        // starts from them.
        researchStatus.GetStatus(201).level.SetValue(firstLevel);
        researchStatus.GetStatus(202).level.SetValue(secondLevel);
        research = std::make_unique<Project::ResearchController>();
        // Turns an id into a position in researchConfigs: 201 gives 0 and 202 gives 1. This relies
        // on the configs having been pushed in id order, and any other id would index outside the
        // vector.
        research->Bind(&researchSettings, &researchStatus, [this](std::int32_t id) {
            return researchConfigs[static_cast<std::size_t>(id - 201)].get();
        });
        game.SetController(Core::TypeAlias::ResearchController, research.get());
        // A failed ASSERT returns from this helper alone; the calling test goes on.
        ASSERT_TRUE(research->Initialize().Result());
    }
    // Finishes a research by hand. The level is raised before the message goes out, so a listener
    // that counts again on the message reads the new level.
    void RaiseResearch(std::int32_t id) {
        Project::ResearchData* data = research->GetResearch(id);
        data->status->level.SetValue(data->Level() + 1);
        game.broker.Publish(Project::Messages::ResearchFinishedMessage(data));
    }

    // Declared first and so destroyed last: the broker and the session outlive the controllers
    // below.
    Testing::FakeEconomyGame game;
    FakeCenterWithObelisk center;
    Project::ChestsSettings chestsSettings;
    Project::ChestsStatus chestsStatus;
    Project::ChestMechanicController chests;
    std::vector<std::unique_ptr<FakeCard>> cardObjects;
    Project::CardCollectionController cards;
    Project::ResearchSettings researchSettings;
    Project::ResearchStatus researchStatus;
    std::vector<std::unique_ptr<Project::IResearch>> researchConfigs;
    std::unique_ptr<Project::ResearchController> research;
    Project::ContractInfo contract;
    Project::ContractsStatusComponent status;
    Project::ContractsController controller;
};

TEST_F(QuestKindsTest, ACleanedBlockCountsWhileEmptyAndAReachedQuestStaysClaimable) {
    Project::CleanupBlockQuest quest;
    quest.blockIndex = 1;
    Quest& running = Run(quest, 1);
    auto& block = static_cast<OccupiedBlock&>(*center.blocks[1]);
    EXPECT_EQ(running.CurrentValue.Value(), 0);
    block.occupied.SetValue(false);
    EXPECT_EQ(running.State.Value(), QuestState::AwaitingForClaim);
    // The value follows the block back from 1 to 0, but the state does not follow the value: a
    // target once reached need not be held.
    block.occupied.SetValue(true);
    EXPECT_EQ(running.CurrentValue.Value(), 0) << "monsters came back";
    EXPECT_EQ(running.State.Value(), QuestState::AwaitingForClaim);
}

TEST_F(QuestKindsTest, TheObeliskLevelIsReadLiveFromTheCurrentCenter) {
    Project::ObeliskLevelQuest quest;
    // Level 3 is set before the quest runs and level 5 after, so the test covers both the reading
    // at the start and the later change.
    center.growing.levelStream.SetValue(3);
    Quest& running = Run(quest, 5);
    EXPECT_EQ(running.CurrentValue.Value(), 3);
    center.growing.levelStream.SetValue(5);
    EXPECT_EQ(running.State.Value(), QuestState::AwaitingForClaim);
}

TEST_F(QuestKindsTest, CollectedParaenergyCountsGainsSinceTheQuestWasTaken) {
    game.SetBalance(Currency::Paraenergy_C1, BigNumber(100));
    Project::CollectParaenergyQuest quest;
    Quest& running = Run(quest, 50, ObservingSpan::SinceQuestTaken);
    EXPECT_EQ(running.ValueToCountFrom(), 100);
    Project::CurrencyData* paraenergy = Project::CurrencyCost::GetCurrency(Currency::Paraenergy_C1);
    // The balance goes from 100 to 130, 110 and 130, while the quest adds up gains alone: 30,
    // still 30 after the spending, then 30 + 20 = 50, which meets the target. A plain difference
    // of balances would read 10 after the spending.
    paraenergy->Add(BigNumber(30));
    paraenergy->Spend(BigNumber(20));
    EXPECT_EQ(running.CurrentValue.Value(), 30) << "spending never lowers it";
    paraenergy->Add(BigNumber(20));
    EXPECT_EQ(running.State.Value(), QuestState::AwaitingForClaim);
}

TEST_F(QuestKindsTest, OpenedChestsCountPerListedTypeAndATypeListedTwiceCountsTwice) {
    Project::OpenDoorsQuest quest;
    quest.chestTypes = {Project::ChestType::Rare, Project::ChestType::Rare,
                        Project::ChestType::Epic};
    // Opened before the quest runs, and counted all the same, since Run's default span is
    // SinceGameStart. With Rare listed twice the start value is 1 + 1 + 0 = 2.
    chests.ChestStatistic(Project::ChestType::Rare).chestsOpened = 1;
    Quest& running = Run(quest, 5);
    EXPECT_EQ(running.CurrentValue.Value(), 2);
    // The message names chest types and no totals, so the statistic is written first and the
    // message then prompts the count. Four Free chests add nothing.
    chests.ChestStatistic(Project::ChestType::Free).chestsOpened = 4;
    game.broker.Publish(
        Project::Messages::ChestOpenedMessage(Project::ChestType::Free, Project::ChestType::Free));
    EXPECT_EQ(running.CurrentValue.Value(), 2) << "an unlisted chest";
    // One Epic chest brings the sum to 1 + 1 + 1 = 3.
    chests.ChestStatistic(Project::ChestType::Epic).chestsOpened = 1;
    game.broker.Publish(
        Project::Messages::ChestOpenedMessage(Project::ChestType::Epic, Project::ChestType::Epic));
    EXPECT_EQ(running.CurrentValue.Value(), 3);
}

TEST_F(QuestKindsTest, ResearchLevelsCountInTotalOrForOneResearch) {
    Researches(2, 1);
    Project::HaveResearchQuest any;
    Quest& total = Run(any, 5);
    EXPECT_EQ(total.CurrentValue.Value(), 3);
    // The levels go from 2 and 1 to 3 and 2, which makes the total of 5 that the quest asks for.
    RaiseResearch(202);
    RaiseResearch(201);
    EXPECT_EQ(total.State.Value(), QuestState::AwaitingForClaim) << "five levels in any";

    // This quest is never run; it is asked for its value directly. It looks at research 202 alone,
    // which stands at 2 after the raise above.
    Project::HaveResearchQuest one;
    one.any = false;
    one.research = 202;
    EXPECT_EQ(one.GetCurrentValue(controller), 2);
    EXPECT_EQ(one.LocalizationTokens().back().Key, "[research]");
}

TEST_F(QuestKindsTest, MysticLevelsCountTheCardsOfTheRarityAtTheLevel) {
    Project::LevelUpMysticsQuest quest;
    quest.mystic.validation = Project::ValidationType::Rarity;
    quest.mystic.rarity = Project::Rarity::Epic;
    quest.requiredLevel = 2;
    Quest& running = Run(quest, 2);
    EXPECT_EQ(running.CurrentValue.Value(), 1) << "the rare card at 3 does not count";
    // Takes the first Epic card from 1 to 2, which makes two cards at the required level. No
    // message is published, so the change of the card's level is the only signal.
    cardObjects[0]->LevelUp();
    EXPECT_EQ(running.State.Value(), QuestState::AwaitingForClaim);
}

TEST_F(QuestKindsTest, CashSpentOnPricesGrowsOnceForAnUpgrade) {
    Project::SpendCashQuest all;
    Quest& running = Run(all, 1000);
    // An upgrade of 100: the price's own message, then the one of the upgraded room's kind.
    game.broker.Publish(
        Project::Messages::CashSpentMessage(Project::ModuleType::None, BigNumber(100)));
    game.broker.Publish(
        Project::Messages::CashSpentMessage(Project::ModuleType::Laboratory, BigNumber(100)));
    // Counting both messages would give 200. At 100 of 1000 the quest still expects 900 to be
    // spent.
    EXPECT_EQ(running.CurrentValue.Value(), 100);
    EXPECT_EQ(all.ExpectedCost().Get(Currency::Cash), BigNumber(900));
}

TEST_F(QuestKindsTest, KilledMonstersPassTheKindAndTheMinimumLevel) {
    Project::KillMonstersQuest quest;
    quest.monster.validation = Project::ValidationType::AgentType;
    quest.monster.type = Project::AgentType::C1_Monster2;
    quest.monster.minLevel = 2;
    Quest& running = Run(quest, 2);
    using Project::AgentType;
    using Project::Rarity;
    struct Death {
        AgentType type;
        std::int32_t level;
    };
    // The first death has the right kind but level 1, below the minimum; the second has level 5
    // but another kind. The last two pass, and the one at level 2 shows that the minimum itself is
    // enough.
    for (const Death& d : {Death{AgentType::C1_Monster2, 1}, Death{AgentType::C1_Monster3, 5},
                           Death{AgentType::C1_Monster2, 2}, Death{AgentType::C1_Monster2, 4}})
        game.broker.Publish(
            Project::Messages::MonsterDeathRecordMessage({d.type, Rarity::Rare, d.level}));
    // The status records all four deaths; the filter belongs to the quest and does not thin out
    // the record.
    EXPECT_EQ(status.MonstersKilled.Data().Count(), 4);
    EXPECT_EQ(running.CurrentValue.Value(), 2);
    EXPECT_EQ(running.State.Value(), QuestState::AwaitingForClaim);
}

}  // namespace
