#pragma once

#include <string>

namespace Core::Quillmoth {

class StringExtensions {
public:
    // "00" to "59", made once; the clock texts use them. Outside 0..59: std::out_of_range.
    static const std::string& StringsFrom00To59(int index);
};

}  // namespace Core::Quillmoth
