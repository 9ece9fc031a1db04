#include <gtest/gtest.h>
#include <set>

#include "FightFixture.h"
#include "agents/fighting/FightingController.h"
#include "framework/controllers/EntityDisableUtility.h"
#include "framework/messages/AgentMessages.h"
#include "lifecycle/game/Game.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Random.h"
#include "presentation/world/movement/CrowdAvoidance.h"

using namespace AgentsTesting;
using Project::FightingController;

// Which of the candidates a mystic picks: weights by distance, fighters first, spreading over
// crowded targets, its own attackers preferred, the earlier of equals.
TEST_F(FightTest, TargetWeights) {
    auto& mystic = Mystic({5, 0, 5});
    auto& near = Monster({6, 0, 5});  // within the attack range: 10 + 50
    auto& far = Monster({15, 0, 5});  // 10 / 10 + 50
    auto& twin = Monster({5, 0, 6});  // as near as `near`, added later
    for (auto* m : {&near, &far, &twin})
        m->ValidTarget().SetValue(true);
    auto& fighting = Fighting(mystic);
    fighting.AddTarget(&far);
    fighting.AddTarget(&near);
    fighting.AddTarget(&twin);
    fighting.AddTarget(&mystic);  // the owner itself is never listed
    fighting.AddTarget(&near);    // nor anyone twice
    EXPECT_EQ(fighting.AvailableTargets().size(), 3u);
    mystic.ValidTarget().SetValue(true);
    EXPECT_EQ(fighting.NextTarget(), &near);

    // Two attackers on `near` cost nothing; a third costs 6 points: `twin` wins.
    auto& a1 = Mystic({20, 0, 2});
    auto& a2 = Mystic({20, 0, 4});
    auto& a3 = Mystic({20, 0, 6});
    Fighting(near).SetAttacker(&a1);
    Fighting(near).SetAttacker(&a2);
    EXPECT_EQ(fighting.NextTarget(), &near);
    Fighting(near).SetAttacker(&a3);
    EXPECT_EQ(fighting.NextTarget(), &twin);
    // Unless `near` attacks the mystic: +15.
    fighting.SetAttacker(&near);
    EXPECT_EQ(fighting.NextTarget(), &near);

    // Invalid candidates are skipped; none left gives none; a dead owner picks nobody.
    near.ValidTarget().SetValue(false);
    twin.ValidTarget().SetValue(false);
    EXPECT_EQ(fighting.NextTarget(), &far);
    far.ValidTarget().SetValue(false);
    EXPECT_EQ(fighting.NextTarget(), nullptr);
    fighting.RemoveTarget(&far);
    EXPECT_EQ(fighting.AvailableTargets().size(), 2u);
}

// Only valid targets are fought: the brain is offered a fight once the monster turns valid,
// through the status message, and the mystic's task ends when it stops being valid itself.
TEST_F(FightTest, TheValidTargetFlagSwitchesTheFight) {
    auto& mystic = Mystic({5, 0, 5});
    auto& monster = Monster({12, 0, 5});
    Meet(mystic, monster);
    mystic.TheBrain()->StartBrain();
    mystic.ValidTarget().SetValue(true);
    EXPECT_FALSE(InFight(mystic));
    monster.ValidTarget().SetValue(true);
    ASSERT_TRUE(InFight(mystic));
    EXPECT_TRUE(Fighting(mystic).IsFighting().Value());
    EXPECT_EQ(Fighting(mystic).Target(), &monster);
    EXPECT_TRUE(Fighting(monster).Attackers().contains(&mystic));

    mystic.ValidTarget().SetValue(false);
    EXPECT_FALSE(InFight(mystic));
    EXPECT_FALSE(Fighting(mystic).IsFighting().Value());
    EXPECT_EQ(Fighting(mystic).Target(), nullptr);
    EXPECT_FALSE(Fighting(monster).Attackers().contains(&mystic));
}

// A whole fight through the brains: both chase, attack, and deal the blows of the attack clip's
// hit events; the mystic's fatal blows kill the monster, whose blows never kill.
TEST_F(FightTest, HeadlessFightOfAMonsterAndAMystic) {
    auto& mystic = Mystic({5, 0, 5});
    auto& monster = Monster({12, 0, 5});
    Meet(mystic, monster);
    Ready(mystic);
    Ready(monster);
    ASSERT_TRUE(InFight(mystic));
    ASSERT_TRUE(InFight(monster));
    bool monsterDied = false;
    subs.push_back(
        Project::Game::MessageBroker()->Receive<Project::Messages::AgentDiedMessage>().Subscribe(
            [&](const auto& m) { monsterDied = m.obj == &monster; }));
    loop.RunFor(1.0);
    // They ran towards each other.
    EXPECT_LT(Platform::Vector3::Distance(mystic.SceneTransform()->Position(),
                                          monster.SceneTransform()->Position()),
              3.0f);
    for (int i = 0; i < 60 && !monsterDied; ++i)
        loop.RunFor(0.5);
    ASSERT_TRUE(monsterDied);
    // 20 HP at 5 a blow: four hits; the monster hit back at 4 a blow, never fatally.
    EXPECT_TRUE(mystic.Alive().Value());
    EXPECT_LT(mystic.CurrentHP(), 30);
    EXPECT_EQ(static_cast<int>(30 - mystic.CurrentHP()) % 4, 0);
    loop.RunFrame();
    EXPECT_FALSE(InFight(mystic));
    EXPECT_FALSE(Fighting(mystic).IsFighting().Value());
    EXPECT_TRUE(Fighting(mystic).AvailableTargets().empty());
}

