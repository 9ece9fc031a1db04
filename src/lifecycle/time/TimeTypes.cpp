#include "lifecycle/time/TimeTypes.h"

#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"
#include "lifecycle/time/SimpleTimer.h"

namespace Project {

void RegisterTimeTypes() {
    using Core::TypeAlias;
    using Core::TypeUtilities;
    TypeUtilities::Register<SimpleTimer>(TypeAlias::SimpleTimer);
}

}  // namespace Project
