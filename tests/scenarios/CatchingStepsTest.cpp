#include <gtest/gtest.h>

#include "ScenarioFixture.h"
#include "scenarios/steps/CatchingSteps.h"
#include "scenarios/steps/TutorialWorld.h"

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

    std::shared_ptr<Project::ITutorialAgent> Staff(AgentType, std::int32_t) override {
        return nullptr;
    }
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

TEST_F(CatchingStepsTest, NoMonsterToMarkCancelsTheScenario) {
    PrepareCenter({8111});
    Frames(1);
    EXPECT_EQ(ScenarioJournal(), (std::vector<std::string>{"catch-finish"}));
    EXPECT_EQ(StatusOf(8111), Project::ScenarioStatus::Canceled);
    EXPECT_EQ(Project::CatchingMonsterTutorial::Target(), nullptr);
}

}  // namespace

}  // namespace Testing
