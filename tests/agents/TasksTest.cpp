/*
 * Runs agent tasks and the sources that offer them through agents' brains, and checks how each
 * task starts, ends and gives way to the next. A task reaches a brain either from a source added
 * to it, which the brain then chooses from, or directly through ReviewTask. Small fakes of rooms,
 * blocks, cells and laboratories carry switches for the test to flip and counters for it to read.
 * Tests advance the loop by frames or seconds between these steps, because most activities need a
 * few frames to finish.
 */
#include <gtest/gtest.h>

#include "AgentsFixture.h"
#include "agents/sources/TaskSources.h"
#include "agents/tasks/StaffWorkTasks.h"
#include "presentation/world/movement/NavMeshHelpers.h"

using namespace AgentsTesting;
using Project::IAgent;
using Project::TaskStatus;

namespace {

class TasksTest : public AgentsTest {
protected:
    // The type is set before the brain starts, so that its first choice is already made for the
    // right kind of agent.
    BrainAgent& Figure(const std::string& name, Vector3 at,
                       Project::AgentType type = Project::AgentType::Mystic) {
        BrainAgent& figure = SpawnBrainAgent(name, at);
        figure.type = type;
        figure.TheBrain().StartBrain();
        return figure;
    }
    template <typename T>
    static T* Current(BrainAgent& figure) {
        // Null means either no task or a task of another type, so a check against null also checks
        // the type. The pointer does not own the task: tests that look at a task after its end
        // keep `CurrentTaskPtr()` instead.
        return dynamic_cast<T*>(figure.TheBrain().CurrentTask());
    }
    TestHangAround place;
};

// A block whose entrance is two rectangle sets (or none).
class TestBlock : public Project::IBlockWork {
public:
    bool EntranceAreas(Project::BlockEntranceAreas& areas) override {
        // The areas are filled in either way, but only a missing `outer` is reported as having no
        // entrance. An `outer` without rectangles still returns true.
        areas = {outer, inner};
        return outer != nullptr;
    }
    Project::IHangAroundBehaviour* HangAroundBehaviour() override { return &place; }
    Project::RectAreas* outer = nullptr;
    Project::RectAreas* inner = nullptr;
    TestHangAround place;
};

// An incubator room with one store that takes eggs (while `storeFree`), and a shredder.
class TestIncubator : public Project::IIncubatorRoomWork, public Project::IEggStore {
public:
    Platform::Vector3 EntrancePoint() const override { return {6, 0, 5}; }
    // The room acts as its own egg store, so the calls made on the store land in the same
    // counters.
    Project::IEggStore* FreeEggStore(IAgent*) override { return storeFree ? this : nullptr; }
    Core::StackStatePtr ShredderInteraction(IAgent*) override {
        if (!shredderFree) return nullptr;
        // Counted when the interaction is requested, not when its one-frame state has run. The
        // fallback counter works the same way.
        ++shredded;
        return std::make_shared<Project::WaitForFramesState>(1);
    }
    Core::StackStatePtr FallbackActivity(IAgent*) override {
        ++fallbacks;
        return std::make_shared<Project::WaitForFramesState>(1);
    }
    Core::StackStatePtr GetInteraction(IAgent*) override {
        return std::make_shared<Project::WaitForFramesState>(1);
    }
    void AddEgg() override { ++stored; }
    // By default eggs can be stored and the shredder is busy. With both switches off only the
    // fallback activity remains.
    bool storeFree = true;
    bool shredderFree = false;
    int stored = 0, shredded = 0, fallbacks = 0;
};

// Implements both interfaces in one object, so the area an agent stands in can also be asked
// whether it is dangerous.
class TestArea : public Project::IAgentArea, public Project::IDangerArea {
public:
    bool IsDangerous() const override { return dangerous; }
    bool dangerous = true;
};

}  // namespace

