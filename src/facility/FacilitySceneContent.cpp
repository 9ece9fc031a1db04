/*
 * Lets scene content create the facility's behaviours from JSON and checks the links between them.
 * A registration ties a type name to its field names and a reader that fills the behaviour; some
 * types leave their fields to RegisterBehaviourFields instead. Separate object checks work on the
 * authored JSON: CheckSceneLinks selects the fields that hold links, CheckLinks resolves each
 * through FollowPath, and Carries tests the object found for a suitable behaviour. The
 * ContentContext is narrowed with At on the way down, so a fault names the field and index it
 * belongs to.
 */
#include "facility/FacilitySceneContent.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

#include <nlohmann/json.hpp>

#include "facility/centers/CenterBehaviour.h"
#include "facility/construction/ConstructionProgressHandler.h"
#include "facility/facilities/FacilityBehaviour.h"
#include "facility/facilities/FacilityCurrencyBehaviour.h"
#include "facility/facilities/InteractionTier.h"
#include "facility/modules/IdleSpots.h"
#include "facility/modules/ModuleBehaviours.h"
#include "facility/modules/ModuleGroup.h"
#include "facility/rooms/LaboratoryController.h"
#include "facility/rooms/ObeliskController.h"
#include "platform/anim/Animator.h"
#include "platform/assets/FieldTable.h"
#include "presentation/ui/content/UiJson.h"
#include "presentation/world/WorldJson.h"

