/*
 * Gives behaviours a default initialisation that succeeds at once, without waiting.
 */
#include "framework/controllers/EntityBehaviour.h"

namespace Core {

Platform::Tasks::Task<bool> EntityBehaviour::Initialize() {
    return Platform::Tasks::Task<bool>::FromResult(true);
}

}  // namespace Core
