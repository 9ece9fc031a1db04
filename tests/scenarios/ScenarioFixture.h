#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/entities/Dimension.h"
#include "framework/entities/builders/BlueprintSource.h"
#include "framework/serialization/TypeUtilities.h"
#include "lifecycle/contracts/IGameCycleController.h"
#include "lifecycle/time/ServerClock.h"
#include "lifecycle/time/TimeCounter.h"
#include "lifecycle/time/TimeSystem.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/runtime/EngineUpdates.h"
#include "platform/rx/Subscription.h"
#include "scenarios/engine/Scenario.h"
#include "scenarios/engine/ScenarioTypes.h"
#include "scenarios/engine/Tutorial.h"
#include "support/ContentFixture.h"

namespace Testing {

// What the authored test scenarios' RecordStep steps wrote, in order.
std::vector<std::string>& ScenarioJournal();

// The game cycle as the runner sees it: counts the local autosaves asked for.
class CountingGameCycle final : public Project::IGameCycleController {
public:
    void ForbidSave(const void*) override {}
    void AllowSave(const void*) override {}
    bool IsSaveForbidden() const override { return false; }
    void TryCreateAutoSave(bool cloud) override {
        if (!cloud) ++localAutosaves;
    }
    Core::StackStatePtr CreatingNewGameStateState() override { return nullptr; }
    void DontLoadOnFocus() override {}
    void Continue() override {}
    Project::GameCycleState GameCycleState() const override {
        return Project::GameCycleState::SessionActive;
    }
    int localAutosaves = 0;
};

// A headless game with the scenario engine: the blueprints of tests/fixtures/scenarios (the
// authored test scenarios, ids 8101...), a game state, the runner on its entity in the general
// dimension, a game time system that the test steps, and the engine's frame loop. Scenario
// entities are made in Realm1 as a center's first load makes them.
class ScenarioFixture : public ContentFixture {
protected:
    ScenarioFixture() : ContentFixture("scenarios") {}
    void SetUp() override;
    void TearDown() override;

    // The runner makes the entities, their controllers initialise, then the runner is enabled
    // (the center preparation's order).
    void PrepareCenter(const std::vector<std::int32_t>& ids);
    // Makes the scenario controllers of every scenario entity of Realm1 that has none.
    void InitializeScenarios();
    // The unload's order: the runner's reset, then the realm's scenario controllers disabled.
    void UnloadCenter();
    // Frames of the engine loop, each also stepping the game time system by `seconds`.
    void Frames(int count, double seconds = 0.1);
    // The live scenario controller of the first entity of the blueprint in Realm1, or null.
    Project::Scenario* ScenarioOf(std::int32_t id);
    Core::Entity* EntityOf(std::int32_t id);
    // The saved status of that entity (None without one).
    Project::ScenarioStatus StatusOf(std::int32_t id);
    void OpenChest(int type);

    Project::Tutorial* tutorial = nullptr;
    CountingGameCycle cycle;
    std::vector<Project::ScenarioInfo> completedMessages;

private:
    // The server time moves with the frames.
    class FrameClock final : public Project::IServerClock {
    public:
        Core::DateTime ApproximateServerTime() const override { return now; }
        Core::DateTime now{2024, 3, 5, 14, 30, 0};
    };
    FrameClock clock;
    Project::IServerClock* previousClock = nullptr;
    Project::TimeCounter counter;
    std::optional<Project::TimeSystem> timeSystem;
    Core::ScopedTypeRegistry registry;
    Platform::Engine::HeadlessLoop loop;
    Platform::Engine::FrameRegistration engine;
    Core::BlueprintLibrary library;
    Core::IBlueprintSource* previousSource = nullptr;
    Core::Dimension::BindingsFactory previousFactory;
    Platform::Rx::Subscription completedSub;

protected:
    Project::TimeSystem& Time() { return *timeSystem; }
};

}  // namespace Testing
