/*
 * Teaches the content loader to build the input and camera behaviours, and two tag list assets,
 * from JSON. Each registration pairs a type name and its accepted keys with a function that fills
 * a new instance through the small readers above it. Those readers keep a default when an optional
 * key is absent and report a bad value at the key that holds it. They rely on Fail not returning,
 * since the code after a check uses the value as valid. RegisterPresentationInputContent is the
 * entry point, and ReadCameraSpeed is shared with other callers.
 */
#include "presentation/world/InputCameraContent.h"

#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "framework/reactive/ObservablePointerTriggers.h"
#include "platform/input/InputContent.h"
#include "platform/math/Rotation.h"
#include "presentation/ui/content/UiJson.h"
#include "presentation/ui/input_objects/ScreenInputObjects.h"
#include "presentation/world/camera/CameraController.h"
#include "presentation/world/camera/CameraInputHandler.h"
#include "presentation/world/camera/CameraMovementController.h"
#include "presentation/world/camera/CameraRenderToTexture.h"
#include "presentation/world/camera/CameraTarget.h"
#include "presentation/world/camera/CameraVideoController.h"
#include "presentation/world/camera/CameraZoomController.h"
#include "presentation/world/camera/UiActionViewCamera.h"
#include "presentation/world/input/ClickDispatch.h"
#include "presentation/world/input/InputController.h"
#include "presentation/world/input/InputObject.h"
#include "presentation/world/input/RestrictedInputModule.h"

namespace Project {

using Core::UI::Json::ReadElementType;
using Core::UI::Json::ReadLink;
using nlohmann::json;
using Platform::Engine::ContentContext;
using Platform::Engine::ContentTypes;

namespace {

// The default limit at both ends of ReadNumber, and the upper limit for camera speeds and zoom
// sizes.
constexpr double MaxMagnitude = 1e6;

// Reads an optional number within an inclusive range. A missing key returns the fallback without a
// range check, so callers must pass a default that is already valid.
float ReadNumber(const json& v, std::string_view key, float fallback, const ContentContext& at,
                 double min = -MaxMagnitude, double max = MaxMagnitude) {
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    // The comparisons are negated so that a NaN, which fails every comparison, is rejected too.
    // The test runs on the double, before narrowing to float: with a range of 0.0001 to 1, a value
    // of 2 fails and 1 passes.
    if (!it->is_number() || !(it->get<double>() >= min) || !(it->get<double>() <= max))
        at.At(key).Fail("expected a number from " + std::to_string(min) + " to " +
                        std::to_string(max));
    return static_cast<float>(it->get<double>());
}

// Wraps a typed fill function into the untyped factory that the registry keeps. The instance is
// created with its C++ defaults first, so a fill function can use the current member values as
// fallbacks.
template <typename T>
void Register(const char* name, std::vector<std::string> fields,
              std::function<void(T&, const json&, const ContentContext&)> fill) {
    ContentTypes::RegisterBehaviour(name, std::move(fields),
                                    [fill](const json& v, const ContentContext& at) {
                                        if (!v.is_object()) at.Fail("expected a behaviour object");
                                        auto behaviour = std::make_unique<T>();
                                        // A type without keys of its own passes a null fill and is
                                        // left at its defaults.
                                        if (fill) fill(*behaviour, v, at);
                                        return behaviour;
                                    });
}

// Takes the first list by value, so appending to it leaves the shared InputObjectFields unchanged
// for the next registration.
std::vector<std::string> Fields(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The keys common to the input objects. They match the ones ReadInputObject reads, so a key added
// to one must be added to the other.
const std::vector<std::string> InputObjectFields = {"inputObjectTag",
                                                    "usePointer",
                                                    "pointerRoot",
                                                    "pointerTemplate",
                                                    "hidePointerOnScreenOpened",
                                                    "overridePointerSorting"};

// Fills the part that the input object types share; their fill functions call it first and then
// read their own keys.
void ReadInputObject(InputObject& o, const json& v, const ContentContext& at) {
    o.inputObjectTag = at.String(v, "inputObjectTag", "");
    o.usePointer = at.Bool(v, "usePointer", false);
    o.pointerRoot = ReadLink<Platform::Engine::SceneObject>(v, "pointerRoot", at);
    o.pointerTemplate = ReadLink<Platform::Engine::SceneObject>(v, "pointerTemplate", at);
    // The template is demanded just when the pointer is switched on. Without usePointer a missing
    // template is accepted, and a missing root is not rejected here in either case.
    if (o.usePointer && !o.pointerTemplate.IsSet())
        at.At("pointerTemplate").Fail("an input object that uses a pointer needs its template");
    o.hidePointerOnScreenOpened = at.Bool(v, "hidePointerOnScreenOpened", false);
    o.overridePointerSorting = at.Bool(v, "overridePointerSorting", false);
}

// Reads a count of at least 1. The fallback goes through the same check, so a caller passing 0
// would make the key compulsory.
int ReadCount(const json& v, const char* key, int fallback, const ContentContext& at) {
    const int count = at.Int32(v, key, fallback);
    if (count < 1) at.At(key).Fail("expected 1 or more");
    return count;
}

// Reads the compulsory tag list in its written order. An empty array is valid and gives an empty
// list, while a repeated tag fails at its second place: for a, b, a the error points to index 2.
std::vector<std::string> ReadTags(const json& v, const ContentContext& at) {
    std::vector<std::string> tags;
    const json& list = at.Require(v, "tags");
    if (!list.is_array()) at.At("tags").Fail("expected an array of tags");
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string()) at.At("tags").At(i).Fail("expected a tag");
        const std::string tag = list[i].get<std::string>();
        // The set is there just to spot repeats; the vector is what keeps the order.
        if (!seen.insert(tag).second) at.At("tags").At(i).Fail("the tag " + tag + " repeats");
        tags.push_back(tag);
    }
    return tags;
}

// Accepts an axis by name or by number, so "VERTICAL" and 2 mean the same. Names must match in
// case, and a missing key means both axes.
CameraMovementController::enumAxis ReadAxis(const json& v, const ContentContext& at) {
    auto it = v.find("Axis");
    if (it == v.end()) return CameraMovementController::enumAxis::BOTH;
    if (*it == "BOTH" || *it == 0) return CameraMovementController::enumAxis::BOTH;
    if (*it == "HORIZONTAL" || *it == 1) return CameraMovementController::enumAxis::HORIZONTAL;
    if (*it == "VERTICAL" || *it == 2) return CameraMovementController::enumAxis::VERTICAL;
    // There is no return after this line: the function depends on Fail leaving by an exception.
    at.At("Axis").Fail("an axis is BOTH (0), HORIZONTAL (1) or VERTICAL (2)");
}

// The rig's tilt decides how far the view reaches on the ground (its size over the sine of the
// tilt): a rig that looks along the ground reaches without end.
void CheckRigTilt(const Platform::Engine::SceneObject& object, const json& value,
                  const ContentContext& at) {
    // For a unit forward vector, the size of y is the sine of the tilt. At 30 degrees it is 0.5
    // and the view reaches twice its size; at 0 degrees it is 0 and the division has no result.
    // The absolute value lets a rig look up or down.
    const Platform::Vector3 f = Platform::Rotation::Forward(object.localRotation);
    if (std::abs(f.y) >= 1e-6f) return;
    // The error points to the rotation key if the object has one. Otherwise there is no such key
    // to blame, and the object itself is named.
    const ContentContext field = value.contains("rotation") ? at.At("rotation") : at;
    field.Fail(
        "a camera rig must be tilted: with an x rotation of 0 it looks along the ground, and its "
        "bounds cannot be kept");
}

}  // namespace

