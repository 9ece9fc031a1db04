#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "agents/model/BaseAgentController.h"
#include "agents/monsters/MonsterComponents.h"
#include "agents/tasks/AgentRoles.h"
#include "facility/blocks/BlockContracts.h"
#include "facility/contracts/CellContracts.h"
#include "framework/messages/AgentMessages.h"
#include "platform/assets/FieldTableFwd.h"
#include "platform/math/Gradient.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subscription.h"
#include "platform/scene/Link.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "presentation/audio/AudioBehaviours.h"

namespace Project {

// A fighter with a faction: mystics, by their card.
class IFactionAgent {
public:
    virtual ~IFactionAgent() = default;
    virtual AgentFactionType Faction() const = 0;
};

// The aura and growl of a monster (20050, on its scene object).
class MonsterBehaviour : public Platform::Engine::Behaviour {
public:
    Platform::Engine::Link<Platform::Engine::ParticleSystem> effect;
    Platform::Engine::Gradient visibleEffectGradient;
    Platform::Engine::Gradient notVisibleEffectGradient;
    float transitionTime = 1;
    // The asset name of the growl's AudioClipConfig; none for a silent monster.
    std::string idleSound;
    Platform::Engine::Link<Core::Audio::AudioSourceBehaviourV2> idleSoundSource;
    float idleSoundIntervalMin = 3;
    float idleSoundIntervalMax = 5;

    // The aura turns to the visible gradient (discovered) or back over transitionTime.
    void ShowDiscoveredEffect(bool discovered) { UpdateVisibleEffect(discovered); }
    void UpdateVisibleEffect(bool discovered);
    // One key per key of a, all at time 0, each the blend of a and b at t (clamped to 0..1) by
    // t; a's alpha keys.
    static Platform::Engine::Gradient Lerp(const Platform::Engine::Gradient& a,
                                           const Platform::Engine::Gradient& b, float t);
    bool GrowlPending() const { return idleSub.IsActive(); }
    int Growls() const { return growls; }

    static const Platform::Engine::FieldTable<MonsterBehaviour>& Fields();

protected:
    void OnEnable() override { ScheduleGrowl(); }
    void OnDisable() override { idleSub.Dispose(); }
    void OnDestroy() override { idleSub.Dispose(); }
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void ScheduleGrowl();
    void Growl();

