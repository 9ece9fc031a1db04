/*
 * Flattens an error and its inner exception into one text, then sends that text to the log and,
 * with the exception, to Firebase. An inner "bad file" adds " (bad file)" to the message.
 */
#include "lifecycle/game/CrashReport.h"

#include "platform/log/Log.h"
#include "studio_library/features/analytics/firebase/FirebaseManager.h"

namespace Project {

std::string InnerErrorText(const ProjectError& error) {
    if (!error.innerException) return {};
    try {
        // An exception_ptr can be read only by rethrowing it, hence the local catch.
        std::rethrow_exception(error.innerException);
    } catch (const std::exception& inner) {
        return inner.what();
    } catch (...) {
        return "unknown exception";
    }
}

void ReportToCrashReporter(const ProjectError& error) {
    const ProjectException exception(error);
    std::string text = exception.what();
    if (const std::string inner = InnerErrorText(error); !inner.empty()) text += " (" + inner + ")";
    Platform::Log::Warning(text);
    Larkspire::Utilities::Features::Analytics::Firebase::FirebaseManager::HandleException(exception,
                                                                                          text);
}

}  // namespace Project
