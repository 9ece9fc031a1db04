/*
 * Reads steady_clock as seconds in a double, so changes to the system's wall time do not shift it.
 */
#include "platform/engine/Clock.h"

#include <chrono>

namespace Platform::Engine {

double SystemClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

SystemClock& SystemClock::Instance() {
    static SystemClock clock;
    return clock;
}

}  // namespace Platform::Engine
