#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Platform::Tweening {

// Easing curves. Unset stands for the library's default: OutQuad for tweens, Linear for the
// timeline of a sequence.
enum class Ease : std::int32_t {
    Unset = 0,
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InExpo = 14,
    OutExpo = 15,
    InOutExpo = 16,
    InBack = 17,
    OutBack = 18,
    InOutBack = 19,
    InBounce = 20,
    OutBounce = 21,
    InOutBounce = 22,
};

constexpr Ease DefaultEase = Ease::OutQuad;

// The eased share at t (0 to 1; clamped). Unset is evaluated as DefaultEase.
float Evaluate(Ease ease, float t);

std::string_view EaseName(Ease ease);
// By name ("OutQuad"); nothing for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace Platform::Tweening
