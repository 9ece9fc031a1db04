/*
 * Produces repeatable random numbers from four words of state. Every result comes from NextUInt,
 * so the number and order of draws decide what follows.
 */
#include "platform/engine/Random.h"

#include <algorithm>
#include <chrono>

namespace Platform::Engine {

void RandomGenerator::InitState(std::uint32_t seed) {
    // Spread the seed over the four words (Knuth's multiplier), as xorshift needs a non-zero state.
    state.s0 = seed;
    state.s1 = state.s0 * 1812433253u + 1u;
    state.s2 = state.s1 * 1812433253u + 1u;
    state.s3 = state.s2 * 1812433253u + 1u;
    // An all-zero state would yield zeros forever.
    if ((state.s0 | state.s1 | state.s2 | state.s3) == 0) state.s3 = 1;
}

void RandomGenerator::SetState(const State& value) {
    state = value;
    if ((state.s0 | state.s1 | state.s2 | state.s3) == 0) state.s3 = 1;
}

std::uint32_t RandomGenerator::NextUInt() {
    std::uint32_t t = state.s0 ^ (state.s0 << 11);
    state.s0 = state.s1;
    state.s1 = state.s2;
    state.s2 = state.s3;
    state.s3 = state.s3 ^ (state.s3 >> 19) ^ t ^ (t >> 8);
    return state.s3;
}

// An empty range returns without a draw, whereas the float version always uses one.
int RandomGenerator::Range(int min, int max) {
    if (max <= min) return min;
    // The span is taken in 64 bits because max - min can overflow an int. The draw is then scaled,
    // not reduced by modulo: for 10 to 20, a draw of 2^31 gives offset 5 and result 15.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    const auto offset = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

float RandomGenerator::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    const float v = Value();
    if (v >= 1.0f) return max;
    // Rounding could push the sum just past a bound, hence the clamp.
    return std::clamp(min + (max - min) * v, min, max);
}

float RandomGenerator::Value() {
    // 23 random bits over 2^23 - 1 steps, so both 0 and 1 can come out.
    constexpr std::uint32_t Steps = (1u << 23) - 1u;
    return static_cast<float>(NextUInt() & Steps) / static_cast<float>(Steps);
}

RandomGenerator& Random::Shared() {
    // Seeded from the clock on first use, so runs differ unless InitState is called.
    static RandomGenerator generator(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

}  // namespace Platform::Engine
