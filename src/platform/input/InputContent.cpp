/*
 * Turns JSON objects into configured input, camera, collider and video behaviours by registering
 * one factory per type name with the content loader. A factory builds a default behaviour,
 * overwrites its fields from the JSON and returns it; a missing field keeps the behaviour's own
 * value or a literal given in the factory. The readers at the top share one pattern: the fallback
 * when the key is missing, a failure at the key's path when the value has the wrong kind or range.
 * They count on Fail not returning, since the lines after a check use the value as valid.
 */
#include "platform/input/InputContent.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/assets/ContentLoader.h"
#include "platform/camera/Camera.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Gestures.h"
#include "platform/input/StandaloneInputModule.h"
#include "platform/physics/Physics.h"
#include "platform/video/VideoPlayer.h"

namespace Platform::Input {

using Engine::ContentContext;
using Engine::ContentTypes;
using nlohmann::json;

namespace {

// Sizes and places stay far inside the float range.
constexpr double MaxMagnitude = 1e6;

// Both bounds are inclusive. The comparisons are negated so that a NaN, which compares false with
// everything, fails instead of slipping through. A key that is present but null is not a missing
// key: it fails as a non-number.
float Number(const json& v, const char* key, float fallback, const ContentContext& at,
             double min = -MaxMagnitude, double max = MaxMagnitude) {
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    if (!it->is_number() || !(it->get<double>() >= min) || !(it->get<double>() <= max))
        at.At(key).Fail("expected a number from " + std::to_string(min) + " to " +
                        std::to_string(max));
    // Narrowed only after the check in double, so 1e300 is reported rather than overflowing the
    // float.
    return static_cast<float>(it->get<double>());
}

// All or nothing: a missing key gives the whole fallback, and an array of two numbers fails
// instead of being filled up. A bad element is reported with its index.
Vector3 Vector(const json& v, const char* key, Vector3 fallback, const ContentContext& at) {
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    if (!it->is_array() || it->size() != 3) at.At(key).Fail("expected an array of three numbers");
    const auto field = at.At(key);
    float c[3];
    for (std::size_t i = 0; i < 3; ++i) {
        const json& n = (*it)[i];
        if (!n.is_number() || !(std::abs(n.get<double>()) <= MaxMagnitude))
            field.At(i).Fail("expected a number from -1000000 to 1000000");
        c[i] = static_cast<float>(n.get<double>());
    }
    return {c[0], c[1], c[2]};
}

// A layer mask: a number, or an array of layer names.
std::int32_t Mask(const json& v, const char* key, std::int32_t fallback, const ContentContext& at) {
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    if (it->is_number_integer()) return at.Int32(v, key);
    if (!it->is_array()) at.At(key).Fail("expected a mask number or an array of layer names");
    // Built unsigned so that layer 31 can set the top bit without overflowing a signed int; layers
    // 0 and 5 give 1 + 32 = 33. An empty array gives 0, and a repeated name changes nothing.
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const json& name = (*it)[i];
        const int layer =
            name.is_string() ? Engine::LayerMask::NameToLayer(name.get<std::string>()) : -1;
        if (layer < 0) at.At(key).At(i).Fail("not a layer name");
        mask |= 1u << layer;
    }
    return static_cast<std::int32_t>(mask);
}

}  // namespace

// Each fallback is the module's current value, so calling this on a module already set up changes
// only the fields present. A new setting has to be read here, listed in StandaloneSettingFields
// and copied in CopySettingsTo, or clones lose it.
void RegisterStandaloneSettings(StandaloneInputModule& m, const json& v, const ContentContext& at) {
    m.horizontalAxis = at.String(v, "horizontalAxis", m.horizontalAxis);
    m.verticalAxis = at.String(v, "verticalAxis", m.verticalAxis);
    m.submitButton = at.String(v, "submitButton", m.submitButton);
    m.cancelButton = at.String(v, "cancelButton", m.cancelButton);
    // The minimum keeps 1 / inputActionsPerSecond finite in the module's move timing: 0.001 means
    // a wait of 1000 seconds between moves, while 0 would make the wait infinite.
    m.inputActionsPerSecond =
        Number(v, "inputActionsPerSecond", m.inputActionsPerSecond, at, 0.001);
    m.repeatDelay = Number(v, "repeatDelay", m.repeatDelay, at, 0);
    m.forceModuleActive = at.Bool(v, "forceModuleActive", m.forceModuleActive);
}

// Built on the first call and kept, so the returned reference stays valid for later callers.
const std::vector<std::string>& StandaloneSettingFields() {
    static const std::vector<std::string> fields = {
        "horizontalAxis",        "verticalAxis", "submitButton",     "cancelButton",
        "inputActionsPerSecond", "repeatDelay",  "forceModuleActive"};
    return fields;
}