// Cycles of a hang-around and the activities it runs before it ends by itself.
TEST_F(TasksTest, HangAroundCycles) {
    struct Case {
        int cycles;
        int activities;  // -1: still running after 30 frames
    };
    // Positive counts run exactly that many activities, while 0 and -2 both stand for a
    // hang-around without an end.
    for (const Case c : {Case{1, 1}, Case{10, 10}, Case{0, -1}, Case{-2, -1}}) {
        SCOPED_TRACE(c.cycles);
        BrainAgent& figure = Figure("Scientist", {5, 0, 5}, Project::AgentType::Scientist);
        TestHangAround here;
        auto task = std::make_shared<Project::HangAroundTask>(&here, c.cycles);
        // The task is handed over without a source, so the test gives it a priority itself before
        // the brain reviews it.
        task->SetPriority(Project::TaskInfo::ByPriority(10));
        ASSERT_TRUE(figure.TheBrain().ReviewTask(task, nullptr));
        loop.RunFrames(30);
        if (c.activities < 0) {
            EXPECT_EQ(task->TaskStatus(), TaskStatus::Performing);
            EXPECT_GE(here.activities, 10);
        } else {
            EXPECT_EQ(task->TaskStatus(), TaskStatus::Finished);
            EXPECT_EQ(here.activities, c.activities);
        }
        // `here` is destroyed at the end of each pass, and the endless cases are still using it,
        // so the brain is stopped first.
        figure.TheBrain().Disable();
    }
}

// Removing the source does not cut off the activity in progress. The task is only marked, finishes
// what it is doing and starts nothing new, which the unchanged activity count shows.
TEST_F(TasksTest, RemovedHangAroundSourceLetsTheActivityFinish) {
    BrainAgent& figure = Figure("Scientist", {5, 0, 5}, Project::AgentType::Scientist);
    auto source = std::make_shared<Project::HangAroundTaskSource>(&place, 10, 10);
    figure.TheBrain().AddTaskSource(source);
    // Holds the task itself, so its status can still be read after the brain has dropped it.
    auto task = figure.TheBrain().CurrentTaskPtr();
    ASSERT_NE(dynamic_cast<Project::HangAroundTask*>(task.get()), nullptr);
    figure.TheBrain().RemoveTaskSource(source.get());
    EXPECT_EQ(task->TaskStatus(), TaskStatus::MarkedForCompletion);
    const int running = place.activities;
    loop.RunFrames(3);
    EXPECT_EQ(task->TaskStatus(), TaskStatus::Finished);
    EXPECT_EQ(place.activities, running);
    EXPECT_EQ(figure.TheBrain().CurrentTask(), nullptr);
}

