/*
 * Fills the version component from an asset; the call without arguments hands its lookup result to
 * the other overload, which deals with null.
 */
#include "lifecycle/versions/VersionsController.h"

#include "framework/assets/AssetSystem.h"
#include "lifecycle/versions/ProjectVersion.h"
#include "platform/log/Log.h"

namespace Project {

VersionsController& VersionsController::Initialize() {
    return Initialize(Core::AssetSystem::GetObject<ProjectVersion>());
}

VersionsController& VersionsController::Initialize(const ProjectVersion* version) {
    if (!version) {
        Platform::Log::Error("VersionsController: нет ProjectVersion, версия 0.0.0");
        // Assigned even here, so a repeated call without an asset drops the earlier version.
        versionComponent = Core::VersionComponent(0, 0, 0);
        return *this;
    }
    versionComponent = Core::VersionComponent(version->major, version->minor, version->build);
    return *this;
}

}  // namespace Project
