#pragma once

#include <cstdint>

namespace Larkspire::Utilities::Features::Analytics {

// Which analytics back-ends an event is meant for; each back-end owns one bit.
enum class AnalyticsMask : std::int32_t {
    None = 0,
    DevToDev = 1,
    Firebase = 2,
    AppsFlyer = 4,
    AppMetrica = 8,
    Default = 3,
    Everywhere = 2147483647
};

constexpr AnalyticsMask operator&(AnalyticsMask a, AnalyticsMask b) {
    return static_cast<AnalyticsMask>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr AnalyticsMask operator|(AnalyticsMask a, AnalyticsMask b) {
    return static_cast<AnalyticsMask>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

}  // namespace Larkspire::Utilities::Features::Analytics
