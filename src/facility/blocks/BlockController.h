#pragma once

#include <memory>
#include <vector>

#include "facility/blocks/BlockContracts.h"
#include "facility/contracts/AgentWorkContracts.h"
#include "facility/contracts/BlockAgents.h"
#include "facility/contracts/BlockCombatContracts.h"
#include "facility/modules/IdleSpots.h"
#include "framework/controllers/MainController.h"
#include "framework/serialization/TypeAliasFwd.h"
#include "framework/system/TimeSpan.h"
#include "lifecycle/contracts/ICenterController.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Subscription.h"
#include "platform/tasks/Task.h"

namespace Project {

class BlockBehaviour;
class BlockRewardDescription;
class BlockSettings;
class BlockStatus;
class BreachBehaviour;
class BreachController;
class CenterController;

// The main controller of a block (25060): its availability by the obelisk level, its monsters
// (made, spawned, refilled), its fights and its breach.
class BlockController final : public Core::MainController,
                              public IBlockController,
                              public IBlockAgents,
                              public IBlockWork,
                              public IBlockCombatSite {
public:
    static constexpr float RespawnDelay = 3;

    Core::TypeAlias GetTypeAlias() const override;
    void SetEntity(Core::Entity* entity) override;

    // Called by the center's load for every block, index by index: the row's reward and level,
    // the obelisk's level watch, the scene object of the center's block `index`.
    void Setup(CenterController& center, int index);

    int Index = -1;
    BlockBehaviour* Behaviour = nullptr;
    Project::HangAroundBehaviour* HangAround = nullptr;
    std::shared_ptr<BlockRewardDescription> RewardDescription;
    int requiredObeliskLevel = 0;

    int RequiredObeliskLevel() const override { return requiredObeliskLevel; }
    void SetAvailable(bool available) override { isAvailable.SetValue(available); }
    // The block's Occupied flag: true while it holds monsters (the cleanup quests wait for it).
    Platform::Rx::Observable<bool> OccupiedByMonsters() override { return occupied; }
    bool IsObelisk() const;
    bool IsBreachActive() const { return ActiveBreach != nullptr; }
    bool IsBreachable() const;
    bool ObeliskLevelPassed() const;
    const Platform::Rx::ReactiveProperty<bool>& Occupied() const { return occupied; }
    const Platform::Rx::ReactiveProperty<bool>& IsAvailable() const { return isAvailable; }
    Platform::Rx::Observable<Platform::Rx::Unit> OnCombatStarted() const { return onCombatStarted; }
    const std::vector<IBlockMonster*>& Monsters() const { return monsters; }
    const std::vector<IBlockMonster*>& BreachMonsters() const { return breachMonsters; }
    BlockStatus* Status() const { return status; }
    const BlockSettings* Settings() const { return settings; }
    IBlockCombat* CombatInstance() const { return combatInstance.get(); }
    // The kind of the running fight (meaningless without one).
    BlockCombatKind CombatKind() const { return combatKind; }
    BreachBehaviour* ActiveBreach = nullptr;

    // Monsters.
    void RegisterMonster(IBlockMonster& monster);
    // A monster gone for good (died away from a fight, its entity removed) leaves the lists.
    void ForgetMonster(IBlockMonster& monster);
    IBlockMonster* GenerateMonster(AgentType type, int level, Core::DimensionName dimension);
    Platform::Tasks::Task<> SpawnMonster(IBlockMonster& monster);
    Platform::Tasks::Task<> SpawnMonsters(std::vector<BlockMonsterSettings> layout,
                                          bool justSpawned);
    Platform::Tasks::Task<> TryRespawnMonsters(bool delay);
    // Spawns a breach monster at the active breach, then offers it a spawn task.
    Platform::Tasks::Task<> SpawnMonsterFromBreach(IBlockMonster& monster);
    // The points the monsters guild puts the block's saved monsters back at.
    std::vector<Platform::Vector3> SpawnInfos() const;
    // True while the refill after a fight waits its delay.
    bool RespawnPending() const { return respawnPending; }

    // Fights. A send with no mystics, while a fight runs, against a block with no monsters
    // (a cleanup) or without breach monsters (a breach fight) is refused.
    bool SendForCleanup(const std::vector<IAgent*>& toSend);
    bool SendForBreach(const std::vector<IAgent*>& toSend);

    // Screens.
    void ShowCleanupScreen();
    void ShowBreachScreen();
    // True while the breach screen holds the breach timer.
    bool BreachPaused() const { return breachPaused; }

    // Breaches.
    void AddBreach();
    void RemoveBreach();
    void ActivateBreachBehaviour();
    void DeactivateBreachBehaviour(bool closed);

    // IBlockAgents.
    void Setup() override;
    Platform::Tasks::Task<> SpawnInitialMonsters() override;
    Platform::Tasks::Task<> TryRespawnMonsters() override { return TryRespawnMonsters(false); }
    // IBlockWork.
    bool EntranceAreas(BlockEntranceAreas& areas) override;
    IHangAroundBehaviour* HangAroundBehaviour() override;
    // IBlockCombatSite.
    bool IsEndless() const override { return IsObelisk(); }
    IBlockWork* Work() override { return this; }
    void IncreaseObeliskLevel() override;

    void Disable() override;

protected:
    void PrimeInitialization() override;
    void FinishInitialization() override;

private:
    IBlockObelisk* Obelisk() const;
    void OnCleanupEnd();
    void OnBreachEnd();
    void StartBreachTimer(Core::TimeSpan timeLeft);
    void ResumeBreachTimer();

    const BlockSettings* settings = nullptr;
    BlockStatus* status = nullptr;
    CenterController* center = nullptr;
    std::vector<IBlockMonster*> monsters;
    std::vector<IBlockMonster*> breachMonsters;
    Platform::Rx::ReactiveProperty<bool> occupied{false};
    Platform::Rx::ReactiveProperty<bool> isAvailable{false};
    Platform::Rx::Subject<Platform::Rx::Unit> onCombatStarted;
    std::unique_ptr<IHangAroundBehaviour> hangAroundAdapter;
    std::unique_ptr<IBlockCombat> combatInstance;
    BlockCombatKind combatKind = BlockCombatKind::Cleanup;
    // The fight that ended, kept to the end of the frame: its own stop is still on the stack.
    std::unique_ptr<IBlockCombat> endedCombat;
    Platform::Rx::Subscription sub;
    Platform::Rx::Subscription levelSub;
    Platform::Rx::Subscription respawnSub;
    bool respawnPending = false;
    bool breachPaused = false;
    bool disabled = false;
    // Tells waits that resume after the block went.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Project
