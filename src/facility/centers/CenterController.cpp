/*
 * Runs one center of the facility: it ties the center's entity to its scene, keeps lists of its
 * rooms and blocks, and starts and stops the subsystems that work on them. SetEntity caches the
 * components, PrimeInitialization obtains the subsystem controllers, and LinkScene then fills the
 * room lists, either by creating entities or by following saved references. The lookups and cell
 * queries read those lists, so they find nothing before LinkScene has filled them or after Unload.
 * ActivateMechanics and DeactivateMechanics form a guarded pair, and Unload runs the second before
 * it empties the lists.
 */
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

namespace Project {

using Core::TypeAlias;

// The settings are only looked up, so a blueprint without one leaves its pointer null. Status and
// local currency are added when missing, because they hold state that must exist on every center.
// The cached pointers belong to the entity's components; nothing here frees them.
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

// None stands for a center without module settings. PrimeInitialization and the create and restore
// paths choose by this value, so SetEntity has to run before them.
Project::CenterType CenterController::CenterType() const {
    return modulesSettings != nullptr ? modulesSettings->centerType : Project::CenterType::None;
}

CenterStatus CenterController::CurrentStatus() const {
    return centerStatus != nullptr ? centerStatus->centerStatus.Value() : CenterStatus::None;
}

// Without a status component the call does nothing. The change is published on every call that
// gets past this check, even when the new status equals the old one.
void CenterController::SetCurrentStatus(CenterStatus status) {
    if (centerStatus == nullptr) return;
    centerStatus->centerStatus.SetValue(status);
    Core::EcsReactiveExtensions::PublishChanged(*centerStatus, *e);
}

// Hands out the live property inside the status component, not a copy, so a caller can watch it.
// The pointer is only good for as long as that component exists.
const Platform::Rx::ReactiveProperty<CenterStatus>* CenterController::Status() const {
    return centerStatus != nullptr ? &centerStatus->centerStatus : nullptr;
}

bool CenterController::EverLoaded() const {
    return centerStatus != nullptr && centerStatus->everLoaded;
}

// Sets the flag without publishing a change, unlike SetCurrentStatus. Unload leaves it set, so it
// tells a first load from later ones.
void CenterController::MarkLoaded() {
    if (centerStatus != nullptr) centerStatus->everLoaded = true;
}

IOfflineController* CenterController::OfflineController() {
    return offline;
}

// Null means either an index outside the list or a block whose controller did not come out as an
// IBlockController when the list was filled.
IBlockController* CenterController::GetBlock(int index) {
    if (index < 0 || index >= static_cast<int>(Blocks.size())) return nullptr;
    return Blocks[static_cast<std::size_t>(index)];
}

IObeliskController* CenterController::Obelisk() {
    return obelisk;
}

// The mechanics stop first, while the room lists and the scene behaviour are still in place for
// them to use. Clearing the lists deletes no room, since they hold plain pointers to controllers
// owned elsewhere.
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
    // LinkScene links a scene object only when none is linked, so the old one has to be released
    // here for the next load to link its own.
    if (Core::EntityBindingsUtility::SceneObject(*e) != nullptr)
        Core::EntityBindingsUtility::UnlinkSceneObject(*e);
}

// Collects the rooms in a fixed order: laboratories, containment rooms, recovery chambers, then
// corridors for an event center or the obelisk for another. Blocks are not part of it. GetModule
// and GetModuleClusterTarget depend on this order when several rooms share a type.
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
    // Lists may hold null for a room that could not be created or restored. Dropping those entries
    // here lets the callers use each module without a check.
    std::erase(modules, nullptr);
    return modules;
}

std::vector<IModule*> CenterController::BuiltModules() const {
    std::vector<IModule*> built;
    for (IModule* module : InnerModules())
        if (module->CurrentState() == ModuleState::Built) built.push_back(module);
    return built;
}

// With several rooms of the type, the first in the order of InnerModules wins; null when there is
// none.
IModule* CenterController::GetModule(ModuleType moduleType) const {
    for (IModule* module : InnerModules())
        if (module->ModuleType() == moduleType) return module;
    return nullptr;
}

// Picks the middle room of a type: of 3 rooms index 1, of 4 rooms index 2, of a single room index
// 0. Unlike GetModule it throws when the center has no room of the type, so the caller must know
// that one exists.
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
    // An index out of range is pulled to the nearest end: with 3 laboratories, 7 gives the one at
    // index 2 and -1 gives the one at index 0.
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

