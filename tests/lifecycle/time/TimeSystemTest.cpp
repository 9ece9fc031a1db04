/*
 * Tests when timers fire, in what order, and how pausing, cancelling, restarting and adjusting
 * change that. The system tests move a fake server clock frame by frame and read a log of names
 * that the callbacks append to. Timers sit in a list sorted latest first and fire from its end,
 * and an entry may outlive the state it was listed for, so many tests check that stale entries are
 * dropped without a call. The list itself is compared with a plain sorted vector under long random
 * sequences, where both must receive the same operations in the same order. The last test replaces
 * the hand-driven frames with the real frame loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "lifecycle/time/TimeSystem.h"
#include "lifecycle/time/TimeTestSupport.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/engine/Time.h"
#include "support/LogCapture.h"

namespace {

using Core::DateTime;
using Core::TimeSpan;
using Project::ITimer;
using Project::SimpleTimer;
using Project::SimpleTimerState;

class TimeSystemTest : public ::testing::Test, public Testing::TimeSystemFixture {
protected:
    // A callback that appends `name` to the firing log.
    Project::TimerCallback Log(std::string name) {
        // The name is captured by value because the parameter is gone when the timer fires. The
        // log is reached through the fixture, which has to outlive the callbacks.
        return [this, name](ITimer&) { fired.push_back(name); };
    }
    std::vector<std::string> fired;
};

// The current clock is global, so it is saved and put back at the end. EXPECT rather than ASSERT
// lets a failing check still reach the restore.
TEST(TimeSystemWithoutClock, ANullServerClockIsAnErrorNotTheZeroDateTime) {
    Project::IServerClock* previous = Project::ServerClock::Current();
    Project::ServerClock::SetCurrent(nullptr);
    Project::TimeSystem system;
    EXPECT_THROW(system.Initialize(), std::invalid_argument);
    EXPECT_THROW(system.DateTimeNow(), std::logic_error);
    const SimpleTimer timer(DateTime(2024, 1, 1, 0, 0, 0), DateTime(2024, 1, 2, 0, 0, 0), {});
    EXPECT_THROW(timer.TimeLeft(), std::logic_error);
    Project::ServerClock::SetCurrent(previous);
}

TEST_F(TimeSystemTest, FiresInTheFrameThatReachesTheFinish) {
    struct Case {
        float delay;
        int framesBeforeFiring;  // frames of 0.5 s that pass without a call
    };
    // A finish equal to the frame's time already counts as reached, so 0.5 fires in the first
    // frame. 0.501 misses it and fires at 1.0; 2.2 is still open after four frames (2.0) and fires
    // in the fifth (2.5).
    const Case cases[] = {{0.0f, 0}, {0.4f, 0}, {0.5f, 0}, {0.501f, 1}, {1.0f, 1}, {2.2f, 4}};
    for (const Case& c : cases) {
        fired.clear();
        system.AddTimer(c.delay, Log("t"));
        for (int frame = 0; frame < c.framesBeforeFiring; ++frame) {
            Frame(0.5);
            EXPECT_TRUE(fired.empty()) << "delay " << c.delay << " frame " << frame;
        }
        Frame(0.5);
        EXPECT_EQ(fired.size(), 1u) << "delay " << c.delay;
        // A long extra frame gives an entry that was left behind the chance to fire again.
        Frame(5.0);
        EXPECT_EQ(fired.size(), 1u) << "delay " << c.delay << " fired twice";
    }
}

TEST_F(TimeSystemTest, AddTimerRoundsTheDelayToWholeMillisecondsAndStartsNow) {
    const DateTime start = clock.now;
    auto timer = system.AddTimer(1.2345f, nullptr);
    EXPECT_EQ(timer->State(), SimpleTimerState::Active);
    EXPECT_EQ(timer->StartTime(), start);
    // 1.2345 s is 1234.5 ms, which is rounded up to 1235 and not cut to 1234.
    EXPECT_EQ(timer->FinishTime() - start, TimeSpan::FromMilliseconds(1235));
    // A finish in the past is kept as given and not moved up to now, so such a timer ends before
    // it starts.
    auto byDate = system.AddTimer(start - TimeSpan::FromHours(1), nullptr);
    EXPECT_EQ(byDate->FinishTime(), start - TimeSpan::FromHours(1));
    EXPECT_EQ(byDate->StartTime(), start);
    EXPECT_EQ(system.AddTimer("named", TimeSpan::FromMinutes(2), nullptr)->FinishTime(),
              start + TimeSpan::FromMinutes(2));
}

TEST_F(TimeSystemTest, DueTimersFireInOneFrameEarliestFirst) {
    system.AddTimer(0.3f, Log("c"));
    system.AddTimer(0.1f, Log("a"));
    system.AddTimer(5.0f, Log("late"));
    system.AddTimer(0.2f, Log("b"));
    Frame(1.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(system.TimerCount(), 1u);
}

TEST_F(TimeSystemTest, EqualFinishesFollowTheListsInsertionRule) {
    // Each new timer goes in front of the equal entry the binary search lands on and fires
    // after it: two or three equal timers fire in the order added, a fourth lands beside the
    // middle entry.
    const DateTime finish = clock.now + TimeSpan::FromSeconds(1);
    for (const char* name : {"A", "B", "C", "D"})
        system.AddTimer(finish, Log(name));
    Frame(1.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"A", "B", "D", "C"}));
}

// The list the time system keeps, written plainly: a vector sorted latest first with the
// binary-search insertion of the design, taken from the end.
struct ReferenceList {
    // Pairs of key and id with the keys falling from front to back, so back() is the entry due
    // next. The id is the timer's index in the test's own vector.
    std::vector<std::pair<std::int64_t, int>> entries;
    // Inserts in front of the first equal key the search meets, or at the sorted place if there is
    // none. With keys 9, 5, 1, a new 5 meets index 1 and goes there; a new 3 passes the 5, stops
    // before the 1 and goes to index 2.
    void Insert(std::int64_t key, int id) {
        int lo = 0;
        int hi = static_cast<int>(entries.size()) - 1;
        int position = -1;
        while (hi >= lo) {
            // Rounding down is part of the rule: another choice of middle would meet a different
            // entry in a run of equal keys and change their firing order.
            const int mid = lo + (hi - lo) / 2;
            if (entries[mid].first == key) {
                position = mid;
                break;
            }
            // Keys fall towards the back, so a larger key in the middle means the place lies
            // further right.
            if (entries[mid].first > key) {
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        // Without an equal key, lo has come to rest on the first smaller key, or on the end if
        // there is none.
        if (position < 0) position = lo;
        entries.insert(entries.begin() + position, {key, id});
    }
};

// Each entry's flags, told apart by its id, so an entry whose flags part from its timer shows.
std::uint32_t PassOf(int id) {
    return static_cast<std::uint32_t>(id % 5);
}
// Together with PassOf the flags repeat only every 15 ids. Both are computed from the id, so the
// reference list needn't store them.
bool DeferredOf(int id) {
    return id % 3 == 0;
}

// Runs the same random operations on the real list and the reference and compares them after each
// one. About two thirds of the steps insert; the rest split one to three between removing a chosen
// timer and popping the last.
TEST(TimerListTest, MatchesASortedListUnderRandomInsertsAndPops) {
    std::mt19937 random(7);
    Project::TimerList list;
    ReferenceList reference;
    // Keeps every timer alive to the end of the test, so no address is reused and comparing
    // pointers identifies a timer for certain.
    std::vector<std::shared_ptr<SimpleTimer>> timers;
    for (int step = 0; step < 6000; ++step) {
        if (random() % 3 != 0 || reference.entries.empty()) {
            // Few distinct keys, so long runs of equal finishes build up.
            const std::int64_t key = static_cast<std::int64_t>(random() % 12) * 1000;
            auto timer = std::make_shared<SimpleTimer>();
            timers.push_back(timer);
            // The predicted position is checked before the insert, since inserting changes the
            // answer. A copy of the reference takes the key under id -1, which no real entry has,
            // and the index where it lands is the expected one.
            ASSERT_EQ(list.InsertPosition(key), [&] {
                ReferenceList copy = reference;
                copy.Insert(key, -1);
                for (std::size_t i = 0; i < copy.entries.size(); ++i) {
                    if (copy.entries[i].second == -1) return i;
                }
                return copy.entries.size();
            }());
            const int id = static_cast<int>(timers.size()) - 1;
            // The key is passed separately from the timer, which is default-constructed here, so
            // the order comes from the key alone.
            list.Insert(timer, key, PassOf(id), DeferredOf(id));
            reference.Insert(key, id);
        } else if (random() % 4 == 0) {
            // Removing a listed timer takes its entry nearest the front.
            const int id = reference.entries[random() % reference.entries.size()].second;
            ASSERT_TRUE(list.RemoveFirst(timers[id].get()));
            reference.entries.erase(std::find_if(reference.entries.begin(), reference.entries.end(),
                                                 [id](const auto& e) { return e.second == id; }));
        } else {
            // Key and flags are read before the pop, because afterwards the last entry is a
            // different one.
            ASSERT_EQ(list.LastKey(), reference.entries.back().first);
            ASSERT_EQ(list.LastPass(), PassOf(reference.entries.back().second));
            ASSERT_EQ(list.LastDeferred(), DeferredOf(reference.entries.back().second));
            const auto popped = list.PopLast();
            ASSERT_EQ(popped.get(), timers[reference.entries.back().second].get());
            reference.entries.pop_back();
        }
        ASSERT_EQ(list.Count(), reference.entries.size());
    }
    // Popping shows one end of the list; this compares the entries that remain from front to back.
    const auto entries = list.Entries();
    ASSERT_EQ(entries.size(), reference.entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i], timers[reference.entries[i].second].get());
    }
}

// Enough entries for inner nodes to split (a tree three levels deep), with removals in the
// middle and a long shift, then drained: still the sorted list's order throughout.
TEST(TimerListTest, DeepTreesKeepTheSortedListsOrder) {
    std::mt19937 random(11);
    Project::TimerList list;
    ReferenceList reference;
    std::vector<std::shared_ptr<SimpleTimer>> timers;
    for (int step = 0; step < 14000; ++step) {
        // One roll settles both the action and the key: 0 to 17 insert, with 0 to 3 using the
        // shared key 5000, 18 removes and 19 pops. That is a net gain of about 0.8 entries per
        // step, so roughly 11200 are left after 14000 steps.
        const std::uint32_t roll = random() % 20;
        if (roll < 18 || reference.entries.empty()) {
            // Mostly distinct keys, with runs of equal ones.
            const std::int64_t key = roll < 4 ? 5000 : static_cast<std::int64_t>(random() % 100000);
            auto timer = std::make_shared<SimpleTimer>();
            timers.push_back(timer);
            const int id = static_cast<int>(timers.size()) - 1;
            list.Insert(timer, key, PassOf(id), DeferredOf(id));
            reference.Insert(key, id);
        } else if (roll == 18) {
            const int id = reference.entries[random() % reference.entries.size()].second;
            ASSERT_TRUE(list.RemoveFirst(timers[id].get()));
            reference.entries.erase(std::find_if(reference.entries.begin(), reference.entries.end(),
                                                 [id](const auto& e) { return e.second == id; }));
        } else {
            ASSERT_EQ(list.PopLast().get(), timers[reference.entries.back().second].get());
            reference.entries.pop_back();
        }
    }
    ASSERT_EQ(list.Count(), reference.entries.size());
    // Asks for a key with a long run of equals, where the answer depends on which of them the
    // binary search over the whole list meets first.
    ASSERT_EQ(list.InsertPosition(5000), [&] {
        ReferenceList copy = reference;
        copy.Insert(5000, -1);
        for (std::size_t i = 0; i < copy.entries.size(); ++i)
            if (copy.entries[i].second == -1) return i;
        return copy.entries.size();
    }());
    // With the largest 64-bit value as second argument, each key moves by 1000. The shift is the
    // same for all entries, so their order stays, and the drain below expects the old keys plus
    // 1000.
    list.ShiftKeys(1000, std::numeric_limits<std::int64_t>::max());
    std::size_t index = reference.entries.size();
    while (!list.Empty()) {
        // The index moves from the back of the reference in step with the pops. Ending at exactly
        // 0 shows that no entry was lost or added.
        --index;
        ASSERT_EQ(list.LastKey(), reference.entries[index].first + 1000);
        ASSERT_EQ(list.LastPass(), PassOf(reference.entries[index].second));
        ASSERT_EQ(list.LastDeferred(), DeferredOf(reference.entries[index].second));
        ASSERT_EQ(list.PopLast().get(), timers[reference.entries[index].second].get());
    }
    EXPECT_EQ(index, 0u);
    // Removing from an empty list reports false instead of failing.
    EXPECT_FALSE(list.RemoveFirst(timers.front().get()));
}

// The list's node memory through growth past many slabs, every way a list empties (the last
// pop, the last removal, Clear) and growth again: the sorted list's order throughout, no memory
// held while empty, and freed nodes reused before new memory is taken.
TEST(TimerListTest, NodeMemoryFollowsGrowthAndIsGivenBackWhenTheListEmpties) {
    enum class Action { InsertRandom, InsertFalling, Pop, RemoveAll, Clear };
    // None means that no bytes are held, More that the step raised the amount, and Same that it
    // neither took memory nor gave any back.
    enum class Memory { None, More, Same };
    struct Step {
        Action action;
        int amount;
        Memory memory;        // compared with the memory before the step
        std::size_t atLeast;  // bytes held after the step
    };
    constexpr std::size_t Large = Project::TimerNodePool::LargeSlabBytes;
    // The steps build on each other, so their order matters. After 70000 inserts and 60000 pops,
    // 10000 entries remain; 40000 and then 2000 more bring the list to 52000, still below the
    // earlier peak, so the freed nodes suffice and the memory must stay the same.
    const Step steps[] = {
        {Action::InsertRandom, 3000, Memory::More, 0},  // dozens of leaves, several slabs
        {Action::Pop, 3000, Memory::None, 0},
        {Action::InsertRandom, 1, Memory::More, 0},
        {Action::Pop, 1, Memory::None, 0},
        {Action::InsertRandom, 500, Memory::More, 0},
        {Action::Clear, 0, Memory::None, 0},
        // Each key the earliest so far: thousands of leaves, into the large slabs.
        {Action::InsertFalling, 70000, Memory::More, 2 * Large},
        {Action::Pop, 60000, Memory::Same, 0},
        // More nodes than a large slab holds, all from the freed ones.
        {Action::InsertFalling, 40000, Memory::Same, 0},
        {Action::InsertRandom, 2000, Memory::Same, 0},
        {Action::Clear, 0, Memory::None, 0},
        {Action::InsertRandom, 300, Memory::More, 0},
        {Action::RemoveAll, 0, Memory::None, 0},
        {Action::InsertRandom, 200, Memory::More, 0},  // left for the destructor
    };
    std::mt19937 random(5);
    Project::TimerList list;
    ReferenceList reference;
    std::vector<std::shared_ptr<SimpleTimer>> timers;
    // Counts down across the steps and is never reset. Each new key is therefore below all those
    // listed and goes to the end, which is also the cheap place to insert in the reference vector.
    std::int64_t falling = 0;
    // Adds to the timers, the list and the reference together, so that an id is the same index
    // everywhere. Timers aren't removed from the vector when entries go, so ids aren't used twice.
    const auto insert = [&](std::int64_t key) {
        timers.push_back(std::make_shared<SimpleTimer>());
        const int id = static_cast<int>(timers.size()) - 1;
        list.Insert(timers.back(), key, PassOf(id), DeferredOf(id));
        reference.Insert(key, id);
    };
    for (std::size_t s = 0; s < std::size(steps); ++s) {
        const Step& step = steps[s];
        // Names the step in failure messages, since all the steps share the same checks.
        SCOPED_TRACE("step " + std::to_string(s));
        const std::size_t before = list.NodeMemory();
        switch (step.action) {
            case Action::InsertRandom:
                for (int i = 0; i < step.amount; ++i) {
                    // Runs of equal keys among distinct ones.
                    insert(random() % 8 == 0 ? 5000 : static_cast<std::int64_t>(random() % 200000));
                }
                break;
            case Action::InsertFalling:
                for (int i = 0; i < step.amount; ++i)
                    insert(--falling);
                break;
            case Action::Pop:
                for (int i = 0; i < step.amount; ++i) {
                    const int id = reference.entries.back().second;
                    ASSERT_EQ(list.LastKey(), reference.entries.back().first);
                    ASSERT_EQ(list.LastPass(), PassOf(id));
                    ASSERT_EQ(list.LastDeferred(), DeferredOf(id));
                    ASSERT_EQ(list.PopLast().get(), timers[id].get());
                    reference.entries.pop_back();
                }
                break;
            case Action::RemoveAll:
                // Removes in random order, so nodes empty in the middle of the list as well as at
                // its ends.
                while (!reference.entries.empty()) {
                    const auto at =
                        reference.entries.begin() +
                        static_cast<std::ptrdiff_t>(random() % reference.entries.size());
                    // The id is copied out because the erase below makes the iterator invalid.
                    const int id = at->second;
                    // The entry nearest the front goes; ids are never listed twice here.
                    ASSERT_TRUE(list.RemoveFirst(timers[id].get()));
                    reference.entries.erase(at);
                }
                break;
            // Empties the list in one call while the test still owns the timers.
            case Action::Clear:
                list.Clear();
                reference.entries.clear();
                break;
        }
        ASSERT_EQ(list.Count(), reference.entries.size());
        ASSERT_EQ(list.Empty(), reference.entries.empty());
        switch (step.memory) {
            case Memory::None:
                EXPECT_EQ(list.NodeMemory(), 0u);
                break;
            case Memory::More:
                EXPECT_GT(list.NodeMemory(), before);
                break;
            case Memory::Same:
                EXPECT_EQ(list.NodeMemory(), before);
                break;
        }
        EXPECT_GE(list.NodeMemory(), step.atLeast);
        // Compares the whole order after each step, so that a node reused wrongly shows up in the
        // step that did it.
        const auto entries = list.Entries();
        ASSERT_EQ(entries.size(), reference.entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i)
            ASSERT_EQ(entries[i], timers[reference.entries[i].second].get()) << "entry " << i;
    }
}

// Contrasts two ways to handle a finish that has passed: AddTimer leaves the call to the next
// running frame, while Restart completes the timer inside the call and marks it ExpiredOnRestart.
TEST_F(TimeSystemTest, PastFinishFiresNextRunningFrameAndRestartCompletesAtOnce) {
    auto added = system.AddTimer(clock.now - TimeSpan::FromMinutes(5), Log("added"));
    EXPECT_TRUE(fired.empty()) << "AddTimer must not fire inside the call";
    system.PauseTime();
    Frame(0.1);
    EXPECT_TRUE(fired.empty()) << "nothing fires while paused";
    system.RunTime();
    // No time has to pass; a running frame of zero length is enough to fire a timer that is
    // already due.
    Frame(0.0);
    EXPECT_EQ(fired, std::vector<std::string>{"added"});
    EXPECT_EQ(added->State(), SimpleTimerState::Expired);

    // A timer read from a save whose finish passed while the game was closed.
    auto loaded = std::make_shared<SimpleTimer>(clock.now - TimeSpan::FromHours(2),
                                                clock.now - TimeSpan::FromHours(1), nullptr);
    loaded->Restart(Log("restarted"));
    EXPECT_EQ(fired.back(), "restarted");
    EXPECT_EQ(loaded->State(), SimpleTimerState::ExpiredOnRestart);
    EXPECT_TRUE(loaded->IsExpired());
    // The count is taken after the timer completed, so the check below shows that a second Restart
    // adds no entry.
    const std::size_t listed = system.TimerCount();
    loaded->Restart(Log("again"));
    EXPECT_EQ(fired.back(), "restarted") << "an expired timer ignores Restart";
    EXPECT_EQ(system.TimerCount(), listed);
}

TEST_F(TimeSystemTest, CancelledTimersNeverCallBackUnlessRestarted) {
    auto cancelled = system.AddTimer(1.0f, Log("cancelled"));
    // Cancelling drops the callback at once but leaves the entry in the list until its time comes.
    cancelled->Cancel();
    EXPECT_EQ(cancelled->State(), SimpleTimerState::Canceled);
    EXPECT_FALSE(cancelled->HasCallback());
    Frame(2.0);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(system.TimerCount(), 0u) << "the due entry is dropped silently";

    // Cancelled, then restarted before its old finish: one call, at the finish. The old entry
    // is still listed beside the new one.
    auto revived = system.AddTimer(1.0f, Log("revived"));
    revived->Cancel();
    Frame(0.5);
    // Restart keeps the old finish of 1.0 s. At 0.9 s nothing is due, and at 1.1 s both entries
    // are: one fires the timer, and the other finds it expired and is dropped.
    revived->Restart(Log("revived"));
    EXPECT_EQ(system.TimerCount(), 2u);
    Frame(0.4);
    EXPECT_TRUE(fired.empty());
    Frame(0.2);
    Frame(1.0);
    EXPECT_EQ(fired, std::vector<std::string>{"revived"});
    EXPECT_EQ(system.TimerCount(), 0u);
}

TEST_F(TimeSystemTest, ForceAdjustResortsTheTimer) {
    auto skipped = system.AddTimer(60.0f, Log("skipped"));
    auto other = system.AddTimer(10.0f, Log("other"));
    // Moves the finish from 60 s to 5 s after the start. The entry has to be sorted anew as well,
    // or the timer would still wait behind the one due at 10 s.
    skipped->ForceAdjust(TimeSpan::FromSeconds(-55), false);
    EXPECT_EQ(skipped->FinishTime() - skipped->StartTime(), TimeSpan::FromSeconds(5));
    Frame(6.0);
    EXPECT_EQ(fired, std::vector<std::string>{"skipped"});
    Frame(5.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"skipped", "other"}));

    // Adjusting a timer that already fired lists it again; it is dropped when due.
    skipped->ForceAdjust(TimeSpan::FromSeconds(10), true);
    // The entry is listed although the timer has expired; its state is what prevents a second call
    // when the entry comes due.
    EXPECT_EQ(system.TimerCount(), 1u);
    Frame(20.0);
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_EQ(system.TimerCount(), 0u);
}

TEST_F(TimeSystemTest, ATimerListedTwiceAndPushedLaterNeitherFiresEarlyNorTwice) {
    auto timer = system.AddTimer(1.0f, Log("t"));
    timer->Restart(Log("t"));  // listed a second time under the same finish
    EXPECT_EQ(system.TimerCount(), 2u);
    timer->ForceAdjust(TimeSpan::FromSeconds(10), false);  // re-sorts only the first entry
    // The moved finish is 11 s, while the stale entry comes due at 1 s. The checks at 2.0 s and
    // 10.5 s fall between the two, and the one at 11.5 s comes after both.
    Frame(2.0);
    EXPECT_TRUE(fired.empty()) << "the stale entry must not fire the moved timer";
    Frame(8.5);
    EXPECT_TRUE(fired.empty());
    Frame(1.0);
    EXPECT_EQ(fired, std::vector<std::string>{"t"});
    Frame(10.0);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_EQ(system.TimerCount(), 0u);
}

// Each paused frame must move start and finish by the frame time, once per timer and not once per
// entry. Moving them per entry would push b 60 s instead of 30 and break the 1 ms gap between the
// two.
TEST_F(TimeSystemTest, PauseMovesEveryTimerByTheFrameTimeOnce) {
    auto a = system.AddTimer(10.0f, Log("a"));
    auto b = system.AddTimer(10.001f, Log("b"));  // less than a frame after a
    b->Restart(Log("b"));                         // listed twice, still moved once
    const DateTime aFinish = a->FinishTime();
    const DateTime aStart = a->StartTime();
    const TimeSpan left = a->TimeLeft();
    system.PauseTime();
    for (int frame = 0; frame < 30; ++frame)
        Frame(1.0);
    EXPECT_EQ(system.DeltaTime(), 0.0f);
    EXPECT_EQ(a->FinishTime(), aFinish + TimeSpan::FromSeconds(30));
    EXPECT_EQ(a->StartTime(), aStart + TimeSpan::FromSeconds(30));
    EXPECT_EQ(b->FinishTime() - a->FinishTime(), TimeSpan::FromMilliseconds(1));
    // The clock went on by 30 s during the pause, and the finish moved by the same amount, so the
    // time left is unchanged.
    EXPECT_EQ(a->TimeLeft(), left);
    system.RunTime();
    Frame(9.5);
    EXPECT_TRUE(fired.empty());
    // Brings the running time to 10.1 s, past both 10 s and 10.001 s, so the two fire in one frame
    // in the order of their finishes.
    Frame(0.6);
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b"}));
}

// A timer at the last calendar date can't move later without leaving the range, so a pause must
// skip it and still move the others.
TEST_F(TimeSystemTest, PauseLeavesTimesAtTheEndOfTheCalendarWhereTheyAre) {
    auto never = system.AddTimer(DateTime::MaxValue, Log("never"));
    auto soon = system.AddTimer(1.0f, Log("soon"));
    const DateTime soonFinish = soon->FinishTime();
    system.PauseTime();
    Frame(0.5);
    EXPECT_EQ(never->FinishTime(), DateTime::MaxValue);
    EXPECT_EQ(soon->FinishTime(), soonFinish + TimeSpan::FromSeconds(0.5));
    system.RunTime();
    // The pause moved the finish from 1.0 s to 1.5 s, which is exactly where this frame ends.
    Frame(1.0);
    EXPECT_EQ(fired, std::vector<std::string>{"soon"});
}

TEST_F(TimeSystemTest, DeltaTimeIsScaledAndFiringFollowsServerTime) {
    float scale = 0.0f;
    // The source reads the variable through a reference, so assigning to it below takes effect in
    // the next frame: 0.25 s at scale 2 gives 0.5 s.
    system.SetTimeScaleSource([&scale] { return scale; });
    system.AddTimer(1.0f, Log("t"));
    Frame(1.0);
    EXPECT_EQ(system.DeltaTime(), 0.0f);
    EXPECT_EQ(fired.size(), 1u) << "the time scale does not hold timers back";
    scale = 2.0f;
    Frame(0.25);
    EXPECT_FLOAT_EQ(system.DeltaTime(), 0.5f);
}

TEST_F(TimeSystemTest, TimeLeftAndProgress) {
    auto timer = system.AddTimer(10.0f, nullptr);
    EXPECT_FLOAT_EQ(timer->Progress(), 0.0f);
    // Advancing the clock without a frame fires nothing, so the timer stays Active even after 22.5
    // of its 10 seconds. Progress and time left must therefore stop at 1 and zero by themselves.
    clock.Advance(2.5);
    EXPECT_FLOAT_EQ(timer->Progress(), 0.25f);
    EXPECT_EQ(timer->TimeLeft(), TimeSpan::FromSeconds(7.5));
    clock.Advance(20);
    EXPECT_FLOAT_EQ(timer->Progress(), 1.0f);
    EXPECT_EQ(timer->TimeLeft(), TimeSpan::Zero);

    // In any state but Active a timer counts as finished, even though its 100 s have hardly begun.
    for (SimpleTimerState state : {SimpleTimerState::None, SimpleTimerState::Canceled,
                                   SimpleTimerState::Expired, SimpleTimerState::ExpiredOnRestart}) {
        auto other = system.AddTimer(100.0f, nullptr);
        other->Complete(state);
        EXPECT_EQ(other->TimeLeft(), TimeSpan::Zero);
        EXPECT_EQ(other->Progress(), 1.0f);
    }
    // Start and finish are equal here, so there is no length to divide by, and the result is set
    // to 1.
    EXPECT_EQ(system.AddTimer(0.0f, nullptr)->Progress(), 1.0f) << "a zero-length timer";
}

TEST_F(TimeSystemTest, CallbacksMayChangeTheListWhileTimersFire) {
    // Both are captured by reference and assigned after the first callback is created; they must
    // be filled before the frame runs.
    std::shared_ptr<SimpleTimer> victim;
    std::shared_ptr<SimpleTimer> self;
    // The callback runs at 0.45 s. The timer it adds is due at -0.55 s, so it becomes the earliest
    // and fires before "self" and "dropper"; the other finishes at 0.95 s and waits for the next
    // frame.
    system.AddTimer(0.1f, [&](ITimer&) {
        fired.push_back("first");
        victim->Cancel();  // due in this frame too
        system.AddTimer(clock.now - TimeSpan::FromSeconds(1), Log("added"));  // already due
        system.AddTimer(0.5f, Log("next frame"));
    });
    victim = system.AddTimer(0.2f, Log("victim"));
    self = system.AddTimer(0.3f, [&](ITimer& timer) {
        fired.push_back("self");
        // The timer is marked expired before its callback is called, which is why a Restart from
        // inside has no effect.
        static_cast<SimpleTimer&>(timer).Restart(Log("self again"));  // expired: ignored
    });
    // The callback drops the last outside reference to its own timer.
    std::shared_ptr<SimpleTimer> dropper;
    dropper = system.AddTimer(0.4f, [&](ITimer&) {
        fired.push_back("dropper");
        // The time system has to hold its own reference during the call, or this would destroy the
        // timer while its callback is running.
        dropper.reset();
    });
    Frame(0.45);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "added", "self", "dropper"}));
    Frame(0.5);
    EXPECT_EQ(fired.back(), "next frame");
}

TEST_F(TimeSystemTest, ACallbackThatKeepsAddingDueTimersDoesNotHoldTheFrame) {
    int calls = 0;
    // A lambda held by auto couldn't name itself in its own initializer, so a named std::function
    // captured by reference is used.
    std::function<void(ITimer&)> rearm = [&](ITimer&) {
        ++calls;
        system.AddTimer(0.0f, rearm);
    };
    system.AddTimer(0.0f, rearm);
    // Each new timer is due at once, so firing until none is due would never end. The third timer
    // opens the next frame and adds a fourth that still fires there, which makes four calls.
    Frame(0.016);
    EXPECT_EQ(calls, 2) << "the first timer and the one it added fire; the third waits";
    Frame(0.016);
    EXPECT_EQ(calls, 4);
}

TEST_F(TimeSystemTest, AThrowingCallbackDoesNotStopTheTimeSystem) {
    system.AddTimer(0.1f, [](ITimer&) { throw std::runtime_error("callback failed"); });
    system.AddTimer(0.2f, Log("after"));
    // The exception leaves the frame at once, so the second timer isn't reached although it is
    // due. The failed timer is already off the list and isn't called again in the next frame.
    EXPECT_THROW(Frame(0.5), std::runtime_error);
    EXPECT_TRUE(fired.empty());
    Frame(0.1);
    EXPECT_EQ(fired, std::vector<std::string>{"after"});
}

TEST_F(TimeSystemTest, DisableDetachesTheCounterAndTheCurrentSystem) {
    EXPECT_EQ(Project::TimeSystem::Current(), &system);
    EXPECT_EQ(counter.GetTimeSystem(), &system);
    system.AddTimer(0.1f, Log("t"));
    system.Disable();
    EXPECT_EQ(counter.GetTimeSystem(), nullptr);
    EXPECT_EQ(Project::TimeSystem::Current(), nullptr);
    // The counter has no system to pass the frame to any more, so the due timer isn't called.
    Frame(1.0);
    EXPECT_TRUE(fired.empty());

    // A timer restarted without a game logs and stays unlisted.
    Testing::LogCapture log;
    auto timer = std::make_shared<SimpleTimer>();
    timer->Restart(Log("x"));
    // The restart still sets the state to Active; what fails without a current system is the
    // listing, and that is reported as one error.
    EXPECT_EQ(timer->State(), SimpleTimerState::Active);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(TimeCounterTest, TheFrameLoopDrivesTheAttachedTimeSystem) {
    Platform::Engine::HeadlessLoop loop;
    Testing::FakeServerClock clock;
    Project::TimeCounter counter;
    // Declared after the clock and the counter it is attached to, so it is destroyed before them.
    Project::TimeSystem system;
    system.Initialize(&clock, &counter);
    system.RunTime();
    int calls = 0;
    system.AddTimer(0.5f, [&calls](Project::ITimer&) { ++calls; });
    Platform::Engine::Time::SetTimeScale(0.0f);
    // The server clock moves by 1 s while the frame lasts 0.25 s. A timer of 0.5 s is due by the
    // clock but not by the frame time, so the call shows which of them counts.
    clock.Advance(1.0);
    loop.RunFrame(0.25);
    EXPECT_EQ(calls, 1) << "server time, not the time scale, decides";
    EXPECT_EQ(system.DeltaTime(), 0.0f);
    // The time scale is global, so it is set back to 1 for the tests that follow.
    Platform::Engine::Time::SetTimeScale(1.0f);

    system.PauseTime();
    auto paused = system.AddTimer(1.0f, nullptr);
    const Core::DateTime finish = paused->FinishTime();
    // The fake clock stands still here, so the shift of 0.25 s can only come from the frame time.
    loop.RunFrame(0.25);
    EXPECT_EQ(paused->FinishTime(), finish + Core::TimeSpan::FromSeconds(0.25))
        << "paused by the unscaled frame time";

    system.Disable();
    // After Disable the loop no longer reaches the system, so the finish keeps the single shift
    // from before.
    loop.RunFrame(0.25);
    EXPECT_EQ(paused->FinishTime(), finish + Core::TimeSpan::FromSeconds(0.25));
}

}  // namespace
