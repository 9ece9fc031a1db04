// Game timers at scale: scheduling 1,000 to 1,000,000 timers, cancelling and firing 100,000
// pending timers with the time system's ordered list, against a plain sorted vector
// (binary-search insertion, latest finish first, taken from the end) doing the same work in the
// same run (the vector is left out of scheduling at 1,000,000, where it takes minutes). Goal:
// scheduling O(log n) per timer at every size and at most 600 ns per timer at 1,000,000.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "AllocationCounter.h"
#include "framework/system/DateTime.h"
#include "framework/system/TimeSpan.h"
#include "lifecycle/time/ServerClock.h"
#include "lifecycle/time/SimpleTimer.h"
#include "lifecycle/time/TimeCounter.h"
#include "lifecycle/time/TimeSystem.h"

namespace {

using Core::DateTime;
using Core::TimeSpan;
using Project::ITimer;
using Project::SimpleTimer;
using Project::SimpleTimerState;

class BenchClock : public Project::IServerClock {
public:
    DateTime now{2026, 1, 1, 0, 0, 0};
    DateTime ApproximateServerTime() const override { return now; }
};

// Finish times spread over an hour, in random order.
std::vector<DateTime> Finishes(std::size_t count, DateTime start) {
    std::mt19937_64 random(42);
    std::uniform_int_distribution<std::int64_t> offset(1, TimeSpan::TicksPerHour);
    std::vector<DateTime> finishes;
    finishes.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        finishes.push_back(start.AddTicks(offset(random)));
    return finishes;
}

// The time system under test, on its own clock and counter.
struct TreeTimers {
    BenchClock clock;
    Project::TimeCounter counter;
    Project::TimeSystem system;

    TreeTimers() {
        system.Initialize(&clock, &counter);
        system.SetTimeScaleSource([] { return 1.0f; });
        system.RunTime();
    }
    std::shared_ptr<SimpleTimer> Add(DateTime finish, Project::TimerCallback callback) {
        return system.AddTimer(finish, std::move(callback));
    }
    void FireAllDue() { system.UpdateTimers(0.0f); }
    void Fill(const std::vector<DateTime>& finishes, const Project::TimerCallback& callback,
              std::vector<std::shared_ptr<SimpleTimer>>* handles) {
        for (const DateTime finish : finishes) {
            auto timer = Add(finish, callback);
            if (handles != nullptr) handles->push_back(std::move(timer));
        }
    }
    std::size_t Count() const { return system.TimerCount(); }
    std::int64_t EarliestTicks() const { return system.Timers().LastKey(); }
    std::size_t NodeMemory() const { return system.Timers().NodeMemory(); }
};

// Timers made as the time system makes them and held in a plain vector.
struct HeldTimers {
    BenchClock clock;
    std::vector<std::shared_ptr<SimpleTimer>> timers;