// Unreserved valid targets first, the nearest of them; a reserved one only when no free one
// is left, and that shared chase gives up when any monster is added; a monster leaving the
// block ends every chase of it.
TEST_F(TasksTest, FollowMonsterChoices) {
    auto follow = std::make_shared<Project::FollowMonsterTaskSource>();
    BrainAgent& a = Figure("MonsterA", {9, 0, 5}, Project::AgentType::C1_Monster1);
    BrainAgent& b = Figure("MonsterB", {20, 0, 5}, Project::AgentType::C1_Monster2);
    // The closest monster to the first mystic, 1 unit away against 4 for MonsterA, but never made
    // a valid target. It would be picked if the source looked at distance alone.
    BrainAgent& hidden = Figure("Hidden", {6, 0, 5}, Project::AgentType::C1_Monster3);
    for (BrainAgent* m : {&a, &b, &hidden})
        follow->RegisterMonster(m);
    BrainAgent& first = Figure("First", {5, 0, 5});
    follow->RegisterMystic(&first);
    EXPECT_EQ(first.TheBrain().CurrentTask(), nullptr);  // no valid target yet
    a.ValidTarget().SetValue(true);
    b.ValidTarget().SetValue(true);
    EXPECT_EQ(follow->NextTaskInfo(&first), Project::TaskInfo::ByPriority(501));
    // The brain is told to choose again by hand, now that the source has something to offer.
    first.TheBrain().FindNextTask();
    ASSERT_NE(Current<Project::FollowMonsterTask>(first), nullptr);
    EXPECT_EQ(Current<Project::FollowMonsterTask>(first)->Target(), &a);

    BrainAgent& second = Figure("Second", {5, 0, 6});
    follow->RegisterMystic(&second);
    ASSERT_NE(Current<Project::FollowMonsterTask>(second), nullptr);
    // MonsterA is much nearer, about 4.1 units against 15, but the first mystic has reserved it.
    EXPECT_EQ(Current<Project::FollowMonsterTask>(second)->Target(), &b);  // the free one

    // Both valid monsters are now reserved, so distance decides between them: MonsterA is about
    // 4.1 units away and MonsterB about 15.
    BrainAgent& third = Figure("Third", {5, 0, 4});
    follow->RegisterMystic(&third);
    auto shared = third.TheBrain().CurrentTaskPtr();
    ASSERT_NE(Current<Project::FollowMonsterTask>(third), nullptr);
    EXPECT_EQ(Current<Project::FollowMonsterTask>(third)->Target(), &a);
    EXPECT_TRUE(Current<Project::FollowMonsterTask>(third)->TargetAlreadyReserved());

    BrainAgent& fresh = Figure("Fresh", {4, 0, 3}, Project::AgentType::C1_Monster4);
    // Made valid before it is registered, so the registration itself can cancel the shared chase
    // and offer this monster in its place.
    fresh.ValidTarget().SetValue(true);
    follow->RegisterMonster(&fresh);
    EXPECT_EQ(shared->TaskStatus(), TaskStatus::Canceled);
    ASSERT_NE(Current<Project::FollowMonsterTask>(third), nullptr);
    EXPECT_EQ(Current<Project::FollowMonsterTask>(third)->Target(), &fresh);

    auto chaseA = first.TheBrain().CurrentTaskPtr();
    follow->UnregisterMonster(&a);
    // The chase ends as finished rather than canceled, and the reservation goes with the monster.
    EXPECT_EQ(chaseA->TaskStatus(), TaskStatus::Finished);
    EXPECT_FALSE(follow->Monsters().IsReserved(&a));
    // Works from the other side too: when the mystic leaves, its chase ends and MonsterB is free
    // for others again.
    follow->UnregisterMystic(&second);
    EXPECT_EQ(second.TheBrain().CurrentTask(), nullptr);
    EXPECT_FALSE(follow->Monsters().IsReserved(&b));
}

// Two mystics share one source. Each is brought to the outer area and walks to the inner one, and
// completion is announced only after both have arrived.
TEST_F(TasksTest, GatheringWalksEachMysticInThenAnnouncesOnce) {
    auto& outerObject = scene.CreateObject("Outer");
    // The outer area lies at x 20 and the inner one at x 24. The later check for x above 22
    // therefore tells a mystic that walked on from one that stayed at the entrance.
    outerObject.localPosition = {20, 0, 2};
    auto& outer = outerObject.AddBehaviour<Project::RectAreas>();
    outer.rects = {Project::HeightRect{{0, 0, 2, 2}, 0}};
    auto& innerObject = scene.CreateObject("Inner");
    innerObject.localPosition = {24, 0, 6};
    auto& inner = innerObject.AddBehaviour<Project::RectAreas>();
    inner.rects = {Project::HeightRect{{0, 0, 2, 2}, 0}};
    TestBlock block;
    block.outer = &outer;
    block.inner = &inner;
    auto gather = std::make_shared<Project::GatherAtTheBlockTaskSource>(&block, 500);
    int completions = 0;
    bool allInsideAtFirst = false;
    // The callback reads this array by reference. It is filled before the source is added to
    // either brain, so the first announcement finds both entries set.
    BrainAgent* mystics[2] = {};
    auto sub = gather->OnComplete().Subscribe([&](Platform::Rx::Unit) {
        // The increment comes after the comparison, so only the first announcement records whether
        // both were inside.
        if (completions++ == 0)
            allInsideAtFirst = gather->Status(mystics[0]) && gather->Status(mystics[1]);
    });

    BrainAgent& one = Figure("One", {5, 0, 5});
    BrainAgent& two = Figure("Two", {6, 0, 8});
    mystics[0] = &one;
    mystics[1] = &two;
    one.TheBrain().AddTaskSource(gather);
    two.TheBrain().AddTaskSource(gather);
    ASSERT_NE(Current<Project::MoveInToBlockTask>(one), nullptr);
    loop.RunFor(4);
    EXPECT_TRUE(gather->Status(&one));
    EXPECT_TRUE(gather->Status(&two));
    // Announced first once both were inside, then again on every later finish.
    EXPECT_TRUE(allInsideAtFirst);
    EXPECT_GE(completions, 2);
    EXPECT_GT(one.SceneTransform()->Position().x, 22);  // warped to the entrance, walked in
    // Inside already: the source now gives a single hang-around.
    EXPECT_NE(Current<Project::HangAroundTask>(one), nullptr);
    // One source accepts an agent only once. Adding it again is an error, not a silent repeat.
    EXPECT_THROW(gather->OnAddedToAgent(&one), std::logic_error);
}

