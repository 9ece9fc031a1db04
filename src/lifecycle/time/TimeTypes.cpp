/*
 * Makes the time classes known to the registries that create objects from a type alias or a
 * content type name. Register them before reading saves or scene content that contain them.
 */
#include "lifecycle/time/TimeTypes.h"

#include "framework/entities/builders/BlueprintSource.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"
#include "lifecycle/time/IntradayTime.h"
#include "lifecycle/time/IntradayTimeController.h"
#include "lifecycle/time/IntradayTimeSettings.h"
#include "lifecycle/time/IntradayTimeStatus.h"
#include "lifecycle/time/SimpleTimer.h"
#include "lifecycle/time/TimeOfDayHandler.h"

namespace Project {

void RegisterTimeTypes() {
    using Core::TypeAlias;
    using Core::TypeUtilities;
    // The alias has to be the one SimpleTimer::GetTypeAlias returns, so that a saved timer leads
    // back to this class.
    TypeUtilities::Register<SimpleTimer>(TypeAlias::SimpleTimer);
    TypeUtilities::Register<IntradayTime>(TypeAlias::IntradayTime);
    TypeUtilities::Register<IntradayTimeSettings>(TypeAlias::IntradayTimeSettings);
    TypeUtilities::Register<IntradayTimeStatus>(TypeAlias::IntradayTimeStatus);
    TypeUtilities::Register<IntradayTimeController>(TypeAlias::IntradayTimeController);
    // The settings are registered a second time, here with the builder for their blueprint form.
    Core::ComponentBuilderFactory::Register<IntradayTimeSettingsBuilder>(
        TypeAlias::IntradayTimeSettings);
    TimeOfDayHandler::RegisterContentType();
}

}  // namespace Project
