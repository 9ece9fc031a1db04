/*
 * Turns a failed condition into a thrown AssertionError or a logged error, after which the caller
 * carries on.
 */
#include "platform/engine/EngineSettings.h"

#include "platform/log/Log.h"

namespace Platform::Engine {

void Assert::IsTrue(bool condition, std::string_view message) {
    if (condition) return;
    if (EngineSettings::raiseExceptions) throw AssertionError(std::string(message));
    Log::Error(message);
}

}  // namespace Platform::Engine
