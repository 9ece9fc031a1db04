#pragma once

#include <stdexcept>

#include "framework/system/DateTime.h"

namespace Project {

// What timers need of the application's server clock: the current server time.
class IServerClock {
public:
    virtual ~IServerClock() = default;
    virtual Core::DateTime ApproximateServerTime() const = 0;
};

// The application's server clock: the ServerTimeController installs itself when it is created
// in the project scene (tests set their own). Timers read it for their time left and progress;
// a time system takes it when initialised.
class ServerClock {
public:
    static IServerClock* Current() { return current; }
    static void SetCurrent(IServerClock* clock) { current = clock; }
    // The installed clock. Without one there is no server time at all, and counting from the
    // zero date-time instead would finish every timer at once: a std::logic_error.
    static const IServerClock& Require() {
        if (current == nullptr)
            throw std::logic_error(
                "ServerClock: no server clock is installed (no ServerTimeController in a loaded "
                "scene)");
        return *current;
    }

private:
    static inline IServerClock* current = nullptr;
};

}  // namespace Project
