#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "agents/guilds/GuildController.h"
#include "agents/guilds/StaffController.h"
#include "facility/centers/CenterController.h"
#include "facility/facilities/FacilityBehaviour.h"
#include "facility/modules/ModuleController.h"
#include "framework/entities/Entity.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/saves/GameState.h"
#include "platform/assets/ContentLoader.h"
#include "platform/engine/Screen.h"
#include "platform/input/Input.h"
#include "platform/runtime/EngineUpdates.h"
#include "platform/scene/Scene.h"
#include "presentation/ui/manager/UiManager.h"
#include "presentation/world/input/InputController.h"
#include "scenarios/engine/Scenario.h"
#include "scenarios/engine/ScenarioComponents.h"
#include "scenarios/engine/Triggers.h"
#include "scenarios/engine/Tutorial.h"
#include "scenarios/steps/TutorialWorld.h"
#include "scenarios/ui/TutorialScreen.h"

using namespace Testing;
using Project::AuxiliaryTutorialType;
using Project::CenterStatus;
using Project::CenterType;
using Project::Game;

namespace {

class ScenariosInGameTest : public GameTest {
protected:
    Project::Tutorial* Runner() { return dynamic_cast<Project::Tutorial*>(Game::Tutorial()); }
    // The shipped UI root and input root, as the project scene loads them, with their manager
    // and controller started (once the session is active: this harness loads the game with a
    // recording screen view, and the introduction waits a second before its first message).
    void AttachShippedUi() {
        using Platform::Engine::ContentTypes;
        // The scenes' behaviours and the addressable loads run with the frames, as in the game.
        engine = Platform::Engine::AttachEngineUpdates();
        for (const char* file : {"templates/UiRoot.json", "templates/InputRoot.json"}) {
            templates.push_back(
                ContentTypes::MakeTemplate(Platform::Engine::ReadContentJson(file),
                                           Platform::Engine::ContentContext{file, ""}));
            Platform::Engine::SceneManager::Instantiate(*templates.back(), nullptr);
        }
        RunUntil([] { return false; }, 2);
        ASSERT_NE(Core::UI::UiManager::Instance(), nullptr);
        Core::UI::UiManager::Instance()->Initialize();
        ASSERT_NE(Project::InputController::Instance(), nullptr);
        Project::InputController::Instance()->Initialize();
    }
    bool MessageShown() {
        Core::UI::UiManager* ui = Core::UI::UiManager::Instance();
        return ui != nullptr && ui->IsShowing(Core::UI::UiElementType::Tutorial_Character);
    }
    // A tap in the middle of the screen, as the player makes it.
    void Tap() {
        using Platform::Engine::Screen;
        Platform::Input::InputEvents::PostTap(
            {static_cast<float>(Screen::Width()) / 2, static_cast<float>(Screen::Height()) / 2});
        Play(0.5);
    }
    // Reads the introduction's messages to their end, tapping each once it has shown its
    // minimum time; answers how many were tapped.
    int ReadIntroduction() {
        int tapped = 0;
        for (int round = 0; round < 10; ++round) {
            if (!RunUntil([this] {
                    return MessageShown() ||
                           Runner()->IsCompleted(AuxiliaryTutorialType::Introduction);
                }))
                break;
            if (Runner()->IsCompleted(AuxiliaryTutorialType::Introduction)) break;
            EXPECT_TRUE(Project::InputController::Instance()->Restricted())
                << "a message holds the input";
            Play(1.0);
            Tap();
            ++tapped;
        }
        return tapped;
    }
    void TearDown() override {
        engine = {};
        GameTest::TearDown();
    }
    std::vector<std::unique_ptr<Platform::Engine::SceneObject>> templates;
    Platform::Engine::FrameRegistration engine;

