#pragma once

#include <stdexcept>
#include <string>

namespace Core {

// Use of an object after it was disabled for good; the message names the object's class.
class ObjectDisposedError : public std::logic_error {
public:
    explicit ObjectDisposedError(const std::string& objectName)
        : std::logic_error("Cannot access a disposed object: " + objectName),
          objectName(objectName) {}
    const std::string& ObjectName() const { return objectName; }

private:
    std::string objectName;
};

}  // namespace Core