// A block without usable entrance areas still brings the mystic to its hang-around point.
TEST_F(TasksTest, GatheringWithoutEntranceAreasRunsToTheBlock) {
    // The areas exist but hold no rectangles, so the block reports an entrance that offers no
    // place to stand. This differs from a block whose `outer` is null.
    auto& emptyObject = scene.CreateObject("Empty");
    auto& empty = emptyObject.AddBehaviour<Project::RectAreas>();
    TestBlock block;
    block.outer = &empty;
    block.inner = &empty;
    auto gather = std::make_shared<Project::GatherAtTheBlockTaskSource>(&block, 500);
    BrainAgent& one = Figure("One", {5, 0, 5});
    one.TheBrain().AddTaskSource(gather);
    loop.RunFor(6);
    EXPECT_TRUE(gather->Status(&one));
    EXPECT_LT(Project::IAgentExtensions::Distance(one, block.place.NothingToDoPoint()), 1.0f);
}

// Follows the order of preference by closing one way out after another: first the store is open,
// then nothing is, then the shredder becomes free.
TEST_F(TasksTest, EggsGoToTheStoreThenTheShredderThenTheFallback) {
    TestIncubator room;
    auto eggs = std::make_shared<Project::GetRidEggsTaskSource>(&room);
    BrainAgent& engineer = Figure("Engineer", {5, 0, 5}, Project::AgentType::Engineer);
    engineer.eggs = 2;
    engineer.TheBrain().AddTaskSource(eggs);
    ASSERT_NE(Current<Project::GetRidEggsTask>(engineer), nullptr);
    loop.RunFrames(10);
    // One task empties the whole bag: both eggs are stored within the ten frames, and then nothing
    // more is offered.
    EXPECT_EQ(room.stored, 2);
    EXPECT_EQ(engineer.eggs, 0);
    EXPECT_EQ(engineer.TheBrain().CurrentTask(), nullptr);

    room.storeFree = false;
    engineer.eggs = 1;
    // The egg count is a plain field and changing it tells nobody, so the brain is asked to look
    // at the source again.
    engineer.TheBrain().ReviewTaskSource(*eggs);
    loop.RunFrames(5);
    EXPECT_GE(room.fallbacks, 2);  // busy, checking again after each activity
    // The waiting engineer notices the free shredder on its next check, without a new review of
    // the source.
    room.shredderFree = true;
    loop.RunFrames(5);
    EXPECT_EQ(room.shredded, 1);
    EXPECT_EQ(engineer.eggs, 0);
    EXPECT_EQ(engineer.TheBrain().CurrentTask(), nullptr);
}

