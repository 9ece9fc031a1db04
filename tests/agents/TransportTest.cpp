#include <gtest/gtest.h>

#include "AgentsFixture.h"
#include "agents/sources/TaskSources.h"

using namespace AgentsTesting;
using Project::TransportMonsterTaskSource;
using Project::TransportTask_Monster;
using Project::TransportTask_Mystic;

namespace {

// A stunned monster at (10, 5) bound to a cell whose entrance is at (25, 5), and the mystics
// guild's transport source.
class TransportTest : public AgentsTest {
protected:
    void SetUp() override {
        AgentsTest::SetUp();
        monster = &SpawnBrainAgent<MonsterAgent>("Monster", {10, 0, 5});
        monster->cell = &cell;
        monster->walk = 1.5f;
        monster->TheBrain().StartBrain();
        ASSERT_TRUE(monster->Stun());
    }
    BrainAgent& Mystic(const std::string& name, Vector3 at, bool start = true) {
        BrainAgent& mystic = SpawnBrainAgent(name, at);
        mystic.type = Project::AgentType::Mystic;
        mystic.TheBrain().AddTaskSource(transport);
        if (start) mystic.TheBrain().StartBrain();
        return mystic;
    }
    static TransportTask_Mystic* Carrying(BrainAgent& mystic) {
        return dynamic_cast<TransportTask_Mystic*>(mystic.TheBrain().CurrentTask());
    }
    Project::AgentTask* MonsterTask() const { return monster->TheBrain().CurrentTask(); }

    TestCell cell;
    MonsterAgent* monster = nullptr;
    std::shared_ptr<TransportMonsterTaskSource> transport =
        std::make_shared<TransportMonsterTaskSource>();
};

}  // namespace

TEST_F(TransportTest, NearestMysticCarriesTheMonsterAtTheSlowerSpeed) {
    BrainAgent& far = Mystic("Far", {16, 0, 5});
    BrainAgent& near = Mystic("Near", {6, 0, 5});
    EXPECT_EQ(far.TheBrain().CurrentTask(), nullptr);  // nothing queued yet
    transport->RequestTransport(monster);
    ASSERT_NE(Carrying(near), nullptr);
    EXPECT_EQ(Carrying(far), nullptr);
    EXPECT_EQ(transport->Monsters().Reserved(), (std::vector<Project::IAgent*>{monster}));
    EXPECT_FLOAT_EQ(Carrying(near)->MonsterTask()->Speed, 1.5f);

    loop.RunFor(3);  // the mystic reaches the monster and starts its walk
    EXPECT_NE(dynamic_cast<TransportTask_Monster*>(MonsterTask()), nullptr);
    loop.RunFor(15);
    EXPECT_EQ(monster->arrivals, 1);
    EXPECT_EQ(monster->restored, 1);
    EXPECT_LT(Project::IAgentExtensions::Distance(*monster, cell.entrance), 1.0f);
    EXPECT_EQ(near.TheBrain().CurrentTask(), nullptr);
    EXPECT_EQ(transport->Monsters().Count(), 0);
    EXPECT_TRUE(transport->Monsters().Reserved().empty());
    EXPECT_TRUE(TransportTask_Mystic::Tasks().empty());
}

TEST_F(TransportTest, EquallyNearMysticTakesOverAndTheMonsterIsStunnedAgain) {
    BrainAgent& first = Mystic("First", {6, 0, 5});
    transport->RequestTransport(monster);
    auto firstTask = first.TheBrain().CurrentTaskPtr();
    ASSERT_NE(Carrying(first), nullptr);

    // Before the walk: the asker at the same distance takes over; the monster stays reserved
    // once and is not offered again.
    BrainAgent& second = Mystic("Second", {14, 0, 5});
    ASSERT_NE(Carrying(second), nullptr);
    EXPECT_EQ(firstTask->TaskStatus(), Project::TaskStatus::Canceled);
    EXPECT_EQ(Carrying(second)->Cell(), &cell);
    EXPECT_EQ(transport->Monsters().Reserved().size(), 1u);
    EXPECT_EQ(first.TheBrain().CurrentTask(), nullptr);

    // During the walk: one standing where the carrier stands takes over; the walk is cancelled
    // and the monster stunned again until the new carrier reaches it.
    loop.RunFor(3);
    auto walk = MonsterTask() ? MonsterTask()->shared_from_this() : nullptr;
    ASSERT_NE(dynamic_cast<TransportTask_Monster*>(walk.get()), nullptr);
    const int stunsBefore = monster->stuns;
    BrainAgent& third = Mystic("Third", second.SceneTransform()->Position(), false);
    third.TheBrain().StartBrain();
    ASSERT_NE(Carrying(third), nullptr);
    EXPECT_EQ(Carrying(second), nullptr);
    EXPECT_EQ(walk->TaskStatus(), Project::TaskStatus::Canceled);
    EXPECT_EQ(monster->stuns, stunsBefore + 1);
    EXPECT_NE(dynamic_cast<Project::StunTask*>(MonsterTask()), nullptr);
    EXPECT_EQ(TransportTask_Mystic::Tasks().size(), 1u);

    loop.RunFor(20);
    EXPECT_EQ(monster->arrivals, 1);
    EXPECT_TRUE(TransportTask_Mystic::Tasks().empty());
}

