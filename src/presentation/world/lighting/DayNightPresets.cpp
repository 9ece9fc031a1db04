/*
 * Finds the two presets around a time of day and blends their tint and saturation by how far the
 * clock has moved between them. BlendDayTint takes the pair from GetPresets, which counts on the
 * array being in start order, as Order leaves it.
 */
#include "presentation/world/lighting/DayNightPresets.h"

#include <algorithm>
#include <cmath>

namespace Project {
namespace {

constexpr double SecondsPerDay = 86400;

// Seconds since midnight, the whole days dropped.
double SecondsOfDay(Core::TimeSpan timeOfDay) {
    double seconds = std::fmod(timeOfDay.TotalSeconds(), SecondsPerDay);
    // fmod keeps the sign of its input, so -3600 s becomes 82800, which is 23:00.
    if (seconds < 0) seconds += SecondsPerDay;
    return seconds;
}

Platform::Engine::Color Lerp(const Platform::Engine::Color& a, const Platform::Engine::Color& b,
                             float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace

std::pair<const DayNightPreset*, const DayNightPreset*> DayNightPresetsConfig::GetPresets(
    Core::TimeSpan timeOfDay) const {
    if (presets.empty()) return {nullptr, nullptr};
    const double now = SecondsOfDay(timeOfDay);
    for (std::size_t i = 0; i < presets.size(); ++i) {
        // Strictly later, so a preset that starts exactly now already counts as the previous one.
        if (presets[i].start.TotalSeconds() > now) {
            const DayNightPreset* previous = i == 0 ? &presets.back() : &presets[i - 1];
            return {previous, &presets[i]};
        }
    }
    return {&presets.back(), &presets.front()};
}

void DayNightPresetsConfig::Order() {
    std::stable_sort(
        presets.begin(), presets.end(),
        [](const DayNightPreset& a, const DayNightPreset& b) { return a.start < b.start; });
}

DayTint BlendDayTint(const DayNightPresetsConfig& config, Core::TimeSpan timeOfDay) {
    const auto [previous, next] = config.GetPresets(timeOfDay);
    if (!previous || !next) return {};
    const int span = (next->start - previous->start).TotalSeconds();
    double since = SecondsOfDay(timeOfDay) - previous->start.TotalSeconds();
    // Past midnight the previous preset belongs to yesterday: with one at 22:00, 01:00 gives 3600
    // - 79200 = -75600, plus a day 10800 s; if the next starts at 06:00 the share is 10800 / 28800
    // = 0.375.
    if (since < 0) since += SecondsPerDay;
    const int elapsed = static_cast<int>(since);
    DayTint result;
    result.share =
        span > 0 ? std::clamp(static_cast<float>(elapsed) / static_cast<float>(span), 0.0f, 1.0f)
                 : 0.0f;
    result.tint = Lerp(previous->tint, next->tint, result.share);
    result.saturation =
        previous->saturation + result.share * (next->saturation - previous->saturation);
    return result;
}

}  // namespace Project
