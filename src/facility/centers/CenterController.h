#pragma once

#include <vector>

#include "facility/contracts/AgentWorkContracts.h"
#include "framework/controllers/MainController.h"
#include "framework/numbers/BigNumber.h"
#include "framework/state_machines/InstantState.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/states/StateWait.h"
#include "platform/assets/AddressableScenes.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/tasks/Task.h"

namespace Platform::Engine {
class Scene;
}
namespace Core {
class Dimension;
}

namespace Project {

class CenterAreaSettings;
class NumberedModuleController;
class CenterBehaviour;
class CenterGuildsSettings;
class CenterModulesSettings;
class CenterRulesController;
class CenterSettings;
class CenterStatusComponent;
class CellController;
class ContainmentRoomController;
class CorridorController;
class ICenterIncomeFactor;
class ICenterMechanic;
class IMechanic;
class IModule;
class IntradayTimestamp;
class LaboratoryController;
class ObeliskController;
class OfflineController;
class RecoveryChamberController;
class ResearchSessionSettings;
enum class AgentType : std::int32_t;
enum class ModuleType : std::int32_t;

// The main controller of a center's entity (10010): the center's kind, status and wallet, the
// controllers it makes on its entity (day clock, staff, monsters, breaches, notifications,
// offline progress, VIP campaign, ad offers, its own mechanic, rules), the arrays of its blocks
// and rooms once it is loaded, and the queries about them. It announces itself with
// Initialized<ICenterController> on its dimension's broker; the game root registers it under
// its type. Controllers of the subsystems above are made by their alias when those subsystems
// have registered a class for it.
class CenterController final : public Core::MainController,
                               public ICenterController,
                               public ICenterStaffRoot {
public:
    Core::TypeAlias GetTypeAlias() const override;
    // Takes the blueprint's settings, takes or adds the status and the wallet (20002).
    void SetEntity(Core::Entity* entity) override;

    Project::CenterType CenterType() const override;
    CenterStatus CurrentStatus() const override;
    // Setting notifies the status's subscribers.
    void SetCurrentStatus(CenterStatus status) override;
    // The reactive status; null before the entity is bound.
    const Platform::Rx::ReactiveProperty<CenterStatus>* Status() const;
    bool EverLoaded() const override;
    void MarkLoaded();
    IBlockController* GetBlock(int index) override;
    IObeliskController* Obelisk() override;
    IntradayTimeController* CenterTimeController() override { return centerTime; }
    IOfflineController* OfflineController() override;
    Project::OfflineController* Offline() const { return offline; }
    Core::Component* LocalCurrency() override { return localCurrency; }
    const CenterSettings* Settings() const { return settings; }
    const CenterModulesSettings* ModulesSettings() const { return modulesSettings; }
    const CenterAreaSettings* AreaSettings() const { return areaSettings; }
    const CenterGuildsSettings* GuildsSettings() const { return guildsSettings; }
    const Project::ResearchSessionSettings* ResearchSessionSettings() const {
        return researchSessionSettings;
    }

    // The parent of the agents spawned in the loaded center (the scene's staff root); null while
    // the center is not loaded.
    Platform::Engine::SceneObject* StaffRoot() override;
    // The VIP campaign's factors of this center's income; null without a campaign.
    ICenterIncomeFactor* IncomeFactor() const { return incomeFactor; }

    // The scene of the center while it is loaded.
    Platform::Engine::SceneHandle SceneHandle;
    // The unload: the status NotActive, the scene's behaviour and rooms forgotten; the scene is
    // given back by the unload flow.
    void Unload();

    // Made by PrimeInitialization, in this order, on the center's own entity; null where no
    // class is registered for the alias.
    Core::IEntityController* StaffController = nullptr;
    Core::IEntityController* MonstersController = nullptr;
    Core::IEntityController* BreachController = nullptr;
    Core::IEntityController* NotificationController = nullptr;
    Core::IEntityController* VipCampaign = nullptr;
    Core::IEntityController* AdsOffers = nullptr;
    IMechanic* UniqueMechanic = nullptr;
    Core::IEntityController* GrowthController = nullptr;
    CenterRulesController* centerRules = nullptr;

    // The scene's root behaviour and the center's blocks and rooms, set by the load flow and
    // cleared at unload.
    Project::CenterBehaviour* CenterBehaviour = nullptr;
    std::vector<IBlockController*> Blocks;
    ObeliskController* obelisk = nullptr;
    std::vector<LaboratoryController*> Laboratories;
    std::vector<ContainmentRoomController*> ContainmentRooms;
    std::vector<RecoveryChamberController*> RecoveryChambers;
    std::vector<CorridorController*> Corridors;

    // Every room: each laboratory, each containment room, each recovery chamber, then the
    // corridors of an event center or else the obelisk.
    std::vector<IModule*> InnerModules() const;
    std::vector<IModule*> BuiltModules() const;
    // The first room of the type, or null.
    IModule* GetModule(ModuleType moduleType) const;
    // The middle room of the type (index count / 2); none is a std::out_of_range("moduleType").
    IModule* GetModuleClusterTarget(ModuleType moduleType) const;
    // The laboratory at the index clamped to the list; null for a center without one.
    LaboratoryController* GetLaboratory(int index) const;
    std::vector<CellController*> AllCells() const;
    ContainmentRoomController* GetContainmentRoom(AgentType cellType) const;
    CellController* GetCell(AgentType cellType, int index) const;
    CellController* GetFreeCell(AgentType cellType) const;
    std::vector<CellController*> GetFreeCells() const;
    IBlockController* ObeliskBlock() { return GetBlock(0); }
    RecoveryChamberController* GetRecoveryChamber(int index) const;
    CorridorController* GetCorridor(int index) const;
    // The cash per game hour of back-to-back interactions at every income facility of the
    // laboratory.
    Core::BigNumber GetIncomePerHourFromLab(const LaboratoryController& laboratory) const;

    // The scene side of a load: links the scene's CenterBehaviour to the center's entity, makes
    // (first visit) or restores (`loading`) the center's blocks and rooms in `dimension`, gives
    // each room its scene object and sets up the numbered series. False (logged) when the scene
    // holds no CenterBehaviour.
    bool LinkScene(Platform::Engine::Scene& scene, Core::Dimension& dimension, bool loading);

    // The hourly signal of the running center.
    Platform::Rx::Observable<Platform::Rx::Unit> OnTick() const { return onTick; }
    // The day clock's hourly stamp: fires OnTick unless the clock is rewinding.
    void Tick(IntradayTimestamp& timestamp);
    // Switches on the VIP campaign, the ad offers, the staff, the monsters, the breaches, the
    // notifications (each of those that is a mechanic), the center's own mechanic and the
    // rules, in this order, then schedules the hourly tick on the day clock at minute 2;
    // Deactivate switches them off in the reverse order and drops the clock's stamps. Each
    // runs once per visit.
    void ActivateMechanics();
    void DeactivateMechanics();

    // Replaces itself by LoadCenterState of the session's current center type.
    class LoadLastCenterState final : public Core::InstantState {
    public:
        void Enter(Core::IStackStateMachine& stateMachine) override;
    };

    // Clears the current center, loads the center's scene (named after its type) and waits for
    // it; then, for a center visited before, measures the time away; sets the status Active,
    // the current center and the session's center type, and completes. A center that is not
    // registered, or that goes while the scene loads, fails it with a Logic error, as does a
    // scene that cannot be loaded.
    class LoadCenterState final : public Core::InstantState {
    public:
        explicit LoadCenterState(Project::CenterType centerType) : centerType(centerType) {}
        void Enter(Core::IStackStateMachine& stateMachine) override;

    private:
        void OnLoaded(const StateWait::Token& token, Platform::Engine::SceneHandle handle);

        Project::CenterType centerType;
        StateWait wait;
    };

    // Switches on the current center's mechanics in their order (the VIP campaign, the ad
    // offers, the staff, the monsters, the breaches, the notifications, the center's own
    // mechanic, the rules: each that is one) and schedules the hourly tick; completes.
    class ActivateMechanicsState final : public Core::InstantState {
    public:
        void Enter(Core::IStackStateMachine& stateMachine) override;
    };

    // Runs the current center's day clock: subscribed to the frames and running; completes.
    class StartCenterTime final : public Core::InstantState {
    public:
        void Enter(Core::IStackStateMachine& stateMachine) override;
    };

    // Pauses the current center's day clock and deactivates it, which drops its stamps (the
    // hourly tick included); completes.
    class StopCenterTime final : public Core::InstantState {
    public:
        void Enter(Core::IStackStateMachine& stateMachine) override;
    };

    // Switches the current center's mechanics off in the reverse order and stamps its last-seen
    // time with the approximate server time; completes.
    class DeactivateMechanicsState final : public Core::InstantState {
    public:
        void Enter(Core::IStackStateMachine& stateMachine) override;
    };

    // Gives back the addressable handles nothing counts any more, lets the engine drop what
    // nothing references (a frame) and completes. A message while it waits fails it, and so
    // does a failure of the release, with the error it raised.
    class UnloadUnusedAssetsState final : public Core::InstantState {
    public:
        void Enter(Core::IStackStateMachine& stateMachine) override;
        void HandleMessage(Core::IStackStateMachine& stateMachine,
                           std::string_view context) override;

    private:
        StateWait wait;
        Platform::Tasks::Task<> running;
    };

protected:
    // Makes the center's controllers on its entity, in order (see the fields above).
    void PrimeInitialization() override;
    void FinishInitialization() override;

private:
    Core::IEntityController* Create(Core::TypeAlias alias);
    void CreateModules(Core::Dimension& dimension);
    void RestoreModules();
    void InjectModules(bool loading);
    IMechanic* CreateUniqueMechanicController(Project::CenterType type);
    std::vector<ICenterMechanic*> SessionMechanics() const;

    const CenterSettings* settings = nullptr;
    const CenterModulesSettings* modulesSettings = nullptr;
    const CenterAreaSettings* areaSettings = nullptr;
    const CenterGuildsSettings* guildsSettings = nullptr;
    const Project::ResearchSessionSettings* researchSessionSettings = nullptr;
    CenterStatusComponent* centerStatus = nullptr;
    Core::Component* localCurrency = nullptr;
    IntradayTimeController* centerTime = nullptr;
    Project::OfflineController* offline = nullptr;
    ICenterMechanic* vipMechanic = nullptr;
    ICenterMechanic* adsOffersMechanic = nullptr;
    ICenterIncomeFactor* incomeFactor = nullptr;
    Platform::Rx::Subject<Platform::Rx::Unit> onTick;
    bool mechanicsActive = false;
};

// Prepares the loaded center: replaces itself by the initialisation of the realm's rooms and
// blocks, the weekly event's status applied again, the mechanics, the
// agents and their brains, the offline records, the day clock, the scenarios of the realm and
// of the game's temporary dimension, the camera, Game.OnCenterLoad, the game's timers and the
// tutorial runner, in this order.
class PrepareCurrentCenterState final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
};

