/*
 * Registers how authored JSON becomes input behaviours: each registration pairs a type name and a
 * field list with a reader that fills the component. The five input-object types share
 * InputObjectFields and ReadInputObject, so their common part is read alike and only the extra
 * fields differ. The tag list is registered as an asset, not as a behaviour. Checks made here
 * report a bad value through the content context at the key concerned.
 */
#include "presentation/world/input/InputContent.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/reactive/ObservablePointerTriggers.h"
#include "platform/input/InputContent.h"
#include "presentation/ui/content/UiJson.h"
#include "presentation/ui/input_objects/ScreenInputObjects.h"
#include "presentation/world/WorldJson.h"
#include "presentation/world/input/ClickDispatch.h"
#include "presentation/world/input/InputController.h"
#include "presentation/world/input/InputObject.h"
#include "presentation/world/input/RestrictedInputModule.h"

namespace Project {

using namespace WorldJson;
using Core::UI::Json::ReadElementType;
using Core::UI::Json::ReadLink;
using nlohmann::json;
using Platform::Engine::ContentTypes;

namespace {

// The first list is taken by value, so the shared InputObjectFields is never changed. Its six
// names plus interactionsCount and backButtonCounts, for example, give a list of eight, common
// names first.
std::vector<std::string> Fields(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// These names must match the keys that ReadInputObject reads; a new common field has to be added
// in both places.
const std::vector<std::string> InputObjectFields = {"inputObjectTag",
                                                    "usePointer",
                                                    "pointerRoot",
                                                    "pointerTemplate",
                                                    "hidePointerOnScreenOpened",
                                                    "overridePointerSorting"};

void ReadInputObject(InputObject& o, const json& v, const ContentContext& at) {
    o.inputObjectTag = at.String(v, "inputObjectTag", "");
    o.usePointer = at.Bool(v, "usePointer", false);
    o.pointerRoot = ReadLink<Platform::Engine::SceneObject>(v, "pointerRoot", at);
    o.pointerTemplate = ReadLink<Platform::Engine::SceneObject>(v, "pointerTemplate", at);
    // The template is required only while usePointer is on, and pointerRoot may be left out in
    // either case. The check asks whether the link is set; it does not resolve it.
    if (o.usePointer && !o.pointerTemplate.IsSet())
        at.At("pointerTemplate").Fail("an input object that uses a pointer needs its template");
    o.hidePointerOnScreenOpened = at.Bool(v, "hidePointerOnScreenOpened", false);
    o.overridePointerSorting = at.Bool(v, "overridePointerSorting", false);
}

// The fallback passes through the same check, so callers must give 1 or more. With a fallback of
// 1, a missing key yields 1, while an authored 0 or -2 fails at that key.
int ReadCount(const json& v, const char* key, int fallback, const ContentContext& at) {
    const int count = at.Int32(v, key, fallback);
    if (count < 1) at.At(key).Fail("expected 1 or more");
    return count;
}

}  // namespace

void RegisterPresentationInputContent() {
    Platform::Input::RegisterInputContentTypes();

    Register<Core::ObservablePointerClickWithinThresholdTrigger>(
        "ObservablePointerClickWithinThresholdTrigger", {"threshold"},
        [](auto& t, const json& v, const auto& at) {
            // The trigger's present threshold is the fallback, so leaving the field out keeps the
            // component's own default. The limits are 0.0001 and 1, so zero lies outside them.
            t.SetThreshold(Number(v, "threshold", t.Threshold(), at, 0.0001, 1));
        });

    // Input.
    Register<InputController>(
        "InputController", {"regularModule", "restrictedModule", "gestureInput"},
        [](auto& c, const json& v, const auto& at) {
            // The controller resolves these links each time it switches mode and skips one that
            // gives nothing, so an omitted link leaves only that part of the switch undone.
            c.regularModule =
                ReadLink<Platform::Input::StandaloneInputModule>(v, "regularModule", at);
            c.restrictedModule = ReadLink<RestrictedInputModule>(v, "restrictedModule", at);
            c.gestureInput = ReadLink<Platform::Input::GestureInput>(v, "gestureInput", at);
        });
    // The field list and the reader both come from the platform's standalone module helpers, so
    // the restricted module is authored with the same settings as the regular one.
    Register<RestrictedInputModule>("RestrictedInputModule",
                                    Platform::Input::StandaloneSettingFields(),
                                    [](auto& m, const json& v, const auto& at) {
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
            // anyTier is true unless authored otherwise, even when tier is given; nothing here
            // ties the two together.
            o.anyTier = at.Bool(v, "anyTier", true);
            o.tier = at.Int32(v, "tier", 0);
        });
    Register<InteractableButtonInputObject>(
        "InteractableButtonInputObject", Fields(InputObjectFields, {"button"}),
        [](auto& o, const json& v, const auto& at) {
            ReadInputObject(o, v, at);
            // The link is read as a plain Behaviour, so this reader does not check what kind of
            // component it points to. The group link below is read the same way.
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
            // When this is left out, Start falls back to the trigger on the handler's own object,
            // as the dispatcher does.
            h.clickTrigger =
                ReadLink<Core::ObservablePointerClickWithinThresholdTrigger>(v, "clickTrigger", at);
            // The handler's own default, Unknown, is the fallback, so this call passes it on when
            // the field is missing.
            h.elementType = ReadElementType(v, "elementType", h.elementType, at);
        });
    ContentTypes::RegisterAsset(
        "InputObjectsTags", {"tags"}, [](const json& v, const ContentContext& at) {
            auto tags = std::make_unique<InputObjectsTags>();
            tags->tags = Tags(v, at);
            // The explicit base type makes the lambda return a pointer to Asset; the concrete
            // pointer is needed until here to fill the tags.
            return std::unique_ptr<Platform::Engine::Asset>(std::move(tags));
        });
}

}  // namespace Project
