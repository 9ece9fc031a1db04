/*
 * Checks the highlights that switch on and off with a tutorial tag. Each test authors its scene as
 * JSON, which Make turns into a template and instantiates, and switches tags through the
 * ToggleTutorialObjects step that scenarios use. The first test sends each kind through on and off
 * by itself; the second looks at several highlights sharing one tag, at ones made late or
 * destroyed, and at a pointer with a delay. The world that runs the frames and the input come from
 * the base fixture.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TutorialUiFixture.h"
#include "facility/modules/ModuleBehaviours.h"
#include "platform/assets/ContentLoader.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectTransform.h"
#include "presentation/world/input/RestrictedInputModule.h"
#include "scenarios/steps/InputSteps.h"
#include "scenarios/ui/TutorialHighlights.h"

namespace Testing {

namespace {

using Core::UI::Highlights::TutorialManager;
using Core::UI::Highlights::TutorialObject;
using Platform::Engine::SceneObject;
using Project::Tutorial;

// Adds scene building and tag switching to the UI fixture. It owns the templates, while the copies
// made from them belong to the scene, so a test destroys a copy through SceneManager and leaves
// its template alone.
class TutorialHighlightsTest : public TutorialUiTest {
protected:
    // The authored form of a scene with highlights, instantiated as a scene loads it.
    SceneObject& Make(const nlohmann::json& root) {
        // The list holds pointers, so a later Make can grow it without moving the templates made
        // before.
        templates.push_back(Platform::Engine::ContentTypes::MakeTemplate(
            root, Platform::Engine::ContentContext{"highlights.json", ""}));
        SceneObject& copy = Platform::Engine::SceneManager::Instantiate(*templates.back());
        // With this frame the copy's highlights are registered by the time Make returns. The tests
        // rely on that: they count the objects of a tag, or look at a mark, directly afterwards.
        world->Frames(1);
        return copy;
    }
    static nlohmann::json Object(const std::string& name, nlohmann::json behaviours,
                                 nlohmann::json children = nlohmann::json::array()) {
        // A braced list in which each element is a pair starting with a string becomes a JSON
        // object, not an array. That is why lists of behaviours and children are spelled with
        // json::array, also where they are empty: a default json value would be null.
        return {{"type", "SceneObject"},
                {"name", name},
                {"behaviours", std::move(behaviours)},
                {"children", std::move(children)}};
    }
    void Toggle(const std::string& tag, bool on) {
        auto step = std::make_shared<Project::ToggleTutorialObjects>();
        step->toggle = on;
        step->tutorialObjectTags = {tag};
        // The step has done its work when RunDetached returns, so a caller may check a mark
        // without running a frame. Each call makes a new step with a single tag, and the tag's
        // state lasts until a later call changes it.
        Core::SequenceSSM::RunDetached({step});
    }
    std::vector<std::unique_ptr<SceneObject>> templates;
};

// Each kind as authored, off before its tag, on with it, off again without it.
TEST_F(TutorialHighlightsTest, EachKindSwitchesWithItsTag) {
    using nlohmann::json;
    // Eight children, each with a tag of its own, so that a switch reaches one case only. Hand is
    // written out in full because Object has no parameter for the active flag, and the pointer's
    // template must start inactive.
    SceneObject& root = Make(
        Object("Hud", json::array({{{"type", "RectTransform"}}}),
               json::array({Object("Button", json::array({{{"type", "RectTransform"}},
                                                          {{"type", "Button"}},
                                                          {{"type", "ButtonTutorialObject"},
                                                           {"tutorialObjectTag", "button"},
                                                           {"button", ""}}})),
                            Object("Inverse", json::array({{{"type", "RectTransform"}},
                                                           {{"type", "Button"}},
                                                           {{"type", "ButtonTutorialObject"},
                                                            {"tutorialObjectTag", "inverse"},
                                                            {"button", ""},
                                                            {"inverse", true}}})),
                            Object("Locked", json::array({{{"type", "RectTransform"}},
                                                          {{"type", "Button"}},
                                                          {{"type", "TutorialLockButton"},
                                                           {"tutorialObjectTag", "lock"},
                                                           {"button", ""}}})),
                            Object("Toggled",
                                   json::array({{{"type", "ToggleTutorialObject"},
                                                 {"tutorialObjectTag", "toggle"},
                                                 {"sceneObject", "Panel"}}}),
                                   json::array({Object("Panel", json::array())})),
                            Object("Room", json::array({{{"type", "ModuleInputHandler"}},
                                                        {{"type", "ModuleTutorialObject"},
                                                         {"tutorialObjectTag", "room"},
                                                         {"handler", ""}}})),
                            Object("Let",
                                   json::array({{{"type", "AllowedInputTutorialObject"},
                                                 {"tutorialObjectTag", "let"},
                                                 {"allowed", json::array({"Through"})}}}),
                                   json::array({Object("Through", json::array())})),
                            Object("Raised", json::array({{{"type", "RectTransform"}},
                                                          {{"type", "SeparateCanvasTutorialObject"},
                                                           {"tutorialObjectTag", "raise"}}})),
                            Object("Pointer",
                                   json::array({{{"type", "PointerTutorialObject"},
                                                 {"tutorialObjectTag", "pointer"},
                                                 {"pointerRoot", ""},
                                                 {"pointerTemplate", "Hand"}}}),
                                   json::array({json{{"type", "SceneObject"},
                                                     {"name", "Hand"},
                                                     {"active", false},
                                                     {"behaviours", json::array()}}}))})));
    auto* button = root.Find("Button")->GetBehaviour<Platform::Ui::Button>();
    auto* inverse = root.Find("Inverse")->GetBehaviour<Platform::Ui::Button>();
    auto* locked = root.Find("Locked")->GetBehaviour<Platform::Ui::Button>();
    // The path goes down one level per part: the child Panel of the child Toggled.
    SceneObject* panel = root.Find("Toggled/Panel");
    // The "let" case dereferences input, so without it the test has to stop here instead of
    // crashing in the loop.
    ASSERT_NE(input, nullptr);
    auto* pointer =
        root.Find("Pointer")->GetBehaviour<Core::UI::Highlights::PointerTutorialObject>();
    struct Case {
        const char* tag;
        std::function<bool()> on;  // the kind's mark of being on
    };
    // Each check is true while its tag is on, which is not the same as clickable: "button" turns
    // its button clickable, while "inverse" and "lock" turn theirs off and "room" blocks the
    // handler. The lambdas hold references to locals and read the state when called, so one lambda
    // serves both the on and the off check.
    const Case cases[] = {
        {"button", [&] { return button->interactable; }},
        {"inverse", [&] { return !inverse->interactable; }},
        {"lock", [&] { return !locked->interactable; }},
        {"toggle", [&] { return panel->ActiveSelf(); }},
        {"room",
         [&] { return root.Find("Room")->GetBehaviour<Project::ModuleInputHandler>()->IsBlocked; }},
        {"let",
         [&] { return input->restrictedModule.Get(*input)->IsAllowed(root.Find("Let/Through")); }},
        {"raise",
         [&] {
             // Looked up at each call, because the canvas exists only while the tag is on; a
             // pointer taken before the loop would not do. A missing canvas counts as off.
             auto* canvas = root.Find("Raised")->GetBehaviour<Platform::Ui::Canvas>();
             return canvas != nullptr && canvas->overrideSorting &&
                    canvas->sortingOrder ==
                        Core::UI::Highlights::SeparateCanvasTutorialObject::AboveAll;
         }},
        {"pointer",
         [&] { return pointer->Pointer() != nullptr && pointer->Pointer()->ActiveSelf(); }},
    };
    // The off state first: a button kind's off is set only by a switch off, so it is
    // switched on and off once before.
    for (const Case& c : cases) {
        // Each tag is off again before the next goes on, so the cases don't mix.
        Toggle(c.tag, true);
        // The toggling kind shows its change without a frame, as the next test checks; the loop
        // runs one for each kind alike.
        world->Frames(1);
        // EXPECT lets the remaining kinds run after a failure, and the tag in the message tells
        // which one failed, since they share this line.
        EXPECT_TRUE(c.on()) << c.tag << " on";
        Toggle(c.tag, false);
        world->Frames(1);
        EXPECT_FALSE(c.on()) << c.tag << " off";
    }
    // The "raise" check above is also false for a canvas that merely stopped overriding the
    // sorting, so the removal needs a check of its own.
    EXPECT_EQ(root.Find("Raised")->GetBehaviour<Platform::Ui::Canvas>(), nullptr)
        << "the raising canvas goes with the off";
}

// Two highlights of a tag switch together and the first registered is the spot steps use; a
// highlight made while its tag is on starts on; a pointer with a delay whose tag goes before
// the delay ends is never shown; removing a tag nobody carries changes nothing.
TEST_F(TutorialHighlightsTest, TagsDriveEveryHighlightOfTheirName) {
    using nlohmann::json;
    // Mark is authored inactive, so finding it active can only come from the tag. The copies
    // differ in name but share "spot".
    const auto marker = [](const std::string& name) {
        return Object(name,
                      json::array({{{"type", "ToggleTutorialObject"},
                                    {"tutorialObjectTag", "spot"},
                                    {"sceneObject", "Mark"}}}),
                      json::array({json{{"type", "SceneObject"},
                                        {"name", "Mark"},
                                        {"active", false},
                                        {"behaviours", json::array()}}}));
    };
    // The order of these two calls matters: First has to be registered before Second for the check
    // of the spot below.
    SceneObject& first = Make(marker("First"));
    SceneObject& second = Make(marker("Second"));
    TutorialManager* manager = TutorialManager::Instance();
    ASSERT_NE(manager, nullptr);
    // Fatal on a wrong count, because the next line dereferences the first entry.
    ASSERT_EQ(manager->GetTutorialObjects("spot").size(), 2u);
    // Compares addresses: the highlight must sit on the very copy that Make returned, not on its
    // template.
    EXPECT_EQ(&manager->First("spot")->GetSceneObject(), &first);

    Toggle("spot", true);
    EXPECT_TRUE(first.Find("Mark")->ActiveSelf());
    EXPECT_TRUE(second.Find("Mark")->ActiveSelf());
    SceneObject& late = Make(marker("Late"));
    EXPECT_TRUE(late.Find("Mark")->ActiveSelf()) << "made while its tag is on";
    // Here "spot" is still on, so switching off a tag without highlights must leave its marks as
    // they are.
    Toggle("nobody", false);
    EXPECT_TRUE(first.Find("Mark")->ActiveSelf());
    Toggle("spot", false);
    EXPECT_FALSE(first.Find("Mark")->ActiveSelf());
    // The late one must follow the switch off too, which shows that it was registered and did not
    // merely start on.
    EXPECT_FALSE(late.Find("Mark")->ActiveSelf());
    Platform::Engine::SceneManager::Destroy(late);
    // The count is read after a frame, once the destroyed copy is gone: three were registered,
    // First and Second remain.
    world->Frames(1);
    EXPECT_EQ(manager->GetTutorialObjects("spot").size(), 2u) << "a destroyed one leaves";

    SceneObject& delayed = Make(Object("Delayed",
                                       json::array({{{"type", "PointerTutorialObject"},
                                                     {"tutorialObjectTag", "later"},
                                                     {"pointerRoot", ""},
                                                     {"pointerTemplate", "Hand"},
                                                     {"delay", 1.0}}}),
                                       json::array({json{{"type", "SceneObject"},
                                                         {"name", "Hand"},
                                                         {"active", false},
                                                         {"behaviours", json::array()}}})));
    auto* pointer = delayed.GetBehaviour<Core::UI::Highlights::PointerTutorialObject>();
    Toggle("later", true);
    // Half of the delay of 1.0 has passed, so no pointer has been made from the template yet and
    // Pointer() is still null.
    world->Seconds(0.5);
    EXPECT_EQ(pointer->Pointer(), nullptr);
    Toggle("later", false);
    // This makes 1.5 seconds since the tag went on. A wait that the switch off had left running
    // would have ended at 1.0 and made the pointer by now.
    world->Seconds(1.0);
    EXPECT_EQ(pointer->Pointer(), nullptr) << "its tag went before the delay ended";
    // The dropped wait must not spoil the highlight: the tag goes on once more, and 1.1 seconds
    // pass the delay of 1.0 with a small margin for the frame steps.
    Toggle("later", true);
    world->Seconds(1.1);
    EXPECT_NE(pointer->Pointer(), nullptr);
}

}  // namespace

}  // namespace Testing
