#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../facility/FacilityFixture.h"
#include "agents/AgentsContent.h"
#include "agents/brain/BrainController.h"
#include "agents/guilds/SpawnPoints.h"
#include "agents/model/AgentComponents.h"
#include "agents/monsters/MonsterComponents.h"
#include "agents/monsters/MonsterController.h"
#include "agents/monsters/MonstersStatus.h"
#include "agents/mystics/MysticCard.h"
#include "agents/mystics/MysticController.h"
#include "facility/rooms/ContainmentRoomController.h"
#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/entities/components/InitializedComponent.h"
#include "framework/entities/components/SceneObjectSourceComponent.h"
#include "framework/entities/components/TypeComponent.h"
#include "framework/messages/AgentMessages.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "platform/anim/Animator.h"

namespace AgentsTesting {

// The blueprint's agent appears with the figure (initialised with its scene object).
void AddFigure(Core::EntityBuilder& blueprint, Platform::Engine::SceneObject& figure);

// A mystic card of the tests: its values and saved Body, its stat rules the real ones.
class TestCard final : public Project::IMysticCard {
public:
    TestCard(Project::CardId id, Project::AgentFactionType faction) : id(id), faction(faction) {
        values.body = {100, 1.5f};
        values.damage = {10, 2};
        values.dps = {4, 2};
    }
    Project::CardId MysticCardID() const override { return id; }
    Project::AgentFactionType Faction() const override { return faction; }
    const Project::MysticCardValues& Values() const override { return values; }
    Platform::Rx::ReactiveProperty<std::int32_t>& Level() override { return level; }
    bool IsUnlocked() const override { return level.Value() > 0; }
    float Body() const override { return body; }
    void SetBody(float value) override { body = value; }

    Project::CardId id;
    Project::AgentFactionType faction;
    Project::MysticCardValues values;
    Platform::Rx::ReactiveProperty<std::int32_t> level{1};
    float body = 100;
};

// A card collection of the tests.
class TestCards final : public Core::EntityController, public Project::IMysticCards {
public:
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::CardCollectionController;
    }
    std::vector<Project::IMysticCard*> MysticCards() const override {
        std::vector<Project::IMysticCard*> all;
        for (const auto& card : cards)
            all.push_back(card.get());
        return all;
    }
    Project::IMysticCard* GetMysticCard(Project::CardId id) const override {
        for (const auto& card : cards)
            if (card->id == id) return card.get();
        return nullptr;
    }
    std::vector<std::unique_ptr<TestCard>> cards;
};

// The fixture center with the real agents: its containment room holds C1_Monster1 (cells 0 and
// 2 built, cell 1 not), monsters of that kind from a blueprint with a protection table (Cohort
// deals double), the monster database, a session with its bestiary, and mystics of a blueprint.
class CenterAgentsTest : public Testing::FacilityFixture {
protected:
    static constexpr std::int32_t MonsterBlueprint = 7001;
    static constexpr std::int32_t MysticBlueprint = 7002;
    static constexpr std::int32_t SessionBlueprint = 7003;
    static constexpr Project::AgentType Kind = Project::AgentType::C1_Monster1;

    void RegisterCenterMechanics() override {
        FacilityFixture::RegisterCenterMechanics();
        Project::RegisterAgentsContent();
    }
    void SetUp() override;
    void TearDown() override;

    // A monster of the kind at the level, spawned on the floor with its brain started.
    Project::MonsterController* MakeMonster(int level, int tropheyMultiplier = 1);
    // A mystic of the card, spawned with its brain started.
    Project::MysticController* MakeMystic(TestCard& card);
    Project::CellController& Cell(int index) {
        return *Containment().cells.at(static_cast<std::size_t>(index));
    }
    Project::MonstersStatus& Bestiary();

    Platform::Engine::SceneObject figure{"Figure"};
    Project::MonsterConfigs configs;
    std::vector<Project::Messages::ReceiveCurrenciesMessage> trophies;
    std::vector<Project::BaseAgentController*> died;
    Platform::Rx::CompositeDisposable watches;
    Project::GameInstanceController* session = nullptr;
};

}  // namespace AgentsTesting
