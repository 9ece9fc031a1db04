/*
 * Drives the contract controller with published messages and center signals, on a fake economy
 * game without real rooms. Entering a center activates the contract at the stored index, messages
 * become records in the status, and quest values are computed from those records. Claiming a quest
 * pays its gems, and claiming the finished contract pays again and moves the index on. Since
 * progress sits in the status, the fixture can drop the controller, write and read the status, and
 * continue with a new controller; that is how the tests imitate a restart.
 */
#include "economy/contracts/ContractsController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "economy/EconomyContent.h"
#include "economy/core/EconomyFakes.h"
#include "economy/core/analytics/AnalyticsEvents.h"
#include "economy/quests/QuestKinds.h"
#include "framework/messages/AgentMessages.h"
#include "framework/messages/EconomyMessages.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationContext.h"
#include "studio_library/features/analytics/LarkAnalytics.h"

namespace {

namespace Analytics = Larkspire::Utilities::Features::Analytics;
using Core::BigNumber;
using Platform::Rx::Unit;
using Project::Contract;
using Project::ContractInfo;
using Project::Currency;
using Project::ObservingSpan;
using Project::Quest;
using Project::QuestState;

// The attribution events with their level parameters.
class ProgressEvents : public Analytics::IAnalyticsEventHandler {
public:
    Analytics::AnalyticsMask EventMask() const override {
        return Analytics::AnalyticsMask::AppsFlyer;
    }
    void HandleEvent(const Analytics::IAnalyticsEvent& ev) override {
        // Other event types are passed over, so `logged` holds level progress alone, as id, level
        // and level name: "progress 1 contract_1".
        if (const auto* progress = dynamic_cast<const Project::AppsFlyerLevelProgressEvent*>(&ev))
            logged.push_back(ev.ID() + " " + std::to_string(progress->level) + " " +
                             progress->levelName);
    }
    std::vector<std::string> logged;
};

// The quest lives on the heap, so its address stays the same when the pointer is moved. Contracts
// store that address and QuestOf compares it.
template <typename Kind>
std::unique_ptr<Kind> MakeQuest(std::string name, std::int32_t target, ObservingSpan span,
                                std::int32_t gems) {
    auto quest = std::make_unique<Kind>();
    quest->name = std::move(name);
    quest->conditionInfo.RequiredQuantity = target;
    quest->conditionInfo.ObservingSpan = span;
    quest->reward.currency = Currency::Gems;
    quest->reward.amount = gems;
    return quest;
}

// A loaded game whose chain has two contracts: the first with a breaches quest (2, since the
// game started, 5 gems) and a catch quest (3 more, 7 gems), paying 100 gems; the second with a
// breaches quest (4 more) paying 10 gems. Centers load and unload as the game's signals say.
class ContractsTest : public ::testing::Test {
protected:
    // Load comes last because it binds contracts that must already have their quests and rewards.
    // The analytics registry is global and receives the address of `events`, so it is reset before
    // registering and again in the destructor.
    ContractsTest() {
        Project::RegisterEconomyContent();
        Analytics::LarkAnalytics::Reset();
        Analytics::LarkAnalytics::Register(&events);
        breaches = MakeQuest<Project::CloseBreachesQuest>("Q_Breaches", 2,
                                                          ObservingSpan::SinceGameStart, 5);
        catches =
            MakeQuest<Project::CatchMonstersQuest>("Q_Catch", 3, ObservingSpan::SinceQuestTaken, 7);
        moreBreaches = MakeQuest<Project::CloseBreachesQuest>("Q_MoreBreaches", 4,
                                                              ObservingSpan::SinceQuestTaken, 1);
        first.name = "Contract_A";
        first.quests = {breaches.get(), catches.get()};
        first.rewards = {{Project::RewardType::Currency, Currency::Gems, 100}};
        second.name = "Contract_B";
        second.quests = {moreBreaches.get()};
        second.rewards = {{Project::RewardType::Currency, Currency::Gems, 10}};
        center1.wallet = &game.center1;
        event.type = Project::CenterType::Event1;
        // The event center shares Center1's wallet, so currency earned there lands in the same
        // entry. The paraenergy test needs this: the balance rises, and the center alone decides
        // whether it counts.
        event.wallet = &game.center1;
        game.SetBalance(Currency::Gems, BigNumber(0));
        Load(false);
    }
    ~ContractsTest() override {
        if (controller) controller->Disable();
        game.ClearControllers();
        Analytics::LarkAnalytics::Reset();
    }

