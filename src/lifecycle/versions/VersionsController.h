#pragma once

#include <cstdint>

#include "framework/entities/time/VersionComponent.h"

namespace Project {

class ProjectVersion;

// The running application's version: copied from the ProjectVersion asset at start-up and
// answered as one comparable number, major × 10000 + minor × 100 + build.
class VersionsController {
public:
    // Reads the ProjectVersion asset of the asset system; without one (logged) the version
    // stays 0.0.0.
    VersionsController& Initialize();
    // The same from a given asset (null: 0.0.0).
    VersionsController& Initialize(const ProjectVersion* version);

    const Core::VersionComponent& VersionComponent() const { return versionComponent; }
    std::int32_t Version() const { return versionComponent.AppVersion(); }
    // A save of that version number can be loaded by this application.
    bool IsCompatibleSaveVersion(std::int32_t saveVersion) const {
        return Version() >= saveVersion;
    }

private:
    Core::VersionComponent versionComponent;
};

}  // namespace Project
