#include "lifecycle/game/CrashReport.h"

#include "studio_library/features/analytics/firebase/FirebaseManager.h"

namespace Project {

void ReportToCrashReporter(const ProjectError& error) {
    const ProjectException exception(error);
    Larkspire::Utilities::Features::Analytics::Firebase::FirebaseManager::HandleException(
        exception, exception.what());
}

}  // namespace Project
