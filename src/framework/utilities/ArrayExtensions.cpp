/*
 * Holds the generator that shuffles draw from and the running-sum lookup behind weighted picks.
 */
#include "framework/utilities/ArrayExtensions.h"

#include <chrono>

namespace Core::Quillmoth {

Platform::Engine::RandomGenerator& ArrayExtensions::ShuffleGenerator() {
    // Created and seeded on the first call, then shared by every later one.
    static Platform::Engine::RandomGenerator generator(
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return generator;
}

std::optional<std::size_t> ArrayExtensions::IndexByWeight(std::span<const float> weights,
                                                          float roll) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        // Weights 1, 2, 3 with a roll of 2.5 give sums 1 and 3, so index 1 is returned.
        if (sum >= roll) return i;
    }
    return std::nullopt;
}

}  // namespace Core::Quillmoth