// A damaged save with a negative count: nothing is offered, and a task handed over anyway ends
// instead of taking eggs for ever.
TEST_F(TasksTest, NegativeEggCountIsAnEmptyBag) {
    TestIncubator room;
    auto eggs = std::make_shared<Project::GetRidEggsTaskSource>(&room);
    BrainAgent& engineer = Figure("Engineer", {5, 0, 5}, Project::AgentType::Engineer);
    engineer.eggs = -3;
    EXPECT_FALSE(eggs->NextTaskInfo(&engineer).HasTask());
    engineer.TheBrain().AddTaskSource(eggs);
    EXPECT_EQ(engineer.TheBrain().CurrentTask(), nullptr);
    // Asks the source for a task directly, passing over its offer, to reach the task's own check
    // of the count.
    auto task = eggs->GetNextTask(&engineer, Project::TaskInfo::ByPriority(501));
    ASSERT_TRUE(engineer.TheBrain().ReviewTask(task, eggs.get()));
    loop.RunFrames(10);
    EXPECT_EQ(task->TaskStatus(), TaskStatus::Finished);
    EXPECT_EQ(room.stored, 0);
    // The count is left as it was: the task neither stores an egg nor corrects the number.
    EXPECT_EQ(engineer.eggs, -3);
}

// Covers three states of a cell: empty, occupied without a facility, and occupied with one. The
// last part shows that work stops as soon as the prisoner leaves.
TEST_F(TasksTest, CollectingEndsWithThePrisoner) {
    TestCell cell;
    auto collect = std::make_shared<Project::CollectParaenergyTaskSource>(&cell);
    BrainAgent& scientist = Figure("Scientist", {5, 0, 5}, Project::AgentType::Scientist);
    scientist.TheBrain().AddTaskSource(collect);
    EXPECT_FALSE(collect->NextTaskInfo(&scientist).HasTask());
    // Handed over on an empty cell, the task ends in its own start and runs nothing.
    auto early = collect->GetNextTask(&scientist, Project::TaskInfo::ByPriority(500));
    ASSERT_TRUE(scientist.TheBrain().ReviewTask(early, collect.get()));
    EXPECT_EQ(early->TaskStatus(), TaskStatus::Finished);
    // No state machine was created, so the task ended before any of its states could run.
    EXPECT_FALSE(std::static_pointer_cast<Project::StackTask>(early)->Machine());

    // A cell without a facility to work at: each task ends at once; the brain goes on choosing
    // on later frames instead of nesting starts without end.
    BrainAgent& prisoner = Figure("Prisoner", {25, 0, 5}, Project::AgentType::C1_Monster1);
    cell.occupant.SetValue(&prisoner);
    EXPECT_TRUE(scientist.TheBrain().ReviewTaskSource(*collect));
    loop.RunFrames(3);

    // With one, the scientist works until the prisoner leaves, even mid-interaction.
    struct Extractor : Project::IWorkFacility {
        Core::StackStatePtr GetInteraction(IAgent*, int) override {
            ++uses;
            // Far longer than the few frames this test runs, so the task cannot end because its
            // interaction did.
            return std::make_shared<Project::WaitForFramesState>(1000);
        }
        int uses = 0;
    } extractor;
    cell.facility = &extractor;
    // The brain is still choosing tasks from the previous step, so it picks up the new facility
    // without another review.
    loop.RunFrames(2);
    auto task = scientist.TheBrain().CurrentTaskPtr();
    ASSERT_NE(dynamic_cast<Project::CollectParaenergyTask*>(task.get()), nullptr);
    EXPECT_EQ(extractor.uses, 1);
    // The task ends inside this assignment, with no frame in between. The empty cell then offers
    // nothing, so the brain is left idle.
    cell.occupant.SetValue(nullptr);
    EXPECT_EQ(task->TaskStatus(), TaskStatus::Finished);
    EXPECT_EQ(scientist.TheBrain().CurrentTask(), nullptr);
}

