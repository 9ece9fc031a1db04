/*
 * Puts scene points on the current camera controller's list and takes them off again; with no
 * controller at that moment, the step is skipped.
 */
#include "presentation/world/camera/CameraTarget.h"

#include <algorithm>

#include "presentation/world/camera/CameraController.h"

namespace Project {

void CameraTarget::Start() {
    if (auto* controller = CameraController::Current()) controller->AddCameraTarget(*this);
}

void CameraTarget::OnDestroy() {
    if (auto* controller = CameraController::Current()) controller->RemoveCameraTarget(*this);
}

std::unique_ptr<Platform::Engine::Behaviour> CameraTarget::Clone() const {
    auto copy = std::make_unique<CameraTarget>();
    copy->cameraTargetTag = cameraTargetTag;
    return copy;
}

void CameraTargetsTags::Order() {
    // Sorts by byte value, so ASCII capitals come before small letters.
    std::sort(tags.begin(), tags.end());
}

}  // namespace Project
