/*
 * Checks UI content from three sides: single broken behaviours, the screen fixtures as a whole
 * folder, and the authored UI root once it is laid out. The first two need no scene and only
 * register content types before they parse or validate. The last builds a full UiTestWorld on the
 * data folder, adds probe panels and measures where they are drawn at two screen sizes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/assets/AssetFiles.h"
#include "framework/assets/DataValidator.h"
#include "platform/assets/ContentLoader.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/SafeAreaPadding.h"
#include "platform/ui/UiDrawList.h"
#include "presentation/PresentationContent.h"
#include "presentation/ui/UiTestWorld.h"

namespace Core::UI {
namespace {

using Platform::Engine::ContentContext;
using Platform::Engine::ContentError;
using Platform::Engine::ContentTypes;

// Wraps one behaviour in a minimal template and returns the text of the error it raises. The
// behaviour is the sole entry of the array and the context names the file t.json, which is why the
// expected texts begin with "t.json: /behaviours/0".
std::string TemplateError(const nlohmann::json& behaviour) {
    // The behaviour is a JSON object and not a name and value pair, so the inner braces make an
    // array of one element.
    const nlohmann::json value = {{"name", "T"}, {"behaviours", {behaviour}}};
    try {
        ContentTypes::MakeTemplate(value, ContentContext{"t.json", ""});
    } catch (const ContentError& e) {
        // Only ContentError is turned into text. Another exception type leaves the function and
        // fails the test.
        return e.what();
    }
    // This text matches no expected prefix, so a behaviour that is wrongly accepted shows up as a
    // failed case.
    return "no error";
}

TEST(UiContentTest, BadFieldsAreContentErrorsNamingTheField) {
    // The cases refer to behaviours by type name, so the types must be known before the first
    // template is made.
    Project::RegisterPresentationContent();
    // Pairs a behaviour's JSON with the start of its error. The path in the error goes down to the
    // offending element: for "mode": ["Next", 4] the first entry is valid and the second is not,
    // which gives /behaviours/0/mode/1.
    struct Case {
        const char* behaviour;
        const char* expected;
    } cases[] = {
        {R"({"type": "CanvasShowHandler", "mode": "Sideways"})",
         "t.json: /behaviours/0/mode: unknown mode Sideways"},
        {R"({"type": "CanvasShowHandler", "mode": 1})",
         "t.json: /behaviours/0/mode: only the flags 2 to 128"},
        {R"({"type": "CanvasShowHandler", "mode": ["Next", 4]})",
         "t.json: /behaviours/0/mode/1: expected a mode name"},
        {R"({"type": "CanvasShowHandler", "canvas": 5})",
         "t.json: /behaviours/0/canvas: expected a path"},
        {R"({"type": "SceneObjectShowHandler", "delay": 1e300})",
         "t.json: /behaviours/0/delay: out of the float range"},
        {R"({"type": "CameraToggleShowHideHandler", "turnOffDelay": -1})",
         "t.json: /behaviours/0/turnOffDelay: a time cannot be negative"},
        {R"({"type": "UiElementTypeShowHideHandler", "uiElementType": "Nope"})",
         "t.json: /behaviours/0/uiElementType: unknown screen id Nope"},
        {R"({"type": "UiElementTypeShowHideHandler", "uiElementType": 12345})",
         "t.json: /behaviours/0/uiElementType: unknown screen id"},
        {R"({"type": "CanvasGroupScreenHandler", "screens": ["Store", true]})",
         "t.json: /behaviours/0/screens/1: expected a screen id"},
        {R"({"type": "AlphaShowHideHandler", "showTransitions": [{"ease": "Wobbly"}]})",
         "t.json: /behaviours/0/showTransitions/0/ease: unknown ease Wobbly"},
        {R"({"type": "TweenConstructorBehaviour",
             "tweenConstructor": {"steps": [{"stepType": "Dance"}]}})",
         "t.json: /behaviours/0/tweenConstructor/steps/0/stepType: expected Tween"},
        {R"({"type": "TweenConstructorBehaviour",
             "tweenConstructor": {"steps": [{"stepType": "Tween", "tweenInfo": {"type": "Spin"}}]}})",
         "t.json: /behaviours/0/tweenConstructor/steps/0/tweenInfo/type: expected CanvasGroup"},
        {R"({"type": "TweenConstructorBehaviour", "tweenConstructor": {"loopCycles": -2}})",
         "t.json: /behaviours/0/tweenConstructor/loopCycles"},
        {R"({"type": "UiManager", "elementInfos": [{"elementType": "Store"}]})",
         "t.json: /behaviours/0/elementInfos/0/source: required field is missing"},
        {R"({"type": "UiManager", "elementInfos": [{"source": {"sourceType": "Teleport"}}]})",
         "t.json: /behaviours/0/elementInfos/0/source/sourceType: expected Addressable"},
        {R"({"type": "UiManager", "elementInfos": [{"scalerType": 7, "source": "x"}]})",
         "t.json: /behaviours/0/elementInfos/0/scalerType: expected 0, 20 or 100"},
        // Misspelt keys inside nested values would leave their fields at the defaults.
        {R"({"type": "UiManager", "elementInfos": [{"elementTyp": "Store", "source": "x"}]})",
         "t.json: /behaviours/0/elementInfos/0/elementTyp: unknown field elementTyp"},
        {R"({"type": "UiManager", "elementInfos": [{"source": {"sourceType": "Addressable",
             "assetRef": {"guid": "x", "subObject": "y"}}}]})",
         "t.json: /behaviours/0/elementInfos/0/source/assetRef/subObject: unknown field"},
        {R"({"type": "TransitionButton", "transitionHandlers": [{"path": "", "componnet": 1}]})",
         "t.json: /behaviours/0/transitionHandlers/0/componnet: unknown field componnet"},
        {R"({"type": "AnchoredPositionShowHideHandler", "show": [{"form": [0, 0]}]})",
         "t.json: /behaviours/0/show/0/form: unknown field form"},
        {R"({"type": "TweenConstructorBehaviour",
             "tweenConstructor": {"steps": [{"stepType": "Interval", "intreval": 1}]}})",
         "t.json: /behaviours/0/tweenConstructor/steps/0/intreval: unknown field intreval"},
        {R"({"type": "RectAreas", "rects": [{"rect": [0, 0, 1, 1], "hieght": 2}]})",
         "t.json: /behaviours/0/rects/0/hieght: unknown field hieght"},
        {R"({"type": "CanvasGroup", "alpha": 2})", "t.json: /behaviours/0/alpha: out of range"},
        {R"({"type": "CanvasScaler", "referenceResolution": [0, 5]})",
         "t.json: /behaviours/0/referenceResolution: expected a size"},
        {R"({"type": "PanelsLayoutElement", "indexOffset": -1})",
         "t.json: /behaviours/0/indexOffset: expected 0 or more"},
        {R"({"type": "SceneObjectsShowHideHandlerV2", "showTransitions": [{"enable": 1}]})",
         "t.json: /behaviours/0/showTransitions/0/enable: expected true or false"},
    };
    for (const auto& c : cases) {
        // Parsing happens outside TemplateError's try block, so malformed JSON in a case ends the
        // test with an exception and does not count as a content error.
        const std::string error = TemplateError(nlohmann::json::parse(c.behaviour));
        // Only the beginning is compared, so an expected text may stop early, as the loopCycles
        // case does right after the field's path. EXPECT lets the remaining cases run after a
        // failure, and the message prints both texts.
        EXPECT_TRUE(error.starts_with(c.expected)) << error << "\n  expected " << c.expected;
    }
}

TEST(UiContentTest, TheScreenFixturesPassTheValidator) {
    Project::RegisterPresentationContent();
    Core::RegisterAssetContentTypes();
    // No UiTestWorld is created here, so the test-only type that its constructor would register
    // has to be added by hand, after the product's own types.
    ContentTypes::RegisterBehaviour("ThrowingElement", {},
                                    [](const nlohmann::json&, const ContentContext&) {
                                        return std::make_unique<Testing::ThrowingElement>();
                                    });
    std::vector<std::string> errors;
    // Gathers the text of each problem, so that a failure can print one and not merely report that
    // something is wrong.
    for (const auto& problem :
         Core::DataValidator(std::string(PARAVAULT_FIXTURES_DIR) + "/screens").Run())
        errors.push_back(problem.Text());
    // The streamed message is evaluated only when the check fails, that is when the list has an
    // entry, so front() is not called on an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST(UiContentTest, TheAuthoredUiRootFitsAPhoneWithANotchAndADesktopWindow) {
    // The data folder replaces the default fixtures, so the root under test is the authored
    // templates/UiRoot.json.
    Testing::UiTestWorld world(std::string(PARAVAULT_SOURCE_DIR) + "/data");
    UiManager& manager = world.Manager();
    auto& scene = world.GetScene();
    // Ties the manager's stored references to the scene paths under which the probe panels are
    // placed below. ASSERT stops the test here, as measurements under the wrong parents would mean
    // nothing.
    ASSERT_EQ(manager.expandedSafe.Get(manager), scene.Find("UI/Expanded/Safe"));
    ASSERT_EQ(manager.expandedRaw.Get(manager), scene.Find("UI/Expanded/Raw"));
    ASSERT_EQ(manager.scaledRaw.Get(manager), scene.Find("UI/Scaled/Raw"));
    // A full-screen panel under each parent.
    auto stretchedImage = [](Platform::Engine::SceneObject* parent) {
        // Anchors from 0 to 1 with a zero sizeDelta make the panel exactly as large as its parent,
        // so its drawn rectangle reveals the parent's. The image puts it in the draw list, and its
        // address identifies it there.
        auto& object = parent->AddChild("Panel");
        auto& rect = object.AddBehaviour<Platform::Ui::RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        return &object.AddBehaviour<Platform::Ui::Image>();
    };
    auto* safe = stretchedImage(scene.Find("UI/Expanded/Safe"));
    auto* raw = stretchedImage(scene.Find("UI/Expanded/Raw"));
    auto* scaled = stretchedImage(scene.Find("UI/Scaled/Raw"));
    auto screenRectOf = [](const Platform::Ui::Image* image) {
        // The list is collected anew on each call, so the result follows the current layout. An
        // image that is not drawn gives an empty rectangle, which the height checks reject.
        std::vector<Platform::Ui::DrawItem> items;
        Platform::Ui::CollectDrawList(items);
        for (const auto& item : items)
            if (item.graphic == image) return item.screenRect;
        return Platform::Ui::Rect{};
    };

    // The safe area starts at 80 and is 2220 high, so it ends at 2300 and leaves 100 of the 2400
    // for the notch.
    Platform::Engine::Screen::SetResolution(1080, 2400);
    Platform::Engine::Screen::SetSafeArea({0, 80, 1080, 2220});  // a bar below, a notch above
    manager.ActivateMainSafePadding();
    // A frame passes between changing the screen and measuring, so the engine's updates can react
    // to the new size.
    world.Frames();
    const auto safeRect = screenRectOf(safe);
    EXPECT_NEAR(safeRect.y, 80, 0.5f);
    EXPECT_NEAR(safeRect.height, 2220, 0.5f);
    // The raw parent ignores the safe area and keeps the whole height.
    EXPECT_NEAR(screenRectOf(raw).height, 2400, 0.5f);

    // No new safe area is set. The safe panel must still fill the window, so the inset of 80 from
    // the phone may not survive the change of resolution.
    Platform::Engine::Screen::SetResolution(1920, 1080);  // a desktop window
    world.Frames();
    for (const auto* image : {safe, raw, scaled}) {
        const auto r = screenRectOf(image);
        EXPECT_NEAR(r.x, 0, 0.5f);
        EXPECT_NEAR(r.width, 1920, 0.5f);
        EXPECT_NEAR(r.height, 1080, 0.5f);
    }
}

}  // namespace
}  // namespace Core::UI
