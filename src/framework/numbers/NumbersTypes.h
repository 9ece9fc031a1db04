#pragma once

namespace Core {

// Registers the classes of the numbers folder (BigNumber) with the type registry.
void RegisterNumbersTypes();

}  // namespace Core
