/*
 * Registers BigNumber under the same alias that its own GetTypeAlias returns; change both
 * together.
 */
#include "framework/numbers/NumbersTypes.h"

#include "framework/numbers/BigNumber.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"

namespace Core {

void RegisterNumbersTypes() {
    TypeUtilities::Register<BigNumber>(TypeAlias::BigNumber);
}

}  // namespace Core
