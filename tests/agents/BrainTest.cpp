/*
 * Checks how a BrainController compares offers, starts and replaces tasks and reacts to their end,
 * and how ReservableCollection keeps its reservations. Most tests add sources, start the brain and
 * then look at the current task, the status of the tasks and the order of the journal. A choice
 * happens inside the call that causes it, so of these tests only the one with the decision loop
 * runs frames. For the same reason a test withdraws an offer before it ends a task whose source
 * should not win again.
 */
#include <gtest/gtest.h>

#include "AgentsFixture.h"
#include "agents/brain/ReservableCollection.h"
#include "agents/brain/TaskStates.h"
#include "framework/state_machines/InstantState.h"

using namespace AgentsTesting;

namespace {

// Gives each test a fresh agent whose brain is not started, so sources added before StartBrain()
// only wait.
class BrainTest : public AgentsTest {
protected:
    void SetUp() override {
        AgentsTest::SetUp();
        agent = &SpawnBrainAgent("Agent", {5, 0, 5});
        brain = &agent->TheBrain();
    }
    // Both point into the spawned figure, which belongs to the scene, so they are not deleted
    // here.
    BrainAgent* agent = nullptr;
    BrainController* brain = nullptr;
};

// A state that fails its machine at once.
class FailingState : public Core::InstantState {
public:
    // Fails from inside Enter(), so the task ends while the call that started it is still running.
    void Enter(Core::IStackStateMachine& machine) override { machine.StateFailed(this); }
};

}  // namespace