// The first room whose cells are of the type. GetCell and GetFreeCell go through it, so a second
// room of the same type would be seen only by AllCells and GetFreeCells.
ContainmentRoomController* CenterController::GetContainmentRoom(AgentType cellType) const {
    for (ContainmentRoomController* room : ContainmentRooms)
        if (room != nullptr && room->CellType() == cellType) return room;
    return nullptr;
}

// The index counts within the one room that holds this type, not across all the cells of the
// center.
CellController* CenterController::GetCell(AgentType cellType, int index) const {
    ContainmentRoomController* room = GetContainmentRoom(cellType);
    if (index < 0 || room == nullptr || index >= static_cast<int>(room->cells.size()))
        return nullptr;
    return room->cells[static_cast<std::size_t>(index)];
}

// Free means built and not occupied. Null covers both a missing room and a room with no such cell,
// so the caller can't tell the two apart.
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

// Adds up, over the laboratory's facilities, the instant income of the current tier divided by the
// hours one interaction takes. With a time scale of 2, an interaction of 900 s lasts 900 / 3600 *
// 2 = 0.5 hours, so an income of 100 adds 200 per hour.
Core::BigNumber CenterController::GetIncomePerHourFromLab(
    const LaboratoryController& laboratory) const {
    Core::BigNumber sum = Core::BigNumber::Zero;
    // Without a clock controller the fixed speed factor stands in, so the sum can still be worked
    // out.
    const float timeScale = centerTime != nullptr
                                ? centerTime->GameHours(1.0f)
                                : static_cast<float>(IntradayTimeSettings::TimeSpeedFactor);
    for (IFacility* facility : laboratory.InteractableFacilities()) {
        const FacilityTier tier = facility->CurrentTierInfo();
        const Core::BigNumber income = tier.GetCurrent(Stat::InstantIncome);
        // Facilities that yield nothing at once are left out before any division.
        if (!(income > Core::BigNumber::Zero)) continue;
        // The same duration an interaction takes: a tier time below 0.2 s counts as 1 s, so a
        // time of 0 never divides.
        const float hours = (FacilityTier::InteractionDuration(tier.time) / 3600.0f) * timeScale;
        sum = sum + income / Core::BigNumber(hours);
    }
    return sum;
}

namespace {

// Used only when rooms are created. Restored rooms don't pass through it, so the blueprint's
// starting state can't overwrite the state they were saved with.
template <typename T>
void SetInitial(T* room, ModuleState state) {
    if (room != nullptr) room->SetCurrentState(state);
}

// Gives the room the scene object of its behaviour in the center's scene.
void Inject(Core::MainController* room, ModuleBehaviour* behaviour) {
    // A null room is an accepted gap in the lists and passes silently, whereas a room without a
    // scene object is logged and left without one.
    if (room == nullptr) return;
    if (behaviour == nullptr) {
        Platform::Log::Error("Нет объекта сцены для комнаты " + room->ToString());
        return;
    }
    room->InjectSceneObject(&behaviour->GetSceneObject());
}

}  // namespace

