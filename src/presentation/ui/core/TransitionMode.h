#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Core::UI {

// The kind of a show or hide, as flags; handlers carry a mask of the kinds they act on.
enum class TransitionMode : std::int32_t {
    OpenOrClose = 2,
    Next = 4,
    Previous = 8,
    Inner3 = 16,
    Inner4 = 32,
    Store = 64,
    Force = 128,
    Any = 254,
};

constexpr TransitionMode operator|(TransitionMode a, TransitionMode b) {
    return static_cast<TransitionMode>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr TransitionMode operator&(TransitionMode a, TransitionMode b) {
    return static_cast<TransitionMode>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}

// The mask rule: the mode and the mask share a flag.
constexpr bool Accepts(TransitionMode mask, TransitionMode mode) {
    return (static_cast<std::int32_t>(mode) & static_cast<std::int32_t>(mask)) != 0;
}

// The names of the flags set ("OpenOrClose|Store"); "Any" for all seven.
std::string ToString(TransitionMode mode);
// One flag's name, or "Any".
std::optional<TransitionMode> ParseTransitionMode(std::string_view name);

}  // namespace Core::UI
