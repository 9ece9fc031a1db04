#pragma once

#include "framework/system/DateTime.h"

namespace Project {

// What timers need of the application's server clock: the current server time.
class IServerClock {
public:
    virtual ~IServerClock() = default;
    virtual Core::DateTime ApproximateServerTime() const = 0;
};

// The application's server clock, set by the application at start-up (and by tests). Timers
// read it for their time left and progress; a time system takes it when initialised.
class ServerClock {
public:
    static IServerClock* Current() { return current; }
    static void SetCurrent(IServerClock* clock) { current = clock; }

private:
    static inline IServerClock* current = nullptr;
};

}  // namespace Project
