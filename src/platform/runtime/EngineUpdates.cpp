#include "platform/runtime/EngineUpdates.h"

#include "platform/assets/Addressables.h"
#include "platform/engine/Time.h"
#include "platform/scene/Scene.h"

namespace Platform::Engine {
namespace {

// After the task scheduler (which resumes waits first), before game callbacks.
constexpr int EngineUpdatesOrder = FrameLoop::TasksOrder + 1;

}  // namespace

FrameRegistration AttachEngineUpdates() {
    return FrameRegistration(
        FramePhase::Update,
        [] {
            Addressables::Update();
            SceneManager::Update(Time::DeltaTime());
        },
        EngineUpdatesOrder);
}

}  // namespace Platform::Engine