    Platform::Rx::Subscription idleSub;
    int changeId = 0;
    int growls = 0;
};

// The main controller of a monster (10028): its kind, level, paraenergy and trophies from its
// saved status and its kind's settings, the catch rule, its cell or block.
class BlockController;
class CellController;
class ITaskSource;

class MonsterController final : public BaseAgentController,
                                public ITransportedMonster,
                                public IPrisoner,
                                public IBlockMonster {
public:
    Core::TypeAlias GetTypeAlias() const override;
    // After the disabling (a death takes the entity and its status) the last values stay.
    Project::AgentType AgentType() const override {
        return status ? static_cast<Project::AgentType>(status->agentType) : lastType;
    }
    int Level() const override { return status ? status->level : lastLevel; }
    StatController* Health() override { return health.get(); }
    Project::Rarity Rarity() const { return settings ? settings->rarity : Project::Rarity::Rare; }
    Currency ParaenergyType() const override {
        return settings ? settings->paraenergyType : Currency::Paraenergy_C1;
    }
    const MonsterSettings* Settings() const { return settings; }
    MonsterStatus* Status() const { return status; }
    Platform::Rx::ReactiveProperty<bool>& Discovered() { return discovered; }
    int CellIndex() const { return status ? status->cellIndex : -1; }
    int BlockIndex() const { return status ? status->blockIndex : -1; }
    CellController* TheCell() const { return cell; }
    BlockController* Block() const { return block; }
    MonsterBehaviour* Behaviour() const { return monsterBehaviour.Get(); }
    const ProtectionSettings& Protection() const { return protectionSettings; }

    std::int32_t Paraenergy() const override { return status ? status->paraenergy : 0; }
    // Stores the value and replays the bar with the new fill.
    void SetParaenergy(std::int32_t value) override;
    std::int32_t ParaenergyMultiplier() const { return status ? status->paraenergyMultiplier : 0; }
    // paraenergyMultiplier × the kind's paraenergy (with research) at the monster's level.
    std::int32_t MaxParaenergy() const override;
    void ShowParaenergyBar();
    void HideParaenergyBar();
    // Stunned, else Dead when not alive, else Valid: at once, then on every change.
    Platform::Rx::Observable<AgentState> AgentCombatState();

    // Set by the monster's creator before the spawn.
    void SetType(Project::AgentType type);
    void SetLevel(int level);
    void SetParaenergyMultiplier(int m);
    void SetTropheyMultiplier(int m);
    void SetBlock(BlockController* value);

    // Binds the monster to a built cell of its kind (any other cell is refused).
    void AttachToCell(CellController* value);
    void SetToCell(CellController* value);
    // Trophies are paid once per monster (cells and block combat set it too).
    bool RecievingTropheysForbidden() const { return forbidRecievingTropheys; }
    void SetForbidRecievingTropheys(bool value) { forbidRecievingTropheys = value; }
    bool ForbidCatching = false;

    // IPrisoner
    IAgent* Agent() override { return this; }
    MonsterController* Monster() override { return this; }
    float MaxHealth() const override { return health ? health->Max() : 0.0f; }
    void SetHealth(float value) override { SetCurrentHP(value); }
    float Health() const override { return CurrentHP(); }
    // The kind's localized name.
    std::string Name() const override {
        return settings != nullptr ? settings->name.Localize() : std::string();
    }
    void ForbidRecievingTropheys() override { forbidRecievingTropheys = true; }
    void ShowParaenergyBar(bool shown) override;
    // In its cell it idles at the room's place.
    void EnterCell(CellController& value) override;

    // IBlockMonster
    bool IsAlive() const override { return alive.Value(); }
    bool IsStunned() const override { return stunned.Value(); }
    void SetValidTarget(bool valid) override { validTarget.SetValue(valid); }
    void RestoreFully() override;
    Core::Entity* MonsterEntity() const override { return e; }
    // The idling the block gives its monster; the monster keeps it (brains hold sources weakly).
    void KeepTaskSource(std::shared_ptr<ITaskSource> source);

    // ITransportedMonster
    IContainmentCellWork* Cell() override;
    bool Stun() override;
    // The transport refills the Body of a caught monster.
    void RestoreHealth() override { SetCurrentHP(MaxHP()); }
    void OnArrivedToCell() override;

    // Fighting: a monster knocks staff out and never kills them.
    StatDamage HitDamage(IAgent* target) override;
    bool IsAggressiveTo(IAgent* target) override;
    void ReceiveDamage(StatDamage damage, IAgent* source) override;
    void OnHealthChanged(bool fatal) override;
    bool TryStun();
    void ReceiveTropheys();

    Platform::Tasks::Task<bool> Spawn(const IPointInfo& spawnInfo) override;
    void Die() override;
    // The kind, rarity and level the contract statistics record of a caught or dead monster.
    Messages::MonsterSnapshot Snapshot() const;
    void Disable() override;
    void SetEntity(Core::Entity* entity) override;

protected:
    void PrimeInitialization() override;
    void OnBeforeCreated() override;
    void FinishInitialization() override;

private:
    std::unique_ptr<MonsterHealthController> health;
    const MonsterSettings* settings = nullptr;
    MonsterStatus* status = nullptr;
    ProtectionSettings protectionSettings;
    CanvasEffectInstance paraenergyBar;
    Platform::Rx::ReactiveProperty<bool> discovered{false};
    CellController* cell = nullptr;
    BlockController* block = nullptr;
    bool forbidRecievingTropheys = false;
    std::vector<std::shared_ptr<ITaskSource>> keptSources;
    Platform::Engine::Ref<MonsterBehaviour> monsterBehaviour;
    Project::AgentType lastType = Project::AgentType::None;
    int lastLevel = 0;
};

}  // namespace Project