TEST_F(TransportTest, TheMonstersDeathCancelsTheCarrierAndLeavesTheQueue) {
    BrainAgent& mystic = Mystic("Mystic", {6, 0, 5});
    BrainAgent& other = Mystic("Other", {20, 0, 5});
    transport->RequestTransport(monster);
    auto task = mystic.TheBrain().CurrentTaskPtr();
    loop.RunFor(3);
    monster->Alive().SetValue(false);
    EXPECT_EQ(task->TaskStatus(), Project::TaskStatus::Canceled);
    EXPECT_EQ(transport->Monsters().Count(), 0);
    EXPECT_EQ(mystic.TheBrain().CurrentTask(), nullptr);
    EXPECT_EQ(other.TheBrain().CurrentTask(), nullptr);  // not offered to anyone else
    EXPECT_EQ(monster->arrivals, 0);
    loop.RunFor(2);
    EXPECT_TRUE(TransportTask_Mystic::Tasks().empty());
}

TEST_F(TransportTest, AMonsterDeadBeforeTheCarrierStartsEndsTheTaskInItsStart) {
    BrainAgent& mystic = Mystic("Mystic", {6, 0, 5});
    monster->Alive().SetValue(false);
    transport->RequestTransport(monster);
    EXPECT_EQ(mystic.TheBrain().CurrentTask(), nullptr);
    EXPECT_TRUE(TransportTask_Mystic::Tasks().empty());
    EXPECT_EQ(transport->Monsters().Count(), 0);
}

TEST_F(TransportTest, NoFreeMysticLeavesTheMonsterWaitingUnreserved) {
    MonsterAgent& secondMonster = SpawnBrainAgent<MonsterAgent>("Second", {12, 0, 8});
    secondMonster.cell = &cell;
    BrainAgent& mystic = Mystic("Mystic", {6, 0, 5});
    transport->RequestTransport(monster);
    transport->RequestTransport(&secondMonster);  // the only mystic is carrying: nobody asked
    EXPECT_EQ(Carrying(mystic)->Target(), monster);
    EXPECT_EQ(transport->Monsters().Available(), (std::vector<Project::IAgent*>{&secondMonster}));
    transport->CancelTransport(monster);  // the mystic's own next search finds the other one
    ASSERT_NE(Carrying(mystic), nullptr);
    EXPECT_EQ(Carrying(mystic)->Target(), &secondMonster);
}

// Figures destroyed while a transport waits on them (an unload tearing the scene down, each
// disabled first): the carrier's task ends, and nothing touches the freed figures.
TEST_F(TransportTest, MonsterDestroyedDuringTheWalk) {
    BrainAgent& mystic = Mystic("Mystic", {6, 0, 5});
    transport->RequestTransport(monster);
    auto task = mystic.TheBrain().CurrentTaskPtr();
    loop.RunFor(3);
    ASSERT_NE(dynamic_cast<TransportTask_Monster*>(MonsterTask()), nullptr);
    monster->TheBrain().Disable();
    Platform::Engine::SceneManager::Destroy(*monster->SceneTransform());
    loop.RunFor(3);
    EXPECT_TRUE(task->IsEnded());
    EXPECT_TRUE(TransportTask_Mystic::Tasks().empty());
    EXPECT_EQ(transport->Monsters().Count(), 0);
    EXPECT_EQ(mystic.TheBrain().CurrentTask(), nullptr);
}

TEST_F(TransportTest, CarrierDestroyedDuringTheWalk) {
    BrainAgent& mystic = Mystic("Mystic", {6, 0, 5});
    BrainAgent& other = Mystic("Other", {20, 0, 8});
    transport->RequestTransport(monster);
    auto task = mystic.TheBrain().CurrentTaskPtr();
    loop.RunFor(3);
    mystic.TheBrain().Disable();
    Platform::Engine::SceneManager::Destroy(*mystic.SceneTransform());
    loop.RunFor(1);
    EXPECT_TRUE(task->IsEnded());
    // The monster is stunned again and offered to the other mystic, who carries it on.
    ASSERT_NE(Carrying(other), nullptr);
    EXPECT_EQ(Carrying(other)->Target(), monster);
    loop.RunFor(25);
    EXPECT_EQ(monster->arrivals, 1);
}
