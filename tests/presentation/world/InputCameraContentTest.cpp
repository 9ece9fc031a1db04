/*
 * Checks that the JSON readers of the presentation behaviours refuse bad values at the right
 * field, and that an input root read from JSON becomes a linked set of modules. The content types
 * are registered first, since the JSON names behaviours by type. One test sends a table of small
 * templates through Fault, which turns a ContentError into the path of its field. The other makes
 * a copy of a template and works through the copy's controller.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/assets/ContentLoader.h"
#include "platform/scene/Scene.h"
#include "presentation/PresentationContent.h"
#include "presentation/world/camera/CameraMovementController.h"
#include "presentation/world/camera/CameraZoomController.h"
#include "presentation/world/input/InputController.h"

using Platform::Engine::ContentContext;
using Platform::Engine::ContentError;
using Platform::Engine::ContentTypes;

namespace {

class InputCameraContentTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so registration runs again in the same process and
    // must bear being repeated.
    InputCameraContentTest() { Project::RegisterPresentationContent(); }
    ~InputCameraContentTest() override { Platform::Engine::SceneManager::Reset(); }

    // The field the reader names for a template, or "read" when it is read.
    static std::string Fault(const std::string& text) {
        // The template itself is thrown away, as only the outcome counts. Malformed JSON raises
        // the parser's own exception, which is not caught here, so a typo in a case fails the test
        // instead of passing as a refused field.
        try {
            ContentTypes::MakeTemplate(nlohmann::json::parse(text), ContentContext{"t.json", ""});
        } catch (const ContentError& e) {
            EXPECT_EQ(e.File(), "t.json");
            return e.Field();
        }
        return "read";
    }
};

TEST_F(InputCameraContentTest, TheReadersRefuseWhatWouldDivideByZero) {
    // The name only labels a failure. The field is the expected result of Fault: a path into the
    // JSON such as /children/0/rotation, or the word for a template that was read.
    struct Case {
        const char* name;
        const char* json;
        const char* field;
    };
    // The rig cases turn on pitch: 50 degrees looks down and passes, while a yaw of 30 or a pitch
    // of 180 leaves the view level and is refused. Without a rotation there is no such field to
    // name, so the path is that of the template itself. Limits must differ too: zoom 9 to 9 has a
    // range of 0 and fails, 9 to 36 passes, and clip planes that are both 5 fail at the far one.
    const Case cases[] = {
        {"tilted rig", R"({"name": "Rig", "rotation": [50, 0, 0],
            "behaviours": [{"type": "CameraMovementController"}]})",
         "read"},
        {"level rig", R"({"name": "Rig", "rotation": [0, 30, 0],
            "behaviours": [{"type": "CameraMovementController"}]})",
         "/rotation"},
        {"rig without a rotation (level)", R"({"name": "Rig",
            "behaviours": [{"type": "CameraMovementController"}]})",
         ""},
        {"level rig below",
         R"({"name": "Root", "children": [{"name": "Rig", "rotation": [180, 0, 0],
            "behaviours": [{"type": "CameraMovementController"}]}]})",
         "/children/0/rotation"},
        {"zoom speed 0", R"({"name": "Screen",
            "behaviours": [{"type": "ZoomShowHideHandler", "showZoomSpeed": 0}]})",
         "/behaviours/0/showZoomSpeed"},
        {"restore speed below 0", R"({"name": "Screen",
            "behaviours": [{"type": "RestoreZoomHideHandler", "zoomSpeed": -2}]})",
         "/behaviours/0/zoomSpeed"},
        {"equal zoom bounds", R"({"name": "Rig", "rotation": [50, 0, 0],
            "behaviours": [{"type": "CameraZoomController", "zoom": [9, 9]}]})",
         "/behaviours/0/zoom"},
        {"zoom bounds in order", R"({"name": "Rig",
            "behaviours": [{"type": "CameraZoomController", "zoom": [9, 36]}]})",
         "read"},
        {"clip planes crossed", R"({"name": "Camera",
            "behaviours": [{"type": "Camera", "nearClipPlane": 5, "farClipPlane": 5}]})",
         "/behaviours/0/farClipPlane"},
        {"a pointer without a template", R"({"name": "Button",
            "behaviours": [{"type": "ButtonInputObject", "usePointer": true}]})",
         "/behaviours/0/pointerTemplate"},
        {"no interactions", R"({"name": "Button",
            "behaviours": [{"type": "ButtonInputObject", "interactionsCount": 0}]})",
         "/behaviours/0/interactionsCount"},
        {"unknown layer", R"({"name": "Figure", "layer": "Agents"})", "/layer"},
    };
    // EXPECT lets the loop go on after a mismatch, so one run shows every failing case.
    for (const Case& c : cases)
        EXPECT_EQ(Fault(c.json), c.field) << c.name;
}

TEST_F(InputCameraContentTest, AnInputRootLinksItsModules) {
    const auto json = nlohmann::json::parse(R"({"name": "Input", "behaviours": [
        {"type": "EventSystem"},
        {"type": "StandaloneInputModule", "repeatDelay": 0.25},
        {"type": "RestrictedInputModule", "enabled": false, "inputActionsPerSecond": 4},
        {"type": "GestureInput"},
        {"type": "InputController", "regularModule": "", "restrictedModule": "",
         "gestureInput": ""}]})");
    auto root = ContentTypes::MakeTemplate(json, ContentContext{"input.json", ""});
    // The scene only has to exist before the copy is made; nothing else in the test uses the
    // reference.
    auto& scene = Platform::Engine::SceneManager::CreateScene("Input");
    auto& copy = Platform::Engine::SceneManager::Instantiate(*root, nullptr);
    (void)scene;
    auto* controller = copy.GetBehaviour<Project::InputController>();
    ASSERT_NE(controller, nullptr);
    auto* restricted = controller->restrictedModule.Get(*controller);
    ASSERT_NE(restricted, nullptr);
    // The numbers 4 and 0.25 were given to different modules, so reading each through its own link
    // shows that the links were not swapped.
    EXPECT_FLOAT_EQ(restricted->inputActionsPerSecond, 4);
    EXPECT_FALSE(restricted->Enabled());
    EXPECT_FLOAT_EQ(controller->regularModule.Get(*controller)->repeatDelay, 0.25f);
    // The restricted module is not the standard one, though it is one too.
    EXPECT_NE(static_cast<Platform::Input::StandaloneInputModule*>(restricted),
              controller->regularModule.Get(*controller));
    // The restricted module was read as disabled, so it is this call that turns it on, and it
    // turns the gestures off as well.
    controller->SwitchToRestricted();
    EXPECT_TRUE(restricted->Enabled());
    EXPECT_FALSE(controller->gestureInput.Get(*controller)->Enabled());
}

}  // namespace
