#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Platform::Engine {

// The engine's run settings that start-up configures: the frame pacing the desktop loop
// follows and whether failed assertions raise.
class EngineSettings {
public:
    // Frames between presented images; 0 paces by targetFrameRate only.
    static inline int vSyncCount = 1;
    // Frames per second the loop aims at; -1 leaves it to the platform.
    static inline int targetFrameRate = -1;
    // When set a failed assertion raises AssertionError; otherwise it is only logged.
    static inline bool raiseExceptions = false;

    // Back to the defaults (tests).
    static void Reset() {
        vSyncCount = 1;
        targetFrameRate = -1;
        raiseExceptions = false;
    }
};

class AssertionError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Assert {
public:
    // A false condition is logged as an error, or raised when raiseExceptions is set.
    static void IsTrue(bool condition, std::string_view message);
};

}  // namespace Platform::Engine
