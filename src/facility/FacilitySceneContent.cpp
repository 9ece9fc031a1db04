#include "facility/FacilitySceneContent.h"

#include <nlohmann/json.hpp>

#include "facility/centers/CenterBehaviour.h"
#include "facility/facilities/FacilityBehaviour.h"
#include "facility/facilities/FacilityCurrencyBehaviour.h"
#include "facility/facilities/InteractionTier.h"
#include "facility/modules/IdleSpots.h"
#include "facility/modules/ModuleBehaviours.h"
#include "platform/anim/Animator.h"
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
    at.Fields(v, {"approach", "warp", "warpOnApproach", "agentState", "targetState",
                  "enableTargetAnimation", "randomizeAnimationTime"});
    auto point = std::make_shared<InteractionInfo>();
    facility.approachPoints.push_back(ReadLink<SceneObject>(v, "approach", at));
    facility.warpPoints.push_back(ReadLink<SceneObject>(v, "warp", at));
    point->warpOnApproach = at.Bool(v, "warpOnApproach", false);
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

}  // namespace

void RegisterFacilitySceneContent() {
    Register<CenterBehaviour>(
        "CenterBehaviour",
        {"preset", "blocks", "obelisk", "incubatorRoom", "laboratories", "containmentRooms",
         "recoveryChambers", "corridors", "cameraLeftBottomBound", "cameraRightTopBound",
         "staffRoot", "monsterPatrols", "cameraFocusTarget", "vesnaActivator", "doranActivator"},
        [](CenterBehaviour& c, const json& v, const ContentContext& at) {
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
    Register<ConstructionBehaviour>("ConstructionBehaviour", {}, nullptr);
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
            if (const auto it = v.find("interactionInfo"); it != v.end())
                f.interactionInfo = ReadPoint(*it, at.At("interactionInfo"), f);
        });
    Register<MultiInteractionFacilityBehaviour>(
        "MultiInteractionFacilityBehaviour", {"tiers", "interactionInfos"},
        [](MultiInteractionFacilityBehaviour& f, const json& v, const ContentContext& at) {
            f.tiers = ReadTiers(v, at);
            WorldJson::Each(v, "interactionInfos", at,
                            [&f](const json& point, const ContentContext& pointAt) {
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
    Register<DecorFacilityBehavior>(
        "DecorFacilityBehavior", {"source", "approach", "interactionTime"},
        [](DecorFacilityBehavior& d, const json& v, const ContentContext& at) {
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
            if (h.areaMode && !h.rectAreas.IsSet())
                at.At("rectAreas").Fail("an idle spot in area mode needs its rect areas");
            if (!h.areaMode && !h.nothingToDoAtAllPoint.IsSet())
                at.At("nothingToDoAtAllPoint").Fail("an idle spot needs its point");
        });
}

}  // namespace Project
