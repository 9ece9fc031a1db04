/*
 * Supplies cell tests with a prisoner and a staffing service that do little game work and keep the
 * effects of the cell's calls in public fields. The cell reaches them through the Project
 * interfaces, while a test holds the concrete objects and reads or presets their fields directly.
 * One monster object serves as both prisoner and agent, so health lost through the agent side
 * shows up in the same state the prisoner side sets. Scientists handed out by the staffing object
 * write back into its counters, so that object has to outlive them.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "economy/core/wallet/Currency.h"
#include "facility/contracts/CellContracts.h"
#include "facility/rooms/ContainmentRoomController.h"
#include "platform/rx/ReactiveProperty.h"
#include "presentation/world/movement/IAgent.h"

namespace Testing {

// A monster in a cell: its paraenergy and health, and what the cell did to it.
class FakeMonster final : public Project::IPrisoner, public Project::IAgent {
public:
    // Health starts at maxHealth, while paraenergy is given apart from its maximum, so a test can
    // begin with a partly drained monster such as 20 of 300.
    FakeMonster(std::int32_t paraenergy, std::int32_t maxParaenergy, float maxHealth)
        : paraenergy(paraenergy),
          maxParaenergy(maxParaenergy),
          maxHealth(maxHealth),
          health(maxHealth) {}

    // The prisoner is its own agent, which is why tests can compare the occupant a cell publishes
    // with the monster's address.
    IAgent* Agent() override { return this; }
    Project::MonsterController* Monster() override { return nullptr; }
    std::int32_t Paraenergy() const override { return paraenergy; }
    std::int32_t MaxParaenergy() const override { return maxParaenergy; }
    // Stored as given, with no clamp to 0 or maxParaenergy, so a wrong amount written by the cell
    // stays visible to the test.
    void SetParaenergy(std::int32_t value) override { paraenergy = value; }
    float MaxHealth() const override { return maxHealth; }
    void SetHealth(float value) override { health = value; }
    Project::Currency ParaenergyType() const override { return Project::Currency::Paraenergy_C1; }
    void ForbidRecievingTropheys() override { noTrophies = true; }
    void ShowParaenergyBar(bool shown) override { barShown = shown; }
    void EnterCell(Project::CellController&) override { ++entered; }

    Project::AgentType AgentType() const override { return Project::AgentType::C1_Monster1; }
    Platform::Engine::SceneObject* SceneTransform() override { return nullptr; }
    Platform::Engine::SceneObject* EffectsRoot() override { return nullptr; }
    Platform::Anim::Animator* AnimationController() override { return nullptr; }
    Platform::Nav::NavMeshAgent* MeshAgent() override { return nullptr; }
    Project::MovementBehaviour* MovementBehaviour() override { return nullptr; }
    Project::IBrainController* Brain() override { return nullptr; }
    Project::EquipmentController* EquipmentController() override { return nullptr; }
    float WalkSpeed() const override { return 1; }
    float RunSpeed() const override { return 2; }
    Project::IInteractable* LastInteraction() const override { return nullptr; }
    void SetLastInteraction(Project::IInteractable*) override {}
    void OnInteractionStarted(float) override {}
    void OnInteractionFinished() override {}
    Platform::Rx::ReactiveProperty<Project::IAgentArea*>& CurrentArea() override { return area; }
    void OnAreaEnter(Project::IAgentArea*) override {}
    void OnAreaExit(Project::IAgentArea*) override {}
    void OnAgentEnter(IAgent*) override {}
    void OnAgentExit(IAgent*) override {}
    float CurrentHP() const override { return health; }
    Platform::Rx::ReactiveProperty<bool>& Alive() override { return alive; }
    // Death needs both a fatal hit and health at or below zero. With health 1, a fatal hit of 2
    // leaves -1 and clears alive; the same hit without the fatal flag also leaves -1 but alive
    // stays true.
    void ReceiveDamage(Project::StatDamage damage, IAgent*) override {
        health -= damage.value;
        if (damage.fatal && health <= 0) alive.SetValue(false);
    }
    Platform::Rx::ReactiveProperty<bool>& ValidTarget() override { return valid; }
    Project::IPatrolController* PatrolController() override { return nullptr; }

    std::int32_t paraenergy;
    std::int32_t maxParaenergy;
    float maxHealth;
    float health;
    bool noTrophies = false;
    bool barShown = false;
    int entered = 0;
    Platform::Rx::ReactiveProperty<Project::IAgentArea*> area{nullptr};
    Platform::Rx::ReactiveProperty<bool> alive{true};
    Platform::Rx::ReactiveProperty<bool> valid{true};
};

// Records each hire: where the scientist was to appear, and what was asked of it.
class RecordingStaffing final : public Project::ICellStaffing {
public:
    struct Scientist final : Project::ICellScientist {
        explicit Scientist(RecordingStaffing& owner) : owner(owner) {}
        void ReviewCollection() override { ++owner.reviews; }
        void Dismiss() override { ++owner.dismissed; }
        // Not owned. Dismiss and ReviewCollection write through this reference, so each scientist
        // must be gone before its staffing object is.
        RecordingStaffing& owner;
    };
    std::unique_ptr<Project::ICellScientist> Hire(Project::CellController& cell,
                                                  const Platform::Vector3* at) override {
        // Copies the position out of the pointer, which need not stay valid after the call. A null
        // pointer is kept as an empty optional, so a test can tell "no place given" from a real
        // coordinate.
        hires.push_back({cell.Index(), at != nullptr ? std::optional(*at) : std::nullopt});
        return std::make_unique<Scientist>(*this);
    }
    int ScientistCount(const Project::CenterController&) const override {
        // Zero is a valid preset, so only a negative value falls back to the hires. That fallback
        // counts hires ever made: dismissing a scientist does not lower it.
        return scientists >= 0 ? scientists : static_cast<int>(hires.size());
    }
    struct Hired {
        int cell;
        std::optional<Platform::Vector3> at;
    };
    std::vector<Hired> hires;
    int reviews = 0;
    int dismissed = 0;
    // The center's scientists; -1: one per hire.
    int scientists = -1;
};

}  // namespace Testing