void RegisterInputContentTypes() {
    ContentTypes::RegisterBehaviour(
        "EventSystem", {"sendNavigationEvents", "pixelDragThreshold"},
        [](const json& v, const ContentContext& at) {
            auto system = std::make_unique<EventSystem>();
            system->sendNavigationEvents = at.Bool(v, "sendNavigationEvents", true);
            system->pixelDragThreshold = at.Int32(v, "pixelDragThreshold", 10);
            // Int32 is called without a range here, so the sign is checked separately; 0 is
            // allowed.
            if (system->pixelDragThreshold < 0)
                at.At("pixelDragThreshold").Fail("expected 0 or more");
            return system;
        });
    ContentTypes::RegisterBehaviour("StandaloneInputModule", StandaloneSettingFields(),
                                    [](const json& v, const ContentContext& at) {
                                        auto module = std::make_unique<StandaloneInputModule>();
                                        RegisterStandaloneSettings(*module, v, at);
                                        return module;
                                    });
    ContentTypes::RegisterBehaviour("GestureInput", {}, [](const json&, const ContentContext&) {
        return std::make_unique<GestureInput>();
    });
    ContentTypes::RegisterBehaviour(
        "PhysicsRaycaster", {"eventMask"}, [](const json& v, const ContentContext& at) {
            auto raycaster = std::make_unique<PhysicsRaycaster>();
            raycaster->eventMask = Mask(v, "eventMask", raycaster->eventMask, at);
            return raycaster;
        });
    ContentTypes::RegisterBehaviour(
        "Camera",
        {"orthographicSize", "nearClipPlane", "farClipPlane", "rect", "depth", "cullingMask",
         "backgroundColor", "mainCamera"},
        [](const json& v, const ContentContext& at) {
            auto camera = std::make_unique<Engine::Camera>();
            camera->orthographicSize =
                Number(v, "orthographicSize", camera->orthographicSize, at, 0.001);
            camera->nearClipPlane = Number(v, "nearClipPlane", camera->nearClipPlane, at, 0.001);
            camera->farClipPlane = Number(v, "farClipPlane", camera->farClipPlane, at, 0.001);
            // Checked after both planes are read, so it also covers content that gives only one of
            // them, against the default of the other. Equal planes fail too.
            if (!(camera->farClipPlane > camera->nearClipPlane))
                at.At("farClipPlane").Fail("the far clip plane must lie beyond the near one");
            if (auto it = v.find("rect"); it != v.end()) {
                const auto field = at.At("rect");
                if (!it->is_array() || it->size() != 4)
                    field.Fail("expected [x, y, width, height] in viewport units");
                float r[4];
                for (std::size_t i = 0; i < 4; ++i) {
                    const json& n = (*it)[i];
                    if (!n.is_number() || !(n.get<double>() >= 0) || !(n.get<double>() <= 1))
                        field.At(i).Fail("expected a number from 0 to 1");
                    r[i] = static_cast<float>(n.get<double>());
                }
                // Tested on the floats, after narrowing: a width of 1e-60 passes the range check
                // above but becomes 0 here and fails. [0, 0, 0.5, 1] is accepted.
                if (!(r[2] > 0) || !(r[3] > 0)) field.Fail("the viewport needs a size");
                camera->rect = {r[0], r[1], r[2], r[3]};
            }
            camera->depth = Number(v, "depth", 0, at);
            camera->cullingMask = Mask(v, "cullingMask", camera->cullingMask, at);
            camera->backgroundColor =
                Engine::ReadColor(v, "backgroundColor", camera->backgroundColor, at);
            camera->mainCamera = at.Bool(v, "mainCamera", false);
            return camera;
        });
    ContentTypes::RegisterBehaviour("BoxCollider", {"center", "size", "isTrigger"},
                                    [](const json& v, const ContentContext& at) {
                                        auto box = std::make_unique<Engine::BoxCollider>();
                                        box->center = Vector(v, "center", {}, at);
                                        box->size = Vector(v, "size", {1, 1, 1}, at);
                                        // Zero passes, so a flat box is allowed; only negative
                                        // sides fail.
                                        if (box->size.x < 0 || box->size.y < 0 || box->size.z < 0)
                                            at.At("size").Fail("a box cannot have a negative size");
                                        box->isTrigger = at.Bool(v, "isTrigger", false);
                                        return box;
                                    });
    ContentTypes::RegisterBehaviour(
        "VideoPlayer", {"targetCameraAlpha"}, [](const json& v, const ContentContext& at) {
            auto player = std::make_unique<Engine::VideoPlayer>();
            player->targetCameraAlpha = Number(v, "targetCameraAlpha", 1, at, 0, 1);
            return player;
        });
}

}  // namespace Platform::Input
