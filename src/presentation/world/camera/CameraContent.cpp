/*
 * Registers, under each type name, the reader that fills a camera component from its JSON object,
 * so that scenes can author camera rigs. Most readers pass the member's current value as the
 * fallback, which keeps the defaults in the component classes. Faults are reported through the
 * ContentContext, narrowed with At to the field concerned. Checks across several values, such as
 * the order of two zoom bounds, run here once the values have been read. ReadCameraSpeed stands
 * apart from the registration, for other readers to call.
 */
#include "presentation/world/camera/CameraContent.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/math/Rotation.h"
#include "presentation/ui/content/UiJson.h"
#include "presentation/world/WorldJson.h"
#include "presentation/world/camera/CameraController.h"
#include "presentation/world/camera/CameraInputHandler.h"
#include "presentation/world/camera/CameraMovementController.h"
#include "presentation/world/camera/CameraRenderToTexture.h"
#include "presentation/world/camera/CameraTarget.h"
#include "presentation/world/camera/CameraVideoController.h"
#include "presentation/world/camera/CameraZoomController.h"
#include "presentation/world/camera/UiActionViewCamera.h"

namespace Project {

using namespace WorldJson;
using Core::UI::Json::ReadLink;
using nlohmann::json;
using Platform::Engine::ContentTypes;

namespace {

// Upper limit for camera speeds and for the zoom pair in this file; the limit itself is still
// accepted.
constexpr double MaxMagnitude = 1e6;

// Takes the axis by name or by number, so "VERTICAL" and 2 give the same result, and a missing
// field means BOTH. Names must match exactly, capitals included.
CameraMovementController::enumAxis ReadAxis(const json& v, const ContentContext& at) {
    auto it = v.find("Axis");
    if (it == v.end()) return CameraMovementController::enumAxis::BOTH;
    if (*it == "BOTH" || *it == 0) return CameraMovementController::enumAxis::BOTH;
    if (*it == "HORIZONTAL" || *it == 1) return CameraMovementController::enumAxis::HORIZONTAL;
    if (*it == "VERTICAL" || *it == 2) return CameraMovementController::enumAxis::VERTICAL;
    // No return follows, so the function relies on Fail not coming back.
    at.At("Axis").Fail("an axis is BOTH (0), HORIZONTAL (1) or VERTICAL (2)");
}

// The rig's tilt decides how far the view reaches on the ground (its size over the sine of the
// tilt): a rig that looks along the ground reaches without end.
void CheckRigTilt(const Platform::Engine::SceneObject& object, const json& value,
                  const ContentContext& at) {
    // Forward is a direction of length 1, so the size of its y is the sine of the tilt. At 30
    // degrees it is 0.5 and the view reaches twice its size along the ground; near 0 the division
    // has no usable result.
    const Platform::Vector3 f = Platform::Rotation::Forward(object.localRotation);
    if (std::abs(f.y) >= 1e-6f) return;
    // Points at the rotation field when the author wrote one, otherwise at the object as a whole,
    // since there is no field to name.
    const ContentContext field = value.contains("rotation") ? at.At("rotation") : at;
    field.Fail(
        "a camera rig must be tilted: with an x rotation of 0 it looks along the ground, and its "
        "bounds cannot be kept");
}

}  // namespace

// The fallback counts only when the key is absent; a key with a bad value fails even if the
// fallback is good. A fallback of 0 therefore makes the field required, while a fallback of 5
// makes it optional with speed 5.
float ReadCameraSpeed(const json& value, std::string_view key, float fallback,
                      const ContentContext& at) {
    auto it = value.find(key);
    if (it == value.end()) {
        if (!(fallback > 0)) at.At(key).Fail("a camera speed is needed");
        return fallback;
    }
    // The type test must come first, because get<double> throws on a value that is not a number.
    // Writing the comparisons as negations also turns NaN away.
    if (!it->is_number() || !(it->get<double>() > 0) || !(it->get<double>() <= MaxMagnitude))
        at.At(key).Fail("a camera speed must be above 0 (the move lasts distance / speed)");
    return static_cast<float>(it->get<double>());
}

void RegisterPresentationCameraContent() {
    Register<CameraMovementController>(
        "CameraMovementController",
        {"moveSpeed", "inertiaFadeSpeed", "cameraZoom", "Axis", "currentCamera"},
        [](auto& m, const json& v, const auto& at) {
            m.moveSpeed = Number(v, "moveSpeed", m.moveSpeed, at, 0);
            m.inertiaFadeSpeed = Number(v, "inertiaFadeSpeed", m.inertiaFadeSpeed, at, 0);
            m.cameraZoom = ReadLink<CameraZoomController>(v, "cameraZoom", at);
            m.Axis = ReadAxis(v, at);
            m.currentCamera = ReadLink<Platform::Engine::Camera>(v, "currentCamera", at);
        });
    // The tilt belongs to the scene object's rotation and not to the component's own fields, so it
    // needs a check on the object beside the reader above.
    ContentTypes::RegisterObjectCheck("CameraMovementController", CheckRigTilt);
    Register<CameraZoomController>(
        "CameraZoomController", {"zoomInverseSpeed", "cam", "listener", "zoom"},
        [](auto& z, const json& v, const auto& at) {
            z.zoomInverseSpeed = Number(v, "zoomInverseSpeed", z.zoomInverseSpeed, at, 0.001);
            z.cam = ReadLink<Platform::Engine::Camera>(v, "cam", at);
            z.listener = ReadLink<Platform::Engine::SceneObject>(v, "listener", at);
            if (auto it = v.find("zoom"); it != v.end()) {
                const auto field = at.At("zoom");
                // The array and its length are tested before the elements are touched, as indexing
                // a const json array out of range is undefined.
                if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
                    !(*it)[1].is_number())
                    field.Fail("expected [smallest size, largest size]");
                const double a = (*it)[0].get<double>(), b = (*it)[1].get<double>();
                // The pair must rise strictly: [5, 20] passes, [5, 5] and [20, 5] fail. Testing
                // only b against the limit is enough, since a is below b.
                if (!(a > 0) || !(b > a) || b > MaxMagnitude)
                    field.Fail("the zoom bounds must be sizes above 0, the first below the second");
                z.zoom = {static_cast<float>(a), static_cast<float>(b)};
            }
            // Stands outside the if, so that a component without a zoom field also starts with its
            // current bounds equal to its default ones.
            z.currentZoom = z.zoom;
        });
    Register<CameraTarget>("CameraTarget", {"cameraTargetTag"},
                           [](auto& t, const json& v, const auto& at) {
                               t.cameraTargetTag = at.String(v, "cameraTargetTag");
                           });
    ContentTypes::RegisterAsset(
        "CameraTargetsTags", {"tags"}, [](const json& v, const ContentContext& at) {
            auto tags = std::make_unique<CameraTargetsTags>();
            tags->tags = Tags(v, at);
            return std::unique_ptr<Platform::Engine::Asset>(std::move(tags));
        });
    Register<CameraVideoController>("CameraVideoController", {"player", "fadeTime"},
                                    [](auto& c, const json& v, const auto& at) {
                                        c.player = ReadLink<Platform::Engine::VideoPlayer>(
                                            v, "player", at);
                                        c.fadeTime = Number(v, "fadeTime", c.fadeTime, at, 0);
                                    });
    // This type and the next have no authored fields, hence the empty list and no reader.
    Register<CameraRenderToTexture>("CameraRenderToTexture", {}, nullptr);
    Register<UiActionViewCamera>("UiActionViewCamera", {}, nullptr);
    Register<CameraInputHandler>(
        "CameraInputHandler",
        {"IsMovementEnabled", "MovementSpeed", "IsZoomEnabled", "NearOrtoZoom", "FarOrtoZoom",
         "ZoomSpeed", "BottomLeftPoint", "TopRightPoint"},
        [](auto& h, const json& v, const auto& at) {
            h.IsMovementEnabled = at.Bool(v, "IsMovementEnabled", true);
            h.MovementSpeed = Number(v, "MovementSpeed", h.MovementSpeed, at, 0);
            h.IsZoomEnabled = at.Bool(v, "IsZoomEnabled", true);
            h.NearOrtoZoom = Number(v, "NearOrtoZoom", h.NearOrtoZoom, at, 0.001);
            h.FarOrtoZoom = Number(v, "FarOrtoZoom", h.FarOrtoZoom, at, 0.001);
            // Compares the values after fallbacks, so a file that gives only NearOrtoZoom can fail
            // here against the default far zoom. Equal values fail too.
            if (!(h.FarOrtoZoom > h.NearOrtoZoom))
                at.At("FarOrtoZoom").Fail("the far zoom must be larger than the near one");
            h.ZoomSpeed = Number(v, "ZoomSpeed", h.ZoomSpeed, at, 0);
            h.BottomLeftPoint = ReadLink<Platform::Engine::SceneObject>(v, "BottomLeftPoint", at);
            h.TopRightPoint = ReadLink<Platform::Engine::SceneObject>(v, "TopRightPoint", at);
        });
}

}  // namespace Project
