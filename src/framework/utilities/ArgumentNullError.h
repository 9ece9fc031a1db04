#pragma once

#include <stdexcept>
#include <string>

namespace Core {

// A required argument was missing; what() and ParamName() name the parameter.
class ArgumentNullError : public std::invalid_argument {
public:
    explicit ArgumentNullError(const std::string& paramName)
        : std::invalid_argument(paramName), paramName(paramName) {}

    const std::string& ParamName() const { return paramName; }

private:
    std::string paramName;
};

}  // namespace Core
