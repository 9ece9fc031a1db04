#include <gtest/gtest.h>

#include "ScenarioFixture.h"
#include "framework/entities/Entity.h"
#include "framework/entities/components/InterruptionComponent.h"
#include "framework/serialization/BinarySerializerRuntime.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/saves/GameState.h"

namespace Testing {

namespace {

using Project::AuxiliaryTutorialType;
using Project::ScenarioStatus;
using Journal = std::vector<std::string>;

constexpr std::int32_t HighFirst = 8101, LowSecond = 8102, AfterIntro = 8103, Waiting = 8104,
                       NeedsIntro = 8105, Broken = 8106, FrameThenChest = 8107;

class TutorialRunnerTest : public ScenarioFixture {};

// One runs at a time, highest priority first (also when queued later), with one local autosave
// before each launch; each completion is recorded (oneShot kinds only) and announced.
TEST_F(TutorialRunnerTest, LaunchesOneAtATimeByPriorityAndRecordsCompletions) {
    PrepareCenter({LowSecond, HighFirst, AfterIntro});
    EXPECT_EQ(ScenarioJournal(), (Journal{"high"}));
    EXPECT_EQ(tutorial->ActiveScenario(), ScenarioOf(HighFirst));
    EXPECT_TRUE(tutorial->IsAnyScenarioActive());
    EXPECT_EQ(cycle.localAutosaves, 1);
    ASSERT_EQ(tutorial->TriggeredScenarios().size(), 1u);
    EXPECT_EQ(ScenarioOf(LowSecond)->Status(), ScenarioStatus::Triggered);
    EXPECT_EQ(ScenarioOf(AfterIntro)->Status(), ScenarioStatus::WaitForTrigger);

    OpenChest(1);  // not the chest the step waits for
    EXPECT_EQ(ScenarioJournal().size(), 1u);
    OpenChest(0);
    // AfterIntro became Triggered by the Introduction's completion while HighFirst was still
    // active, after LowSecond, and goes first on its priority.
    EXPECT_EQ(ScenarioJournal(), (Journal{"high", "high-finish", "after", "low", "low-finish"}));
    EXPECT_EQ(cycle.localAutosaves, 3);
    EXPECT_EQ(tutorial->ActiveScenario(), nullptr);
    EXPECT_FALSE(tutorial->IsAnyScenarioActive());
    EXPECT_EQ(tutorial->StatusComponent()->completed,
              (std::vector<AuxiliaryTutorialType>{AuxiliaryTutorialType::Introduction,
                                                  AuxiliaryTutorialType::Contract3}));
    ASSERT_EQ(completedMessages.size(), 3u);
    EXPECT_EQ(completedMessages[2].type, AuxiliaryTutorialType::Contract2);

    Frames(1);
    // Completed oneShot scenarios go with their entities; the other one ends Canceled.
    EXPECT_EQ(EntityOf(HighFirst), nullptr);
    EXPECT_EQ(EntityOf(AfterIntro), nullptr);
    ASSERT_NE(EntityOf(LowSecond), nullptr);
    EXPECT_EQ(StatusOf(LowSecond), ScenarioStatus::Canceled);

    // A completed oneShot kind is never made again.
    tutorial->CreateScenariosEntities(Core::DimensionName::Realm1, {HighFirst, LowSecond});
    EXPECT_EQ(EntityOf(HighFirst), nullptr);
}

// Reset cancels the running scenario: its waiting step fails on the cancellation, and the
// finishing steps run once although the failure comes back while the cancellation runs; the
// unload's disable afterwards changes nothing.
TEST_F(TutorialRunnerTest, ResetCancelsTheRunWithFinishingStepsOnce) {
    PrepareCenter({HighFirst, LowSecond});
    Project::Scenario* high = ScenarioOf(HighFirst);
    ASSERT_EQ(tutorial->ActiveScenario(), high);
    tutorial->Reset();
    EXPECT_EQ(ScenarioJournal(), (Journal{"high", "high-finish"}));
    EXPECT_EQ(high->FinishingRuns(), 1);
    EXPECT_EQ(high->Status(), ScenarioStatus::Canceled);
    EXPECT_EQ(StatusOf(LowSecond), ScenarioStatus::Canceled);
    EXPECT_EQ(tutorial->ActiveScenario(), nullptr);
    EXPECT_TRUE(tutorial->TriggeredScenarios().empty());
    EXPECT_EQ(
        EntityOf(HighFirst)
            ->GetComponent<Core::InterruptionComponent>(Core::TypeAlias::InterruptionComponent)
            ->interruptionContext,
        "Cancel");
    EXPECT_TRUE(completedMessages.empty());
    UnloadCenter();
    EXPECT_EQ(ScenarioJournal(), (Journal{"high", "high-finish"}));
    // A late chest changes nothing.
    OpenChest(0);
    EXPECT_EQ(ScenarioJournal().size(), 2u);
}

// A cancellation that meets a frame wait completes it: the machine goes on through the
// following instant step and the next waiting step cancels itself at once.
TEST_F(TutorialRunnerTest, CancelPastAFrameWaitFailsAtTheNextWaitingStep) {
    PrepareCenter({FrameThenChest});
    Project::Scenario* scenario = ScenarioOf(FrameThenChest);
    ASSERT_EQ(scenario->Status(), ScenarioStatus::InProgress);
    tutorial->Reset();
    EXPECT_EQ(ScenarioJournal(), (Journal{"after-frames", "ftc-finish"}));
    EXPECT_EQ(scenario->FinishingRuns(), 1);
    EXPECT_EQ(scenario->Status(), ScenarioStatus::Canceled);
    EXPECT_TRUE(completedMessages.empty());
}

// The game time system drives WaitTrigger: paused time holds it.
TEST_F(TutorialRunnerTest, WaitTriggerIsFrozenWhileTimeIsPaused) {
    Time().PauseTime();
    PrepareCenter({Waiting});
    Frames(30, 1.0);
    EXPECT_EQ(ScenarioOf(Waiting)->Status(), ScenarioStatus::WaitForTrigger);
    Time().RunTime();
    Frames(9, 1.0);
    EXPECT_TRUE(ScenarioJournal().empty());
    Frames(2, 1.0);
    EXPECT_EQ(ScenarioJournal(), (Journal{"waited"}));
}

// Unloading the center mid-wait and loading it again arms the scenario once: the runner's
// status subscription ended with the old controller, and the old trigger went with it.
TEST_F(TutorialRunnerTest, ARelocationAndReturnArmsTheScenarioOnce) {
    PrepareCenter({Waiting});
    Frames(5, 1.0);
    UnloadCenter();
    EXPECT_EQ(StatusOf(Waiting), ScenarioStatus::Canceled);
    InitializeScenarios();
    tutorial->Enable();
    EXPECT_EQ(ScenarioOf(Waiting)->Status(), ScenarioStatus::WaitForTrigger);
    Frames(11, 1.0);
    EXPECT_EQ(ScenarioJournal(), (Journal{"waited"}));
    EXPECT_EQ(cycle.localAutosaves, 1);
}

// Conditions that fail at the last firing leave the scenario waiting; a scenario without its
// lists is destroyed at the next Enable; ids without a blueprint make nothing.
TEST_F(TutorialRunnerTest, FailedConditionsBrokenScenariosAndUnknownIds) {
    PrepareCenter({NeedsIntro, Broken, 424242});
    EXPECT_EQ(ScenarioOf(NeedsIntro)->Triggered(), 2);
    EXPECT_EQ(ScenarioOf(NeedsIntro)->Status(), ScenarioStatus::WaitForTrigger);
    EXPECT_TRUE(ScenarioJournal().empty());
    Frames(1);
    EXPECT_EQ(EntityOf(Broken), nullptr);
    EXPECT_EQ(
        Project::Game::GameState()->GetRealm(Core::DimensionName::Realm1).GetAllEntities().size(),
        1u);
}

// A center's first load makes the scenarios its blueprint lists, unless the game started
// without tutorials.
TEST_F(TutorialRunnerTest, CreatesTheCenterScenariosUnlessSkipped) {
    Core::Entity* center = Project::Game::GameState()->General().CreateEntity(8001);
    ASSERT_NE(center, nullptr);
    Project::ITutorial::SkipCenterScenarios = true;
    tutorial->CreateScenarios(*center, Core::DimensionName::Realm1);
    EXPECT_EQ(EntityOf(HighFirst), nullptr);
    Project::ITutorial::SkipCenterScenarios = false;
    tutorial->CreateScenarios(*center, Core::DimensionName::Realm1);
    EXPECT_NE(EntityOf(HighFirst), nullptr);
    EXPECT_NE(EntityOf(LowSecond), nullptr);
}

// Reset empties the shared tutorial state.
TEST_F(TutorialRunnerTest, ResetEmptiesTheSharedState) {
    tutorial->AddInteractableObjects({"build", "build", "claim"});
    tutorial->AddTutorialObject("arrow");
    tutorial->AddTutorialObject("arrow");
    int marker = 0;
    tutorial->AddMarkedObject(reinterpret_cast<Platform::Engine::SceneObject*>(&marker));
    EXPECT_TRUE(tutorial->ContainsInteractableObject("build"));
    EXPECT_TRUE(Project::TutorialInteractables::Contains("claim"));
    EXPECT_EQ(Project::Tutorial::TutorialObjectTags().Count(), 1);
    tutorial->RemoveInteractableObjects({"build"});
    EXPECT_TRUE(tutorial->ContainsInteractableObject("build"));
    tutorial->Reset();
    EXPECT_EQ(tutorial->MarkedInputObjectTags.Count(), 0);
    EXPECT_EQ(tutorial->MarkedObserveObjects.Count(), 0);
    EXPECT_TRUE(Project::Tutorial::TutorialObjectTags().Count() == 0);
    EXPECT_TRUE(tutorial->AllCompleted({}));
}

// A save holds the running and the queued scenario as they were; a load turns both back into
// waiting ones, keeps a cancellation, and keeps the record of the completed kinds.
TEST_F(TutorialRunnerTest, ASaveAndLoadRearmsTheInterruptedScenarios) {
    tutorial->OnCompleted({AuxiliaryTutorialType::Contract3, true});
    PrepareCenter({HighFirst, LowSecond, FrameThenChest});
    ASSERT_EQ(StatusOf(HighFirst), ScenarioStatus::InProgress);
    ASSERT_EQ(StatusOf(LowSecond), ScenarioStatus::Triggered);
    ASSERT_EQ(StatusOf(FrameThenChest), ScenarioStatus::Triggered);
    ScenarioOf(FrameThenChest)->Disable();
    ASSERT_EQ(StatusOf(FrameThenChest), ScenarioStatus::Canceled);

    const auto bytes = Core::BinarySerializerRuntime::GetBytes({Project::Game::GameState()});
    auto loaded = Core::BinarySerializerRuntime::LoadFromBytes<Project::GameState>(bytes);
    ASSERT_NE(loaded, nullptr);
    const auto statusIn = [&loaded](std::int32_t id) {
        for (Core::Entity* entity : loaded->GetRealm(Core::DimensionName::Realm1).GetAllEntities())
            if (entity->BlueprintId() == id)
                return entity
                    ->GetComponent<Project::ScenarioStatusComponent>(
                        Core::TypeAlias::ScenarioStatusComponent)
                    ->status;
        return ScenarioStatus::None;
    };
    EXPECT_EQ(statusIn(HighFirst), ScenarioStatus::WaitForTrigger);
    EXPECT_EQ(statusIn(LowSecond), ScenarioStatus::WaitForTrigger);
    EXPECT_EQ(statusIn(FrameThenChest), ScenarioStatus::Canceled);
    const auto general = loaded->General().GetAllEntities();
    ASSERT_EQ(general.size(), 1u);
    const auto* record = general[0]->GetComponent<Project::TutorialStatusComponent>(
        Core::TypeAlias::TutorialStatusComponent);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->completed,
              (std::vector<AuxiliaryTutorialType>{AuxiliaryTutorialType::Contract3}));
}

}  // namespace

}  // namespace Testing
