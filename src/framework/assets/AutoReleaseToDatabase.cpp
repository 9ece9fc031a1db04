/*
 * Starts a timer at each enable and, when it fires, hands the object back through
 * AssetSystem::Release.
 */
#include "framework/assets/AutoReleaseToDatabase.h"

#include "framework/assets/AssetSystem.h"
#include "platform/rx/FrameObservables.h"

namespace Core {

void AutoReleaseToDatabase::OnEnable() {
    // Without this, a second enable within the delay would leave the earlier timer to release the
    // object early.
    sub.Dispose();
    sub = Platform::Rx::Timer(delay).Subscribe([this](std::int64_t) {
        if (!IsDestroyed() && !GetSceneObject().IsDestroyed())
            AssetSystem::Release(&GetSceneObject());
    });
}

void AutoReleaseToDatabase::OnDestroy() {
    sub.Dispose();
}

std::unique_ptr<Platform::Engine::Behaviour> AutoReleaseToDatabase::Clone() const {
    auto copy = std::make_unique<AutoReleaseToDatabase>();
    copy->delay = delay;
    return copy;
}

}  // namespace Core
