#include <gtest/gtest.h>

#include "FightFixture.h"
#include "agents/areas/AgentAreas.h"
#include "agents/tasks/AgentTasks.h"
#include "framework/controllers/EntityDisableUtility.h"
#include "platform/physics/Physics.h"
#include "support/LogCapture.h"

using namespace AgentsTesting;
using Project::AgentAreaBehaviour;

namespace {

std::vector<Project::IAgent*> Inside(const AgentAreaBehaviour& area) {
    return area.Agents();
}

}  // namespace

// Agents come in and leave through their colliders: each learns of the others (their fighting
// targets) and of its area; an agent counted twice stays until both are gone; a death removes
// it at once.
TEST_F(FightTest, MembershipThroughTriggerBoxes) {
    auto& area = Area({10, 0, 5});
    mechanic->Activate();
    auto& monster = Monster({8, 0, 5});
    auto& mystic = Mystic({12, 0, 5});
    auto& outsider = Mystic({25, 0, 5});
    loop.RunFrame();
    EXPECT_EQ(Inside(area), (std::vector<Project::IAgent*>{&monster, &mystic}));
    EXPECT_EQ(mystic.CurrentArea().Value(), &area);
    EXPECT_EQ(Fighting(mystic).AvailableTargets(), (std::vector<Project::IAgent*>{&monster}));
    EXPECT_EQ(Fighting(monster).AvailableTargets(), (std::vector<Project::IAgent*>{&mystic}));
    EXPECT_FALSE(area.IsInside(&outsider));

    // A second count (another collider) keeps the monster inside after one exit.
    area.AddAgent(&monster);
    monster.MeshAgent()->Warp({25, 0, 8});
    loop.RunFrame();
    EXPECT_TRUE(area.IsInside(&monster));
    EXPECT_EQ(area.Collisions(&monster), 1);
    area.RemoveAgent(&monster);
    EXPECT_FALSE(area.IsInside(&monster));
    EXPECT_TRUE(Fighting(mystic).AvailableTargets().empty());
    EXPECT_EQ(monster.CurrentArea().Value(), nullptr);

    // A death removes the agent at once, every count of it.
    area.AddAgent(&mystic);
    ASSERT_EQ(area.Collisions(&mystic), 2);
    mystic.ReceiveDamage(Project::StatDamages::ToKill(mystic), nullptr);
    EXPECT_FALSE(area.IsInside(&mystic));
    EXPECT_EQ(area.Collisions(&mystic), 0);
    loop.RunFrames(3);
}

// A disabled area forgets who was inside (their contacts end without exits): enabled again, it
// counts only the agents that are inside then, once each.
TEST_F(FightTest, AReenabledAreaKeepsNoStaleCounts) {
    auto& area = Area({10, 0, 5});
    mechanic->Activate();
    auto& stays = Monster({8, 0, 5});
    auto& leaves = Mystic({12, 0, 5});
    loop.RunFrame();
    ASSERT_EQ(Inside(area).size(), 2u);
    area.SetEnabled(false);
    leaves.MeshAgent()->Warp({25, 0, 5});
    loop.RunFrame();
    EXPECT_TRUE(Inside(area).empty());
    area.SetEnabled(true);
    loop.RunFrame();
    EXPECT_EQ(Inside(area), (std::vector<Project::IAgent*>{&stays}));
    EXPECT_EQ(area.Collisions(&stays), 1);
    EXPECT_TRUE(area.IsActive());
    stays.MeshAgent()->Warp({25, 0, 8});
    loop.RunFrame();
    EXPECT_TRUE(Inside(area).empty());
}

// A purged agent's collider goes without an exit: the area drops it without touching it.
TEST_F(FightTest, APurgedAgentLeavesTheArea) {
    auto& area = Area({10, 0, 5});
    mechanic->Activate();
    auto& monster = Monster({8, 0, 5});
    auto& mystic = Mystic({12, 0, 5});
    loop.RunFrame();
    Core::EntityDisableUtility::DisableAndDestroy(monster);
    loop.RunFrames(2);
    EXPECT_EQ(Inside(area), (std::vector<Project::IAgent*>{&mystic}));
    EXPECT_TRUE(Fighting(mystic).AvailableTargets().empty());
}

// Dangerous turns on only after the conflict has held for the danger delay (2 s) and off only
// after the safety delay (3 s) without it; the delays are timers of the game's time system.
TEST_F(FightTest, DangerAndSafetyDelays) {
    UseCenter(2, 3);
    auto& area = Area({10, 0, 5});
    mechanic->Activate();
    auto& monster = Monster({8, 0, 5});
    Engineer({12, 0, 5});
    loop.RunFrame();
    // A conflict that ends within the delay never makes the area dangerous.
    monster.ValidTarget().SetValue(true);
    loop.RunFor(1.5);
    monster.ValidTarget().SetValue(false);
    loop.RunFor(3);
    EXPECT_FALSE(area.Dangerous().Value());
    // Held for the delay: dangerous.
    monster.ValidTarget().SetValue(true);
    loop.RunFor(1.5);
    EXPECT_FALSE(area.Dangerous().Value());
    loop.RunFor(0.7);
    EXPECT_TRUE(area.Dangerous().Value());
    // A safe interval shorter than 3 s does not end it.
    monster.ValidTarget().SetValue(false);
    loop.RunFor(2);
    monster.ValidTarget().SetValue(true);
    loop.RunFor(2);
    EXPECT_TRUE(area.Dangerous().Value());
    monster.ValidTarget().SetValue(false);
    loop.RunFor(2.5);
    EXPECT_TRUE(area.Dangerous().Value());
    loop.RunFor(0.7);
    EXPECT_FALSE(area.Dangerous().Value());
}

// Staff in a dangerous area run to the obelisk's yard, unless a mystic stands there; the
// mystic's death sets them running at once; another alarm restarts the panic's timer only.
TEST_F(FightTest, PanicAndItsException) {
    UseCenter(0.5f, 0.5f);
    Project::PanicYard::Set([] { return Platform::Vector3{2, 0, 2}; });
    auto& area = Area({10, 0, 5});
    mechanic->Activate();
    auto& monster = Monster({8, 0, 5});
    auto& mystic = Mystic({10, 0, 5});
    auto& engineer = Engineer({12, 0, 5});
    engineer.TheBrain()->StartBrain();
    loop.RunFrame();
    monster.ValidTarget().SetValue(true);
    loop.RunFor(1);
    ASSERT_TRUE(area.Dangerous().Value());
    EXPECT_EQ(engineer.TheBrain()->CurrentTask(), nullptr);  // the mystic is there

    mystic.ReceiveDamage(Project::StatDamages::ToKill(mystic), nullptr);
    auto* panic = dynamic_cast<Project::PanicTask*>(engineer.TheBrain()->CurrentTask());
    ASSERT_NE(panic, nullptr);
    engineer.Panic(true);
    EXPECT_EQ(engineer.TheBrain()->CurrentTask(), panic);
    const float before =
        Platform::Vector3::Distance(engineer.SceneTransform()->Position(), {2, 0, 2});
    loop.RunFor(3);
    EXPECT_LT(Platform::Vector3::Distance(engineer.SceneTransform()->Position(), {2, 0, 2}),
              before - 3);
    // It ran out of the area: the panic ends at its next check.
    EXPECT_EQ(engineer.TheBrain()->CurrentTask(), nullptr);
}