    std::shared_ptr<SimpleTimer> Make(DateTime finish, Project::TimerCallback callback) const {
        return std::make_shared<SimpleTimer>(clock.ApproximateServerTime(), finish,
                                             std::move(callback));
    }
    std::size_t Count() const { return timers.size(); }
};

// The baseline: the same list semantics on a sorted std::vector.
struct VectorTimers : HeldTimers {
    std::shared_ptr<SimpleTimer> Add(DateTime finish, Project::TimerCallback callback) {
        auto timer = Make(finish, std::move(callback));
        int lo = 0;
        int hi = static_cast<int>(timers.size()) - 1;
        int position = -1;
        while (hi >= lo) {
            const int mid = lo + (hi - lo) / 2;
            const DateTime at = timers[mid]->FinishTime();
            if (at == finish) {
                position = mid;
                break;
            }
            if (at > finish) {
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        if (position < 0) position = lo;
        timers.insert(timers.begin() + position, timer);
        return timer;
    }
    // The list that inserting one by one would give (finishes are distinct), built by sorting so
    // that setting up a large benchmark does not take minutes.
    void Fill(const std::vector<DateTime>& finishes, const Project::TimerCallback& callback,
              std::vector<std::shared_ptr<SimpleTimer>>* handles) {
        for (const DateTime finish : finishes) {
            timers.push_back(Make(finish, callback));
            if (handles != nullptr) handles->push_back(timers.back());
        }
        std::stable_sort(timers.begin(), timers.end(), [](const auto& a, const auto& b) {
            return a->FinishTime() > b->FinishTime();
        });
    }
    void FireAllDue() {
        const Project::IServerClock& serverClock = clock;
        while (!timers.empty()) {
            if (timers.back()->FinishTime() > serverClock.ApproximateServerTime()) break;
            std::shared_ptr<SimpleTimer> timer = std::move(timers.back());
            timers.pop_back();
            if (timer->State() == SimpleTimerState::Active)
                timer->Complete(SimpleTimerState::Expired);
        }
    }
    std::int64_t EarliestTicks() const { return timers.back()->FinishTime().Ticks(); }
};

// Only the timers the time system would make, kept alive, with no list: the part of scheduling
// that is not the list.
struct MadeTimers : HeldTimers {
    std::shared_ptr<SimpleTimer> Add(DateTime finish, Project::TimerCallback callback) {
        timers.push_back(Make(finish, std::move(callback)));
        return timers.back();
    }
};

void PerTimer(benchmark::State& state, std::size_t count) {
    const double total = static_cast<double>(state.iterations() * count);
    state.SetItemsProcessed(static_cast<std::int64_t>(total));
    state.counters["per_timer"] =
        benchmark::Counter(total, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <typename Timers>
void BM_Schedule(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::uint64_t allocations = 0;
    std::size_t nodeBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto timers = std::make_unique<Timers>();
        const auto finishes = Finishes(count, timers->clock.now);
        state.ResumeTiming();
        const Bench::AllocationScope scheduling;
        for (const DateTime finish : finishes)
            timers->Add(finish, nullptr);
        allocations += scheduling.Made();
        benchmark::DoNotOptimize(timers->Count());
        if constexpr (requires { timers->NodeMemory(); }) nodeBytes = timers->NodeMemory();
        state.PauseTiming();
        timers.reset();
        state.ResumeTiming();
    }
    PerTimer(state, count);
    state.counters["allocs_per_timer"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * count);
    // The memory the list holds for its nodes, per timer.
    if (nodeBytes > 0) {
        state.counters["node_bytes_per_timer"] =
            static_cast<double>(nodeBytes) / static_cast<double>(count);
    }
}

// Cancelling every timer, and dropping each cancelled entry without a call when it comes due.
template <typename Timers>
void BM_CancelAndDrop(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto timers = std::make_unique<Timers>();
        std::vector<std::shared_ptr<SimpleTimer>> handles;
        handles.reserve(count);
        timers->Fill(
            Finishes(count, timers->clock.now), [](ITimer&) {}, &handles);
        timers->clock.now += TimeSpan::FromHours(2);
        state.ResumeTiming();
        for (const auto& timer : handles)
            timer->Cancel();
        timers->FireAllDue();
        benchmark::DoNotOptimize(timers->Count());
        state.PauseTiming();
        handles.clear();
        timers.reset();
        state.ResumeTiming();
    }
    PerTimer(state, count);
}

// One frame in which every pending timer is due and calls back.
template <typename Timers>
void BM_Fire(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::int64_t calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto timers = std::make_unique<Timers>();
        timers->Fill(
            Finishes(count, timers->clock.now), [&calls](ITimer&) { ++calls; }, nullptr);
        timers->clock.now += TimeSpan::FromHours(2);
        state.ResumeTiming();
        timers->FireAllDue();
        state.PauseTiming();
        timers.reset();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(calls);
    if (calls != static_cast<std::int64_t>(state.iterations() * count)) {
        state.SkipWithError("not every timer fired");
    }
    PerTimer(state, count);
}

// Steady state at a constant number of pending timers: schedule one, fire the earliest.
template <typename Timers>
void BM_ScheduleAndFireSteady(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    Timers timers;
    timers.Fill(Finishes(count, timers.clock.now), nullptr, nullptr);
    std::mt19937_64 random(7);
    std::uniform_int_distribution<std::int64_t> offset(1, TimeSpan::TicksPerHour);
    for (auto _ : state) {
        timers.Add(timers.clock.now.AddTicks(offset(random)), nullptr);
        // The clock moves to the earliest finish, which then fires.
        timers.clock.now = DateTime(timers.EarliestTicks());
        timers.FireAllDue();
        benchmark::DoNotOptimize(timers.Count());
    }
    state.counters["pending"] = static_cast<double>(timers.Count());
    PerTimer(state, 1);
}

constexpr std::int64_t PendingTimers = 100000;

BENCHMARK_TEMPLATE(BM_Schedule, TreeTimers)
    ->Arg(1)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(PendingTimers)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Schedule, MadeTimers)
    ->Arg(PendingTimers)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Schedule, VectorTimers)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(PendingTimers)
    ->Unit(benchmark::kMillisecond);
// Setting up 100,000 timers dominates these runs; a few measured rounds are enough.
BENCHMARK_TEMPLATE(BM_CancelAndDrop, TreeTimers)
    ->Arg(PendingTimers)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_CancelAndDrop, VectorTimers)
    ->Arg(PendingTimers)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Fire, TreeTimers)
    ->Arg(PendingTimers)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Fire, VectorTimers)
    ->Arg(PendingTimers)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
// A million pending: the tree's nodes no longer fit in the caches. Setting up takes about a
// second a round.
BENCHMARK_TEMPLATE(BM_CancelAndDrop, TreeTimers)
    ->Arg(1000000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Fire, TreeTimers)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ScheduleAndFireSteady, TreeTimers)->Arg(PendingTimers);
BENCHMARK_TEMPLATE(BM_ScheduleAndFireSteady, VectorTimers)->Arg(PendingTimers);

}  // namespace

BENCHMARK_MAIN();