// Returns false only when the scene has no CenterBehaviour, and in that case changes nothing. A
// center without module settings still counts as linked, just with no rooms. The loading flag
// decides whether rooms are restored from references or created anew.
bool CenterController::LinkScene(Platform::Engine::Scene& scene, Core::Dimension& dimension,
                                 bool loading) {
    Project::CenterBehaviour* found = nullptr;
    // The first root that yields a behaviour wins; roots already destroyed are skipped.
    for (const auto& root : scene.Roots())
        if (!found && !root->IsDestroyed())
            found = root->GetBehaviourInChildren<Project::CenterBehaviour>();
    if (found == nullptr) {
        Platform::Log::Error(fmt::format("В сцене {} нет CenterBehaviour", scene.Name()));
        return false;
    }
    CenterBehaviour = found;
    // A scene object that is already linked is kept as it is.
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

// Builds the entities of a new center and links each to it under a reference context.
// RestoreModules later looks them up by the same contexts, so the two methods must change together
// or saved rooms won't be found.
void CenterController::CreateModules(Core::Dimension& dimension) {
    using Core::EntityReferenceUtility;
    using Core::RefContext;
    const CenterModulesSettings& modules = *modulesSettings;
    // Each block, laboratory and containment room has its own context, counted up from the first:
    // k = 2 gives the value two above it. The enum therefore needs consecutive values for each
    // such group.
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
    // Only a regular center gets an obelisk. Resetting the pointer first keeps one from an earlier
    // fill from surviving in another kind of center.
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
    // A series is made in one call from a single blueprint and an amount, with all its rooms under
    // one context. That is why RestoreModules reads it back with RestoreAll instead of by slot.
    RecoveryChambers = EntityReferenceUtility::CreateAndLink<RecoveryChamberController>(
        *e, dimension, modules.recoveryChambers.moduleConfig, modules.recoveryChambers.amount,
        RefContext::RecoveryChamber);
    Corridors.clear();
    if (CenterExtensions::IsEvent(CenterType()))
        Corridors = EntityReferenceUtility::CreateAndLink<CorridorController>(
            *e, dimension, modules.corridors.moduleConfig, modules.corridors.amount,
            RefContext::Corridor);
}

namespace {

// The room or block behind a reference of the center, as the class the center expects; a
// referenced entity whose main controller is of another class is an invalid cast (the load
// fails with it rather than running on without the room).
template <typename T>
T* Restore(const Core::Entity& center, Core::RefContext context) {
    // A reference that leads to no entity gives null and leaves a gap in the list. An entity that
    // is found but has no main controller ends in the same exception as one of the wrong class.
    Core::Entity* target = Core::EntityReferenceUtility::GetRef(center, context);
    if (target == nullptr) return nullptr;
    Core::IMainController* controller = Core::EntityBindingsUtility::MainController(*target);
    auto* restored = dynamic_cast<T*>(controller);
    if (restored == nullptr) throw std::bad_cast();
    return restored;
}

template <typename T>
std::vector<T*> RestoreAll(Core::Entity& center, Core::RefContext context) {
    std::vector<T*> restored;
    for (const Core::EntityId& id :
         Core::EntityReferenceUtility::GetContextReferences(center, context)) {
        Core::Entity* target = Core::EntityBindingsUtility::Entity(id);
        if (target == nullptr) {
            // The gap is kept so that later rooms hold their positions. InjectModules uses the
            // position both as the room's number and to pick its scene object; if entry 1 of 3
            // were dropped, the last room would take the object of the middle one.
            restored.push_back(nullptr);
            continue;
        }
        auto* room = dynamic_cast<T*>(Core::EntityBindingsUtility::MainController(*target));
        if (room == nullptr) throw std::bad_cast();
        restored.push_back(room);
    }
    return restored;
}

}  // namespace

// The counterpart of CreateModules for a saved center. Blocks, laboratories and containment rooms
// are counted by the settings, while the length of a series comes from the saved references and
// not from the configured amount.
void CenterController::RestoreModules() {
    using Core::RefContext;
    const CenterModulesSettings& modules = *modulesSettings;
    const auto slot = [](RefContext first, std::size_t k) {
        return static_cast<RefContext>(static_cast<int>(first) + static_cast<int>(k));
    };
    Blocks.clear();
    for (std::size_t k = 0; k < modules.blocks.size(); ++k)
        Blocks.push_back(Restore<IBlockController>(*e, slot(RefContext::Block, k)));
    Laboratories.clear();
    for (std::size_t k = 0; k < modules.laboratories.size(); ++k)
        Laboratories.push_back(Restore<LaboratoryController>(*e, slot(RefContext::Laboratory, k)));
    obelisk = CenterExtensions::IsRegular(CenterType())
                  ? Restore<ObeliskController>(*e, RefContext::Obelisk)
                  : nullptr;
    ContainmentRooms.clear();
    for (std::size_t k = 0; k < modules.containmentRooms.size(); ++k)
        ContainmentRooms.push_back(
            Restore<ContainmentRoomController>(*e, slot(RefContext::ContainmentRoom, k)));
    RecoveryChambers = RestoreAll<RecoveryChamberController>(*e, RefContext::RecoveryChamber);
    Corridors.clear();
    if (CenterExtensions::IsEvent(CenterType()))
        Corridors = RestoreAll<CorridorController>(*e, RefContext::Corridor);
}

// Matches rooms to scene objects by position, so the order of the scene's links has to follow the
// order of the settings. It reads modulesSettings unchecked; LinkScene calls it only once that is
// known to be set.
void CenterController::InjectModules(bool loading) {
    if (CenterBehaviour == nullptr) return;
    const Project::CenterBehaviour& scene = *CenterBehaviour;
    // Blocks receive the center and their index but no scene object here. Implementations of the
    // interface other than BlockController are passed over.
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

// Scheduled on the clock by ActivateMechanics. While the clock is rewinding, the tick is swallowed
// and subscribers of onTick hear nothing.
void CenterController::Tick(IntradayTimestamp&) {
    if (centerTime != nullptr && centerTime->IsRewind()) return;
    onTick.OnNext(Platform::Rx::Unit{});
}

// Null before a scene is linked and again after Unload.
Platform::Engine::SceneObject* CenterController::StaffRoot() {
    if (CenterBehaviour == nullptr) return nullptr;
    return CenterBehaviour->staffRoot.Get(*CenterBehaviour);
}

std::vector<ICenterMechanic*> CenterController::SessionMechanics() const {
    // The order of activation; the controllers of the subsystems above join once they are
    // mechanics.
    std::vector<ICenterMechanic*> list{vipMechanic, adsOffersMechanic};
    // A controller that is absent or isn't an ICenterMechanic turns into null in the cast and is
    // removed below, so the result holds only usable entries.
    for (Core::IEntityController* controller :
         {StaffController, MonstersController, BreachController, NotificationController})
        list.push_back(dynamic_cast<ICenterMechanic*>(controller));
    std::erase(list, nullptr);
    return list;
}

// The flag is set before anything starts, so a repeated call, even one made from inside a
// mechanic's Activate, returns at once and nothing is scheduled twice.
void CenterController::ActivateMechanics() {
    if (mechanicsActive) return;
    mechanicsActive = true;
    for (ICenterMechanic* mechanic : SessionMechanics())
        mechanic->Activate();
    if (UniqueMechanic != nullptr) UniqueMechanic->Activate();
    if (centerRules != nullptr) centerRules->Activate();
    if (centerTime != nullptr)
        centerTime->ScheduleEveryHour([this](IntradayTimestamp& stamp) { Tick(stamp); }, 2);
    if (auto* breaches = dynamic_cast<Project::BreachController*>(BreachController))
        breaches->Activate();
}

// Takes down the rules, the unique mechanic and the session mechanics in the reverse of their
// starting order, so a mechanic stops before those started ahead of it. A call without a prior
// activation does nothing, which lets Unload call it freely.
void CenterController::DeactivateMechanics() {
    if (!mechanicsActive) return;
    mechanicsActive = false;
    if (auto* breaches = dynamic_cast<Project::BreachController*>(BreachController))
        breaches->Deactivate();
    if (centerRules != nullptr) centerRules->Deactivate();
    if (UniqueMechanic != nullptr) UniqueMechanic->Deactivate();
    std::vector<ICenterMechanic*> list = SessionMechanics();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        (*it)->Deactivate();
    // The stamps call into this center: the clock drops them all.
    if (centerTime != nullptr) centerTime->Deactivate();
}

// An alias with no registered class gives null instead of a controller. Callers pass the result to
// dynamic_cast, which keeps null as null, so each subsystem is optional and is checked before use.
Core::IEntityController* CenterController::Create(TypeAlias alias) {
    if (Core::TypeUtilities::Find(alias) == nullptr) return nullptr;
    return Core::EntityBindingsUtility::GetOrCreateController(*e, alias);
}

// Only Center2 has such a mechanic. An unregistered class is tolerated and gives null, but a
// registered one that isn't an IMechanic throws, and GrowthController is assigned only after that
// test.
IMechanic* CenterController::CreateUniqueMechanicController(Project::CenterType type) {
    if (type != Project::CenterType::Center2) return nullptr;
    Core::IEntityController* made = Create(TypeAlias::GrowthController);
    if (made == nullptr) return nullptr;
    auto* mechanic = dynamic_cast<IMechanic*>(made);
    if (mechanic == nullptr) throw std::bad_cast();
    GrowthController = made;
    return mechanic;
}

// Needs SetEntity to have run: the controllers are created on the entity, and the unique mechanic
// depends on the center type from its settings. Nothing is activated yet; that waits for
// ActivateMechanics.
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
    // One controller is kept under several views: the plain controller, a mechanic to start and
    // stop, and a source of the income factor. A view it doesn't implement stays null.
    vipMechanic = dynamic_cast<ICenterMechanic*>(VipCampaign);
    incomeFactor = dynamic_cast<ICenterIncomeFactor*>(VipCampaign);
    AdsOffers = Create(TypeAlias::AdsOffersController);
    adsOffersMechanic = dynamic_cast<ICenterMechanic*>(AdsOffers);
    UniqueMechanic = CreateUniqueMechanicController(CenterType());
    centerRules = dynamic_cast<CenterRulesController*>(Create(TypeAlias::CenterRulesController));
}

// Announces the center under its interface type, not under the concrete class.
void CenterController::FinishInitialization() {
    PublishInitialized<ICenterController>(this);
}

}  // namespace Project

// The keys of the saved and registered classes declared in CenterController.h.
Core::TypeAlias Project::CenterController::GetTypeAlias() const {
    return Core::TypeAlias::CenterController;
}
