#include <gtest/gtest.h>

#include "ScenarioFixture.h"
#include "framework/state_machines/SequenceSSM.h"
#include "platform/scene/Scene.h"
#include "scenarios/steps/CatchingSteps.h"
#include "scenarios/steps/CenterSteps.h"
#include "scenarios/steps/TutorialWorld.h"
#include "scenarios/ui/TutorialHighlights.h"

namespace Testing {

namespace {

using Project::AgentType;

// The center's agents as the catching steps reach them: monsters waiting for transport, each
// with a containment bubble the test fills.
class CatchingWorld final : public Project::ITutorialWorld {
public:
    class Monster final : public Project::ITutorialMonster {
    public:
        Monster(CatchingWorld& world, AgentType type) : world(&world), type(type) {}
        Platform::Engine::SceneObject* Node() const override { return nullptr; }
        void CancelTransport() override { world->log.push_back("cancel transport"); }
        void RequestTransport() override { world->log.push_back("transport"); }
        void SetParaenergyCollection(bool allowed) override {
            world->log.push_back(allowed ? "collect on" : "collect off");
        }
        bool BubbleHasCurrency() const override { return bubbleFull; }
        CatchingWorld* world;
        AgentType type;
        bool bubbleFull = false;
    };

    // A staff agent that records what the steps do with it.
    class Agent final : public Project::ITutorialAgent {
    public:
        explicit Agent(CatchingWorld& world) : world(&world), node("Engineer") {}
        Platform::Engine::SceneObject* Node() const override {
            return const_cast<Platform::Engine::SceneObject*>(&node);
        }
        void Teleport(Platform::Vector3 position, Platform::Quaternion) override {
            node.localPosition = position;
            world->log.push_back("teleport");
        }
        void CancelTask() override { world->log.push_back("cancel task"); }
        void WalkTo(Platform::Vector3) override { world->log.push_back("walk"); }
        void PlayAnimation(std::int32_t) override { world->log.push_back("animate"); }
        CatchingWorld* world;
        Platform::Engine::SceneObject node;
    };

    std::shared_ptr<Project::ITutorialAgent> Staff(AgentType type, std::int32_t index) override {
        if (type != AgentType::Engineer || index < 0 ||
            index >= static_cast<std::int32_t>(engineers.size()))
            return nullptr;
        return engineers[static_cast<std::size_t>(index)];
    }
    std::vector<std::shared_ptr<Agent>> engineers;
    std::shared_ptr<Project::ITutorialAgent> FirstAgent(AgentType) override { return nullptr; }
    std::shared_ptr<Project::ITutorialAgent> FirstMonster() override { return nullptr; }
    std::shared_ptr<Project::ITutorialAgent> Narrator(Project::MessageCharacter::Type) override {
        return nullptr;
    }
    void NarratorActivity(Project::MessageCharacter::Type, bool) override {}
    void DoruvIdle(bool) override {}
    std::shared_ptr<Project::ITutorialMonster> TakeWaitingMonster(AgentType type) override {
        for (auto& monster : waiting)
            if (monster->type == type) return monster;
        return nullptr;
    }

