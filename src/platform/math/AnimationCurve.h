#pragma once

#include <vector>

namespace Platform {

// An editor curve: keys with their in and out slopes, evaluated as cubic Hermite segments and
// held flat before the first key and after the last. No key evaluates to 0.
class AnimationCurve {
public:
    struct Keyframe {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // Constant `value` from `timeStart` to `timeEnd`.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // A straight line between two points.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return keys; }

private:
    std::vector<Keyframe> keys;  // by time
};

}  // namespace Platform