// Asks the current center's offline controller to initialise its records; completes.
class CalculateOfflineProgressState final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
};

// Hands the current center to the player: marks it loaded and replaces itself by showing the
// game view, the welcome-back screen for a center visited before (each shown and waited for
// through the UI manager), hiding the loading screen, allowing saves, regular input, and the
// session state WelcomeBack or InGame.
class SwitchToCenterState final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
};

// Unloads the current center: replaces itself by the pause of the game's timers, the reset of
// the tutorial runner, Game.OnCenterUnload, the pre-unload of the game's temporary dimension
// and of the center's realm, the agents' deactivation, the day clock stopped, the mechanics
// off, the temporary scenarios destroyed, the realm's controllers disabled, the center's
// Unload, its scene unloaded, two frames and the unused assets released. Without a current
// center it completes.
class UnloadCurrentCenterState final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
};

// Tells the main controllers linked in the dimension, from the last to the first, that the
// center is about to unload (those that are IPrepareToCenterUnload); completes, at once for no
// dimension.
class PreUnloadCenterState final : public Core::InstantState {
public:
    explicit PreUnloadCenterState(Core::Dimension* dimension) : dimension(dimension) {}
    void Enter(Core::IStackStateMachine& stateMachine) override;

private:
    Core::Dimension* dimension;
};

// Shows a screen through the UI manager view and completes.
class ShowScreenState final : public Core::InstantState {
public:
    explicit ShowScreenState(std::int32_t elementType) : elementType(elementType) {}
    void Enter(Core::IStackStateMachine& stateMachine) override;

private:
    std::int32_t elementType;
};

}  // namespace Project
