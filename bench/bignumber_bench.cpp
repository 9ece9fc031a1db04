// Speed of the amount arithmetic on a fixed pseudo-random operand set. Goals: at most 10 ns per
// add or multiply; the display text at most 100 ns with no allocation beyond the result (the
// same short form on break_infinity.js under node is bench/js/break_infinity_short_form.mjs,
// run by scripts/bench-js).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "AllocationCounter.h"
#include "framework/numbers/BigNumber.h"

namespace {

using Core::BigNumber;

constexpr std::size_t OperandCount = 1024;  // a power of two, for a cheap wrap-around

// Normalised amounts from 0.001 to 999.999 at grades 0 to 8, so sums hit every gap case.
const std::vector<BigNumber>& Operands() {
    static const std::vector<BigNumber> operands = [] {
        std::mt19937 random(20001);
        std::uniform_real_distribution<float> base(0.001f, 999.999f);
        std::uniform_int_distribution<std::int32_t> grade(0, 8);
        std::vector<BigNumber> values;
        values.reserve(OperandCount);
        for (std::size_t i = 0; i < OperandCount; ++i) {
            values.push_back(BigNumber::CorrectGrade(base(random), grade(random)));
        }
        return values;
    }();
    return operands;
}

void BM_Add(benchmark::State& state) {
    const auto& operands = Operands();
    std::size_t i = 0;
    for (auto _ : state) {
        BigNumber result = operands[i] + operands[(i + 1) & (OperandCount - 1)];
        benchmark::DoNotOptimize(result);
        i = (i + 1) & (OperandCount - 1);
    }
}
BENCHMARK(BM_Add);

void BM_Multiply(benchmark::State& state) {
    const auto& operands = Operands();
    std::size_t i = 0;
    for (auto _ : state) {
        BigNumber result = operands[i] * operands[(i + 7) & (OperandCount - 1)];
        benchmark::DoNotOptimize(result);
        i = (i + 1) & (OperandCount - 1);
    }
}
BENCHMARK(BM_Multiply);

void BM_Compare(benchmark::State& state) {
    const auto& operands = Operands();
    std::size_t i = 0;
    for (auto _ : state) {
        int order = operands[i].CompareTo(operands[(i + 3) & (OperandCount - 1)]);
        benchmark::DoNotOptimize(order);
        i = (i + 1) & (OperandCount - 1);
    }
}
BENCHMARK(BM_Compare);

// A running total, as a wallet accumulates income.
void BM_AccumulateSum(benchmark::State& state) {
    const auto& operands = Operands();
    for (auto _ : state) {
        BigNumber total = BigNumber::Zero;
        for (const auto& value : operands)
            total += value;
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(OperandCount));
}
BENCHMARK(BM_AccumulateSum);

void BM_ToString(benchmark::State& state) {
    const auto& operands = Operands();
    std::size_t i = 0;
    Bench::AllocationScope scope;
    for (auto _ : state) {
        std::string text = operands[i].ToString();
        benchmark::DoNotOptimize(text);
        i = (i + 1) & (OperandCount - 1);
    }
    // Short texts fit the string's own buffer: every allocation here is one too many.
    scope.Report(state, static_cast<double>(state.iterations()), "allocs_per_call");
}
BENCHMARK(BM_ToString);

}  // namespace
BENCHMARK_MAIN();