// Priority decides first and the inner priority only breaks a tie: {100, -5} beats {99, 100}, and
// {500, 0} beats {500, -1}. Of two equal infos neither is higher, which is what keeps a running
// task in place. The -1 must be compared as a signed number, or it would beat 0.
TEST(TaskInfoTest, ComparisonIsStrictAndSigned) {
    struct Case {
        TaskInfo a, b;
        bool higher;
    };
    const Case cases[] = {
        {{501, -1}, {500, -1}, true}, {{500, -1}, {500, -1}, false}, {{500, 0}, {500, -1}, true},
        {{500, -1}, {500, 0}, false}, {{0, -1}, {-1, -1}, true},     {{-1, 5}, {-1, -1}, true},
        {{100, -5}, {99, 100}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a.IsPriorityHigherThan(c.b), c.higher)
            << c.a.Priority << "/" << c.a.InnerPriority << " vs " << c.b.Priority << "/"
            << c.b.InnerPriority;
    // Zero is a real priority, so a test for "greater than zero" would lose a valid offer.
    EXPECT_FALSE(TaskInfo::NoTask().HasTask());
    EXPECT_TRUE(TaskInfo::ByPriority(0).HasTask());
    EXPECT_EQ(TaskInfo::ByPriority(7), (TaskInfo{7, -1}));
}

// Offers of the sources in the order they are added, the priority of a task already running (or
// none) and which source's task runs afterwards.
TEST_F(BrainTest, ChoiceTable) {
    // A winner is named by its place in offers: in {10, 500, 20} the 500 has index 1, hence "S1".
    // "current" means the task that was already running, "none" an idle brain.
    struct Case {
        const char* name;
        std::vector<int> offers;
        int current;  // -1: idle
        const char* winner;
    };
    const Case cases[] = {
        {"the best offer wins", {10, 500, 20}, -1, "S1"},
        {"equal offers: the first added", {20, 500, 500}, -1, "S1"},
        {"no offer has a task", {-1, -1}, -1, "none"},
        {"equal to the current task keeps it", {500}, 500, "current"},
        {"one above the current task pre-empts it", {501}, 500, "S0"},
        {"below the current task", {20, 499}, 500, "current"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new figure for each row, so that no source or running task carries over from the row
        // before.
        BrainAgent& figure = SpawnBrainAgent(c.name, {3, 0, 3});
        BrainController& b = figure.TheBrain();
        b.StartBrain();
        std::shared_ptr<OfferSource> running;
        // The brain is started and idle here, so adding this source starts its task at once, and
        // the row's offers then meet a running task.
        if (c.current >= 0) {
            running = Source("current", c.current);
            b.AddTaskSource(running);
            ASSERT_TRUE(running->last);
        }
        std::vector<std::shared_ptr<OfferSource>> sources;
        // Without the hold, S0's task of 10 in the first row would start as soon as it was added,
        // before the 500 was there to compare.
        b.ForbidStartingTasks = true;  // add them all before choosing
        for (std::size_t i = 0; i < c.offers.size(); ++i) {
            sources.push_back(Source("S" + std::to_string(i), c.offers[i]));
            b.AddTaskSource(sources.back());
        }
        b.ForbidStartingTasks = false;
        b.FindNextTask();
        std::string winner = "none";
        if (running && b.CurrentTask() == running->last.get()) winner = "current";
        // A source wins only if its newest task is the one running; having made a task that was
        // replaced since does not count.
        for (const auto& s : sources)
            if (s->last && b.CurrentTask() == s->last.get()) winner = s->name;
        EXPECT_EQ(winner, c.winner);
        // Only the row with 501 against 500 gets here: the replaced task must be cancelled, not
        // left performing.
        if (running && std::string(c.winner) != "current") {
            EXPECT_EQ(running->last->TaskStatus(), TaskStatus::Canceled);
        }
        // Ends the task and detaches the sources while they are still alive; they go out of scope
        // with the row.
        b.Disable();
    }
}

// Until StartBrain() sources are accepted but nothing starts, not even a task handed over at 1005,
// above both offers. The refused task keeps the status None, so it was not touched.
TEST_F(BrainTest, ForbiddenUntilStartedThenOnce) {
    auto low = Source("low", 10);
    auto high = Source("high", 500);
    brain->AddTaskSource(low);
    brain->AddTaskSource(high);
    brain->AddTaskSource(high);  // a duplicate is ignored
    brain->AddTaskSource(nullptr);
    EXPECT_EQ(brain->CurrentTask(), nullptr);
    EXPECT_FALSE(brain->ReviewTaskSource(*high));
    auto handed = std::make_shared<RecordingTask>("handed", journal);
    handed->SetPriority(TaskInfo::ByPriority(1005));
    EXPECT_FALSE(brain->ReviewTask(handed, nullptr));
    EXPECT_EQ(handed->TaskStatus(), TaskStatus::None);

    brain->StartBrain();
    ASSERT_TRUE(high->last);
    EXPECT_EQ(brain->CurrentTask(), high->last.get());
    auto first = high->last;
    brain->StartBrain();  // a second start changes nothing
    EXPECT_EQ(brain->CurrentTask(), first.get());
    // Four additions leave two sources: the repeated one and the null made no entry.
    EXPECT_EQ(brain->Sources().size(), 2u);
}

// With nothing running there is nothing to compare with, so a review takes the task even for an
// offer of -1. A free choice among the sources is stricter: in ChoiceTable the row {-1, -1} leaves
// the brain idle.
TEST_F(BrainTest, ReviewOfANoTaskOfferOnAnIdleBrainStillStartsItsTask) {
    brain->StartBrain();
    auto quiet = Source("quiet", -1);
    EXPECT_TRUE(brain->ReviewTaskSource(*quiet));
    ASSERT_TRUE(quiet->last);
    EXPECT_EQ(brain->CurrentTask(), quiet->last.get());
    // With a task running the same offer is compared and refused.
    auto again = Source("again", -1);
    EXPECT_FALSE(brain->ReviewTaskSource(*again));
}

TEST_F(BrainTest, CancellingStartsTheNextBestWithinTheSameCall) {
    auto rest = Source("rest", 20);
    auto work = Source("work", 500);
    brain->AddTaskSource(rest);
    brain->AddTaskSource(work);
    brain->StartBrain();
    auto working = work->last;
    ASSERT_EQ(brain->CurrentTask(), working.get());
    // Withdrawn before the cancel, because the 500 would otherwise win the next choice again and
    // rest would never get its turn.
    work->offer = TaskInfo::NoTask();
    journal.clear();
    working->Cancel();
    ASSERT_TRUE(rest->last);
    EXPECT_EQ(brain->CurrentTask(), rest->last.get());
    EXPECT_EQ(rest->last->TaskStatus(), TaskStatus::Performing);
    // The brain hears of the end before the source: the source finds the next task running.
    EXPECT_EQ(journal,
              (Journal{"work#1 cancel", "rest assigned", "rest#1 start", "work heard cancel"}));
}

// The running task is cancelled while its source is still attached, so c hears of it before it is
// removed. Sources a and b still have offers at that moment, and a choice made in between would
// show up as an "assigned" entry.
TEST_F(BrainTest, DisableRemovesSourcesLastToFirstAndStartsNothingMore) {
    auto a = Source("a", 10);
    auto b = Source("b", 20);
    auto c = Source("c", 30);
    for (auto& s : {a, b, c})
        brain->AddTaskSource(s);
    brain->StartBrain();
    auto running = c->last;
    journal.clear();
    brain->Disable();
    EXPECT_EQ(running->TaskStatus(), TaskStatus::Canceled);
    EXPECT_EQ(journal,
              (Journal{"c#1 cancel", "c heard cancel", "c removed", "b removed", "a removed"}));
    EXPECT_EQ(brain->CurrentTask(), nullptr);
    // Disabling is lasting: neither a direct review nor another start gives this brain a task.
    EXPECT_FALSE(brain->ReviewTaskSource(*a));
    brain->StartBrain();
    EXPECT_EQ(brain->CurrentTask(), nullptr);
}

TEST_F(BrainTest, RemovedSourceAndSourceWhoseOwnerWentAway) {
    auto s = Source("s", 10);
    brain->StartBrain();
    brain->AddTaskSource(s);
    journal.clear();
    brain->RemoveTaskSource(s.get());
    brain->RemoveTaskSource(s.get());  // not attached any more: nothing
    EXPECT_EQ(journal, (Journal{"s removed"}));
    // The task keeps running until its source or someone else ends it.
    EXPECT_EQ(brain->CurrentTask(), s->last.get());

    auto gone = Source("gone", 900);
    // With the hold on, the source is listed but its 900 does not get to replace the running task
    // of 10.
    brain->ForbidStartingTasks = true;
    brain->AddTaskSource(gone);
    brain->ForbidStartingTasks = false;
    gone.reset();  // its owner dropped it: the brain no longer asks it
    // The cancel makes the brain choose again. Since s is detached and gone has no owner, it finds
    // nothing, and the dead entry disappears from the list too.
    brain->CurrentTask()->Cancel();
    EXPECT_EQ(brain->CurrentTask(), nullptr);
    EXPECT_TRUE(brain->Sources().empty());
}

// A task that ends during its own start runs no states, and the brain's next choice is the one
// that drives the agent.
TEST_F(BrainTest, TaskEndingInItsOwnStartRunsNoStates) {
    auto fallback = Source("fallback", 10);
    auto eager = Source("eager", 500);
    // Runs while the brain is still starting the task. The offer must go before Finish(), which
    // makes the brain choose again at once: the 500 would win each time, and starts would nest
    // without end.
    eager->onStart = [&](RecordingTask& task) {
        eager->offer = TaskInfo::NoTask();
        task.Finish();
    };
    brain->AddTaskSource(fallback);
    brain->AddTaskSource(eager);
    brain->StartBrain();
    ASSERT_TRUE(eager->last);
    EXPECT_EQ(eager->last->TaskStatus(), TaskStatus::Finished);
    // By the time the eager start goes on, fallback's task is already current. The start has to
    // notice that its own task ended, or two tasks would drive one agent.
    EXPECT_EQ(eager->last->statesCalls, 0);
    EXPECT_FALSE(eager->last->Machine());
    ASSERT_TRUE(fallback->last);
    EXPECT_EQ(brain->CurrentTask(), fallback->last.get());
}

TEST_F(BrainTest, EndsHappenOnceAndStaleReportsAreIgnored) {
    auto s = Source("s", 10);
    brain->AddTaskSource(s);
    brain->StartBrain();
    auto first = s->last;
    first->Finish();
    // The offer of 10 still stands, so the finish has already brought a new task, and last now
    // points to it. The copy in first keeps the ended one alive for the late calls below.
    auto second = s->last;
    ASSERT_NE(first, second);
    journal.clear();
    first->Cancel();  // an ended task: nothing
    first->Finish();
    first->MarkForCompletion();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(first->TaskStatus(), TaskStatus::Finished);
    // A report from a task that is not current does not clear or replace the current one.
    brain->OnTaskFinished(first.get(), nullptr, nullptr);
    EXPECT_EQ(brain->CurrentTask(), second.get());
    EXPECT_EQ(second->TaskStatus(), TaskStatus::Performing);
    // A task is never started twice.
    brain->SetTask(first, nullptr);
    EXPECT_EQ(brain->CurrentTask(), second.get());
}

TEST_F(BrainTest, SequenceFailingByItselfEndsTheTask) {
    auto broken = Source("broken", 500);
    auto idle = Source("idle", 10);
    brain->AddTaskSource(idle);
    brain->StartBrain();
    auto idling = idle->last;
    broken->onStart = [&](RecordingTask& task) {
        // States can be set this late because they are asked for only after the start hook.
        task.states = {std::make_shared<FailingState>()};
        broken->offer = TaskInfo::NoTask();
    };
    // The source is reviewed without being added. Its 500 replaces the idle task and then fails
    // within the same call; the review still returns true, since the task was taken.
    ASSERT_TRUE(brain->ReviewTaskSource(*broken));
    EXPECT_EQ(broken->last->TaskStatus(), TaskStatus::Canceled);
    ASSERT_NE(brain->CurrentTask(), nullptr);
    EXPECT_NE(brain->CurrentTask(), broken->last.get());
    // Compared with idle->last as it is now: an ended task is not started again, so the brain
    // needs a new one from idle.
    EXPECT_EQ(brain->CurrentTask(), idle->last.get());
}

TEST_F(BrainTest, CompletedSequenceFinishesAndMarkedDecisionLoopCompletes) {
    // Continue() pushes a wait of one frame on top of this state. When the wait is over the loop
    // gets its next turn, so it decides again and again until the task is marked.
    struct Loop : Project::CheckCompletionState {
        using CheckCompletionState::CheckCompletionState;
        int continues = 0;
        void Continue(Core::IStackStateMachine& machine) override {
            ++continues;
            machine.PushState(std::make_shared<Project::WaitForNextFrameState>());
        }
    };
    auto task = std::make_shared<RecordingTask>("loop", journal);
    auto loopState = std::make_shared<Loop>(task);
    task->states = {loopState};
    // No source stands behind this task to bring a priority, so the test sets one.
    task->SetPriority(TaskInfo::ByPriority(10));
    brain->StartBrain();
    ASSERT_TRUE(brain->ReviewTask(task, nullptr));
    loop.RunFrame();
    loop.RunFrame();
    EXPECT_GE(loopState->continues, 2);
    // Marking does not end the task by itself, as Finish() would. The pushed wait runs out first,
    // then the loop state sees the mark and completes, and the sequence's end finishes the task;
    // hence the frames before the check.
    task->MarkForCompletion();
    loop.RunFrame();
    loop.RunFrame();
    EXPECT_EQ(task->TaskStatus(), TaskStatus::Finished);
    EXPECT_EQ(brain->CurrentTask(), nullptr);
}

// Reserving twice and freeing once leaves the element reserved; a removal publishes first, then
// frees one reservation.
TEST(ReservableCollectionTest, ReservationsAndRemoval) {
    Project::ReservableCollection<int> monsters;
    EXPECT_TRUE(monsters.Available().empty());
    EXPECT_TRUE(monsters.Reserved().empty());
    for (int m : {1, 2, 3})
        monsters.Add(m);
    // Each call adds an entry, so 2 is listed twice and one SetFree(2) leaves {2, 9}.
    monsters.Reserve(2);
    monsters.Reserve(2);
    monsters.Reserve(9);  // not in the collection: still listed
    EXPECT_EQ(monsters.Available(), (std::vector<int>{1, 3}));
    EXPECT_EQ(monsters.Reserved(), (std::vector<int>{2, 2, 9}));
    monsters.SetFree(2);
    EXPECT_TRUE(monsters.IsReserved(2));

    std::vector<bool> reservedWhenRemoved;
    auto sub = monsters.ObserveRemove().Subscribe(
        [&](const auto& e) { reservedWhenRemoved.push_back(monsters.IsReserved(e.value)); });
    // The list is now {2, 9, 2}. Remove(2) frees the first match only, which gives {9, 2}.
    monsters.Reserve(2);
    EXPECT_TRUE(monsters.Remove(2));
    EXPECT_EQ(reservedWhenRemoved, (std::vector<bool>{true}));
    EXPECT_EQ(monsters.Reserved(), (std::vector<int>{9, 2}));
    monsters.Clear();
    // Clear() drops the elements but not the reservations, so whoever reserved must still free its
    // own.
    EXPECT_EQ(monsters.Reserved(), (std::vector<int>{9, 2}));
    EXPECT_FALSE(monsters.Remove(7));
}
