/*
 * Turns authored JSON into effect components: for each component type it registers the accepted
 * field names and a function that fills a component from its JSON. The EffectsManager entry takes
 * its fields from the manager's own tables and reads each one as an effect description through
 * ReadDescription, ReadTargeted and ReadEffectInfo in turn. EffectClickHandler joins that chain
 * only at ReadEffectInfo, since its overlay has no target. A ContentContext goes along with the
 * JSON and is narrowed key by key, so that a failure names the place in the content where it
 * arose.
 */
#include "presentation/world/effects/EffectsContent.h"
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/scene/MeshRenderer.h"
#include "presentation/ui/content/UiJson.h"
#include "presentation/world/WorldJson.h"
#include "presentation/world/effects/EffectHandlers.h"
#include "presentation/world/effects/EffectsManager.h"
#include "presentation/world/effects/SceneEffects.h"

namespace Project {

using namespace WorldJson;
using Core::UI::Json::ReadLink;
using Core::UI::Json::ReadLinks;
using nlohmann::json;
using Platform::Engine::SceneObject;

namespace {

// Gives null when the key is absent, so a description without a source is accepted here. FromJson
// knows nothing of the place in the content, so its std::invalid_argument is caught and reported
// again under "source"; other exceptions pass through unchanged.
std::shared_ptr<Core::SceneObjectSource> ReadSource(const json& v, const ContentContext& at) {
    auto it = v.find("source");
    if (it == v.end()) return nullptr;
    try {
        return Core::SceneObjectSource::FromJson(*it);
    } catch (const std::invalid_argument& e) {
        at.At("source").Fail(e.what());
    }
}

// Reads only what overlay and targeted descriptions have in common. It does not check for unknown
// fields, so the caller must do that with its own list, as both callers do.
void ReadEffectInfo(EffectInfo& info, const json& v, const ContentContext& at) {
    info.source = ReadSource(v, at);
    // The cast checks nothing: the numbers in the table have to equal the values of the
    // ReleaseStrategy enumerators. The same holds for PositionMode below, so reordering either
    // enum means changing its table too.
    info.releaseStrategy = static_cast<ReleaseStrategy>(
        Enum(v, "releaseStrategy", 0, {{"Auto", 0}, {"Manual", 1}}, at));
    // The fallback is the value the description was constructed with, so the default is kept in
    // the struct and not here. The lower bound is 0.
    info.releaseAfter = Number(v, "releaseAfter", info.releaseAfter, at, 0);
}

void ReadTargeted(TargetedEffectInfo& info, const json& v, const ContentContext& at, bool world) {
    at.Fields(v, {"source", "positionMode", "releaseStrategy", "releaseAfter", "showOnlyIfVisible",
                  "chance"});
    ReadEffectInfo(info, v, at);
    info.positionMode = static_cast<PositionMode>(
        Enum(v, "positionMode", 0,
             {{"LeaveItBe", 0}, {"SnapToTarget", 1}, {"ParentToTarget", 2}, {"Custom", 3}}, at));
    // A world effect with the Custom mode cannot be placed: it would fail every time it shows.
    if (world && info.positionMode == PositionMode::Custom)
        at.At("positionMode").Fail("a world effect cannot be shown with the Custom mode");
    info.showOnlyIfVisible = at.Bool(v, "showOnlyIfVisible", false);
    // A probability from 0 to 1. Left out, it is 1, so an author who says nothing about chance
    // gets no random skipping.
    info.chance = Number(v, "chance", 1, at, 0, 1);
}

// Never returns null. A missing key gives a default-constructed description, which keeps the
// struct's own defaults and not the fallbacks ReadTargeted would fill in. A key that is present
// must hold an object, so an explicit null fails and is not taken as absent.
template <typename Info>
std::shared_ptr<Info> ReadDescription(const json& v, std::string_view key, const ContentContext& at,
                                      bool world) {
    auto info = std::make_shared<Info>();
    auto it = v.find(key);
    if (it == v.end()) return info;
    if (!it->is_object()) at.At(key).Fail("expected an effect description");
    ReadTargeted(*info, *it, at.At(key), world);
    return info;
}

// Built from the same tables the reader below walks, so a name added to either table is accepted
// and read without a change here.
std::vector<std::string> ManagerFields() {
    std::vector<std::string> fields;
    for (const auto& [name, member] : EffectsManager::MarkerFields())
        fields.emplace_back(name);
    for (const auto& [name, member] : EffectsManager::WorldFields())
        fields.emplace_back(name);
    return fields;
}

}  // namespace

void RegisterEffectsContent() {
    Register<CanvasEffect>(
        "CanvasEffect", {"rectTransform", "referenceOrthographicSize", "offset"},
        [](CanvasEffect& e, const json& v, const ContentContext& at) {
            e.rectTransform = ReadLink<Platform::Ui::RectTransform>(v, "rectTransform", at);
            // The lower bound of 0.001 keeps the size above zero.
            e.referenceOrthographicSize = Number(v, "referenceOrthographicSize", 30, at, 0.001f);
            e.offset = Vector(v, "offset", {}, at);
        });
    Register<WorldEffect>("WorldEffect", {"offset"},
                          [](WorldEffect& e, const json& v, const ContentContext& at) {
                              e.offset = Vector(v, "offset", {}, at);
                          });
    Register<OverlayEffect>("OverlayEffect", {}, nullptr);
    Register<WorldSpaceEffects>("WorldSpaceEffects", {"root"},
                                [](WorldSpaceEffects& e, const json& v, const ContentContext& at) {
                                    e.root = ReadLink<Platform::Ui::RectTransform>(v, "root", at);
                                });
    Register<EffectsManager>(
        "EffectsManager", ManagerFields(),
        [](EffectsManager& m, const json& v, const ContentContext& at) {
            // Both loops write through member pointers, so every field in the tables is assigned,
            // including those the content leaves out. The last argument is true for world effects
            // only, as the Custom position mode is refused just for them.
            for (const auto& [name, member] : EffectsManager::MarkerFields())
                m.*member = ReadDescription<CanvasEffectInfo>(v, name, at, false);
            for (const auto& [name, member] : EffectsManager::WorldFields())
                m.*member = ReadDescription<WorldEffectInfo>(v, name, at, true);
        });
    Register<MoveByWaypointsEffect>(
        "MoveByWaypointsEffect", {"waypoints", "speed", "effect"},
        [](MoveByWaypointsEffect& e, const json& v, const ContentContext& at) {
            e.waypoints = ReadLinks<SceneObject>(v, "waypoints", at);
            e.speed = Number(v, "speed", 1, at, 0.001f);
            e.effect = AssetId(v, "effect", at);
        });
    // The overlay's root is authored inside "effectInfo" but is stored on the handler, because it
    // is a link to a scene object and not part of the description.
    Register<EffectClickHandler>(
        "EffectClickHandler", {"clickableSource", "effectInfo", "minRepeatInterval"},
        [](EffectClickHandler& h, const json& v, const ContentContext& at) {
            h.clickableSource = ReadLink<SceneObject>(v, "clickableSource", at);
            h.minRepeatInterval = Number(v, "minRepeatInterval", 0.4f, at, 0);
            auto it = v.find("effectInfo");
            // Without "effectInfo" the handler keeps the effectInfo and effectRoot it already has.
            // This return ends the whole reader, so a new field of the handler itself has to be
            // read above it.
            if (it == v.end()) return;
            const ContentContext here = at.At("effectInfo");
            if (!it->is_object()) here.Fail("expected an overlay description");
            here.Fields(*it, {"source", "releaseStrategy", "releaseAfter", "root",
                              "reparentAfterInstantiation"});
            h.effectInfo = std::make_shared<OverlayEffectInfo>();
            ReadEffectInfo(*h.effectInfo, *it, here);
            h.effectInfo->reparentAfterInstantiation =
                here.Bool(*it, "reparentAfterInstantiation", false);
            h.effectRoot = ReadLink<SceneObject>(*it, "root", here);
        });
    Register<LookAtCamera>("LookAtCamera", {}, nullptr);

    Register<SimpleSpriteVisualEffectHandler>(
        "SimpleSpriteVisualEffectHandler", {"image"},
        [](SimpleSpriteVisualEffectHandler& h, const json& v, const ContentContext& at) {
            h.image = ReadLink<Platform::Ui::Image>(v, "image", at);
        });
    Register<SimpleSpriteSourceVisualEffectHandler>(
        "SimpleSpriteSourceVisualEffectHandler", {"image"},
        [](SimpleSpriteSourceVisualEffectHandler& h, const json& v, const ContentContext& at) {
            h.image = ReadLink<Platform::Ui::Image>(v, "image", at);
        });
    Register<SimpleTextVisualEffectHandler>(
        "SimpleTextVisualEffectHandler", {"text"},
        [](SimpleTextVisualEffectHandler& h, const json& v, const ContentContext& at) {
            h.text = ReadLink<Platform::Ui::Text>(v, "text", at);
        });
    Register<MysticRareEffectHandler>(
        "MysticRareEffectHandler", {"image"},
        [](MysticRareEffectHandler& h, const json& v, const ContentContext& at) {
            h.image = ReadLink<Platform::Ui::Image>(v, "image", at);
        });
    Register<FillImageEffectHandler>(
        "FillImageEffectHandler", {"fillImage"},
        [](FillImageEffectHandler& h, const json& v, const ContentContext& at) {
            h.fillImage = ReadLink<Platform::Ui::Image>(v, "fillImage", at);
        });
    // Here "source" is a link to a CanvasEffect, unlike the "source" of an effect description,
    // which says what object to create.
    Register<FillImageEffectHandlerV2>(
        "FillImageEffectHandlerV2", {"fillImage", "source"},
        [](FillImageEffectHandlerV2& h, const json& v, const ContentContext& at) {
            h.fillImage = ReadLink<Platform::Ui::Image>(v, "fillImage", at);
            h.source = ReadLink<CanvasEffect>(v, "source", at);
        });

    // It has no authored fields, but must be registered so that content can place it:
    // EffectsManager shows its facility effects once per MeshRenderer found under the target.
    Register<Platform::Engine::MeshRenderer>("MeshRenderer", {}, nullptr);
}

}  // namespace Project
