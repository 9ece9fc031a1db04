#include "lifecycle/LifecycleContent.h"

#include "lifecycle/application/LifecycleTypes.h"
#include "lifecycle/rules/RuleConfig.h"
#include "lifecycle/time/TimeOfDayHandler.h"

namespace Project {

void RegisterLifecycleContent() {
    RegisterApplicationTypes();
    RegisterSaveTypes();
    RegisterVersionContent();
    RegisterSaveContent();
    RegisterRuleContentTypes();
    TimeOfDayHandler::RegisterContentType();
}

}  // namespace Project