    // A new controller on the status; `reload` first writes the status and reads it back.
    void Load(bool reload = true) {
        // The old controller was bound to the raw status pointer, so it is disabled and taken out
        // of the game before the status object is replaced below.
        if (controller) controller->Disable();
        game.ClearControllers();
        if (reload) status = RoundTrip(*status);
        // Covers the first call, when there is no status yet. The constructor passes false for the
        // same reason: the round trip dereferences the status.
        if (!status) status = std::make_unique<Project::ContractsStatusComponent>();
        controller = std::make_unique<Project::ContractsController>();
        // The order given here is the chain: index 0 is `first` and index 1 is `second`.
        controller->Bind({&first, &second}, status.get());
        game.SetController(Core::TypeAlias::ContractsController, controller.get());
        ASSERT_TRUE(controller->Initialize().Result());
    }
    // Saves with the binary writer and loads the bytes into a new object. Pointers into the old
    // status do not carry over and must be looked up again.
    static std::unique_ptr<Project::ContractsStatusComponent> RoundTrip(
        const Project::ContractsStatusComponent& from) {
        const Core::SerializationContext context;
        Core::BinaryWriter writer;
        from.SaveBinary(writer, &context);
        auto read = std::make_unique<Project::ContractsStatusComponent>();
        Core::BinaryReader reader(writer.Bytes());
        read->LoadBinary(reader, &context);
        return read;
    }
    void EnterCenter(Testing::FakeCenter& center) {
        // The current center is set before the signal, so that whatever reacts to the load finds
        // it.
        Project::Game::SetCurrentCenter(&center);
        Project::Game::OnCenterLoad()->OnNext(Unit{});
    }
    // Sends the signal and leaves the current center set, so whatever stops in these tests stops
    // because of the signal.
    void LeaveCenter() { Project::Game::OnCenterUnload()->OnNext(Unit{}); }
    void CloseBreaches(int count) {
        for (int i = 0; i < count; ++i)
            game.broker.Publish(Project::Messages::BreachClosedMessage{});
    }
    void Catch(int count, std::int32_t level = 1) {
        for (int i = 0; i < count; ++i)
            game.broker.Publish(Project::Messages::MonsterCatchRecordMessage(
                {Project::AgentType::C1_Monster1, Project::Rarity::Rare, level}));
    }
    Contract* Active() { return controller->ActiveContract.Value(); }
    // Returns null without an active contract, and also for a quest already claimed, since a claim
    // takes it out of ActiveQuests.
    Quest* QuestOf(const Project::QuestInfo& info) {
        if (Active() == nullptr) return nullptr;
        for (Quest* quest : Active()->ActiveQuests)
            if (&quest->Info == &info) return quest;
        return nullptr;
    }
    BigNumber Gems() const { return game.Balance(Currency::Gems); }

