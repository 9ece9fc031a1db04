#pragma once

#include <memory>
#include <vector>

#include "facility/modules/ModuleBehaviours.h"
#include "lifecycle/contracts/CenterType.h"
#include "platform/scene/Link.h"
#include "platform/scene/SceneObject.h"
#include "presentation/world/camera/CameraContracts.h"

namespace Project {

// The root behaviour of a center's scene (20014): the scene objects of its blocks and rooms,
// index-aligned with the center's module settings, the camera's bounds and focus, the staff's
// parent and the narrators' activators. The camera's preparation reads its bounds and focus.
class CenterBehaviour : public Platform::Engine::Behaviour, public ICameraCenter {
public:
    using ObjectLink = Platform::Engine::Link<Platform::Engine::SceneObject>;
    using ModuleLink = Platform::Engine::Link<ModuleBehaviour>;

    CenterType preset = CenterType::None;
    std::vector<ObjectLink> blocks;
    ModuleLink obelisk;
    ModuleLink incubatorRoom;
    std::vector<ModuleLink> laboratories;
    std::vector<ModuleLink> containmentRooms;
    std::vector<ModuleLink> recoveryChambers;
    std::vector<ModuleLink> corridors;
    ObjectLink cameraLeftBottomBound;
    ObjectLink cameraRightTopBound;
    ObjectLink staffRoot;
    ObjectLink monsterPatrols;
    ObjectLink cameraFocusTarget;
    ObjectLink vesnaActivator;
    ObjectLink doranActivator;

    bool IsEvent() const { return CenterExtensions::IsEvent(preset); }
    bool HasIncubatorRoom() const { return false; }
    // Doran's activator for 1, Vesna's for 0; another type is a std::invalid_argument.
    Platform::Engine::SceneObject* GetAgentActivator(int type) const;
    // The room behaviour at the index of one of the arrays, or null.
    static ModuleBehaviour* At(const std::vector<ModuleLink>& list, std::size_t index,
                               const Platform::Engine::Behaviour& owner);
    // Whether the link leads to an object carrying a ModuleBehaviour.
    bool ValidateModule(const ModuleLink& module) const;

    Platform::Engine::SceneObject* CameraLeftBottomBound() override;
    Platform::Engine::SceneObject* CameraRightTopBound() override;
    // The focus target's world position; without one, the center's own position.
    Platform::Vector3 CameraFocusPosition() override;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

}  // namespace Project