// A target that stops being valid is dropped at once for the next one; a re-pick that finds the
// current target keeps the chase as it is.
TEST_F(FightTest, RepickOnAnInvalidTarget) {
    auto& mystic = Mystic({5, 0, 5});
    auto& first = Monster({9, 0, 5});
    auto& second = Monster({20, 0, 5});
    Meet(mystic, first);
    Meet(mystic, second);
    first.ValidTarget().SetValue(true);
    second.ValidTarget().SetValue(true);
    Ready(mystic);
    ASSERT_EQ(Fighting(mystic).Target(), &first);
    int changes = 0;
    auto sub = Fighting(mystic).TargetChanged().Subscribe([&](Project::IAgent*) { ++changes; });
    changes = 0;
    loop.RunFor(2.5);  // two pursue periods re-pick the same target
    EXPECT_EQ(changes, 0);
    first.ValidTarget().SetValue(false);
    EXPECT_EQ(Fighting(mystic).Target(), &second);
    EXPECT_TRUE(InFight(mystic));
    EXPECT_FALSE(Fighting(first).Attackers().contains(&mystic));
    EXPECT_TRUE(Fighting(second).Attackers().contains(&mystic));
}

// A target that walks away during the attack is chased again within 25 frames.
TEST_F(FightTest, ATargetBeyondTheLostRangeIsChasedAgain) {
    auto& mystic = Mystic({5, 0, 5});
    auto& monster = Monster({6, 0, 5});
    Meet(mystic, monster);
    monster.ValidTarget().SetValue(true);
    Ready(mystic);
    loop.RunFor(0.3);
    auto* animator = mystic.AnimationController();
    ASSERT_NE(animator, nullptr);
    const int attack = Platform::Anim::StringToHash("Attack");
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(attack) ||
                animator->GetNextAnimatorStateInfo(0).IsName(attack));
    monster.MeshAgent()->Warp({20, 0, 5});
    loop.RunFrames(26);
    EXPECT_TRUE(mystic.MovementBehaviour()->PerformingMovement.Value());
    EXPECT_EQ(Fighting(mystic).Target(), &monster);
}

// An attacked agent purged in the middle of the fight leaves nothing dangling behind.
TEST_F(FightTest, ATargetPurgedDuringTheAttack) {
    auto& mystic = Mystic({5, 0, 5});
    auto& monster = Monster({6, 0, 5});
    Meet(mystic, monster);
    Ready(monster);
    Ready(mystic);
    loop.RunFor(0.4);
    Core::EntityDisableUtility::DisableAndDestroy(monster);
    loop.RunFor(2);
    EXPECT_EQ(Fighting(mystic).Target(), nullptr);
    EXPECT_FALSE(InFight(mystic));
}

TEST_F(FightTest, AttackRandomizerStaysWithinTheAttacks) {
    Platform::Engine::Random::InitState(11);
    auto& object = scene.CreateObject("Attacker");
    object.SetActive(false);
    auto& animator = object.AddBehaviour<Platform::Anim::Animator>();
    auto controller = std::make_shared<Platform::Anim::AnimatorController>();
    controller->parameters.emplace_back("attack_rnd", Platform::Anim::AnimatorParameterType::Int);
    controller->states.push_back({"Attack", 1.0f, true, 1, {}, {}});
    animator.controller = controller;
    object.SetActive(true);
    for (int amount : {2, 3}) {
        Project::AttackRandomizer randomizer;
        randomizer.attacksAmount = amount;
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) {
            randomizer.OnStateEnter(animator, {}, 0);
            seen.insert(animator.GetInteger("attack_rnd"));
        }
        EXPECT_EQ(static_cast<int>(seen.size()), amount);
        EXPECT_EQ(*seen.begin(), 0);
        EXPECT_EQ(*seen.rbegin(), amount - 1);
    }
}

// Fighters that stand in each other are pushed apart; the less important one gives more way.
TEST_F(FightTest, CrowdAvoidanceKeepsFightersApart) {
    auto& a = SpawnAgent("A", {10, 0, 5});
    auto& b = SpawnAgent("B", {10.2f, 0, 5});
    loop.RunFrame();
    auto* meshA = a.MeshAgent();
    auto* meshB = b.MeshAgent();
    meshA->obstacleAvoidanceType = 4;
    meshB->obstacleAvoidanceType = 4;
    meshA->avoidancePriority = 50;
    meshB->avoidancePriority = 51;
    Project::CrowdAvoidance::Join(*meshA);
    Project::CrowdAvoidance::Join(*meshB);
    loop.RunFrames(30);
    const float ax = a.SceneTransform()->Position().x;
    const float bx = b.SceneTransform()->Position().x;
    EXPECT_GT(bx - ax, 0.95f);
    EXPECT_GT(bx - 10.2f, (10 - ax) * 2);  // b moved about three times as far
    // Leaving (quality 0) ends the pushing.
    meshB->obstacleAvoidanceType = 0;
    Project::CrowdAvoidance::Step();
    EXPECT_EQ(Project::CrowdAvoidance::Count(), 1u);
    meshB->Warp({10.1f, 0, 5});
    const float before = b.SceneTransform()->Position().x;
    loop.RunFrames(5);
    EXPECT_FLOAT_EQ(b.SceneTransform()->Position().x, before);
}