    Testing::FakeEconomyGame game;
    ProgressEvents events;
    Testing::FakeCenter center1;
    Testing::FakeCenter event;
    std::unique_ptr<Project::CloseBreachesQuest> breaches;
    std::unique_ptr<Project::CatchMonstersQuest> catches;
    std::unique_ptr<Project::CloseBreachesQuest> moreBreaches;
    ContractInfo first;
    ContractInfo second;
    std::unique_ptr<Project::ContractsStatusComponent> status;
    std::unique_ptr<Project::ContractsController> controller;
};

TEST_F(ContractsTest, TheRoadOfAContractFromItsQuestsToTheNextContract) {
    EXPECT_EQ(Active(), nullptr) << "nothing runs before a center is loaded";
    EnterCenter(center1);
    ASSERT_EQ(Active(), controller->Contracts()[0].get());
    EXPECT_EQ(Active()->State.Value(), QuestState::Active);
    ASSERT_EQ(Active()->ActiveQuests.Count(), 2);

    // This quest counts from the start of the game with a target of 2, so two messages complete
    // it. Completion just makes it claimable; the 5 gems come with the claim.
    CloseBreaches(2);
    Quest* breach = QuestOf(*breaches);
    ASSERT_NE(breach, nullptr);
    EXPECT_EQ(breach->CurrentValue.Value(), 2);
    EXPECT_EQ(breach->State.Value(), QuestState::AwaitingForClaim);

    EXPECT_FALSE(controller->Claim(*Active())) << "a contract with open quests is not claimable";
    EXPECT_TRUE(controller->Claim(*breach));
    EXPECT_EQ(Gems(), BigNumber(5));
    // The stored number is the quest's position in its contract's list, not a key.
    EXPECT_EQ(status->claimedIndices, std::vector<std::int32_t>{0});
    EXPECT_EQ(Active()->ActiveQuests.Count(), 1);

    Catch(3);
    Quest* caught = QuestOf(*catches);
    ASSERT_NE(caught, nullptr);
    ASSERT_TRUE(controller->Claim(*caught));
    // 5 + 7 gems. This was the last open quest, and its claim is what makes the contract itself
    // claimable.
    EXPECT_EQ(Gems(), BigNumber(12));
    EXPECT_EQ(Active()->State.Value(), QuestState::AwaitingForClaim);
    EXPECT_FLOAT_EQ(Active()->Progress(), 1.0f);

    // The index rises before the next contract shows up, and the next one is already running.
    std::vector<std::string> seen;
    // Subscribing delivers the current value at once, which explains "index 0" in the expected
    // list. Skip(1) below drops that first delivery for the contract, so the list begins with real
    // changes.
    auto indexSub = controller->ActiveContractIndex().Subscribe(
        [&](int index) { seen.push_back("index " + std::to_string(index)); });
    auto activeSub = controller->ActiveContract.Skip(1).Subscribe([&](Contract* next) {
        seen.push_back(next == nullptr ? "none"
                                       : next->Info.Name() + " " +
                                             std::to_string(static_cast<int>(next->State.Value())));
    });
    // Held as a reference because Active() moves to the next contract during the claim, while the
    // controller keeps this one among its contracts.
    Contract& claimed = *Active();
    ASSERT_TRUE(controller->Claim(claimed));
    EXPECT_EQ(Gems(), BigNumber(112));
    EXPECT_EQ(claimed.State.Value(), QuestState::RewardTaken);
    EXPECT_EQ(seen, (std::vector<std::string>{"index 0", "index 1", "Contract_B 1"}));
    // The reported level is one-based: the contract at index 0 is logged as level 1.
    EXPECT_EQ(events.logged, std::vector<std::string>{"progress 1 contract_1"});
    // Claimed positions refer to the active contract's own list. A leftover 0 would mark
    // Contract_B's first quest as claimed before it was played.
    EXPECT_TRUE(status->claimedIndices.empty());
    EXPECT_EQ(status->questValueToCountFrom.size(), 1u) << "only the new contract's baseline";
    EXPECT_FALSE(controller->Claim(claimed)) << "a contract is paid once";
    EXPECT_EQ(Gems(), BigNumber(112));
}

TEST_F(ContractsTest, ClaimsOutsideAwaitingForClaimOrTheActiveContractPayNothing) {
    EnterCenter(center1);
    Quest* breach = QuestOf(*breaches);
    ASSERT_NE(breach, nullptr);
    EXPECT_FALSE(controller->Claim(*breach)) << "still counting";
    CloseBreaches(2);
    ASSERT_TRUE(controller->Claim(*breach));
    EXPECT_FALSE(controller->Claim(*breach)) << "a double tap";
    EXPECT_EQ(Gems(), BigNumber(5));
    EXPECT_EQ(status->claimedIndices.size(), 1u);

    // A quest object that no longer runs (the center was left meanwhile).
    Catch(3);
    // The pointer is used again after LeaveCenter, so the quest object has to survive the unload.
    // Its state was claimable just before; the claim is refused because its contract no longer
    // runs.
    Quest* stale = QuestOf(*catches);
    ASSERT_NE(stale, nullptr);
    ASSERT_EQ(stale->State.Value(), QuestState::AwaitingForClaim);
    LeaveCenter();
    EXPECT_FALSE(controller->Claim(*stale));
    EXPECT_FALSE(controller->Claim(*controller->Contracts()[1])) << "not the active contract";
    EXPECT_EQ(Gems(), BigNumber(5));
}

TEST_F(ContractsTest, BaselinesAreTakenAtActivationAndComeBackAfterAReload) {
    Catch(10);
    EXPECT_EQ(status->MonstersCatched.Data().Count(), 0) << "nothing records without a center";
    // Ten catches and two breaches on record before the contract first activates.
    Project::Game::SetCurrentCenter(&center1);
    // Starts the recording without a load signal, so records build up while no contract is active
    // and no baseline has been taken.
    auto recording = controller->QuestsUpdateSub();
    Catch(10);
    CloseBreaches(2);
    // Ended before EnterCenter, whose load signal starts the recording by itself, so that later
    // messages are not recorded by two subscriptions.
    recording.Dispose();

    EnterCenter(center1);
    EXPECT_EQ(QuestOf(*breaches)->State.Value(), QuestState::AwaitingForClaim)
        << "since the game started: claimable at once";
    Quest* caught = QuestOf(*catches);
    ASSERT_NE(caught, nullptr);
    EXPECT_EQ(caught->CurrentValue.Value(), 0) << "0/3 with 10 on record";
    // The baseline is the number on record at activation. Two more catches then give 12 - 10 = 2.
    EXPECT_EQ(caught->ValueToCountFrom(), 10);
    Catch(2);
    EXPECT_EQ(caught->CurrentValue.Value(), 2);

    LeaveCenter();
    Load();
    EnterCenter(center1);
    // The reload built new quests, so the pointer has to be fetched again. With a baseline taken
    // afresh the value would be 12 - 12 = 0 instead of 2.
    caught = QuestOf(*catches);
    ASSERT_NE(caught, nullptr);
    EXPECT_EQ(caught->CurrentValue.Value(), 2) << "the stored baseline 10 came back";
    EXPECT_EQ(caught->State.Value(), QuestState::Active);
    Catch(5);
    EXPECT_EQ(caught->CurrentValue.Value(), 3) << "7 of 3 shows the target";
    EXPECT_EQ(caught->State.Value(), QuestState::AwaitingForClaim);
}

TEST_F(ContractsTest, TheEventCenterRunsNoContractAndLeavesNoRecords) {
    EnterCenter(center1);
    CloseBreaches(1);
    LeaveCenter();
    EXPECT_EQ(Active(), nullptr);

    EnterCenter(event);
    EXPECT_EQ(Active(), nullptr);
    // The same messages that count in Center1 leave no record here, so the one breach made there
    // remains the whole list.
    CloseBreaches(3);
    Catch(3);
    game.broker.Publish(
        Project::Messages::CashSpentMessage(Project::ModuleType::None, BigNumber(50)));
    EXPECT_EQ(status->BreachesClosed.Data().Count(), 1);
    EXPECT_EQ(status->MonstersCatched.Data().Count(), 0);
    EXPECT_EQ(status->CashSpent.Data().Count(), 0);
    LeaveCenter();

    EnterCenter(center1);
    ASSERT_EQ(Active(), controller->Contracts()[0].get());
    EXPECT_EQ(QuestOf(*breaches)->CurrentValue.Value(), 1);
}

TEST_F(ContractsTest, ParaenergyEverCollectedIgnoresSpendingAndTheEventCenter) {
    // Set before the center is entered: the balance found at that moment becomes the starting
    // total.
    game.SetBalance(Currency::Paraenergy_C1, BigNumber(100));
    EnterCenter(center1);
    Project::ParaenergyInfo* info = status->FindParaenergyInfo(Project::CenterType::Center1);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->everCollected.Value(), BigNumber(100));
    Project::CurrencyData* paraenergy = Project::CurrencyCost::GetCurrency(Currency::Paraenergy_C1);
    paraenergy->Add(BigNumber(50));
    paraenergy->Spend(BigNumber(120));
    // 100 at the start plus 50 earned. Spending 120 lowers the balance to 30 but leaves the total
    // alone.
    EXPECT_EQ(info->everCollected.Value(), BigNumber(150));
    LeaveCenter();

