/*
 * Sets up a stage for input tests and the means to watch it. InputTestWorld adds the restricted
 * module and the input controller to the base world and links them. Recorders sit on scene objects
 * and write the events they receive to a log that the test owns and must keep alive for as long as
 * they are. Flow runs a single stack state and keeps its outcome as text.
 */
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/state_machines/SequenceSSM.h"
#include "platform/input/PointerEvents.h"
#include "presentation/ui/services/UiServices.h"
#include "presentation/world/input/InputContracts.h"
#include "presentation/world/input/InputController.h"
#include "presentation/world/input/RestrictedInputModule.h"
#include "support/InputWorld.h"

namespace InputTesting {

using Platform::Vector2;
using Platform::Engine::SceneManager;
using Platform::Engine::SceneObject;
using Strings = std::vector<std::string>;

// The input world with the game's router: the restricted module (off) beside the standard one on
// the event system, and an initialised input controller linked to both and to the gestures.
class InputTestWorld : public Testing::InputWorld {
public:
    InputTestWorld() {
        restricted = &eventSystemObject->AddBehaviour<Project::RestrictedInputModule>();
        // Both modules share one event system object, so this one starts disabled and leaves the
        // input to the standard module.
        restricted->SetEnabled(false);
        auto& object = scene->CreateObject("Input");
        controller = &object.AddBehaviour<Project::InputController>();
        controller->regularModule = module;
        controller->restrictedModule = restricted;
        controller->gestureInput = gestures;
        // Comes last, so that the three links are already set when the controller initialises.
        controller->Initialize();
    }
    // The back buttons and the current tutorial marks are static and outlive this object. Without
    // the reset, what one test registered would reach the next. This body runs before the base
    // world is torn down.
    ~InputTestWorld() {
        Core::UI::UiServices::SetBackButtons(nullptr);
        Core::UI::UiServices::DefaultBackButtons().Clear();
        Project::TutorialInteractables::SetCurrent(nullptr);
    }

    Project::RestrictedInputModule* restricted = nullptr;
    Project::InputController* controller = nullptr;
};

// Writes the pointer events it receives as "<object>.<event>"; with `drags`, the drag events
// too (a drag handler becomes the drag target of a press below it).
class Recorder : public Platform::Engine::Behaviour,
                 public Platform::Input::IPointerEnterHandler,
                 public Platform::Input::IPointerExitHandler,
                 public Platform::Input::IPointerDownHandler,
                 public Platform::Input::IPointerUpHandler,
                 public Platform::Input::IPointerClickHandler {
public:
    explicit Recorder(Strings& log) : log(log) {}
    // Several recorders can share one log, which then shows the order of events across objects as
    // well as within one.
    Strings& log;
    // One entry for each click, in order. The log writes the same text for a single and a repeated
    // click, so the count is kept here.
    std::vector<int> clickCounts;

    // An object named Play that is pressed gives the entry Play.down.
    void Add(const char* event) { log.push_back(GetSceneObject().Name() + "." + event); }
    void OnPointerEnter(const Platform::Input::PointerEventData&) override { Add("enter"); }
    void OnPointerExit(const Platform::Input::PointerEventData&) override { Add("exit"); }
    void OnPointerDown(const Platform::Input::PointerEventData&) override { Add("down"); }
    void OnPointerUp(const Platform::Input::PointerEventData&) override { Add("up"); }
    void OnPointerClick(const Platform::Input::PointerEventData& e) override {
        Add("click");
        clickCounts.push_back(e.clickCount);
    }
};

// Separate from Recorder, so a test decides for each object whether it handles drags. With both on
// one object and the same log, press and drag entries appear in the order they arrive.
class DragRecorder : public Platform::Engine::Behaviour,
                     public Platform::Input::IBeginDragHandler,
                     public Platform::Input::IDragHandler,
                     public Platform::Input::IEndDragHandler {
public:
    explicit DragRecorder(Strings& log) : log(log) {}
    Strings& log;
    void Add(const char* event) { log.push_back(GetSceneObject().Name() + "." + event); }
    void OnBeginDrag(const Platform::Input::PointerEventData&) override { Add("beginDrag"); }
    void OnDrag(const Platform::Input::PointerEventData&) override { Add("drag"); }
    void OnEndDrag(const Platform::Input::PointerEventData&) override { Add("endDrag"); }
};

// The tutorial runner's marks.
class FakeTutorial : public Project::ITutorialInteractables {
public:
    // Filled by the test and matched by the whole tag; while it is empty, no object counts as
    // interactable.
    std::set<std::string> tags;
    bool ContainsInteractableObject(const std::string& tag) const override {
        return tags.contains(tag);
    }
};

// A machine that runs one state and remembers how it ended.
struct Flow {
    // The callback holds this, so a Flow must stay where it was built while its machine can still
    // report. The machine is made in the body, after result has its first value; a state that ends
    // at once can then set the outcome without having it overwritten.
    explicit Flow(Core::StackStatePtr state) {
        machine = Core::SequenceSSM::CreateAndRun(
            [this](Core::SequenceSSM& m) { result = m.IsCompleted() ? "completed" : "failed"; },
            {std::move(state)});
    }
    std::shared_ptr<Core::SequenceSSM> machine;
    // Stays so until the machine reports; an ending that is not a completion, such as a cancel,
    // reads as failed.
    std::string result = "running";
};

}  // namespace InputTesting
