#include "facility/centers/CenterController.h"

#include "framework/serialization/TypeAlias.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "facility/blocks/BlockController.h"
#include "facility/blocks/BreachController.h"
#include "facility/centers/CenterBehaviour.h"
#include "facility/centers/CenterComponents.h"
#include "facility/centers/CenterRulesController.h"
#include "facility/centers/IMechanic.h"
#include "facility/centers/OfflineController.h"
#include "facility/contracts/CenterAgentStates.h"
#include "facility/facilities/FacilityTier.h"
#include "facility/facilities/IFacility.h"
#include "facility/modules/IModule.h"
#include "facility/rooms/ContainmentRoomController.h"
#include "facility/rooms/LaboratoryController.h"
#include "facility/rooms/NumberedRooms.h"
#include "facility/rooms/ObeliskController.h"
#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/bindings/EntityReferenceUtility.h"
#include "framework/entities/Dimension.h"
#include "framework/entities/DimensionsUtility.h"
#include "framework/entities/Entity.h"
#include "framework/reactive/EcsReactiveExtensions.h"
#include "framework/serialization/TypeUtilities.h"
#include "lifecycle/contracts/ICenterMechanic.h"
#include "lifecycle/contracts/ITutorialObjects.h"
#include "lifecycle/contracts/NeighbourStates.h"
#include "lifecycle/contracts/UiManagerView.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/saves/GameState.h"
#include "lifecycle/saves/SaveLocks.h"
#include "lifecycle/screens/LoadingScreenStates.h"
#include "lifecycle/states/ControllerStates.h"
#include "lifecycle/states/UnloadAddressablesSceneState.h"
#include "lifecycle/time/IntradayTimeController.h"
#include "lifecycle/time/ServerClock.h"
#include "lifecycle/time/TimeSystem.h"
#include "lifecycle/time/WaitStates.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "presentation/ui/manager/UiManager.h"
#include "presentation/ui/manager/UiStates.h"
#include "presentation/world/camera/CameraController.h"
#include "presentation/world/lighting/DayNightMaterialsController.h"