    // The event center pays into the same wallet entry: none of it counts for Center1.
    EnterCenter(event);
    paraenergy->Add(BigNumber(40));
    EXPECT_EQ(info->everCollected.Value(), BigNumber(150));
    LeaveCenter();
    paraenergy->Add(BigNumber(40));
    EXPECT_EQ(info->everCollected.Value(), BigNumber(150)) << "no center, no recording";

    status = RoundTrip(*status);
    // `info` pointed into the status that was just replaced, hence the new lookup.
    ASSERT_NE(status->FindParaenergyInfo(Project::CenterType::Center1), nullptr);
    EXPECT_EQ(status->FindParaenergyInfo(Project::CenterType::Center1)->everCollected.Value(),
              BigNumber(150));
}

TEST_F(ContractsTest, ASaveWithEveryQuestClaimedActivatesTheContractAwaitingItsClaim) {
    // Both positions of the first contract, listed out of order: the order in which quests were
    // claimed must not matter.
    status->claimedIndices = {1, 0};
    Load();
    EnterCenter(center1);
    ASSERT_NE(Active(), nullptr);
    // No quest is left whose claim could raise the contract's state, so activation itself has to
    // notice that both are claimed. Otherwise the chain would stop at this contract.
    EXPECT_EQ(Active()->State.Value(), QuestState::AwaitingForClaim);
    EXPECT_EQ(Active()->ActiveQuests.Count(), 0);
    ASSERT_TRUE(controller->Claim(*Active()));
    ASSERT_EQ(Active(), controller->Contracts()[1].get());

    // After the last contract nothing is active, on this load and the next.
    CloseBreaches(4);
    ASSERT_TRUE(controller->Claim(*Active()->ActiveQuests[0]));
    ASSERT_TRUE(controller->Claim(*Active()));
    EXPECT_EQ(Active(), nullptr);
    // An index equal to the chain's length, here 2, marks the chain as finished.
    EXPECT_EQ(status->activeContractIndex.Value(), 2);
    EXPECT_EQ(events.logged,
              (std::vector<std::string>{"progress 1 contract_1", "progress 2 contract_2"}));
    LeaveCenter();
    Load();
    EnterCenter(center1);
    EXPECT_EQ(Active(), nullptr);
    // The new controller works the state out from the stored index: a contract below it counts as
    // paid.
    EXPECT_EQ(controller->Contracts()[1]->State.Value(), QuestState::RewardTaken);
}