TEST_F(TasksTest, PanicLastsWhileTheAreaIsDangerous) {
    BrainAgent& engineer = Figure("Engineer", {5, 0, 5}, Project::AgentType::Engineer);
    TestArea area;
    // The area is set before the task starts, so the agent already stands in danger when the panic
    // begins.
    engineer.CurrentArea().SetValue(&area);
    auto panic = std::make_shared<Project::PanicTask>(Vector3{12, 0, 5}, 2.0f);
    ASSERT_TRUE(engineer.TheBrain().ReviewTask(panic, nullptr));
    EXPECT_TRUE(engineer.panicEffect);
    EXPECT_TRUE(engineer.AnimationController()->GetBool("Panic"));
    // The panic time of 2 s runs out at about 2 s and 4 s, and each time the area is still
    // dangerous, so it starts over.
    loop.RunFor(5);  // re-armed twice
    EXPECT_EQ(panic->TaskStatus(), TaskStatus::Performing);
    area.dangerous = false;
    // The current period began at about 4 s and ends at about 6 s. Waiting from 5 s to 7.2 s
    // passes that point, and this time the area is calm.
    loop.RunFor(2.2);
    EXPECT_EQ(panic->TaskStatus(), TaskStatus::Canceled);
    EXPECT_FALSE(engineer.panicEffect);
    EXPECT_FALSE(engineer.AnimationController()->GetBool("Panic"));
}

TEST_F(TasksTest, StunAndSpawn) {
    BrainAgent& monster = Figure("Monster", {5, 0, 5}, Project::AgentType::C1_Monster1);
    // Added before the task starts, because the spawn shows the figure through it right away.
    auto& dissolve = monster.SceneTransform()->AddBehaviour<Project::AgentDissolveBehaviour>();
    auto spawn = std::make_shared<Project::SpawnTask>();
    ASSERT_TRUE(monster.TheBrain().ReviewTask(spawn, nullptr));
    EXPECT_TRUE(dissolve.shown);
    EXPECT_FLOAT_EQ(dissolve.lastDuration, 1.0f);  // half the appearance clip
    // The appearance clip lasts 2 s, twice the dissolve of 1 s. At 1.5 s the dissolve time is over
    // but the task still runs; at 2.2 s the clip has ended and so has the task.
    loop.RunFor(1.5);
    EXPECT_EQ(spawn->TaskStatus(), TaskStatus::Performing);
    loop.RunFor(0.7);
    EXPECT_EQ(spawn->TaskStatus(), TaskStatus::Finished);

    auto stun = std::make_shared<Project::StunTask>();
    ASSERT_TRUE(monster.TheBrain().ReviewTask(stun, nullptr));
    EXPECT_TRUE(monster.stunEffect);
    EXPECT_TRUE(monster.AnimationController()->GetBool("Stun"));
    // Canceling has to undo both marks of the stun, the effect and the animator flag, or the
    // monster would go on looking stunned.
    stun->Cancel();
    EXPECT_FALSE(monster.stunEffect);
    EXPECT_FALSE(monster.AnimationController()->GetBool("Stun"));

    BrainAgent& mystic = Figure("Mystic", {8, 0, 5});
    auto fall = std::make_shared<Project::StunTask>();
    ASSERT_TRUE(mystic.TheBrain().ReviewTask(fall, nullptr));
    EXPECT_FALSE(mystic.stunEffect);  // a mystic falls instead
    auto idle = std::make_shared<Project::IdleTask>();
    EXPECT_TRUE(mystic.TheBrain().ReviewTask(idle, nullptr));  // 1005 outranks the stun
    EXPECT_EQ(fall->TaskStatus(), TaskStatus::Canceled);
}

