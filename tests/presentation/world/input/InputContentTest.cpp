/*
 * Checks how objects with input behaviours are read from JSON. The first test passes unusable
 * snippets to the fixture's Fault and compares the field path it reports. The second reads a whole
 * input root, instantiates it in a scene and drives the copy's controller, which must reach its
 * modules through the links that were read.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/assets/ContentLoader.h"
#include "platform/scene/Scene.h"
#include "presentation/PresentationContent.h"
#include "presentation/world/TemplateReaderTest.h"
#include "presentation/world/input/InputController.h"

using Platform::Engine::ContentContext;
using Platform::Engine::ContentError;
using Platform::Engine::ContentTypes;

namespace {

class InputContentTest : public Testing::TemplateReaderTest {};

TEST_F(InputContentTest, TheReadersRefuseWhatTheyCannotUse) {
    struct Case {
        const char* name;
        const char* json;
        // JSON pointer to the field at fault: "/behaviours/0/pointerTemplate" is that key in the
        // first behaviour, and it is reported even though the snippet leaves the key out.
        const char* field;
    };
    const Case cases[] = {
        {"a pointer without a template", R"({"name": "Button",
            "behaviours": [{"type": "ButtonInputObject", "usePointer": true}]})",
         "/behaviours/0/pointerTemplate"},
        {"no interactions", R"({"name": "Button",
            "behaviours": [{"type": "ButtonInputObject", "interactionsCount": 0}]})",
         "/behaviours/0/interactionsCount"},
        {"unknown layer", R"({"name": "Figure", "layer": "Agents"})", "/layer"},
    };
    // A mismatch does not stop the loop, so one run reports every case that fails, each by its
    // name.
    for (const Case& c : cases)
        EXPECT_EQ(Fault(c.json), c.field) << c.name;
}

TEST_F(InputContentTest, AnInputRootLinksItsModules) {
    const auto json = nlohmann::json::parse(R"({"name": "Input", "behaviours": [
        {"type": "EventSystem"},
        {"type": "StandaloneInputModule", "repeatDelay": 0.25},
        {"type": "RestrictedInputModule", "enabled": false, "inputActionsPerSecond": 4},
        {"type": "GestureInput"},
        {"type": "InputController", "regularModule": "", "restrictedModule": "",
         "gestureInput": ""}]})");
    auto root = ContentTypes::MakeTemplate(json, ContentContext{"input.json", ""});
    auto& scene = Platform::Engine::SceneManager::CreateScene("Input");
    auto& copy = Platform::Engine::SceneManager::Instantiate(*root, nullptr);
    (void)scene;
    auto* controller = copy.GetBehaviour<Project::InputController>();
    ASSERT_NE(controller, nullptr);
    auto* restricted = controller->restrictedModule.Get(*controller);
    ASSERT_NE(restricted, nullptr);
    EXPECT_FLOAT_EQ(restricted->inputActionsPerSecond, 4);
    EXPECT_FALSE(restricted->Enabled());
    // The delay of 0.25 is written on the standard module alone, so reading it here shows which
    // module the link found.
    EXPECT_FLOAT_EQ(controller->regularModule.Get(*controller)->repeatDelay, 0.25f);
    // The restricted module is not the standard one, though it is one too.
    EXPECT_NE(static_cast<Platform::Input::StandaloneInputModule*>(restricted),
              controller->regularModule.Get(*controller));
    // Starts from the disabled state given in the JSON, so the enabled module below is the work of
    // this switch.
    controller->SwitchToRestricted();
    EXPECT_TRUE(restricted->Enabled());
    EXPECT_FALSE(controller->gestureInput.Get(*controller)->Enabled());
}

}  // namespace
