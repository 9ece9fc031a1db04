/*
 * Keeps the tables that tie an entity guid to its main controller, other controllers, scene object
 * and disabled mark. Linking answers a duplicate with a logged error and false, while a null or
 * wrong kind of owned controller throws. Owned controllers that are unlinked pass through Retire,
 * which holds them until a late-update flush. Take and Put move a guid's links out of and into the
 * tables, without the duplicate checks or the retiring.
 */
#include "framework/bindings/EntityPresenters.h"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>
#include <typeinfo>

#include "framework/entities/Entity.h"
#include "framework/serialization/TypeUtilities.h"
#include "platform/log/Log.h"

namespace Core {

namespace {
std::string ObjectText(Platform::Engine::SceneObject* obj) {
    return obj ? obj->Name() : std::string("null");
}
}  // namespace

IMainController* EntityPresenters::GetMainController(const Entity& e) const {
    const auto* main = mainControllers.Find(e.Guid());
    // The table stores the general controller interface. The cast succeeds for what
    // LinkMainController stored, since it checked the type.
    return main ? dynamic_cast<IMainController*>(main->get()) : nullptr;
}

bool EntityPresenters::LinkMainController(const Entity& e,
                                          std::shared_ptr<IEntityController> main) {
    // Throws before any table is touched, so a failed call leaves the links as they were.
    if (!main || !dynamic_cast<IMainController*>(main.get())) throw std::invalid_argument("main");
    if (mainControllers.Contains(e.Guid())) {
        Platform::Log::Error(fmt::format("Уже есть IMainController для сущности {}", e.ToString()));
        return false;
    }
    mainControllers.Add(e.Guid(), std::move(main));
    // Reached only by an accepted link; a refused one leaves the disabled mark in place.
    disabledGuids.erase(e.Guid());
    return true;
}

void EntityPresenters::UnlinkMainController(const Entity& e) {
    if (std::optional<std::shared_ptr<IEntityController>> main = mainControllers.Remove(e.Guid()))
        Retire(std::move(*main));
}

bool EntityPresenters::LinkController(const Entity& e,
                                      std::shared_ptr<IEntityController> controller) {
    if (!controller) throw std::invalid_argument("controller");
    if (dynamic_cast<IMainController*>(controller.get()))
        return LinkMainController(e, std::move(controller));
    ControllerLink link;
    // The raw pointer must be read before the owner is moved; after the move the parameter is
    // empty and the link would hold null.
    link.controller = controller.get();
    link.owner = std::move(controller);
    return Append(e, std::move(link));
}

bool EntityPresenters::LinkController(const Entity& e, IEntityController& controller) {
    ControllerLink link;
    link.controller = &controller;
    // A controller that is also an engine object brings its life record, which lets Alive turn
    // false once it is destroyed. Any other has no such record and counts as alive while linked,
    // so its owner must unlink it before destroying it.
    if (auto* object = dynamic_cast<Platform::Engine::Object*>(&controller))
        link.life = object->Life();
    return Append(e, std::move(link));
}

bool EntityPresenters::Append(const Entity& e, ControllerLink link) {
    // Creates an empty list on the guid's first link.
    auto& list = otherControllers[e.Guid()];
    if (list.capacity() == 0) list.reserve(2);
    const std::type_info& type = typeid(*link.controller);
    for (const ControllerLink& present : list) {
        // Dead links do not block a new one. The classes must match exactly: with D derived from
        // B, a B and a D can both be linked, but a second B is refused.
        if (present.Alive() && typeid(*present.controller) == type) {
            Platform::Log::Error(fmt::format("Контроллер типа {} уже есть на Entity {}",
                                             TypeUtilities::ShortTypeName(type), e.ToString()));
            return false;
        }
    }
    list.push_back(std::move(link));
    return true;
}

IEntityController* EntityPresenters::GetExistingController(const Entity& e, TypeAlias alias) const {
    auto it = otherControllers.find(e.Guid());
    if (it == otherControllers.end()) return nullptr;
    // Matches by alias, not by class as Append does, and goes in link order, so the earliest live
    // match wins.
    for (const ControllerLink& link : it->second)
        if (link.Alive() && link.controller->GetTypeAlias() == alias) return link.controller;
    return nullptr;
}

const std::vector<ControllerLink>* EntityPresenters::GetAllControllersExceptMain(
    const Entity& e) const {
    auto it = otherControllers.find(e.Guid());
    // Points into the table: it must not be kept past an unlinking or a Take of this guid. The
    // list can still contain dead links, so check Alive before using one.
    return it == otherControllers.end() ? nullptr : &it->second;
}

void EntityPresenters::UnlinkAllControllersExceptMain(const Entity& e) {
    auto it = otherControllers.find(e.Guid());
    if (it == otherControllers.end()) return;
    // The list leaves the table first, so the guid already has no other controllers while the
    // links are being retired.
    std::vector<ControllerLink> list = std::move(it->second);
    otherControllers.erase(it);
    // Watched controllers have no owner here; their links are simply dropped.
    for (ControllerLink& link : list)
        if (link.owner) Retire(std::move(link.owner));
}

bool EntityPresenters::LinkToSceneObject(const Entity& e, Platform::Engine::SceneObject* obj) {
    auto it = sceneObjects.find(e.Guid());
    // The second test asks whether the object still lives, so an entry left by a destroyed object
    // does not block a new link.
    if (it != sceneObjects.end() && it->second) {
        Platform::Log::Error(fmt::format("{} – уже связан с {}, пытаемся связать с {}",
                                         e.ToString(), ObjectText(it->second.Get()),
                                         ObjectText(obj)));
        return false;
    }
    // A null obj is stored as an empty reference: GetSceneObject then gives null and a later link
    // is accepted.
    sceneObjects[e.Guid()] = Platform::Engine::Ref<Platform::Engine::SceneObject>(obj);
    return true;
}

void EntityPresenters::UnlinkSceneObject(const Entity& e) {
    sceneObjects.erase(e.Guid());
}

Platform::Engine::SceneObject* EntityPresenters::GetSceneObject(const Entity& e) const {
    auto it = sceneObjects.find(e.Guid());
    // Null both for a guid without an entry and for one whose object was destroyed.
    return it == sceneObjects.end() ? nullptr : it->second.Get();
}

std::vector<IMainController*> EntityPresenters::GetAllMainControllers() const {
    std::vector<IMainController*> result;
    result.reserve(mainControllers.Count());
    for (const auto& entry : mainControllers)
        result.push_back(dynamic_cast<IMainController*>(entry.value.get()));
    return result;
}

void EntityPresenters::ReleaseEntities() {
    // Held here, so a controller that lets go of something cannot free another one meanwhile.
    std::vector<std::shared_ptr<IEntityController>> owned;
    // Controllers are collected first and called afterwards, because a SetEntity that links or
    // unlinks would change the tables while they are being walked.
    std::vector<IEntityController*> controllers;
    for (const auto& entry : mainControllers) {
        owned.push_back(entry.value);
        controllers.push_back(entry.value.get());
    }
    for (const auto& [guid, list] : otherControllers)
        for (const ControllerLink& link : list)
            if (link.Alive()) {
                if (link.owner) owned.push_back(link.owner);
                controllers.push_back(link.controller);
            }
    // Main controllers are told first, then the others; among the others the order between
    // entities is unspecified.
    for (IEntityController* controller : controllers)
        controller->SetEntity(nullptr);
}

void EntityPresenters::MarkControllersDisabled(const Entity& e) {
    disabledGuids.insert(e.Guid());
}

bool EntityPresenters::ControllersDisabled(const Entity& e) const {
    return disabledGuids.contains(e.Guid());
}

EntityPresenters::Links EntityPresenters::Take(std::int32_t guid) {
    Links links;
    // The disabled mark is dropped, not carried along in the links.
    disabledGuids.erase(guid);
    if (auto it = sceneObjects.find(guid); it != sceneObjects.end()) {
        links.sceneObject = it->second;
        // Tells that an entry existed, even when its object is already destroyed.
        links.hasSceneObject = true;
        sceneObjects.erase(it);
    }
    if (auto main = mainControllers.Remove(guid)) links.main = std::move(*main);
    if (auto it = otherControllers.find(guid); it != otherControllers.end()) {
        links.others = std::move(it->second);
        links.hasOthers = true;
        otherControllers.erase(it);
    }
    return links;
}

void EntityPresenters::Put(const Entity& e, Links links) {
    // Each part that is present replaces what the guid has here; an absent part leaves the
    // existing entry alone.
    if (links.hasOthers) otherControllers[e.Guid()] = std::move(links.others);
    if (links.main) mainControllers.Set(e.Guid(), std::move(links.main));
    if (links.hasSceneObject) sceneObjects[e.Guid()] = links.sceneObject;
}

void EntityPresenters::Retire(std::shared_ptr<IEntityController> controller) {
    if (!controller) return;
    // Controllers retired before the flush runs share it: with three unlinked in a row, the first
    // registers it and the other two only join the list.
    retired.push_back(std::move(controller));
    // A reset of the frame loop drops the flush without telling; register it again then.
    if (retireFlush.Id() != 0 && Platform::Engine::FrameLoop::IsRegistered(retireFlush.Id()))
        return;
    retireFlush = Platform::Engine::FrameRegistration(
        Platform::Engine::FramePhase::LateUpdate,
        [this] {
            // Destructors may unlink more; take the list first.
            std::vector<std::shared_ptr<IEntityController>> done = std::move(retired);
            // A moved-from vector has no guaranteed content, so it is emptied explicitly before
            // new controllers can be added.
            retired.clear();
            // Dropped before the controllers are released, so a destructor that calls Retire
            // registers a fresh flush instead of relying on this one, which has already taken its
            // list.
            retireFlush.Reset();
            // The last references held here go now; a controller that someone else still shares
            // lives on.
            done.clear();
        },
        1000000);
}

}  // namespace Core
