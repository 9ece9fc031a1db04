/*
 * Registers the application's types and content by calling each module's register function in one
 * fixed sequence, with the studio library ahead of the project's own. No flag guards the run, so a
 * second call repeats each step and every callee has to tolerate that.
 */
#include "lifecycle/LifecycleContent.h"

#include "lifecycle/application/AppConfig.h"
#include "lifecycle/application/AppStartup.h"
#include "lifecycle/application/LifecycleTypes.h"
#include "lifecycle/rules/RuleConfig.h"
#include "lifecycle/time/TimeTypes.h"
#include "studio_library/StudioLibrary.h"

namespace Project {

void RegisterLifecycleContent() {
    Larkspire::Utilities::RegisterStudioLibraryContent();
    RegisterTimeTypes();
    RegisterRuleContentTypes();
    AppConfig::RegisterContentType();
    RegisterApplicationTypes();
    RegisterSaveTypes();
    RegisterVersionContent();
    RegisterSaveContent();
    RegisterGameContent();
    RegisterStartupContent();
}

}  // namespace Project