    std::size_t ScenariosIn(Core::DimensionName realm) {
        return Game::GameState()
            ->GetRealm(realm)
            .GetEntitiesByType(Core::TypeAlias::Scenario)
            .size();
    }
};

// The shipped game: the first center's introduction is made at its first load, armed when the
// center is prepared, runs once and is recorded; the second center's scenario, made at its
// first visit, runs after it. Reloading the game makes neither again.
TEST_F(ScenariosInGameTest, TheShippedScenariosRunInTheirCenters) {
    ContinueGame();
    AttachShippedUi();
    ASSERT_NE(Runner(), nullptr);
    // The introduction's narrators speak on the shipped tutorial screen, one tap each.
    EXPECT_EQ(ReadIntroduction(), 4);
    EXPECT_FALSE(MessageShown()) << "the last message hides the screen";
    EXPECT_FALSE(Project::InputController::Instance()->Restricted());
    ASSERT_TRUE(RunUntil([this] {
        return Runner()->IsCompleted(AuxiliaryTutorialType::Introduction);
    })) << "scenarios in Realm1: "
        << ScenariosIn(Core::DimensionName::Realm1);
    EXPECT_FALSE(Runner()->IsAnyScenarioActive());
    EXPECT_EQ(ScenariosIn(Core::DimensionName::Realm1), 0u) << "a completed oneShot one goes";

    auto* second = dynamic_cast<Project::CenterController*>(Game::GetCenter(CenterType::Center2));
    ASSERT_NE(second, nullptr);
    second->SetCurrentStatus(CenterStatus::NotActive);
    Game::LoadCenter(CenterType::Center2);
    ASSERT_TRUE(
        RunUntil([this] { return Runner()->IsCompleted(AuxiliaryTutorialType::Contract2); }));
    EXPECT_EQ(Runner()->StatusComponent()->completed,
              (std::vector<AuxiliaryTutorialType>{AuxiliaryTutorialType::Introduction,
                                                  AuxiliaryTutorialType::Contract2}));

    cycle->TryCreateAutoSave(false);
    engine = {};
    Stop();
    Start();
    ContinueGame();
    Play(3);
    ASSERT_NE(Runner(), nullptr);
    EXPECT_TRUE(Runner()->IsCompleted(AuxiliaryTutorialType::Contract2));
    EXPECT_EQ(ScenariosIn(Core::DimensionName::Realm1), 0u);
    EXPECT_EQ(ScenariosIn(Core::DimensionName::Realm2), 0u);
}

// A center unload while a message of the introduction holds the input cancels it and gives the
// player regular input back; the introduction is not recorded and runs again at the next load.
TEST_F(ScenariosInGameTest, AnUnloadDuringAMessageLeavesTheInputFree) {
    ContinueGame();
    AttachShippedUi();
    ASSERT_TRUE(RunUntil([this] { return MessageShown(); }));
    Play(0.5);
    ASSERT_TRUE(Project::InputController::Instance()->Restricted());
    ASSERT_TRUE(Runner()->IsAnyScenarioActive());
    Runner()->Reset();
    Play(0.5);
    EXPECT_FALSE(Project::InputController::Instance()->Restricted());
    EXPECT_FALSE(Runner()->IsAnyScenarioActive());
    EXPECT_FALSE(Runner()->IsCompleted(AuxiliaryTutorialType::Introduction));
    EXPECT_FALSE(MessageShown()) << "the finishing step hides the message";
}

// The steps reach the shipped center's staff by guild and index: none beyond the guild, and a
// monster kind is no staff guild (the guild lookup would refuse it).
TEST_F(ScenariosInGameTest, TheStepsReachTheCentersStaff) {
    ContinueGame();
    Project::ITutorialWorld* world = Project::ITutorialWorld::Current();
    ASSERT_NE(world, nullptr);
    Project::StaffController* staff = Project::StaffController::Current();
    ASSERT_NE(staff, nullptr);
    ASSERT_NE(staff->EngineersGuild, nullptr);
    const auto engineers = static_cast<std::int32_t>(staff->EngineersGuild->AllAgents().size());
    ASSERT_GT(engineers, 0);
    for (std::int32_t i = 0; i < engineers; ++i)
        EXPECT_NE(world->Staff(Project::AgentType::Engineer, i), nullptr) << i;
    EXPECT_EQ(world->Staff(Project::AgentType::Engineer, engineers), nullptr);
    EXPECT_EQ(world->Staff(Project::AgentType::Engineer, -1), nullptr);
    EXPECT_EQ(world->Staff(Project::AgentType::C1_Monster1, 0), nullptr);
    EXPECT_NE(world->FirstAgent(Project::AgentType::Engineer), nullptr);
}

// The triggers and conditions that read the session and the center, on the shipped game.
TEST_F(ScenariosInGameTest, SessionAndCenterTriggersReadTheGame) {
    ContinueGame();
    int fired = 0;
    const auto arm = [&fired](Project::ScenarioTrigger& trigger) {
        trigger.AddListener([&fired] { ++fired; });
        trigger.Enable();
    };
    Project::SessionNumberTrigger second;
    arm(second);
    EXPECT_EQ(fired, 0) << "the first session of a new game";
    Project::InGameTrigger inGame;
    arm(inGame);
    EXPECT_EQ(fired, 1);

    // A built room with facilities of the current center, as shipped.
    auto* center = dynamic_cast<Project::CenterController*>(Game::CurrentCenter());
    ASSERT_NE(center, nullptr);
    const Project::FacilitiesModuleController* room = nullptr;
    for (Project::IModule* module : center->InnerModules()) {
        auto* facilities = dynamic_cast<Project::FacilitiesModuleController*>(module);
        if (facilities != nullptr && facilities->CurrentState() == Project::ModuleState::Built &&
            !facilities->Facilities().empty())
            room = facilities;
    }
    ASSERT_NE(room, nullptr);
    const Project::FacilityBehaviour& facility = *room->Facilities().front();
    const int tier = facility.CurrentTier();
    Project::FacilityTierCondition condition;
    condition.module = room->ModuleType();
    condition.type = facility.FacilityType();
    const std::pair<std::pair<int, int>, bool> ranges[] = {
        {{tier, tier}, true}, {{tier - 1, tier + 1}, true}, {{tier + 1, tier + 9}, false}};
    for (const auto& [range, met] : ranges) {
        condition.tierMin = range.first;
        condition.tierMax = range.second;
        EXPECT_EQ(condition.IsMet(), met) << range.first << ".." << range.second;
    }
    condition.tierMin = tier;
    condition.tierMax = tier;
    condition.module =
        static_cast<Project::ModuleType>(static_cast<int>(room->ModuleType()) + 1000);
    EXPECT_FALSE(condition.IsMet()) << "no room of that type is built";

    cycle->TryCreateAutoSave(false);
    Stop();
    Start();
    ContinueGame();
    Project::SessionNumberTrigger later;
    arm(later);
    EXPECT_EQ(fired, 2) << "any later session";
}

}  // namespace
