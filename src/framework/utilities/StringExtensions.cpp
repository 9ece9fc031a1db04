/*
 * Serves two-digit texts from a table built on the first call, so callers get a reference to a
 * lasting string instead of a new one.
 */
#include "framework/utilities/StringExtensions.h"

#include <array>
#include <stdexcept>

namespace Core::Quillmoth {

const std::string& StringExtensions::StringsFrom00To59(int index) {
    static const auto strings = [] {
        std::array<std::string, 60> made;
        for (int i = 0; i < 60; ++i) {
            // Tens digit, then units: 7 gives "07" and 42 gives "42".
            made[i] = std::string{static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10)};
        }
        return made;
    }();
    if (index < 0 || index >= 60) throw std::out_of_range("index");
    return strings[static_cast<std::size_t>(index)];
}

}  // namespace Core::Quillmoth
