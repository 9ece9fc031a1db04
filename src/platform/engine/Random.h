#pragma once

#include <cstdint>

namespace Platform::Engine {

// A small seedable generator (xorshift128). Deterministic for a given seed on every platform.
class RandomGenerator {
public:
    struct State {
        std::uint32_t s0, s1, s2, s3;
        friend bool operator==(const State&, const State&) = default;
    };

    explicit RandomGenerator(std::uint32_t seed = 0) { InitState(seed); }
    void InitState(std::uint32_t seed);
    const State& GetState() const { return state; }
    void SetState(const State& value);

    std::uint32_t NextUInt();
    // [min, max): the upper bound is excluded; an empty range (max <= min) answers min.
    int Range(int min, int max);
    // [min, max]: both ends included; reversed bounds are swapped.
    float Range(float min, float max);
    // [0, 1], both ends included.
    float Value();

private:
    State state{};
};

// The engine's shared generator that game picks use.
class Random {
public:
    static void InitState(std::uint32_t seed) { Shared().InitState(seed); }
    static int Range(int min, int max) { return Shared().Range(min, max); }
    static float Range(float min, float max) { return Shared().Range(min, max); }
    static float Value() { return Shared().Value(); }
    static RandomGenerator& Shared();
};

}  // namespace Platform::Engine