namespace Project {

using Core::TypeAlias;

void CenterController::SetEntity(Core::Entity* entity) {
    MainController::SetEntity(entity);
    if (entity == nullptr) return;
    settings = entity->GetComponent<CenterSettings>(TypeAlias::CenterSettings);
    modulesSettings = entity->GetComponent<CenterModulesSettings>(TypeAlias::CenterModulesSettings);
    areaSettings = entity->GetComponent<CenterAreaSettings>(TypeAlias::CenterAreaSettings);
    guildsSettings = entity->GetComponent<CenterGuildsSettings>(TypeAlias::CenterGuildsSettings);
    centerStatus =
        &entity->GetOrAddComponent<CenterStatusComponent>(TypeAlias::CenterStatusComponent);
    localCurrency = entity->GetOrAddComponent(TypeAlias::LocalCurrencyStatusComponent);
    researchSessionSettings =
        entity->GetComponent<Project::ResearchSessionSettings>(TypeAlias::ResearchSessionSettings);
}

Project::CenterType CenterController::CenterType() const {
    return modulesSettings != nullptr ? modulesSettings->centerType : Project::CenterType::None;
}

CenterStatus CenterController::CurrentStatus() const {
    return centerStatus != nullptr ? centerStatus->centerStatus.Value() : CenterStatus::None;
}

void CenterController::SetCurrentStatus(CenterStatus status) {
    if (centerStatus == nullptr) return;
    centerStatus->centerStatus.SetValue(status);
    Core::EcsReactiveExtensions::PublishChanged(*centerStatus, *e);
}

const Platform::Rx::ReactiveProperty<CenterStatus>* CenterController::Status() const {
    return centerStatus != nullptr ? &centerStatus->centerStatus : nullptr;
}

bool CenterController::EverLoaded() const {
    return centerStatus != nullptr && centerStatus->everLoaded;
}

void CenterController::MarkLoaded() {
    if (centerStatus != nullptr) centerStatus->everLoaded = true;
}

IOfflineController* CenterController::OfflineController() {
    return offline;
}

IBlockController* CenterController::GetBlock(int index) {
    if (index < 0 || index >= static_cast<int>(Blocks.size())) return nullptr;
    return Blocks[static_cast<std::size_t>(index)];
}

IObeliskController* CenterController::Obelisk() {
    return obelisk;
}

void CenterController::Unload() {
    DeactivateMechanics();
    SetCurrentStatus(CenterStatus::NotActive);
    CenterBehaviour = nullptr;
    // The rooms' and blocks' controllers are disabled with the scene: nothing may reach them
    // through the center until the next load fills the arrays again.
    Blocks.clear();
    obelisk = nullptr;
    Laboratories.clear();
    ContainmentRooms.clear();
    RecoveryChambers.clear();
    Corridors.clear();
    if (Core::EntityBindingsUtility::SceneObject(*e) != nullptr)
        Core::EntityBindingsUtility::UnlinkSceneObject(*e);
}

std::vector<IModule*> CenterController::InnerModules() const {
    std::vector<IModule*> modules;
    for (LaboratoryController* room : Laboratories)
        modules.push_back(room);
    for (ContainmentRoomController* room : ContainmentRooms)
        modules.push_back(room);
    for (RecoveryChamberController* room : RecoveryChambers)
        modules.push_back(room);
    if (CenterExtensions::IsEvent(CenterType())) {
        for (CorridorController* room : Corridors)
            modules.push_back(room);
    } else if (obelisk != nullptr) {
        modules.push_back(obelisk);
    }
    std::erase(modules, nullptr);
    return modules;
}

std::vector<IModule*> CenterController::BuiltModules() const {
    std::vector<IModule*> built;
    for (IModule* module : InnerModules())
        if (module->CurrentState() == ModuleState::Built) built.push_back(module);
    return built;
}

IModule* CenterController::GetModule(ModuleType moduleType) const {
    for (IModule* module : InnerModules())
        if (module->ModuleType() == moduleType) return module;
    return nullptr;
}

IModule* CenterController::GetModuleClusterTarget(ModuleType moduleType) const {
    std::vector<IModule*> ofType;
    for (IModule* module : InnerModules())
        if (module->ModuleType() == moduleType) ofType.push_back(module);
    if (ofType.empty()) throw std::out_of_range("moduleType");
    return ofType[ofType.size() / 2];
}

LaboratoryController* CenterController::GetLaboratory(int index) const {
    // Every center that is asked has a laboratory; one without answers null rather than reading
    // past an empty list.
    if (Laboratories.empty()) return nullptr;
    const int last = static_cast<int>(Laboratories.size()) - 1;
    return Laboratories[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

std::vector<CellController*> CenterController::AllCells() const {
    std::vector<CellController*> cells;
    for (ContainmentRoomController* room : ContainmentRooms)
        if (room != nullptr)
            for (CellController* cell : room->cells)
                cells.push_back(cell);
    return cells;
}

ContainmentRoomController* CenterController::GetContainmentRoom(AgentType cellType) const {
    for (ContainmentRoomController* room : ContainmentRooms)
        if (room != nullptr && room->CellType() == cellType) return room;
    return nullptr;
}

CellController* CenterController::GetCell(AgentType cellType, int index) const {
    ContainmentRoomController* room = GetContainmentRoom(cellType);
    if (index < 0 || room == nullptr || index >= static_cast<int>(room->cells.size()))
        return nullptr;
    return room->cells[static_cast<std::size_t>(index)];
}

CellController* CenterController::GetFreeCell(AgentType cellType) const {
    ContainmentRoomController* room = GetContainmentRoom(cellType);
    if (room == nullptr) return nullptr;
    for (CellController* cell : room->cells)
        if (cell->IsBuilt() && !cell->Occupied()) return cell;
    return nullptr;
}

std::vector<CellController*> CenterController::GetFreeCells() const {
    std::vector<CellController*> free;
    for (CellController* cell : AllCells())
        if (cell->IsBuilt() && !cell->Occupied()) free.push_back(cell);
    return free;
}

RecoveryChamberController* CenterController::GetRecoveryChamber(int index) const {
    if (index < 0 || index >= static_cast<int>(RecoveryChambers.size())) return nullptr;
    return RecoveryChambers[static_cast<std::size_t>(index)];
}

CorridorController* CenterController::GetCorridor(int index) const {
    if (index < 0 || index >= static_cast<int>(Corridors.size())) return nullptr;
    return Corridors[static_cast<std::size_t>(index)];
}

Core::BigNumber CenterController::GetIncomePerHourFromLab(
    const LaboratoryController& laboratory) const {
    Core::BigNumber sum = Core::BigNumber::Zero;
    const float timeScale = centerTime != nullptr
                                ? centerTime->GameHours(1.0f)
                                : static_cast<float>(IntradayTimeSettings::TimeSpeedFactor);
    for (IFacility* facility : laboratory.InteractableFacilities()) {
        const FacilityTier tier = facility->CurrentTierInfo();
        const Core::BigNumber income = tier.GetCurrent(Stat::InstantIncome);
        if (!(income > Core::BigNumber::Zero)) continue;
        // The same duration an interaction takes: a tier time below 0.2 s counts as 1 s, so a
        // time of 0 never divides.
        const float hours = (FacilityTier::InteractionDuration(tier.time) / 3600.0f) * timeScale;
        sum = sum + income / Core::BigNumber(hours);
    }
    return sum;
}

namespace {

template <typename T>
void SetInitial(T* room, ModuleState state) {
    if (room != nullptr) room->SetCurrentState(state);
}

// Gives the room the scene object of its behaviour in the center's scene.
void Inject(Core::MainController* room, ModuleBehaviour* behaviour) {
    if (room == nullptr) return;
    if (behaviour == nullptr) {
        Platform::Log::Error("Нет объекта сцены для комнаты " + room->ToString());
        return;
    }
    room->InjectSceneObject(&behaviour->GetSceneObject());
}

}  // namespace

bool CenterController::LinkScene(Platform::Engine::Scene& scene, Core::Dimension& dimension,
                                 bool loading) {
    Project::CenterBehaviour* found = nullptr;
    for (const auto& root : scene.Roots())
        if (!found && !root->IsDestroyed())
            found = root->GetBehaviourInChildren<Project::CenterBehaviour>();
    if (found == nullptr) {
        Platform::Log::Error(fmt::format("В сцене {} нет CenterBehaviour", scene.Name()));
        return false;
    }
    CenterBehaviour = found;
    if (Core::EntityBindingsUtility::SceneObject(*e) == nullptr)
        Core::EntityBindingsUtility::LinkSceneObject(*e, &found->GetSceneObject());
    if (modulesSettings == nullptr) return true;
    if (loading)
        RestoreModules();
    else
        CreateModules(dimension);
    InjectModules(loading);
    return true;
}

void CenterController::CreateModules(Core::Dimension& dimension) {
    using Core::EntityReferenceUtility;
    using Core::RefContext;
    const CenterModulesSettings& modules = *modulesSettings;
    const auto slot = [](RefContext first, std::size_t k) {
        return static_cast<RefContext>(static_cast<int>(first) + static_cast<int>(k));
    };
    Blocks.clear();
    for (std::size_t k = 0; k < modules.blocks.size(); ++k)
        Blocks.push_back(dynamic_cast<IBlockController*>(
            EntityReferenceUtility::CreateAndLink<Core::IMainController>(
                *e, dimension, modules.blocks[k].config, slot(RefContext::Block, k))));
    Laboratories.clear();
    for (std::size_t k = 0; k < modules.laboratories.size(); ++k) {
        auto* room = EntityReferenceUtility::CreateAndLink<LaboratoryController>(
            *e, dimension, modules.laboratories[k].config, slot(RefContext::Laboratory, k));
        SetInitial(room, modules.laboratories[k].state);
        Laboratories.push_back(room);
    }
    obelisk = nullptr;
    if (CenterExtensions::IsRegular(CenterType())) {
        obelisk = EntityReferenceUtility::CreateAndLink<ObeliskController>(
            *e, dimension, modules.obelisk.config, RefContext::Obelisk);
        SetInitial(obelisk, modules.obelisk.state);
    }
    ContainmentRooms.clear();
    for (std::size_t k = 0; k < modules.containmentRooms.size(); ++k) {
        auto* room = EntityReferenceUtility::CreateAndLink<ContainmentRoomController>(
            *e, dimension, modules.containmentRooms[k].config,
            slot(RefContext::ContainmentRoom, k));
        SetInitial(room, modules.containmentRooms[k].state);
        ContainmentRooms.push_back(room);
    }
    RecoveryChambers = EntityReferenceUtility::CreateAndLink<RecoveryChamberController>(
        *e, dimension, modules.recoveryChambers.moduleConfig, modules.recoveryChambers.amount,
        RefContext::RecoveryChamber);
    Corridors.clear();
    if (CenterExtensions::IsEvent(CenterType()))
        Corridors = EntityReferenceUtility::CreateAndLink<CorridorController>(
            *e, dimension, modules.corridors.moduleConfig, modules.corridors.amount,
            RefContext::Corridor);
}

void CenterController::RestoreModules() {
    using Core::EntityReferenceUtility;
    using Core::RefContext;
    const CenterModulesSettings& modules = *modulesSettings;
    const auto slot = [](RefContext first, std::size_t k) {
        return static_cast<RefContext>(static_cast<int>(first) + static_cast<int>(k));
    };
    Blocks.clear();
    for (std::size_t k = 0; k < modules.blocks.size(); ++k)
        Blocks.push_back(dynamic_cast<IBlockController*>(
            EntityReferenceUtility::RestoreLink<Core::IMainController>(
                *e, slot(RefContext::Block, k))));
    Laboratories.clear();
    for (std::size_t k = 0; k < modules.laboratories.size(); ++k)
        Laboratories.push_back(EntityReferenceUtility::RestoreLink<LaboratoryController>(
            *e, slot(RefContext::Laboratory, k)));
    obelisk = CenterExtensions::IsRegular(CenterType())
                  ? EntityReferenceUtility::RestoreLink<ObeliskController>(*e, RefContext::Obelisk)
                  : nullptr;
    ContainmentRooms.clear();
    for (std::size_t k = 0; k < modules.containmentRooms.size(); ++k)
        ContainmentRooms.push_back(EntityReferenceUtility::RestoreLink<ContainmentRoomController>(
            *e, slot(RefContext::ContainmentRoom, k)));
    RecoveryChambers = EntityReferenceUtility::RestoreLinks<RecoveryChamberController>(
        *e, RefContext::RecoveryChamber);
    Corridors.clear();
    if (CenterExtensions::IsEvent(CenterType()))
        Corridors =
            EntityReferenceUtility::RestoreLinks<CorridorController>(*e, RefContext::Corridor);
}

void CenterController::InjectModules(bool loading) {
    if (CenterBehaviour == nullptr) return;
    const Project::CenterBehaviour& scene = *CenterBehaviour;
    for (std::size_t k = 0; k < Blocks.size(); ++k)
        if (auto* block = dynamic_cast<BlockController*>(Blocks[k]))
            block->Setup(*this, static_cast<int>(k));
    if (obelisk != nullptr) Inject(obelisk, scene.obelisk.Get(scene));
    for (std::size_t k = 0; k < Laboratories.size(); ++k)
        Inject(Laboratories[k], Project::CenterBehaviour::At(scene.laboratories, k, scene));
    for (std::size_t k = 0; k < ContainmentRooms.size(); ++k)
        Inject(ContainmentRooms[k], Project::CenterBehaviour::At(scene.containmentRooms, k, scene));
    const auto setupSeries = [&](auto& rooms, const NumerousModuleSettings& series,
                                 const std::vector<Project::CenterBehaviour::ModuleLink>& objects) {
        for (std::size_t i = 0; i < rooms.size(); ++i) {
            if (rooms[i] == nullptr) continue;
            // The series' room at an index, looked up when asked: the array may be refilled.
            auto* list = &rooms;
            rooms[i]->Setup(series, static_cast<int>(i), loading,
                            [list](int index) -> NumberedModuleController* {
                                if (index < 0 || index >= static_cast<int>(list->size()))
                                    return nullptr;
                                return (*list)[static_cast<std::size_t>(index)];
                            });
            Inject(rooms[i], Project::CenterBehaviour::At(objects, i, scene));
        }
    };
    setupSeries(RecoveryChambers, modulesSettings->recoveryChambers, scene.recoveryChambers);
    setupSeries(Corridors, modulesSettings->corridors, scene.corridors);
}

void CenterController::Tick(IntradayTimestamp&) {
    if (centerTime != nullptr && centerTime->IsRewind()) return;
    onTick.OnNext(Platform::Rx::Unit{});
}

Platform::Engine::SceneObject* CenterController::StaffRoot() {
    if (CenterBehaviour == nullptr) return nullptr;
    return CenterBehaviour->staffRoot.Get(*CenterBehaviour);
}

void CenterController::ActivateMechanics() {
    if (mechanicsActive) return;
    mechanicsActive = true;
    if (vipMechanic != nullptr) vipMechanic->Activate();
    if (adsOffersMechanic != nullptr) adsOffersMechanic->Activate();
    if (UniqueMechanic != nullptr) UniqueMechanic->Activate();
    if (centerRules != nullptr) centerRules->Activate();
    if (centerTime != nullptr)
        centerTime->ScheduleEveryHour([this](IntradayTimestamp& stamp) { Tick(stamp); }, 2);
    if (auto* breaches = dynamic_cast<Project::BreachController*>(BreachController))
        breaches->Activate();
}

void CenterController::DeactivateMechanics() {
    if (!mechanicsActive) return;
    mechanicsActive = false;
    if (auto* breaches = dynamic_cast<Project::BreachController*>(BreachController))
        breaches->Deactivate();
    if (centerRules != nullptr) centerRules->Deactivate();
    if (UniqueMechanic != nullptr) UniqueMechanic->Deactivate();
    if (adsOffersMechanic != nullptr) adsOffersMechanic->Deactivate();
    if (vipMechanic != nullptr) vipMechanic->Deactivate();
    // The stamps call into this center: the clock drops them all.
    if (centerTime != nullptr) centerTime->Deactivate();
}

Core::IEntityController* CenterController::Create(TypeAlias alias) {
    if (Core::TypeUtilities::Find(alias) == nullptr) return nullptr;
    return Core::EntityBindingsUtility::GetOrCreateController(*e, alias);
}

IMechanic* CenterController::CreateUniqueMechanicController(Project::CenterType type) {
    if (type != Project::CenterType::Center2) return nullptr;
    Core::IEntityController* made = Create(TypeAlias::GrowthController);
    if (made == nullptr) return nullptr;
    auto* mechanic = dynamic_cast<IMechanic*>(made);
    if (mechanic == nullptr) throw std::bad_cast();
    GrowthController = made;
    return mechanic;
}

void CenterController::PrimeInitialization() {
    centerTime = dynamic_cast<IntradayTimeController*>(Create(TypeAlias::IntradayTimeController));
    StaffController = Create(TypeAlias::StaffController);
    MonstersController = Create(TypeAlias::MonstersController);
    BreachController = Create(TypeAlias::BreachController);
    if (auto* breaches = dynamic_cast<Project::BreachController*>(BreachController))
        breaches->SetCenter(this);
    NotificationController = Create(TypeAlias::NotificationController);
    offline = dynamic_cast<Project::OfflineController*>(Create(TypeAlias::OfflineController));
    if (offline != nullptr) offline->Setup(this);
    VipCampaign = Create(TypeAlias::VipCampaignController);
    vipMechanic = dynamic_cast<ICenterMechanic*>(VipCampaign);
    incomeFactor = dynamic_cast<ICenterIncomeFactor*>(VipCampaign);
    AdsOffers = Create(TypeAlias::AdsOffersController);
    adsOffersMechanic = dynamic_cast<ICenterMechanic*>(AdsOffers);
    UniqueMechanic = CreateUniqueMechanicController(CenterType());
    centerRules = dynamic_cast<CenterRulesController*>(Create(TypeAlias::CenterRulesController));
}

void CenterController::FinishInitialization() {
    PublishInitialized<ICenterController>(this);
}

void CenterController::LoadLastCenterState::Enter(Core::IStackStateMachine& stateMachine) {
    GameInstanceController* session = Game::GameInstanceController();
    if (session == nullptr) {
        stateMachine.StateFailed(
            this, ProjectError(ProjectErrors::Logic, "LoadLastCenterState: no session controller"));
        return;
    }
    stateMachine.ReplaceState(NeighbourStates::LoadCenterState(session->CurrentCenterType()));
}

void CenterController::LoadCenterState::Enter(Core::IStackStateMachine& stateMachine) {
    Game::SetCurrentCenter(nullptr);
    auto* center = dynamic_cast<CenterController*>(Game::GetCenter(centerType));
    if (center == nullptr) {
        stateMachine.StateFailed(
            this, ProjectError(ProjectErrors::Logic,
                               fmt::format("LoadCenterState: no center {}",
                                           CenterExtensions::CenterTypeName(centerType))));
        return;
    }
    const char* sceneName = CenterExtensions::CenterTypeName(centerType);
    // A scene left by a load that was dropped before it ended goes first.
    if (Platform::Engine::SceneManager::GetScene(sceneName) != nullptr)
        Platform::Engine::SceneManager::UnloadScene(sceneName);
    Platform::Engine::SceneHandle handle =
        Platform::Engine::AddressableScenes::LoadSceneAsync(sceneName);
    center->SceneHandle = handle;
    const StateWait::Token token = wait.Begin(stateMachine);
    handle.OnCompleted([this, token, handle] {
        if (token.Alive()) OnLoaded(token, handle);
    });
}

void CenterController::LoadCenterState::OnLoaded(const StateWait::Token& token,
                                                 Platform::Engine::SceneHandle handle) {
    Core::IStackStateMachine& machine = *token.Machine();
    wait.End();
    // The game may have changed while the scene loaded: the center is looked up again.
    auto* center = dynamic_cast<CenterController*>(Game::GetCenter(centerType));
    GameInstanceController* session = Game::GameInstanceController();
    const char* name = CenterExtensions::CenterTypeName(centerType);
    if (handle.Scene() == nullptr) {
        machine.StateFailed(this, ProjectError(ProjectErrors::Logic,
                                               fmt::format("LoadCenterState: no scene {}", name)));
        return;
    }
    if (center == nullptr || session == nullptr) {
        machine.StateFailed(
            this, ProjectError(ProjectErrors::Logic,
                               fmt::format("LoadCenterState: the center {} went while its scene "
                                           "loaded",
                                           name)));
        return;
    }
    Core::Dimension& realm = Core::DimensionsUtility::GetDimension(center->BoundedDimension());
    Core::Dimension::SetCurrent(&realm);
    const bool loading = center->EverLoaded();
    if (loading && center->Offline() != nullptr) center->Offline()->CalculateAwayInterval();
    center->LinkScene(*handle.Scene(), realm, loading);
    // A first visit makes the center's scenario entities in its own realm.
    if (!loading && center->Entity() != nullptr)
        if (ITutorial* tutorial = Game::Tutorial())
            tutorial->CreateScenarios(*center->Entity(), center->BoundedDimension());
    center->SetCurrentStatus(CenterStatus::Active);
    Game::SetCurrentCenter(center);
    session->SetCurrentCenterType(centerType);
    machine.StateCompleted(this);
}

namespace {

// The center's day and night look follows its clock from the start of its time until the center
// unloads (the look goes with the scene, the clock with the center).
void ActivateCenterLighting(CenterController& center, IntradayTimeController& clock) {
    Platform::Engine::SceneObject* object = center.SceneObject();
    auto* lighting =
        object != nullptr ? object->GetBehaviour<DayNightMaterialsController>() : nullptr;
    if (lighting == nullptr) return;
    lighting->Activate(clock);
    if (center.Entity() == nullptr) return;
    const Platform::Engine::Ref<DayNightMaterialsController> held(lighting);
    Core::EcsRxDisposableExtensions::AddToEntity(
        Game::OnFirstUnload().Subscribe([held](Platform::Rx::Unit) {
            if (DayNightMaterialsController* alive = held.Get()) alive->Deactivate();
        }),
        *center.Entity());
}

}  // namespace

void PrepareCurrentCenterState::Enter(Core::IStackStateMachine& stateMachine) {
    stateMachine.ReplaceState(Core::StackStates{
        std::make_shared<InitMainControllersForEntityTypes>(
            false,
            std::vector<TypeAlias>{
                TypeAlias::LaboratoryController, TypeAlias::ObeliskController,
                TypeAlias::ContainmentRoomController, TypeAlias::RecoveryChamberController,
                TypeAlias::GenericModuleController, TypeAlias::CorridorController,
                TypeAlias::BlockController, TypeAlias::Scenario}),
        // The staff guilds activate and spawn their agents.
        std::make_shared<Core::FuncState>([] { return CenterAgentStates::Init(); }),
        std::make_shared<Core::ActionState>([] {
            if (auto* center = dynamic_cast<CenterController*>(Game::CurrentCenter())) {
                center->ActivateMechanics();
                if (IntradayTimeController* clock = center->CenterTimeController()) {
                    clock->Activate();
                    clock->RunTime();
                    ActivateCenterLighting(*center, *clock);
                }
            }
        }),
        std::make_shared<Core::ActionState>([] {
            if (auto* center = dynamic_cast<CenterController*>(Game::CurrentCenter()))
                if (center->Offline() != nullptr) center->Offline()->CalculateOfflineProgress();
        }),
        std::make_shared<PrepareCameraState>(),
        std::make_shared<Core::ActionState>([] {
            if (auto* load = Game::OnCenterLoad()) load->OnNext();
        }),
        std::make_shared<Core::ActionState>([] {
            if (TimeSystem* timers = Game::TimeSystem()) timers->RunTime();
        }),
        // The scenarios of the game's temporary dimension initialise as well (those of the
        // center's realm did with the rooms).
        std::make_shared<Core::FuncState>([]() -> Core::StackStatePtr {
            GameState* state = Game::GameState();
            if (state == nullptr) return std::make_shared<Core::EmptyState>();
            return std::make_shared<InitMainControllersForEntityTypes>(
                &state->Temp(), false, std::vector<TypeAlias>{TypeAlias::Scenario});
        }),
        // Last: the agents' brains start and the scenarios of the prepared center are armed.
        std::make_shared<Core::FuncState>([] { return CenterAgentStates::StartBrains(); }),
        std::make_shared<Core::ActionState>([] {
            if (ITutorial* tutorial = Game::Tutorial()) tutorial->Enable();
        }),
    });
}

namespace {

// Shows the screen and waits until the UI manager has shown it, so that the hide of the loading
// screen that follows cannot drop it while its template loads. Without a UI manager in the
// scenes the screen goes to the UI manager view, which shows it without waiting.
Core::StackStatePtr ShowScreenAndWait(std::int32_t elementType) {
    if (Core::UI::UiManager::Instance() != nullptr)
        return std::make_shared<Core::UI::ShowUiElements>(
            static_cast<Core::UI::UiElementType>(elementType));
    return std::make_shared<ShowScreenState>(elementType);
}

}  // namespace

void SwitchToCenterState::Enter(Core::IStackStateMachine& stateMachine) {
    auto* center = dynamic_cast<CenterController*>(Game::CurrentCenter());
    if (center == nullptr) {
        stateMachine.StateFailed(
            this, ProjectError(ProjectErrors::Logic, "SwitchToCenterState: no current center"));
        return;
    }
    const bool loadedBefore = center->EverLoaded();
    center->MarkLoaded();
    stateMachine.ReplaceState(Core::StackStates{
        ShowScreenAndWait(UiScreens::GameView),
        ShowScreenAndWait(loadedBefore ? UiScreens::WelcomeBack : UiScreens::Unknown),
        std::make_shared<HideLoadingScreen>(),
        std::make_shared<AllowSave>(),
        NeighbourStates::EnableInputState(),
        std::make_shared<SetSessionState>(loadedBefore ? SessionState::WelcomeBack
                                                       : SessionState::InGame),
    });
}

void UnloadCurrentCenterState::Enter(Core::IStackStateMachine& stateMachine) {
    auto* center = dynamic_cast<CenterController*>(Game::CurrentCenter());
    GameState* state = Game::GameState();
    if (center == nullptr || state == nullptr) {
        stateMachine.StateCompleted(this);
        return;
    }
    Core::Dimension* realm = &state->GetRealm(center->BoundedDimension());
    const Platform::Engine::SceneHandle scene = center->SceneHandle;
    // The center is reached through the registry at each step: it may go meanwhile.
    const Project::CenterType type = center->CenterType();
    const auto current = [type]() -> CenterController* {
        return dynamic_cast<CenterController*>(Game::GetCenter(type));
    };
    stateMachine.ReplaceState(Core::StackStates{
        // The main controllers of the center's realm are told first.
        std::make_shared<Core::ActionState>([realm] {
            for (Core::Entity* entity : realm->GetAllEntities())
                if (entity != nullptr)
                    if (auto* told = dynamic_cast<IPrepareToCenterUnload*>(
                            Core::EntityBindingsUtility::ExistingMainController(*entity)))
                        told->OnPreCenterUnload();
        }),
        std::make_shared<Core::ActionState>([] {
            if (TimeSystem* timers = Game::TimeSystem()) timers->PauseTime();
        }),
        // Before the realm's controllers go: what runs and queues is cancelled.
        std::make_shared<Core::ActionState>([] {
            if (ITutorial* tutorial = Game::Tutorial()) tutorial->Reset();
        }),
        std::make_shared<Core::ActionState>([] {
            if (auto* unload = Game::OnCenterUnload()) unload->OnNext();
        }),
        std::make_shared<Core::ActionState>([current] {
            CenterController* unloading = current();
            if (unloading == nullptr || unloading->Offline() == nullptr) return;
            if (const IServerClock* clock = ServerClock::Current())
                unloading->Offline()->SetLastSeen(clock->ApproximateServerTime());
        }),
        // The agents stop before their guilds' and their own controllers are disabled.
        std::make_shared<Core::FuncState>([] { return CenterAgentStates::Deactivate(); }),
        std::make_shared<DisableMainControllersForEntityTypes>(
            realm, false,
            std::vector<TypeAlias>{
                TypeAlias::Scenario, TypeAlias::LaboratoryController, TypeAlias::ObeliskController,
                TypeAlias::ContainmentRoomController, TypeAlias::RecoveryChamberController,
                TypeAlias::GenericModuleController, TypeAlias::CorridorController,
                TypeAlias::BlockController, TypeAlias::EngineersGuild, TypeAlias::ScientistsGuild,
                TypeAlias::MysticsGuild, TypeAlias::MonstersGuild, TypeAlias::EngineerController,
                TypeAlias::ScientistController, TypeAlias::MysticController,
                TypeAlias::MonsterController}),
        std::make_shared<Core::ActionState>([current] {
            if (CenterController* unloading = current()) unloading->Unload();
        }),
        std::make_shared<UnloadAddressablesSceneState>(scene),
        std::make_shared<WaitForFramesState>(2),
    });
}

void ShowScreenState::Enter(Core::IStackStateMachine& stateMachine) {
    if (elementType != UiScreens::Unknown)
        if (IUiManagerView* ui = UiManagerView::Current())
            ui->ShowUiElement(elementType, {}, UiScreens::OpenOrClose);
    stateMachine.StateCompleted(this);
}

}  // namespace Project

// The keys of the saved and registered classes declared in CenterController.h.
Core::TypeAlias Project::CenterController::GetTypeAlias() const {
    return Core::TypeAlias::CenterController;
}