    std::vector<std::shared_ptr<Monster>> waiting;
    std::vector<std::string> log;
};

class CatchingStepsTest : public ScenarioFixture {
protected:
    void SetUp() override {
        ScenarioFixture::SetUp();
        Project::ITutorialWorld::SetCurrent(&world);
    }
    void TearDown() override {
        Project::CatchingMonsterTutorial::Reset();
        Project::ITutorialWorld::SetCurrent(nullptr);
        ScenarioFixture::TearDown();
    }
    CatchingWorld world;
};

// The road of the marked monster: its transport held back, then asked for, collection allowed
// while the tutorial waits for the bubble, which completes the wait at the first frame it holds
// currency; the target is cleared at the end.
TEST_F(CatchingStepsTest, TheMarkedMonsterGoesTheWholeRoad) {
    auto other = std::make_shared<CatchingWorld::Monster>(world, AgentType::C1_Monster2);
    auto monster = std::make_shared<CatchingWorld::Monster>(world, AgentType::C1_Monster1);
    world.waiting = {other, monster};
    PrepareCenter({8111});
    Frames(3);
    EXPECT_EQ(Project::CatchingMonsterTutorial::Target(), monster);
    EXPECT_EQ(world.log, (std::vector<std::string>{"cancel transport", "transport", "collect on"}));
    EXPECT_TRUE(ScenarioJournal().empty());
    monster->bubbleFull = true;
    Frames(1);
    EXPECT_EQ(ScenarioJournal(), (std::vector<std::string>{"caught", "catch-finish"}));
    EXPECT_EQ(world.log.back(), "collect off");
    EXPECT_EQ(Project::CatchingMonsterTutorial::Target(), nullptr);
}

// Cancelled while it waits for the bubble, the scenario ends Canceled through its own cancel
// path with its finishing steps once; the target outlives it. Without a waiting monster of the
// type the marking fails and the scenario is cancelled.
TEST_F(CatchingStepsTest, CancelledWhileWaitingForTheBubble) {
    auto monster = std::make_shared<CatchingWorld::Monster>(world, AgentType::C1_Monster1);
    world.waiting = {monster};
    PrepareCenter({8111});
    Frames(2);
    UnloadCenter();
    EXPECT_EQ(ScenarioJournal(), (std::vector<std::string>{"catch-finish"}));
    EXPECT_EQ(Project::CatchingMonsterTutorial::Target(), monster) << "until a clearing step";
    monster->bubbleFull = true;
    Frames(2);
    EXPECT_EQ(ScenarioJournal(), (std::vector<std::string>{"catch-finish"}));
}

// A staff teleport without a highlight for the spot, or with an index beyond the guild, moves
// nobody and completes at once; an agent found is moved at once and its task cancelled one
// frame later, when the step completes.
TEST_F(CatchingStepsTest, TeleportStaffMovesTheAgentAndCancelsItsTaskAFrameLater) {
    world.engineers = {std::make_shared<CatchingWorld::Agent>(world)};
    const auto teleport = [](std::int32_t index) {
        auto step = std::make_shared<Project::TeleportStaffStep>();
        step->agentPositionTag = "Desk";
        step->type = AgentType::Engineer;
        step->index = index;
        return step;
    };
    auto beyond = Core::SequenceSSM::CreateAndRun({teleport(1)});
    EXPECT_TRUE(beyond->IsCompleted());
    EXPECT_TRUE(world.log.empty());
    // The fixture has no highlight registry: the spot is missing, logged, and nobody moves.
    auto noSpot = Core::SequenceSSM::CreateAndRun({teleport(0)});
    EXPECT_TRUE(noSpot->IsCompleted());
    EXPECT_TRUE(world.log.empty());

    auto& scene = Platform::Engine::SceneManager::CreateScene("Spots");
    scene.CreateObject("Highlights").AddBehaviour<Core::UI::Highlights::TutorialManager>();
    auto& desk = scene.CreateObject("Desk");
    desk.localPosition = {4, 0, 7};
    desk.AddBehaviour<Core::UI::Highlights::SimpleTutorialObject>().tutorialObjectTag = "Desk";
    auto moved = Core::SequenceSSM::CreateAndRun({teleport(0)});
    EXPECT_EQ(world.log, (std::vector<std::string>{"teleport"}));
    EXPECT_EQ(world.engineers[0]->node.localPosition, (Platform::Vector3{4, 0, 7}));
    EXPECT_FALSE(moved->IsFinished());
    Frames(1);
    EXPECT_TRUE(moved->IsCompleted());
    EXPECT_EQ(world.log, (std::vector<std::string>{"teleport", "cancel task"}));
    Platform::Engine::SceneManager::Reset();
}

TEST_F(CatchingStepsTest, NoMonsterToMarkCancelsTheScenario) {
    PrepareCenter({8111});
    Frames(1);
    EXPECT_EQ(ScenarioJournal(), (std::vector<std::string>{"catch-finish"}));
    EXPECT_EQ(StatusOf(8111), Project::ScenarioStatus::Canceled);
    EXPECT_EQ(Project::CatchingMonsterTutorial::Target(), nullptr);
}

}  // namespace

}  // namespace Testing
