#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AgentsFixture.h"
#include "agents/areas/AgentAreas.h"
#include "agents/fighting/FightingController.h"
#include "agents/model/AgentModel.h"
#include "agents/model/BaseAgentController.h"
#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/entities/Dimension.h"
#include "framework/entities/Entity.h"
#include "framework/entities/builders/BlueprintSource.h"
#include "framework/serialization/TypeUtilities.h"
#include "lifecycle/time/ServerClock.h"
#include "platform/rx/Subscription.h"

namespace AgentsTesting {

// A plain Body stat with its own maximum.
struct PlainHealth final : Project::StatController {
    explicit PlainHealth(float max) : max(max), value(max) {}
    Project::Stat StatType() const override { return Project::Stat::Body; }
    float Current() const override { return value; }
    void SetCurrentRaw(float v) override { value = v; }
    float Max() const override { return max; }
    float max;
    float value;
};

// A monster of the real agent model: fights staff and mystics, its blows never kill; at 0 HP
// it yields a trophy and, while `catchable`, is stunned instead of waiting for a fatal blow.
class FightMonster : public Project::BaseAgentController {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::MonsterController; }
    Project::AgentType AgentType() const override { return Project::AgentType::C1_Monster1; }
    int Level() const override { return 1; }
    Project::StatController* Health() override { return &health; }
    bool IsAggressiveTo(Project::IAgent* other) override {
        return other && !Project::AgentTypeExtensions::IsMonster(other->AgentType());
    }
    Project::StatDamage HitDamage(Project::IAgent* target) override {
        Project::StatDamage blow = BaseAgentController::HitDamage(target);
        blow.fatal = false;
        return blow;
    }
    void OnHealthChanged(bool fatal) override;

    PlainHealth health{20};
    bool catchable = false;
    bool trophies = true;
    int trophyNumber = 3;
    bool yielded = false;
};

// A mystic of the real agent model: fights the monsters that are valid targets, fatally.
class FightMystic : public Project::BaseAgentController {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::MysticController; }
    Project::AgentType AgentType() const override { return Project::AgentType::Mystic; }
    int Level() const override { return 1; }
    Project::StatController* Health() override { return &health; }
    bool IsAggressiveTo(Project::IAgent* other) override {
        return other && Project::AgentTypeExtensions::IsMonster(other->AgentType()) &&
               other->ValidTarget().Value();
    }
    PlainHealth health{30};
};

// A staff member of the real agent model (blueprint 3): fights nobody, may panic.
class FightEngineer : public Project::StaffAgentController {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::EngineerController; }
    Project::AgentType AgentType() const override { return Project::AgentType::Engineer; }
    int Level() const override { return 1; }
    bool IsAggressiveTo(Project::IAgent*) override { return false; }

protected:
    std::unique_ptr<Project::StatController> CreateStatController(Project::Stat) override {
        return std::make_unique<PlainHealth>(10);
    }
};

// Real agents (entities of blueprints, their brains and fighting controllers) on the open test
// floor. Blueprint 1 is a monster, 2 a mystic; both attack with a clip of 1 s that hits at 0.5 s.
class FightTest : public AgentsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    template <typename T>
    T& Spawn(std::int32_t blueprint, Vector3 at) {
        Core::Entity* entity = general->CreateEntity(blueprint);
        auto* agent = Core::EntityBindingsUtility::MainController<T>(*entity);
        struct Point final : Project::IPointInfo {
            Vector3 at;
            Vector3 Position() const override { return at; }
        } point;
        point.at = at;
        auto task = agent->Spawn(point);
        EXPECT_TRUE(task.IsCompleted() && task.Result());
        return *agent;
    }
    FightMonster& Monster(Vector3 at) { return Spawn<FightMonster>(1, at); }
    FightMystic& Mystic(Vector3 at) { return Spawn<FightMystic>(2, at); }
    FightEngineer& Engineer(Vector3 at) { return Spawn<FightEngineer>(3, at); }
    // A center (blueprint 10) with the area delays, made the current one.
    void UseCenter(float dangerDelay, float safeDelay);
    // Both see each other, as agents of one area do, with started brains and valid targets.
    static void Meet(Project::BaseAgentController& a, Project::BaseAgentController& b);
    static void Ready(Project::BaseAgentController& agent);
    static Project::FightingController& Fighting(Project::BaseAgentController& agent) {
        return *agent.FightingController();
    }
    static bool InFight(Project::BaseAgentController& agent);
    Core::EntityBuilder& Blueprint(std::int32_t id, Core::TypeAlias main, float damage,
                                   float range);
    // A trigger box (10 x 10 around `at`) with an agent area, under a center object with the
    // area mechanic.
    Project::AgentAreaBehaviour& Area(Vector3 at);
    Project::AgentAreaMechanic* mechanic = nullptr;

    // Server time runs with the engine's unscaled time, so the time system's timers follow
    // the loop.
    class StillClock final : public Project::IServerClock {
    public:
        Core::DateTime ApproximateServerTime() const override;
    };

    StillClock clock;
    Project::IServerClock* previousClock = nullptr;
    Core::ScopedTypeRegistry registry;
    Core::BlueprintLibrary library;
    Platform::Engine::SceneObject figure{"Figure"};
    std::unique_ptr<Core::Dimension> general;
    Core::Dimension::BindingsFactory previousFactory;
    Core::IBlueprintSource* previousSource = nullptr;
    std::vector<Platform::Rx::Subscription> subs;
    Platform::Engine::FrameRegistration timeCounter;
};

}  // namespace AgentsTesting
