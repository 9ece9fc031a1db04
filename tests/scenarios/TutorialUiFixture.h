#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "framework/state_machines/SequenceSSM.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/time/ServerClock.h"
#include "platform/engine/Screen.h"
#include "platform/input/Input.h"
#include "presentation/ui/UiTestWorld.h"
#include "presentation/world/input/InputController.h"
#include "scenarios/ScenariosContent.h"
#include "scenarios/engine/ScenarioSafety.h"
#include "scenarios/engine/Tutorial.h"
#include "scenarios/ui/TutorialScreen.h"

namespace Testing {

// The shipped UI (data/: the UI root with its screens, the input root with the input controller
// and the highlight registry) in a headless world with a game broker, for the steps that show
// screens and restrict input.
class TutorialUiTest : public ::testing::Test {
protected:
    TutorialUiTest() {
        Project::RegisterScenariosContent();
        previousClock = Project::ServerClock::Current();
        Project::ServerClock::SetCurrent(&clock);
        Project::Game::Initialize();
        world = std::make_unique<UiTestWorld>(std::string(PARAVAULT_SOURCE_DIR) + "/data");
        world->Instantiate("templates/InputRoot.json");
        world->Frames(1);
        input = Project::InputController::Instance();
        if (input != nullptr) input->Initialize();
    }
    ~TutorialUiTest() override {
        Project::Tutorial::ResetTutorialObjectTags();
        Project::ScenarioSafety::Reset();
        world.reset();
        Project::Game::Disable();
        Core::SequenceSSM::ReleaseDroppedMachines();
        Project::ServerClock::SetCurrent(previousClock);
    }

    Project::TutorialScreen* Screen() {
        return dynamic_cast<Project::TutorialScreen*>(
            world->Manager().GetActiveUiElement(Core::UI::UiElementType::Tutorial_Character));
    }
    // A tap in the middle of the screen, as the player makes it.
    void Tap() {
        using Platform::Engine::Screen;
        Platform::Input::InputEvents::PostTap(
            {static_cast<float>(Screen::Width()) / 2, static_cast<float>(Screen::Height()) / 2});
        world->Frames(2);
    }

    class FixedClock final : public Project::IServerClock {
    public:
        Core::DateTime ApproximateServerTime() const override { return {2024, 3, 5, 14, 30, 0}; }
    };
    FixedClock clock;
    Project::IServerClock* previousClock = nullptr;
    std::unique_ptr<UiTestWorld> world;
    Project::InputController* input = nullptr;
};

}  // namespace Testing
