/*
 * Resolves the links from a center's root behaviour to its scene objects and copies the behaviour
 * together with those links. Every link is resolved relative to a behaviour, so the getters pass
 * this one in, while At takes the owner from its caller. The camera uses the bounds and the focus
 * position.
 */
#include "facility/centers/CenterBehaviour.h"

#include <stdexcept>

#include "facility/modules/ModuleBehaviours.h"

namespace Project {

Platform::Engine::SceneObject* CenterBehaviour::GetAgentActivator(int type) const {
    switch (type) {
        case 0:
            return vesnaActivator.Get(*this);
        case 1:
            return doranActivator.Get(*this);
        default:
            throw std::invalid_argument("GetAgentActivator: no narrator of type " +
                                        std::to_string(type));
    }
}

ModuleBehaviour* CenterBehaviour::At(const std::vector<ModuleLink>& list, std::size_t index,
                                     const Platform::Engine::Behaviour& owner) {
    // An index past the end gives null rather than an error: with three rooms, index 3 returns
    // null.
    return index < list.size() ? list[index].Get(owner) : nullptr;
}

bool CenterBehaviour::ValidateModule(const ModuleLink& module) const {
    // An unset link fails before any lookup is made.
    return module.IsSet() && module.Get(*this) != nullptr;
}

Platform::Engine::SceneObject* CenterBehaviour::CameraLeftBottomBound() {
    return cameraLeftBottomBound.Get(*this);
}

Platform::Engine::SceneObject* CenterBehaviour::CameraRightTopBound() {
    return cameraRightTopBound.Get(*this);
}

Platform::Vector3 CenterBehaviour::CameraFocusPosition() {
    if (const Platform::Engine::SceneObject* target = cameraFocusTarget.Get(*this))
        return target->Position();
    return GetSceneObject().Position();
}

// Copies member by member, so a link added to the class must be added here too or clones will lack
// it. Each link passes through CloneFor instead of plain assignment.
std::unique_ptr<Platform::Engine::Behaviour> CenterBehaviour::Clone() const {
    auto copy = std::make_unique<CenterBehaviour>();
    copy->preset = preset;
    auto links = [this](const auto& from, auto& to) {
        // Appending in order keeps each link at its index, on which the match with the module
        // settings depends.
        for (const auto& link : from)
            to.push_back(link.CloneFor(*this));
    };
    links(blocks, copy->blocks);
    copy->obelisk = obelisk.CloneFor(*this);
    copy->incubatorRoom = incubatorRoom.CloneFor(*this);
    links(laboratories, copy->laboratories);
    links(containmentRooms, copy->containmentRooms);
    links(recoveryChambers, copy->recoveryChambers);
    links(corridors, copy->corridors);
    copy->cameraLeftBottomBound = cameraLeftBottomBound.CloneFor(*this);
    copy->cameraRightTopBound = cameraRightTopBound.CloneFor(*this);
    copy->staffRoot = staffRoot.CloneFor(*this);
    copy->monsterPatrols = monsterPatrols.CloneFor(*this);
    copy->cameraFocusTarget = cameraFocusTarget.CloneFor(*this);
    copy->vesnaActivator = vesnaActivator.CloneFor(*this);
    copy->doranActivator = doranActivator.CloneFor(*this);
    return copy;
}

}  // namespace Project
