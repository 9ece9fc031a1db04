/*
 * Sorts a stored exception into cancellation or failure by rethrowing it, since an exception_ptr
 * shows its type only to a catch clause.
 */
#include "platform/tasks/Task.h"

#include <fmt/format.h>

#include "platform/log/Log.h"

namespace Platform::Tasks {

bool IsCancellation(std::exception_ptr error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceled&) {
        return true;
    } catch (...) {
        return false;
    }
}

// The cancellation handler stands first, so the wider handlers below never log a cancellation. A
// null error is ignored.
void ReportUnobserved(std::exception_ptr error) {
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceled&) {
        // A cancelled task is a normal outcome.
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Unobserved task exception: {}", e.what()));
    } catch (...) {
        Log::Error("Unobserved task exception: unknown error");
    }
}

}  // namespace Platform::Tasks