// Unlike ReadNumber, this shuts out 0, because the speed is a divisor. The fallback is checked as
// well: passing 0 makes the key compulsory, while passing 5 makes it optional with 5 as the
// default.
float ReadCameraSpeed(const json& value, std::string_view key, float fallback,
                      const ContentContext& at) {
    auto it = value.find(key);
    if (it == value.end()) {
        if (!(fallback > 0)) at.At(key).Fail("a camera speed is needed");
        return fallback;
    }
    if (!it->is_number() || !(it->get<double>() > 0) || !(it->get<double>() <= MaxMagnitude))
        at.At(key).Fail("a camera speed must be above 0 (the move lasts distance / speed)");
    return static_cast<float>(it->get<double>());
}

void RegisterPresentationInputContent() {
    Platform::Input::RegisterInputContentTypes();

    Register<Core::ObservablePointerClickWithinThresholdTrigger>(
        "ObservablePointerClickWithinThresholdTrigger", {"threshold"},
        [](auto& t, const json& v, const auto& at) {
            // The trigger's own threshold is the fallback, so leaving out the key writes the same
            // value back.
            t.SetThreshold(ReadNumber(v, "threshold", t.Threshold(), at, 0.0001, 1));
        });

    // Input.
    Register<InputController>(
        "InputController", {"regularModule", "restrictedModule", "gestureInput"},
        [](auto& c, const json& v, const auto& at) {
            c.regularModule =
                ReadLink<Platform::Input::StandaloneInputModule>(v, "regularModule", at);
            c.restrictedModule = ReadLink<RestrictedInputModule>(v, "restrictedModule", at);
            c.gestureInput = ReadLink<Platform::Input::GestureInput>(v, "gestureInput", at);
        });
    Register<RestrictedInputModule>("RestrictedInputModule",
                                    Platform::Input::StandaloneSettingFields(),
                                    [](auto& m, const json& v, const auto& at) {
                                        // The restricted module takes the same settings as the
                                        // standalone one, so both its key list and its reader come
                                        // from the platform and stay in step.
                                        Platform::Input::RegisterStandaloneSettings(m, v, at);
                                    });
    Register<ButtonInputObject>(
        "ButtonInputObject", Fields(InputObjectFields, {"interactionsCount", "backButtonCounts"}),
        [](auto& o, const json& v, const auto& at) {
            ReadInputObject(o, v, at);
            o.interactionsCount = ReadCount(v, "interactionsCount", 1, at);
            o.backButtonCounts = at.Bool(v, "backButtonCounts", false);
        });
    Register<ClickInputObject>("ClickInputObject", Fields(InputObjectFields, {"clickCount"}),
                               [](auto& o, const json& v, const auto& at) {
                                   ReadInputObject(o, v, at);
                                   o.clickCount = ReadCount(v, "clickCount", 1, at);
                               });
    Register<FacilityCollectionInputObject>(
        "FacilityCollectionInputObject", Fields(InputObjectFields, {"facility", "anyTier", "tier"}),
        [](auto& o, const json& v, const auto& at) {
            ReadInputObject(o, v, at);
            o.facility = at.Int32(v, "facility", 0);
            // A missing anyTier means true. The tier is read whatever anyTier says, so a value of
            // the wrong kind is reported even when any tier will do.
            o.anyTier = at.Bool(v, "anyTier", true);
            o.tier = at.Int32(v, "tier", 0);
        });
    Register<InteractableButtonInputObject>(
        "InteractableButtonInputObject", Fields(InputObjectFields, {"button"}),
        [](auto& o, const json& v, const auto& at) {
            ReadInputObject(o, v, at);
            // The link is typed as the Behaviour base, so this reader does not tie the button to
            // one concrete button class.
            o.button = ReadLink<Platform::Engine::Behaviour>(v, "button", at);
        });
    Register<RadioButtonGroupInputObject>(
        "RadioButtonGroupInputObject", Fields(InputObjectFields, {"group", "inverse", "tabIndex"}),
        [](auto& o, const json& v, const auto& at) {
            ReadInputObject(o, v, at);
            o.group = ReadLink<Platform::Engine::Behaviour>(v, "group", at);
            o.inverse = at.Bool(v, "inverse", false);
            o.tabIndex = at.Int32(v, "tabIndex", 0);
        });
    Register<ClickWithinThresholdDispatcher>(
        "ClickWithinThresholdDispatcher", {"clickTrigger"},
        [](auto& d, const json& v, const auto& at) {
            d.clickTrigger =
                ReadLink<Core::ObservablePointerClickWithinThresholdTrigger>(v, "clickTrigger", at);
        });
    Register<GenericInputHandler>(
        "GenericInputHandler", {"clickTrigger", "elementType"},
        [](auto& h, const json& v, const auto& at) {
            h.clickTrigger =
                ReadLink<Core::ObservablePointerClickWithinThresholdTrigger>(v, "clickTrigger", at);
            h.elementType = ReadElementType(v, "elementType", h.elementType, at);
        });
    ContentTypes::RegisterAsset(
        "InputObjectsTags", {"tags"}, [](const json& v, const ContentContext& at) {
            auto tags = std::make_unique<InputObjectsTags>();
            tags->tags = ReadTags(v, at);
            // The explicit conversion to the Asset base gives the lambda the pointer type of the
            // registry instead of the concrete one.
            return std::unique_ptr<Platform::Engine::Asset>(std::move(tags));
        });

    // The camera.
    Register<CameraMovementController>(
        "CameraMovementController",
        {"moveSpeed", "inertiaFadeSpeed", "cameraZoom", "Axis", "currentCamera"},
        [](auto& m, const json& v, const auto& at) {
            // A minimum of 0 lets content switch movement off but rejects a negative speed, which
            // would reverse it.
            m.moveSpeed = ReadNumber(v, "moveSpeed", m.moveSpeed, at, 0);
            m.inertiaFadeSpeed = ReadNumber(v, "inertiaFadeSpeed", m.inertiaFadeSpeed, at, 0);
            m.cameraZoom = ReadLink<CameraZoomController>(v, "cameraZoom", at);
            m.Axis = ReadAxis(v, at);
            m.currentCamera = ReadLink<Platform::Engine::Camera>(v, "currentCamera", at);
        });
    // The tilt belongs to the scene object and not to the behaviour, so it cannot be tested in the
    // fill function above. This check is registered under the behaviour's name and receives the
    // object with its JSON.
    ContentTypes::RegisterObjectCheck("CameraMovementController", CheckRigTilt);
    Register<CameraZoomController>(
        "CameraZoomController", {"zoomInverseSpeed", "cam", "listener", "zoom"},
        [](auto& z, const json& v, const auto& at) {
            // The minimum of 0.001 keeps the inverse speed above 0.
            z.zoomInverseSpeed = ReadNumber(v, "zoomInverseSpeed", z.zoomInverseSpeed, at, 0.001);
            z.cam = ReadLink<Platform::Engine::Camera>(v, "cam", at);
            z.listener = ReadLink<Platform::Engine::SceneObject>(v, "listener", at);
            // An absent key keeps the default bounds. A present one must be a pair in rising
            // order: [2, 8] passes, while [8, 2], [5, 5] and [0, 8] fail.
            if (auto it = v.find("zoom"); it != v.end()) {
                const auto field = at.At("zoom");
                // The shape and the number types are tested first, because the get calls below
                // would otherwise throw the JSON library's own error, without the key's place in
                // the content.
                if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
                    !(*it)[1].is_number())
                    field.Fail("expected [smallest size, largest size]");
                const double a = (*it)[0].get<double>(), b = (*it)[1].get<double>();
                // Checking just the second bound against the maximum is enough, since the first is
                // already known to be smaller.
                if (!(a > 0) || !(b > a) || b > MaxMagnitude)
                    field.Fail("the zoom bounds must be sizes above 0, the first below the second");
                z.zoom = {static_cast<float>(a), static_cast<float>(b)};
            }
            // This must follow the zoom block, so that the current bounds start from the loaded
            // ones, or from the defaults when the key is absent.
            z.currentZoom = z.zoom;
        });
    Register<CameraTarget>("CameraTarget", {"cameraTargetTag"},
                           [](auto& t, const json& v, const auto& at) {
                               t.cameraTargetTag = at.String(v, "cameraTargetTag");
                           });
    ContentTypes::RegisterAsset(
        "CameraTargetsTags", {"tags"}, [](const json& v, const ContentContext& at) {
            auto tags = std::make_unique<CameraTargetsTags>();
            tags->tags = ReadTags(v, at);
            return std::unique_ptr<Platform::Engine::Asset>(std::move(tags));
        });
    Register<CameraVideoController>("CameraVideoController", {"player", "fadeTime"},
                                    [](auto& c, const json& v, const auto& at) {
                                        c.player = ReadLink<Platform::Engine::VideoPlayer>(
                                            v, "player", at);
                                        c.fadeTime = ReadNumber(v, "fadeTime", c.fadeTime, at, 0);
                                    });
    Register<CameraRenderToTexture>("CameraRenderToTexture", {}, nullptr);
    Register<UiActionViewCamera>("UiActionViewCamera", {}, nullptr);
    Register<CameraInputHandler>(
        "CameraInputHandler",
        {"IsMovementEnabled", "MovementSpeed", "IsZoomEnabled", "NearOrtoZoom", "FarOrtoZoom",
         "ZoomSpeed", "BottomLeftPoint", "TopRightPoint"},
        [](auto& h, const json& v, const auto& at) {
            h.IsMovementEnabled = at.Bool(v, "IsMovementEnabled", true);
            h.MovementSpeed = ReadNumber(v, "MovementSpeed", h.MovementSpeed, at, 0);
            h.IsZoomEnabled = at.Bool(v, "IsZoomEnabled", true);
            h.NearOrtoZoom = ReadNumber(v, "NearOrtoZoom", h.NearOrtoZoom, at, 0.001);
            h.FarOrtoZoom = ReadNumber(v, "FarOrtoZoom", h.FarOrtoZoom, at, 0.001);
            // Tested after both values are read, so defaults take part too: content that sets just
            // a near zoom at or above the default far zoom fails here. Equal values fail as well.
            if (!(h.FarOrtoZoom > h.NearOrtoZoom))
                at.At("FarOrtoZoom").Fail("the far zoom must be larger than the near one");
            h.ZoomSpeed = ReadNumber(v, "ZoomSpeed", h.ZoomSpeed, at, 0);
            h.BottomLeftPoint = ReadLink<Platform::Engine::SceneObject>(v, "BottomLeftPoint", at);
            h.TopRightPoint = ReadLink<Platform::Engine::SceneObject>(v, "TopRightPoint", at);
        });
}

}  // namespace Project
