/*
 * Keeps the PreDestroy enumerator out of the header, which includes only TypeAliasFwd.h.
 */
#include "framework/reactive/ReactiveMessages.h"

#include "framework/serialization/TypeAlias.h"

namespace Core {

TypeAlias PreDestroyAlias() {
    return TypeAlias::PreDestroy;
}

}  // namespace Core
