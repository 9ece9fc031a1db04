#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/scene/SceneObject.h"

namespace Project {

// A point of interest that scenario steps focus the camera on by tag. It registers with the
// application's camera controller when it starts and leaves it when destroyed.
class CameraTarget : public Platform::Engine::Behaviour {
public:
    std::string cameraTargetTag;

protected:
    void Start() override;
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// The list of tags from which camera targets are given theirs.
class CameraTargetsTags : public Platform::Engine::ScriptableObject {
public:
    std::vector<std::string> tags;
    const std::vector<std::string>& GetValues() const { return tags; }
    void Order();
};

}  // namespace Project