namespace {

// A laboratory with one facility that is free while `free` holds; its work takes 3 frames.
class TestLaboratory : public Project::ILaboratoryWork, public Project::IWorkFacility {
public:
    // The laboratory is its own facility, so the work it hands out is counted in this same object.
    Project::IWorkFacility* GetFacilityForAgent(IAgent*) override { return free ? this : nullptr; }
    Project::IHangAroundBehaviour* HangAroundBehaviour() override { return &place; }
    Core::StackStatePtr GetInteraction(IAgent*, int index) override {
        ++works;
        lastIndex = index;
        return std::make_shared<Project::WaitForFramesState>(3);
    }
    bool free = false;
    int works = 0;
    // Starts at 0, a different value from the -1 that the test expects, so the check proves that
    // the index was really passed in.
    int lastIndex = 0;
    TestHangAround place;
};

}  // namespace

// Without a free facility the scientist hangs around once and takes the research offer again;
// with one it works there (any point) and then chooses again.
TEST_F(TasksTest, ResearchFallsBackToOneHangAround) {
    TestLaboratory lab;
    auto hangAround = std::make_shared<Project::HangAroundTaskSource>(&lab.place, 1, 10);
    auto research = std::make_shared<Project::ResearchTaskSource>(&lab);
    BrainAgent& scientist = Figure("Scientist", {5, 0, 5}, Project::AgentType::Scientist);
    scientist.TheBrain().AddTaskSource(hangAround);
    // The hang-around source is already in place, yet the research task becomes the current one,
    // so research outranks it.
    scientist.TheBrain().AddTaskSource(research);
    auto first = scientist.TheBrain().CurrentTaskPtr();
    ASSERT_NE(dynamic_cast<Project::ResearchTask*>(first.get()), nullptr);
    loop.RunFrames(2);
    // The activity was run by the research task itself at the laboratory's own place, while no
    // facility was free.
    EXPECT_GE(lab.place.activities, 1);
    EXPECT_EQ(first->TaskStatus(), TaskStatus::Finished);
    EXPECT_NE(Current<Project::ResearchTask>(scientist), nullptr);
    lab.free = true;
    // Leaves time for a hang-around in progress to end and for the brain to choose again, after
    // which the work of 3 frames can start.
    loop.RunFrames(8);
    EXPECT_GE(lab.works, 1);
    EXPECT_EQ(lab.lastIndex, -1);
    // Detaching the source cancels the running research.
    auto running = scientist.TheBrain().CurrentTaskPtr();
    scientist.TheBrain().RemoveTaskSource(research.get());
    // Unlike the removal of a hang-around source, which lets the activity finish, this takes
    // effect at once. The hang-around source is still attached, so its task takes over.
    EXPECT_EQ(running->TaskStatus(), TaskStatus::Canceled);
    EXPECT_NE(Current<Project::HangAroundTask>(scientist), nullptr);
}

// Waits for the clip on layer 0 to play through once, checking every frame.
TEST_F(TasksTest, WaitForAnimationEnd) {
    BrainAgent& figure = Figure("Engineer", {5, 0, 5}, Project::AgentType::Engineer);
    Platform::Anim::Animator* animator = figure.AnimationController();
    // Starts the clip from its beginning, so that the times below are measured from a known point.
    animator->Play(Platform::Anim::StringToHash("Idle"), 0, 0);
    auto task = std::make_shared<RecordingTask>("wait", journal);
    // The state needs the task it belongs to, so the task is created first and receives its states
    // afterwards.
    task->states = {std::make_shared<Project::WaitForAnimationEndState>(task, animator)};
    task->SetPriority(Project::TaskInfo::ByPriority(10));
    ASSERT_TRUE(figure.TheBrain().ReviewTask(task, nullptr));
    loop.RunFor(0.8);
    EXPECT_EQ(task->TaskStatus(), TaskStatus::Performing);
    // The clip is still playing after 0.8 s and has played through once by 1.2 s.
    loop.RunFor(0.4);
    EXPECT_EQ(task->TaskStatus(), TaskStatus::Finished);
}