TEST_F(ContractsTest, IsCompleteStateByTheQuestsPlaceInTheChain) {
    Project::CloseBreachesQuest stranger;
    EnterCenter(center1);
    // `state` is the state asked about, and `expected` tells whether the quest counts as having
    // reached it.
    struct Case {
        const Project::QuestInfo* quest;
        QuestState state;
        bool expected;
    };
    // Contract_A is active and its breaches quest still counts, so Active is reached and
    // AwaitingForClaim is not. Quests outside the active contract are judged by their place alone.
    const std::vector<Case> before = {
        {moreBreaches.get(), QuestState::None, false},  // a later contract, even for None
        {&stranger, QuestState::RewardTaken, true},     // of no contract: done
        {breaches.get(), QuestState::Active, true},
        {breaches.get(), QuestState::AwaitingForClaim, false},
    };
    for (const Case& c : before)
        EXPECT_EQ(controller->IsCompleteState(c.quest, c.state), c.expected)
            << c.quest->Name() << " " << static_cast<int>(c.state);
    CloseBreaches(2);
    ASSERT_TRUE(controller->Claim(*QuestOf(*breaches)));
    EXPECT_TRUE(controller->IsCompleteState(breaches.get(), QuestState::RewardTaken));
    Catch(3);
    ASSERT_TRUE(controller->Claim(*QuestOf(*catches)));
    ASSERT_TRUE(controller->Claim(*Active()));
    // The contract claim emptied the claimed positions, so this answer comes from the contract
    // lying before the active one.
    EXPECT_TRUE(controller->IsCompleteState(catches.get(), QuestState::RewardTaken))
        << "an earlier contract";
    // This quest counts from its own activation with a target of 4. The two breaches on record
    // came earlier, so it is still counting.
    EXPECT_FALSE(controller->IsCompleteState(moreBreaches.get(), QuestState::AwaitingForClaim));
}

TEST_F(ContractsTest, QuestKeysAreTheLegacyStringHash) {
    // The value is fixed because the hash is the key under which a quest's baseline is saved: with
    // a different hash, baselines in existing saves would not be found.
    EXPECT_EQ(Project::QuestInfo::StringHash("abc"), 1099313834);
    // The arithmetic is unsigned so that it wraps modulo 2^32; a signed multiplication of this
    // size would overflow. The conversion to a signed key comes last.
    EXPECT_EQ(Project::QuestInfo::StringHash(""),
              static_cast<std::int32_t>(5381u + 5381u * 1566083941u));
    // Two names that differ in their last letter alone must not share a key, or they would share a
    // baseline.
    EXPECT_NE(Project::QuestInfo::StringHash("Q_Catch"), Project::QuestInfo::StringHash("Q_Catcg"));
}

}  // namespace
