#include "platform/rx/Observer.h"

#include <fmt/format.h>
#include <stdexcept>

#include "platform/log/Log.h"

namespace Platform::Rx {

void ReportUnhandledError(std::exception_ptr error) {
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Unhandled error in a reactive stream: {}", e.what()));
    } catch (...) {
        Log::Error("Unhandled error in a reactive stream: unknown error");
    }
}

}  // namespace Platform::Rx
