/*
 * Maps a time share from 0 to 1 onto an eased share, and converts curves to and from their names.
 * Evaluate clamps its input and picks a closed formula per curve; the bounce curves share
 * OutBounce, mirrored or halved. The name lookups both scan one table.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace Platform::Tweening {
namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float BackOvershoot = 1.70158f;

// Four parabolas that meet at height 1, at t = 1/2.75, 2/2.75 and 2.5/2.75. For t = 0.5 the second
// applies: t becomes about -0.0455 and the result is 0.0156 + 0.75 = 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// A new curve needs a row here and a larger array size; without the row EaseName answers "Unknown"
// and ParseEase rejects its name.
constexpr std::array<std::pair<Ease, std::string_view>, 23> Names{{
    {Ease::Unset, "Unset"},
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

}  // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Unset:
            // Recurses once only, as DefaultEase is a real curve.
            return Evaluate(DefaultEase, t);
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * Pi / 2);
        case Ease::OutSine:
            return std::sin(t * Pi / 2);
        case Ease::InOutSine:
            return -(std::cos(Pi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The InOut curves join two halves at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives
            // 0.875.
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InExpo:
            // The power alone would give 2^-10, about 0.001, at t = 0; the exact ends are special
            // cases here and in the next two curves.
            return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2
                            : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InBack:
            // Leaves the 0 to 1 range: t = 0.5 gives about -0.088, and OutBack gives about 1.088.
            // Users of the result must accept such values.
            return (BackOvershoot + 1) * t * t * t - BackOvershoot * t * t;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (BackOvershoot + 1) * u * u * u + BackOvershoot * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c = BackOvershoot * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enum, which is treated as linear.
    return t;
}

std::string_view EaseName(Ease ease) {
    for (const auto& [e, name] : Names)
        if (e == ease) return name;
    return "Unknown";
}

// The match is exact and case-sensitive: "OutQuad" is found, "outquad" is not.
std::optional<Ease> ParseEase(std::string_view name) {
    for (const auto& [e, n] : Names)
        if (n == name) return e;
    return std::nullopt;
}

}  // namespace Platform::Tweening
