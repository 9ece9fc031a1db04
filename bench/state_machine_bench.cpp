// A flow of 100,000 instant states: the cost per state of running a long chain through the
// sequence machine (goal: at most 100 ns per state, building the states included).
#include <benchmark/benchmark.h>

#include <memory>

#include "framework/state_machines/InstantState.h"
#include "framework/state_machines/SequenceSSM.h"

namespace {

constexpr int States = 100000;

Core::StackStates MakeChain(long& counter) {
    Core::StackStates states;
    states.reserve(States);
    for (int i = 0; i < States; ++i) {
        states.push_back(std::make_shared<Core::ActionState>([&counter] { ++counter; }));
    }
    return states;
}

// Building the states and running them.
void BM_ChainBuildAndRun(benchmark::State& state) {
    long counter = 0;
    for (auto _ : state) {
        auto machine = Core::SequenceSSM::CreateAndRun(MakeChain(counter));
        benchmark::DoNotOptimize(machine->IsCompleted());
    }
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * States);
}
BENCHMARK(BM_ChainBuildAndRun)->Unit(benchmark::kMillisecond);

// Only making and releasing the states, for reference: what the two above differ by.
void BM_ChainBuildOnly(benchmark::State& state) {
    long counter = 0;
    for (auto _ : state) {
        auto states = MakeChain(counter);
        benchmark::DoNotOptimize(states.data());
    }
    state.SetItemsProcessed(state.iterations() * States);
}
BENCHMARK(BM_ChainBuildOnly)->Unit(benchmark::kMillisecond);

// Running only: the states are made outside the timed region.
void BM_ChainRun(benchmark::State& state) {
    long counter = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto machine = std::make_shared<Core::SequenceSSM>();
        machine->PushStates(MakeChain(counter));
        state.ResumeTiming();
        machine->Start();
        benchmark::DoNotOptimize(machine->IsCompleted());
        state.PauseTiming();
        machine.reset();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * States);
}
BENCHMARK(BM_ChainRun)->Unit(benchmark::kMillisecond);

// Empty states that complete at once, the shortest possible step.
void BM_EmptyChainRun(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto machine = std::make_shared<Core::SequenceSSM>();
        Core::StackStates states;
        states.reserve(States);
        for (int i = 0; i < States; ++i)
            states.push_back(std::make_shared<Core::EmptyState>());
        machine->PushStates(std::move(states));
        state.ResumeTiming();
        machine->Start();
        benchmark::DoNotOptimize(machine->IsCompleted());
        state.PauseTiming();
        machine.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * States);
}
BENCHMARK(BM_EmptyChainRun)->Unit(benchmark::kMillisecond);

// A state that waits until it is told from outside, like a timer or an answer.
class Waiting final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine&) override {}
};

// The same chain reported state by state from outside, one call each, as waits end.
void BM_ChainReportedOneByOne(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto machine = std::make_shared<Core::SequenceSSM>();
        Core::StackStates states;
        states.reserve(States);
        for (int i = 0; i < States; ++i)
            states.push_back(std::make_shared<Waiting>());
        machine->PushStates(std::move(states));
        machine->Start();
        state.ResumeTiming();
        while (auto* current = machine->CurrentState())
            machine->StateCompleted(current);
        benchmark::DoNotOptimize(machine->IsCompleted());
        state.PauseTiming();
        machine.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * States);
}
BENCHMARK(BM_ChainReportedOneByOne)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