namespace Project {

namespace {

using Core::UI::Json::ReadElementType;
using Core::UI::Json::ReadLink;
using Core::UI::Json::ReadLinks;
using nlohmann::json;
using Platform::Engine::ContentContext;
using Platform::Engine::SceneObject;
using WorldJson::Register;

// Reads the optional "tiers" list. A missing key gives an empty list, but a key that holds
// anything other than an array, null included, is a fault.
std::vector<std::shared_ptr<Core::SceneObjectSource>> ReadTiers(const json& v,
                                                                const ContentContext& at) {
    std::vector<std::shared_ptr<Core::SceneObjectSource>> tiers;
    const auto it = v.find("tiers");
    if (it == v.end()) return tiers;
    if (!it->is_array()) at.At("tiers").Fail("expected an array of scene object sources");
    for (std::size_t i = 0; i < it->size(); ++i) {
        try {
            tiers.push_back(Core::SceneObjectSource::FromJson((*it)[i]));
        } catch (const std::invalid_argument& error) {
            // FromJson is given only the element, so its message is raised again with the position
            // added: a bad third tier is reported under "tiers" at index 2. Exceptions of
            // unrelated types pass through.
            at.At("tiers").At(i).Fail(error.what());
        }
    }
    return tiers;
}

// {"approach": path, "warp": path, "warpOnApproach", "agentState": name, "targetState": name,
//  "enableTargetAnimation", "randomizeAnimationTime"}.
std::shared_ptr<InteractionInfo> ReadPoint(const json& v, const ContentContext& at,
                                           BaseInteractionFacilityBehaviour& facility) {
    if (!v.is_object()) at.Fail("expected an interaction point object");
    // A point is a nested object, so its keys are listed here; the list given at registration
    // names only the behaviour's own fields.
    at.Fields(v, {"approach", "warp", "warpOnApproach", "agentState", "targetState",
                  "enableTargetAnimation", "randomizeAnimationTime"});
    auto point = std::make_shared<InteractionInfo>();
    // The two links are stored in the facility, not in the point, and belong to it by position.
    // With lists that start empty, the point at index 2 of interactionInfos has its links at
    // approachPoints[2] and warpPoints[2]. Both pushes are unconditional; making one depend on its
    // key would shift the later points.
    facility.approachPoints.push_back(ReadLink<SceneObject>(v, "approach", at));
    facility.warpPoints.push_back(ReadLink<SceneObject>(v, "warp", at));
    point->warpOnApproach = at.Bool(v, "warpOnApproach", false);
    // State names are hashed once, at load. Without the key the member keeps its initial value and
    // does not become the hash of an empty name.
    if (v.contains("agentState"))
        point->agentState = Platform::Anim::StringToHash(at.String(v, "agentState"));
    if (v.contains("targetState"))
        point->targetState = Platform::Anim::StringToHash(at.String(v, "targetState"));
    point->enableTargetAnimation = at.Bool(v, "enableTargetAnimation", false);
    point->randomizeAnimationTime = at.Bool(v, "randomizeAnimationTime", false);
    return point;
}

std::vector<Platform::Engine::Link<ModuleBehaviour>> ModuleLinks(const json& v, const char* key,
                                                                 const ContentContext& at) {
    return ReadLinks<ModuleBehaviour>(v, key, at);
}

// The child object a link path leads to in the authored form of an object: names and "#N"
// segments; null when it leads nowhere, or through ".." (left to the running game).
const json* FollowPath(const json& object, const std::string& path, bool& checkable) {
    // Gives a null result two meanings: with checkable true the path is broken, with false it goes
    // through ".." and cannot be judged, because this JSON holds children but no parent.
    checkable = true;
    const json* at = &object;
    std::size_t start = 0;
    // For "rooms/#1" the first pass cuts out "rooms" and moves start to 6; the second finds no
    // further slash, cuts out "#1" and stops because end equals the length, 8. An empty path skips
    // the loop and yields the object itself.
    while (start <= path.size() && !path.empty()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string segment = path.substr(start, end - start);
        start = end + 1;
        if (segment == "..") {
            checkable = false;
            return nullptr;
        }
        const auto children = at->find("children");
        if (children == at->end() || !children->is_array()) return nullptr;
        const json* next = nullptr;
        // A "#N" segment counts the children from zero, whatever their names, and an index past
        // the end leaves next null. A lone "#" is taken as a name.
        if (segment.size() > 1 && segment[0] == '#') {
            const std::size_t index = std::strtoul(segment.c_str() + 1, nullptr, 10);
            if (index < children->size()) next = &(*children)[index];
        } else {
            // The first child with the name wins, so a later sibling of the same name can be
            // reached only by its index.
            for (const json& child : *children)
                if (child.is_object() && child.value("name", std::string()) == segment) {
                    next = &child;
                    break;
                }
        }
        if (next == nullptr) return nullptr;
        at = next;
        if (end == path.size()) break;
    }
    return at;
}

// Compares type names exactly and knows nothing of class inheritance, so the list passed in must
// spell out derived types too. An object without a behaviours array carries nothing.
bool Carries(const json& object, const std::vector<std::string_view>& types) {
    const auto behaviours = object.find("behaviours");
    if (behaviours == object.end() || !behaviours->is_array()) return false;
    for (const json& behaviour : *behaviours)
        for (std::string_view type : types)
            if (behaviour.is_object() && behaviour.value("type", std::string()) == type)
                return true;
    return false;
}

// Each link of the behaviour's field (one link or a list) must lead to an object below that
// carries one of the types; a fault names the link's field.
void CheckLinks(const json& object, const json& behaviour, const ContentContext& at,
                std::string_view field, const std::vector<std::string_view>& types,
                const char* what) {
    // An absent or null field is accepted: the check demands that a given link is right, not that
    // there is one.
    const auto it = behaviour.find(field);
    if (it == behaviour.end() || it->is_null()) return;
    const auto check = [&](const json& link, const ContentContext& linkAt) {
        const std::string path = link.is_string()   ? link.get<std::string>()
                                 : link.is_object() ? link.value("path", std::string())
                                                    : std::string();
        bool checkable = true;
        const json* target = FollowPath(object, path, checkable);
        // Tested before target, which is null in this case too and would otherwise be reported as
        // a broken link.
        if (!checkable) return;
        // Fail must not return here, as the next statement dereferences target.
        if (target == nullptr) linkAt.Fail("the link \"" + path + "\" leads to no object");
        if (!Carries(*target, types)) linkAt.Fail("the object \"" + path + "\" carries no " + what);
    };
    if (it->is_array()) {
        for (std::size_t i = 0; i < it->size(); ++i)
            check((*it)[i], at.At(field).At(i));
    } else {
        check(*it, at.At(field));
    }
}

// The type names that count as a room. A new room behaviour has to be added here, or links to
// objects that carry no other room behaviour will be refused.
const std::vector<std::string_view> ModuleTypes = {"ModuleBehaviour", "GenericModuleBehaviour",
                                                   "LaboratoryBehaviour", "ObeliskBehaviour"};
// The type names that count as a facility. DecorFacilityBehavior is not among them, so a facility
// slot cannot lead to an object that carries nothing else.
const std::vector<std::string_view> FacilityTypes = {"GenericFacilityBehaviour",
                                                     "SingleInteractionFacilityBehaviour",
                                                     "MultiInteractionFacilityBehaviour"};

// The center's room arrays lead to room objects, a room's facility slots to facilities.
void CheckSceneLinks(std::string_view type, const json& value, const ContentContext& at) {
    const auto behaviours = value.find("behaviours");
    if (behaviours == value.end() || !behaviours->is_array()) return;
    for (std::size_t i = 0; i < behaviours->size(); ++i) {
        const json& behaviour = (*behaviours)[i];
        // Only behaviours of the type this check was registered for are examined. An object with
        // both a GenericModuleBehaviour and a ModuleGroup gets one pass per type, and neither pass
        // repeats the other's faults.
        if (!behaviour.is_object() || behaviour.value("type", std::string()) != type) continue;
        const ContentContext behaviourAt = at.At("behaviours").At(i);
        if (type == "CenterBehaviour") {
            // "blocks" is left out because those links are read as plain scene objects, with no
            // behaviour type to demand.
            for (const char* field : {"obelisk", "incubatorRoom", "laboratories",
                                      "containmentRooms", "recoveryChambers", "corridors"})
                CheckLinks(value, behaviour, behaviourAt, field, ModuleTypes, "room behaviour");
        } else if (type == "ModuleGroup") {
            CheckLinks(value, behaviour, behaviourAt, "modules", ModuleTypes, "room behaviour");
        } else {
            // Generic modules, laboratories and obelisks end up here. A type added to the
            // registration loop below that keeps its links in another field needs its own branch
            // above.
            CheckLinks(value, behaviour, behaviourAt, "facilities", FacilityTypes,
                       "facility behaviour");
        }
    }
}

}  // namespace

void RegisterFacilitySceneContent() {
    Register<CenterBehaviour>(
        "CenterBehaviour",
        {"preset", "blocks", "obelisk", "incubatorRoom", "laboratories", "containmentRooms",
         "recoveryChambers", "corridors", "cameraLeftBottomBound", "cameraRightTopBound",
         "staffRoot", "monsterPatrols", "cameraFocusTarget", "vesnaActivator", "doranActivator"},
        [](CenterBehaviour& c, const json& v, const ContentContext& at) {
            // The authored name becomes a number that is cast straight to CenterType, so the
            // numbers in this table must equal the enum's values: "Center2" gives 41.
            c.preset = static_cast<CenterType>(WorldJson::Enum(
                v, "preset", 0, {{"Center1", 40}, {"Center2", 41}, {"Event1", 50}}, at));
            c.blocks = ReadLinks<SceneObject>(v, "blocks", at);
            c.obelisk = ReadLink<ModuleBehaviour>(v, "obelisk", at);
            c.incubatorRoom = ReadLink<ModuleBehaviour>(v, "incubatorRoom", at);
            c.laboratories = ModuleLinks(v, "laboratories", at);
            c.containmentRooms = ModuleLinks(v, "containmentRooms", at);
            c.recoveryChambers = ModuleLinks(v, "recoveryChambers", at);
            c.corridors = ModuleLinks(v, "corridors", at);
            c.cameraLeftBottomBound = ReadLink<SceneObject>(v, "cameraLeftBottomBound", at);
            c.cameraRightTopBound = ReadLink<SceneObject>(v, "cameraRightTopBound", at);
            c.staffRoot = ReadLink<SceneObject>(v, "staffRoot", at);
            c.monsterPatrols = ReadLink<SceneObject>(v, "monsterPatrols", at);
            c.cameraFocusTarget = ReadLink<SceneObject>(v, "cameraFocusTarget", at);
            c.vesnaActivator = ReadLink<SceneObject>(v, "vesnaActivator", at);
            c.doranActivator = ReadLink<SceneObject>(v, "doranActivator", at);
        });
    Register<ModuleBehaviour>("ModuleBehaviour", {}, nullptr);
    Register<GenericModuleBehaviour>(
        "GenericModuleBehaviour", {"facilities"},
        [](GenericModuleBehaviour& m, const json& v, const ContentContext& at) {
            m.facilities = ReadLinks<FacilityBehaviour>(v, "facilities", at);
        });
    // These four have no field list or reader here. All but WanderAroundBehaviour also get an
    // object check below, which looks for "facilities" or "modules" in their JSON.
    Platform::Engine::RegisterBehaviourFields<LaboratoryBehaviour>("LaboratoryBehaviour");
    Platform::Engine::RegisterBehaviourFields<ObeliskBehaviour>("ObeliskBehaviour");
    Platform::Engine::RegisterBehaviourFields<ModuleGroup>("ModuleGroup");
    Platform::Engine::RegisterBehaviourFields<WanderAroundBehaviour>("WanderAroundBehaviour");
    Register<ConstructionBehaviour>("ConstructionBehaviour", {}, nullptr);
    Register<ConstructionProgressHandler>(
        "ConstructionProgressHandler", {"renderer", "materialIndex"},
        [](ConstructionProgressHandler& h, const json& v, const ContentContext& at) {
            h.renderer.renderer = ReadLink<Platform::Engine::MeshRenderer>(v, "renderer", at);
            h.renderer.materialIndex = at.Int32(v, "materialIndex", 0);
            // Material indices count from zero, so a negative one can never select a material and
            // is refused at load.
            if (h.renderer.materialIndex < 0) at.At("materialIndex").Fail("expected 0 or more");
        });
    Register<ModuleInputHandler>(
        "ModuleInputHandler", {"available", "built", "IsBlocked"},
        [](ModuleInputHandler& h, const json& v, const ContentContext& at) {
            h.available = ReadElementType(v, "available", h.available, at);
            h.built = ReadElementType(v, "built", h.built, at);
            h.IsBlocked = at.Bool(v, "IsBlocked", false);
        });
    Register<AvailableModuleIndicator>(
        "AvailableModuleIndicator", {"moduleName"},
        [](AvailableModuleIndicator& a, const json& v, const ContentContext& at) {
            a.moduleName = ReadLink<SceneObject>(v, "moduleName", at);
        });
    Register<GenericFacilityBehaviour>(
        "GenericFacilityBehaviour", {"tiers"},
        [](GenericFacilityBehaviour& f, const json& v, const ContentContext& at) {
            f.tiers = ReadTiers(v, at);
        });
    Register<SingleInteractionFacilityBehaviour>(
        "SingleInteractionFacilityBehaviour", {"tiers", "interactionInfo"},
        [](SingleInteractionFacilityBehaviour& f, const json& v, const ContentContext& at) {
            f.tiers = ReadTiers(v, at);
            // Without the key interactionInfo stays as constructed, and the facility gets no
            // approach or warp point either.
            if (const auto it = v.find("interactionInfo"); it != v.end())
                f.interactionInfo = ReadPoint(*it, at.At("interactionInfo"), f);
        });
    Register<MultiInteractionFacilityBehaviour>(
        "MultiInteractionFacilityBehaviour", {"tiers", "interactionInfos"},
        [](MultiInteractionFacilityBehaviour& f, const json& v, const ContentContext& at) {
            f.tiers = ReadTiers(v, at);
            WorldJson::Each(v, "interactionInfos", at,
                            [&f](const json& point, const ContentContext& pointAt) {
                                // The points are appended in authored order, which keeps them in
                                // step with the links that ReadPoint appends to the same facility.
                                f.interactionInfos.push_back(ReadPoint(point, pointAt, f));
                            });
        });
    Register<FacilityCurrencyBehaviour>(
        "FacilityCurrencyBehaviour", {"facilityCurrencyEffectTransform"},
        [](FacilityCurrencyBehaviour& b, const json& v, const ContentContext& at) {
            b.facilityCurrencyEffectTransform =
                ReadLink<SceneObject>(v, "facilityCurrencyEffectTransform", at);
        });
    Register<FacilityCurrencyEffectHandler>("FacilityCurrencyEffectHandler", {}, nullptr);
    Register<InteractionTier>("InteractionTier", {"animator", "handlers"},
                              [](InteractionTier& t, const json& v, const ContentContext& at) {
                                  t.animator =
                                      ReadLink<Platform::Anim::Animator>(v, "animator", at);
                                  t.handlers = ReadLinks<InteractionHandler>(v, "handlers", at);
                              });
    Register<ToggleSceneObjectHandler>(
        "ToggleSceneObjectHandler", {"infoIndex", "sceneObjects"},
        [](ToggleSceneObjectHandler& h, const json& v, const ContentContext& at) {
            h.infoIndex = at.Int32(v, "infoIndex", -1);
            h.sceneObjects = ReadLinks<SceneObject>(v, "sceneObjects", at);
        });
    Register<ParticlesInteractionHandler>(
        "ParticlesInteractionHandler", {"infoIndex"},
        [](ParticlesInteractionHandler& h, const json& v, const ContentContext& at) {
            h.infoIndex = at.Int32(v, "infoIndex", -1);
        });
    Register<SceneObjectInputHandler>("SceneObjectInputHandler", {}, nullptr);
    // The lambda copies type because the loop variable is gone by the time the check runs; the
    // pointer stays valid, since it leads to a string literal. The check uses the authored JSON
    // and ignores the SceneObject.
    for (const char* type : {"CenterBehaviour", "GenericModuleBehaviour", "LaboratoryBehaviour",
                             "ObeliskBehaviour", "ModuleGroup"})
        Platform::Engine::ContentTypes::RegisterObjectCheck(
            type, [type](const SceneObject&, const json& value, const ContentContext& at) {
                CheckSceneLinks(type, value, at);
            });
    Register<DecorFacilityBehavior>(
        "DecorFacilityBehavior", {"source", "approach", "interactionTime"},
        [](DecorFacilityBehavior& d, const json& v, const ContentContext& at) {
            // A decor facility may leave out its source, which then stays as constructed; a source
            // that FromJson rejects is reported at this field.
            if (const auto it = v.find("source"); it != v.end()) {
                try {
                    d.source = Core::SceneObjectSource::FromJson(*it);
                } catch (const std::invalid_argument& error) {
                    at.At("source").Fail(error.what());
                }
            }
            d.approachPoint = ReadLink<SceneObject>(v, "approach", at);
            d.interactionTime = WorldJson::Number(v, "interactionTime", 5, at, 0);
        });
    Register<HangAroundBehaviour>(
        "HangAroundBehaviour",
        {"decorFacilities", "areaMode", "nothingToDoAtAllPoint", "rectAreas", "nothingToDoTime"},
        [](HangAroundBehaviour& h, const json& v, const ContentContext& at) {
            h.decorFacilities = ReadLinks<DecorFacilityBehavior>(v, "decorFacilities", at);
            h.areaMode = at.Bool(v, "areaMode", false);
            h.nothingToDoAtAllPoint = ReadLink<SceneObject>(v, "nothingToDoAtAllPoint", at);
            h.rectAreas = ReadLink<RectAreas>(v, "rectAreas", at);
            h.nothingToDoTime = WorldJson::Number(v, "nothingToDoTime", 5, at, 0);
            // The mode decides which link is required: rectAreas in area mode,
            // nothingToDoAtAllPoint otherwise. As areaMode defaults to false, a spot that leaves
            // it out must give the point. The link that the mode does not need may still be
            // present and raises no fault. Both tests come after the reads because they look at
            // the filled members.
            if (h.areaMode && !h.rectAreas.IsSet())
                at.At("rectAreas").Fail("an idle spot in area mode needs its rect areas");
            if (!h.areaMode && !h.nothingToDoAtAllPoint.IsSet())
                at.At("nothingToDoAtAllPoint").Fail("an idle spot needs its point");
        });
}

}  // namespace Project
