/*
 * Sorts the keys by time on construction, which lets Evaluate binary-search the two keys around a
 * time and interpolate between them.
 */
#include "platform/math/AnimationCurve.h"

#include <algorithm>

namespace Platform {

// Stable, so keys sharing a time keep their given order; between the end keys, the curve runs up
// to the first one's value and jumps to the last one's.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys(std::move(keys)) {
    std::stable_sort(this->keys.begin(), this->keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
    const float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0;
    return AnimationCurve({{timeStart, valueStart, 0, slope}, {timeEnd, valueEnd, slope, 0}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (!(time > keys.front().time)) return keys.front().value;  // NaN lands here too
    if (time >= keys.back().time) return keys.back().value;
    // The returns above leave a time strictly between the end keys, so next and the key before it
    // both exist.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float t = (time - a.time) / span;
    const float t2 = t * t, t3 = t2 * t;
    const float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t;
    const float h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    // Tangents are slopes per unit of time, hence the factor span. Linear(0, 0, 2, 4) at 0.5 has t
    // = 0.25 and gives 0.5625 + 0.625 - 0.1875 = 1.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace Platform
