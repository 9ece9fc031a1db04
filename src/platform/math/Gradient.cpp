/*
 * Evaluates colour and alpha as two independent key tracks through one shared search, then joins
 * them into a Color; the search relies on the time order that SetKeys establishes.
 */
#include "platform/math/Gradient.h"

#include <algorithm>
#include <cmath>

namespace Platform::Engine {
namespace {

// With keys sharing a time, t at exactly that time yields the first of them, and any later t
// starts from the last.
template <typename Key, typename Value, typename Get>
Value Sample(const std::vector<Key>& keys, float t, Gradient::Mode mode, Value none, Get get) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return get(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& next = keys[i];
        if (t > next.time) continue;
        const Key& previous = keys[i - 1];
        if (mode == Gradient::Mode::Fixed) return get(next);
        // Here previous.time < t <= next.time, so span is positive unless a key time is NaN. Alpha
        // 0 at 0.2 and 1 at 0.6, sampled at 0.3, gives k = 0.25 and alpha 0.25; Fixed would give
        // 1.
        const float span = next.time - previous.time;
        const float k = span > 0 ? (t - previous.time) / span : 1.0f;
        return get(previous) + (get(next) - get(previous)) * k;
    }
    return get(keys.back());
}

// Leaves alpha out because alpha has its own keys and times.
struct Rgb {
    float r, g, b;
    Rgb operator+(Rgb o) const { return {r + o.r, g + o.g, b + o.b}; }
    Rgb operator-(Rgb o) const { return {r - o.r, g - o.g, b - o.b}; }
    Rgb operator*(float k) const { return {r * k, g * k, b * k}; }
};

}  // namespace

void Gradient::SetKeys(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas) {
    std::stable_sort(colors.begin(), colors.end(),
                     [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
    std::stable_sort(alphas.begin(), alphas.end(),
                     [](const AlphaKey& a, const AlphaKey& b) { return a.time < b.time; });
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
}

Color Gradient::Evaluate(float t) const {
    // std::clamp passes NaN through, so it is turned into 0 first.
    t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    const Rgb rgb = Sample(colorKeys, t, mode, Rgb{1, 1, 1}, [](const ColorKey& key) {
        return Rgb{key.color.r, key.color.g, key.color.b};
    });
    const float alpha =
        Sample(alphaKeys, t, mode, 1.0f, [](const AlphaKey& key) { return key.alpha; });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace Platform::Engine
