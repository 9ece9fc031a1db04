/*
 * Turns authored JSON into configured door, trigger, curve and magnet components.
 * RegisterDecorContent hands the registry a name, a list of field names and a reader for each
 * type; a reader then fills one component from its JSON value. Most fields go straight through
 * Number, ReadLink or ReadEase with a default, while a spline has rules that span several fields
 * and so gets a function of its own. Errors are reported through the ContentContext, which is
 * narrowed to the field or array element being read.
 */
#include "presentation/world/decor/DecorContent.h"

#include "presentation/ui/content/UiJson.h"
#include "presentation/world/WorldJson.h"
#include "presentation/world/curves/Bezier.h"
#include "presentation/world/decor/Decor.h"
#include "presentation/world/decor/Doors.h"
#include "presentation/world/magnets/MagnetParticles.h"

#include <nlohmann/json.hpp>

namespace Project {

using namespace WorldJson;
using Core::UI::Json::ReadEase;
using Core::UI::Json::ReadLink;
using Core::UI::Json::ReadLinks;
using nlohmann::json;
using Platform::Engine::SceneObject;

namespace {

// Used with both signs, so the angle range is symmetric and a door can be authored to turn either
// way.
constexpr float MaxAngle = 3600;

// Takes the exact name or its number, so "Aligned" and 1 mean the same while "aligned" is refused.
// Nothing is returned after Fail, so this relies on Fail not coming back.
BezierControlPointMode ReadMode(const json& value, const ContentContext& at) {
    if (value == "Free" || value == 0) return BezierControlPointMode::Free;
    if (value == "Aligned" || value == 1) return BezierControlPointMode::Aligned;
    if (value == "Mirrored" || value == 2) return BezierControlPointMode::Mirrored;
    at.Fail("expected Free (0), Aligned (1) or Mirrored (2)");
}

// A key that is absent leaves the component's own default in place: four points, two Free modes, a
// constant speed factor. The order matters, because the mode count is checked against the points
// read before it, and the loop step needs both lists complete.
void ReadSpline(BezierSplineV2& s, const json& v, const ContentContext& at) {
    if (auto it = v.find("points"); it != v.end()) {
        const ContentContext here = at.At("points");
        // 4, 7 or 10 points pass; 5 fails, as (5 - 1) % 3 is 1. The size test comes first because
        // a single point would pass the remainder test, and because size() - 1 wraps round on an
        // empty array.
        if (!it->is_array() || it->size() < 4 || (it->size() - 1) % 3 != 0)
            here.Fail("a spline is 3 × n + 1 points (n segments, at least one)");
        s.points.clear();
        for (std::size_t i = 0; i < it->size(); ++i) {
            // Vector reads a named field of an object, so the bare array element is wrapped under
            // a temporary key; the context still carries the element's index.
            const json wrapped = {{"p", (*it)[i]}};
            s.points.push_back(Vector(wrapped, "p", {}, here.At(i)));
        }
    }
    if (auto it = v.find("modes"); it != v.end()) {
        const ContentContext here = at.At("modes");
        if (!it->is_array()) here.Fail("expected an array of joint modes");
        // The default modes have to go first, or the authored ones would be added behind them.
        s.modes.clear();
        for (std::size_t i = 0; i < it->size(); ++i)
            s.modes.push_back(ReadMode((*it)[i], here.At(i)));
    }
    // One mode per anchor: the joints' handles are enforced through them.
    if (s.modes.size() != static_cast<std::size_t>(s.CurveCount()) + 1)
        at.At("modes").Fail("expected one mode per anchor (" + std::to_string(s.CurveCount() + 1) +
                            ")");
    // Without this key the default curve stays. Inside a key each missing number counts as 0, so
    // {"time": 1} is a key of value 0 with flat tangents.
    if (auto it = v.find("speedFactorCurve"); it != v.end()) {
        std::vector<Platform::AnimationCurve::Keyframe> keys;
        Each(v, "speedFactorCurve", at, [&](const json& key, const ContentContext& here) {
            here.Fields(key, {"time", "value", "inTangent", "outTangent"});
            keys.push_back({Number(key, "time", 0, here), Number(key, "value", 0, here),
                            Number(key, "inTangent", 0, here), Number(key, "outTangent", 0, here)});
        });
        // Reached when the field is present but yields no keys; leaving the field out is the way
        // to ask for the default curve.
        if (keys.empty()) at.At("speedFactorCurve").Fail("a curve needs at least one key");
        s.speedFactorCurve = Platform::AnimationCurve(std::move(keys));
    }
    // As SetLoop does, without the lengths: they are computed once the spline is in a scene.
    s.loop = at.Bool(v, "loop", false);
    // The checks above guarantee that both lists have a front and a back. The authored last anchor
    // and mode are overwritten: a spline from (0,0,0) to (5,0,0) ends at (0,0,0) once looped. Mode
    // and anchor are joined before EnforceMode, so the handles are adjusted for the joint as it
    // finally is.
    if (s.loop) {
        s.modes.back() = s.modes.front();
        s.points.back() = s.points.front();
        s.EnforceMode(0);
    }
}

}  // namespace

void RegisterDecorContent() {
    // Doors.
    Register<HingedDoor>("HingedDoor",
                         {"closeDelay", "doorObject", "openedAngle", "closedAngle",
                          "transitionTime", "openEase", "closeEase"},
                         [](HingedDoor& d, const json& v, const ContentContext& at) {
                             // The argument after the context is the lower limit and an optional
                             // one after it the upper, so this delay may be 0 or more with no
                             // ceiling.
                             d.closeDelay = Number(v, "closeDelay", 0, at, 0);
                             d.doorObject = ReadLink<SceneObject>(v, "doorObject", at);
                             d.openedAngle = Number(v, "openedAngle", 122, at, -MaxAngle, MaxAngle);
                             d.closedAngle = Number(v, "closedAngle", 0, at, -MaxAngle, MaxAngle);
                             d.transitionTime = Number(v, "transitionTime", 0.5f, at, 0, 3600);
                             // The component's current ease is passed as the fallback, which keeps
                             // the default in the class alone.
                             d.openEase = ReadEase(v, "openEase", d.openEase, at);
                             d.closeEase = ReadEase(v, "closeEase", d.closeEase, at);
                         });
    // Each leaf has its own link and angles, while the transition time and the eases are shared by
    // both.
    Register<Gates>(
        "Gates",
        {"closeDelay", "leftDoor", "leftOpenedAngle", "leftClosedAngle", "rightDoor",
         "rightOpenedAngle", "rightClosedAngle", "transitionTime", "openEase", "closeEase"},
        [](Gates& d, const json& v, const ContentContext& at) {
            d.closeDelay = Number(v, "closeDelay", 0, at, 0);
            d.leftDoor = ReadLink<SceneObject>(v, "leftDoor", at);
            d.leftOpenedAngle = Number(v, "leftOpenedAngle", 122, at, -MaxAngle, MaxAngle);
            d.leftClosedAngle = Number(v, "leftClosedAngle", 0, at, -MaxAngle, MaxAngle);
            d.rightDoor = ReadLink<SceneObject>(v, "rightDoor", at);
            // The same default as the left leaf, not its mirror image: leaves that should swing
            // opposite ways need an angle of the other sign for one of them.
            d.rightOpenedAngle = Number(v, "rightOpenedAngle", 122, at, -MaxAngle, MaxAngle);
            d.rightClosedAngle = Number(v, "rightClosedAngle", 0, at, -MaxAngle, MaxAngle);
            d.transitionTime = Number(v, "transitionTime", 0.5f, at, 0, 3600);
            d.openEase = ReadEase(v, "openEase", d.openEase, at);
            d.closeEase = ReadEase(v, "closeEase", d.closeEase, at);
        });
    Register<SlidingDoor>(
        "SlidingDoor", {"closeDelay", "objects", "audioSource"},
        [](SlidingDoor& d, const json& v, const ContentContext& at) {
            d.closeDelay = Number(v, "closeDelay", 0, at, 0);
            d.audioSource = ReadLink<SceneObject>(v, "audioSource", at);
            Each(v, "objects", at, [&](const json& entry, const ContentContext& here) {
                here.Fields(entry, {"doorObject", "openedPosition", "transitionTime",
                                    "transitionType", "openEase"});
                SlidingDoor::DoorTransitionInfo info;
                info.doorObject = ReadLink<SceneObject>(entry, "doorObject", here);
                // A coordinate in the panel's local space, not an offset, hence without limits: a
                // panel at 1 with the value 3 slides to 3, not to 4.
                info.openedPosition = Number(entry, "openedPosition", 0, here);
                info.transitionTime = Number(entry, "transitionTime", 0.5f, here, 0, 3600);
                // These numbers are cast straight to TransitionType, so they must stay equal to
                // the enum's values. A missing field means X.
                info.transitionType = static_cast<SlidingDoor::TransitionType>(
                    Enum(entry, "transitionType", 0, {{"X", 0}, {"Y", 1}, {"Z", 2}}, here));
                info.openEase = ReadEase(entry, "openEase", info.openEase, here);
                // Comes last because info is moved from here and holds nothing usable afterwards.
                d.objects.push_back(std::move(info));
            });
        });
    Register<OutdoorsTrigger>("OutdoorsTrigger", {"outdoors"},
                              [](OutdoorsTrigger& t, const json& v, const ContentContext& at) {
                                  t.outdoors = at.Bool(v, "outdoors", false);
                              });
    Register<AnimatorRoamingBehaviour>(
        "AnimatorRoamingBehaviour",
        {"animator", "animationSpeedMin", "animationSpeedMax", "animationMovementDelay"},
        [](AnimatorRoamingBehaviour& b, const json& v, const ContentContext& at) {
            b.animator = ReadLink<Platform::Anim::Animator>(v, "animator", at);
            b.animationSpeedMin = Number(v, "animationSpeedMin", 1, at, 0, 100);
            b.animationSpeedMax = Number(v, "animationSpeedMax", 2, at, 0, 100);
            // A delay of 0 is accepted and makes the roaming routine pick a move at every step,
            // since its waiting test is then false each time.
            b.animationMovementDelay = Number(v, "animationMovementDelay", 3, at, 0, 3600);
        });

    // Curves.
    Register<BezierSplineV2>("BezierSplineV2", {"points", "modes", "loop", "speedFactorCurve"},
                             ReadSpline);
    // Only the speed is authored; the spline is handed over at run time by Move or
    // MoveForDuration.
    Register<SplineAgent>("SplineAgent", {"baseSpeed"},
                          [](SplineAgent& a, const json& v, const ContentContext& at) {
                              a.baseSpeed = Number(v, "baseSpeed", 2, at, 0);
                          });
    Register<SplineHorse>("SplineHorse", {"horizontal", "vertical", "anim"},
                          [](SplineHorse& h, const json& v, const ContentContext& at) {
                              // Both blend values are unbounded, so negative ones are accepted.
                              h.horizontal = Number(v, "horizontal", 0, at);
                              h.vertical = Number(v, "vertical", 0, at);
                              h.anim = ReadLink<Platform::Anim::Animator>(v, "anim", at);
                          });

    // Currency magnets.
    Register<MagnetParticles>(
        "MagnetParticles",
        {"particles", "delay", "maxDelay", "p1Factor", "maxMagnetVelocity", "accelerationTime",
         "startOnEnable", "target"},
        [](MagnetParticles& m, const json& v, const ContentContext& at) {
            m.particles = ReadLink<Platform::Engine::ParticleSystem>(v, "particles", at);
            m.delay = Number(v, "delay", 2, at, 0, 3600);
            m.maxDelay = Number(v, "maxDelay", 2, at, 0, 3600);
            // Has no limits and may be negative, unlike the velocity below, which starts at 0.
            m.p1Factor = Number(v, "p1Factor", 100, at);
            m.maxMagnetVelocity = Number(v, "maxMagnetVelocity", 300, at, 0);
            m.accelerationTime = Number(v, "accelerationTime", 1, at, 0, 3600);
            m.startOnEnable = at.Bool(v, "startOnEnable", false);
            m.target = ReadLink<SceneObject>(v, "target", at);
        });
    Register<MagnetParticlesTarget>(
        "MagnetParticlesTarget", {"icon", "target"},
        [](MagnetParticlesTarget& t, const json& v, const ContentContext& at) {
            t.icon = ReadLink<SceneObject>(v, "icon", at);
            t.target = ReadLink<SceneObject>(v, "target", at);
        });
    Register<MagnetParticlesEffectHandler>(
        "MagnetParticlesEffectHandler", {"magnetParticles"},
        [](MagnetParticlesEffectHandler& h, const json& v, const ContentContext& at) {
            // Takes a list of links to MagnetParticles components; the icon handler below links
            // particle systems directly instead.
            h.magnetParticles = ReadLinks<MagnetParticles>(v, "magnetParticles", at);
        });
    Register<MagnetParticlesIconEffectHandler>(
        "MagnetParticlesIconEffectHandler", {"particles"},
        [](MagnetParticlesIconEffectHandler& h, const json& v, const ContentContext& at) {
            h.particles = ReadLinks<Platform::Engine::ParticleSystem>(v, "particles", at);
        });
}

}  // namespace Project
