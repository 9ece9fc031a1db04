#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "framework/controllers/IEntityController.h"
#include "framework/entities/OrderedMap.h"
#include "framework/serialization/TypeAliasFwd.h"
#include "platform/engine/FrameLoop.h"
#include "platform/scene/SceneObject.h"

namespace Core {

class Entity;

// One other controller of an entity. A plain controller is owned here; an entity behaviour
// belongs to its scene object and is only watched, so a destroyed one is skipped instead of
// being called after its scene was unloaded.
struct ControllerLink {
    IEntityController* controller = nullptr;
    std::shared_ptr<IEntityController> owner;
    std::shared_ptr<Platform::Engine::ObjectLife> life;

    bool Alive() const { return controller && (!life || life->alive); }
};

// The live links of one dimension, keyed by entity guid.
class EntityPresenters {
public:
    IMainController* GetMainController(const Entity& e) const;
    // Refused (logged) when the guid has a main controller; `main` must be an IMainController.
    bool LinkMainController(const Entity& e, std::shared_ptr<IEntityController> main);
    void UnlinkMainController(const Entity& e);

    // A main controller goes to LinkMainController; any other is appended to the guid's list
    // unless a controller of exactly the same class is there (logged, false).
    bool LinkController(const Entity& e, std::shared_ptr<IEntityController> controller);
    // The same for a controller owned elsewhere (an entity behaviour on a scene object).
    bool LinkController(const Entity& e, IEntityController& controller);

    // The first live controller of the guid's list with that alias, or null.
    IEntityController* GetExistingController(const Entity& e, TypeAlias alias) const;
    // The guid's own list, or null when there is none.
    const std::vector<ControllerLink>* GetAllControllersExceptMain(const Entity& e) const;
    void UnlinkAllControllersExceptMain(const Entity& e);

    // Refused (logged) when the guid has a live scene object.
    bool LinkToSceneObject(const Entity& e, Platform::Engine::SceneObject* obj);
    void UnlinkSceneObject(const Entity& e);
    Platform::Engine::SceneObject* GetSceneObject(const Entity& e) const;

    // In the order of linking (a controller linked after an unlinking takes the place of the
    // most recently unlinked one).
    std::vector<IMainController*> GetAllMainControllers() const;
    // Every linked controller is told that its entity is gone (SetEntity(nullptr)); the links
    // stay until the bindings are dropped.
    void ReleaseEntities();

    // Set when the entity's main controller was disabled, until a main controller is linked
    // again: what is tied to the entity meanwhile ends at once instead of waiting for a
    // disabling that may never come.
    void MarkControllersDisabled(const Entity& e);
    bool ControllersDisabled(const Entity& e) const;

    // Everything linked under one guid, taken out whole (an entity changing dimension).
    struct Links {
        std::shared_ptr<IEntityController> main;
        std::vector<ControllerLink> others;
        bool hasOthers = false;
        Platform::Engine::Ref<Platform::Engine::SceneObject> sceneObject;
        bool hasSceneObject = false;
    };
    Links Take(std::int32_t guid);
    void Put(const Entity& e, Links links);

private:
    bool Append(const Entity& e, ControllerLink link);
    // Unlinked controllers live on to the end of the frame: the caller that unlinked one is
    // usually inside one of its methods, and a second Disable must find it still there.
    void Retire(std::shared_ptr<IEntityController> controller);

    std::vector<std::shared_ptr<IEntityController>> retired;
    Platform::Engine::FrameRegistration retireFlush;

    std::map<std::int32_t, Platform::Engine::Ref<Platform::Engine::SceneObject>> sceneObjects;
    OrderedGuidMap<std::shared_ptr<IEntityController>> mainControllers;
    std::unordered_map<std::int32_t, std::vector<ControllerLink>> otherControllers;
    std::unordered_set<std::int32_t> disabledGuids;
};

}  // namespace Core
