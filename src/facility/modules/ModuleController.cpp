/*
 * Runs a room from its entity's components: its price, building, speed-up, finishing and the
 * facilities inside. SetEntity caches the component pointers, PrimeInitialization finds the scene
 * behaviours and FinishInitialization uses both, so they have to run in that order. The state
 * lives in ModuleStateComponent; when it turns to Built, OnBuilt switches the look, runs the setup
 * and publishes the message. FacilitiesModuleController extends these steps: it pairs saved
 * status, settings and scene facilities by slot index and keeps the tier totals and the bonuses
 * some facilities give to others.
 */
#include "facility/modules/ModuleController.h"

#include <stdexcept>

#include "facility/centers/CenterController.h"
#include "facility/construction/ConstructionController.h"
#include "facility/facilities/FacilitiesStatus.h"
#include "facility/facilities/FacilityBehaviour.h"
#include "facility/facilities/FacilityContracts.h"
#include "facility/facilities/FacilityCurrencyBehaviour.h"
#include "facility/modules/ModuleBehaviours.h"
#include "framework/entities/Entity.h"
#include "framework/entities/builders/EntityBuilder.h"
#include "framework/messages/FacilityMessages.h"
#include "framework/reactive/EcsReactiveExtensions.h"
#include "lifecycle/game/Game.h"
#include "platform/log/Log.h"
#include "platform/rx/MessageBroker.h"

namespace Project {

using Core::TypeAlias;

namespace {

// Rests on the numeric order of AgentType: 49 is no monster, 50 and everything above is, so a new
// kind must be numbered on the right side.
bool IsMonster(AgentType type) {
    return static_cast<int>(type) >= 50;  // the monster kinds follow the staff and mystics
}

}  // namespace

void ModuleController::SetEntity(Core::Entity* entity) {
    MainController::SetEntity(entity);
    if (entity == nullptr) return;
    // The state is created when the entity has none, so a bound room can be read and changed. The
    // two settings may be missing; the getters below then fall back to defaults.
    moduleStateComponent =
        &entity->GetOrAddComponent<ModuleStateComponent>(TypeAlias::ModuleStateComponent);
    constructionSettings =
        entity->GetComponent<ConstructionSettings>(TypeAlias::ConstructionSettings);
    basicModuleSettings = entity->GetComponent<BasicModuleSettings>(TypeAlias::BasicModuleSettings);
}

Platform::Rx::ReactiveProperty<ModuleState>& ModuleController::State() {
    return moduleStateComponent->moduleState;
}

ModuleState ModuleController::CurrentState() const {
    return moduleStateComponent != nullptr ? moduleStateComponent->moduleState.Value()
                                           : ModuleState::None;
}

void ModuleController::SetCurrentState(ModuleState state) {
    if (moduleStateComponent != nullptr) moduleStateComponent->moduleState.SetValue(state);
}

// Without settings the price is empty and ConstructionTime is 0, while SpeedUpPerMinuteCost falls
// back to its default rather than to 0.
CurrencyCost ModuleController::ConstructionCost() const {
    return constructionSettings != nullptr ? constructionSettings->cost : CurrencyCost::Empty();
}

float ModuleController::ConstructionTime() const {
    return constructionSettings != nullptr ? constructionSettings->time : 0.0f;
}

float ModuleController::SpeedUpPerMinuteCost() const {
    return constructionSettings != nullptr ? constructionSettings->speedUpPerMinuteCost
                                           : ConstructionSettings::DefaultSpeedUpPerMinuteCost;
}

namespace {

Project::ConstructionController* GameConstruction() {
    return dynamic_cast<Project::ConstructionController*>(Game::ConstructionController());
}

}  // namespace

bool ModuleController::StartConstruction() {
    // Everything that can refuse the start comes before Spend, so a false return has cost nothing.
    if (CurrentState() != ModuleState::Available) return false;
    Project::ConstructionController* construction = GameConstruction();
    if (construction == nullptr || e == nullptr) {
        Platform::Log::Error("StartConstruction: нет ConstructionController");
        return false;
    }
    const CurrencyCost cost = ConstructionCost();
    if (!cost.CanSpend()) return false;
    cost.Spend();
    construction->StartConstruction(*this);
    // Set before the look and the message, so a listener that asks for CurrentState already gets
    // Constructing.
    SetCurrentState(ModuleState::Constructing);
    if (constructionBehaviour != nullptr)
        constructionBehaviour->ChangeState(ModuleState::Constructing);
    if (auto* broker = Game::MessageBroker())
        broker->Publish(Messages::ModuleConstructingMessage(this));
    return true;
}

CurrencyCost ModuleController::SpeedUpCost() const {
    if (CurrentState() != ModuleState::Constructing || e == nullptr) return CurrencyCost::Empty();
    Project::ConstructionController* construction = GameConstruction();
    if (construction == nullptr) return CurrencyCost::Empty();
    return CurrencyCost::SpeedUpCost(construction->ConstructionTimer(e->EntityId()),
                                     SpeedUpPerMinuteCost());
}

void ModuleController::ForceCompleteConstruction() {
    if (CurrentState() != ModuleState::Constructing) return;
    Project::ConstructionController* construction = GameConstruction();
    if (construction == nullptr) return;
    const CurrencyCost cost = SpeedUpCost();
    // No record to finish (empty price): nothing to pay for.
    if (cost == CurrencyCost::Empty() || !cost.CanSpend()) return;
    cost.Spend();
    construction->ForceCompleteConstruction(*this);
}

Platform::Vector3 ModuleController::FocusTarget() {
    Platform::Engine::SceneObject* object = SceneObject();
    return object != nullptr ? object->Position() : Platform::Vector3{};
}

std::string ModuleController::BaseModuleName() const {
    return basicModuleSettings != nullptr ? basicModuleSettings->moduleName : std::string();
}

std::string ModuleController::ModuleDescription() const {
    return basicModuleSettings != nullptr ? basicModuleSettings->moduleDescription : std::string();
}

std::string ModuleController::Picture() const {
    return basicModuleSettings != nullptr ? basicModuleSettings->modulePicture : std::string();
}

std::vector<Stat> ModuleController::DisplayedStats() const {
    return basicModuleSettings != nullptr ? basicModuleSettings->displayedStats
                                          : std::vector<Stat>{};
}

void ModuleController::PrimeInitialization() {
    Platform::Engine::SceneObject* object = SceneObject();
    constructionBehaviour =
        object != nullptr ? object->GetBehaviour<ConstructionBehaviour>() : nullptr;
    groupElement = constructionBehaviour != nullptr
                       ? constructionBehaviour->GetSceneObject().GetBehaviour<ModuleGroupElement>()
                       : nullptr;
}

void ModuleController::FinishInitialization() {
    // The look comes first, then the setup of a room that was loaded as Built. InnerOnBuilt is
    // called directly instead of OnBuilt, so loading a finished room publishes no
    // ModuleBuiltMessage.
    if (constructionBehaviour != nullptr) constructionBehaviour->Initialize(*this);
    if (IsBuilt()) InnerOnBuilt();
    // Later changes only: the current value is the one just handled.
    bool first = true;
    Core::EcsRxDisposableExtensions::AddToEntity(
        State().Subscribe([this, first](ModuleState state) mutable {
            if (first) {
                first = false;
                return;
            }
            // Catches a Built set from elsewhere through SetCurrentState or State(). When OnBuilt
            // itself sets the state, builtRan is already true and the nested call stops here.
            if (state == ModuleState::Built && !builtRan) OnBuilt();
        }),
        *e);
    Platform::Engine::SceneObject* object = SceneObject();
    inputHandler = object != nullptr ? object->GetBehaviour<ModuleInputHandler>() : nullptr;
}

void ModuleController::OnBuilt() {
    if (constructionBehaviour != nullptr) constructionBehaviour->ChangeState(ModuleState::Built);
    // Must precede SetCurrentState, which triggers the subscription from FinishInitialization;
    // with the flag still false that would enter OnBuilt a second time and publish the message
    // twice.
    builtRan = true;
    SetCurrentState(ModuleState::Built);
    InnerOnBuilt();
    if (auto* broker = Game::MessageBroker()) broker->Publish(Messages::ModuleBuiltMessage(this));
}

void ModuleController::InnerOnBuilt() {
    InitAgentArea();
    auto* center = dynamic_cast<CenterController*>(Game::CurrentCenter());
    // Without a center or an entity the agent area is still set up, but the room gets no ticks.
    // The subscription is tied to the entity, as the lambda holds a bare `this`.
    if (center == nullptr || e == nullptr) return;
    Core::EcsRxDisposableExtensions::AddToEntity(
        center->OnTick().Subscribe([this](Platform::Rx::Unit) { Tick(false); }), *e);
}

void ModuleController::InitAgentArea() {
    if (agentArea != nullptr) return;
    Platform::Engine::SceneObject* object = SceneObject();
    if (object == nullptr) return;
    agentArea = object->GetBehaviourInChildren<IRoomAgentArea>();
    if (agentArea != nullptr) agentArea->SetModule(this);
}

// Built goes through OnBuilt, which sets the state itself along with setup and message. Other
// states change only the look and the property. Asking for the current state does nothing, so a
// built room isn't finished twice.
void ModuleController::SetInitialStateAfterParentModuleBuilt(ModuleState state) {
    if (state == CurrentState()) return;
    if (state == ModuleState::Built) {
        OnBuilt();
        return;
    }
    if (constructionBehaviour != nullptr) constructionBehaviour->ChangeState(state);
    SetCurrentState(state);
}

void ModuleController::ApplyAreaEffect(const std::vector<NeedInfo>& needs) {
    if (agentArea == nullptr) return;
    // A local copy of the list, so an agent that leaves the area because of the effect doesn't
    // upset the loop. Null entries and agents that aren't staff fail the cast and are skipped.
    const std::vector<IAgent*> agents = agentArea->Agents();
    for (auto it = agents.rbegin(); it != agents.rend(); ++it)
        if (auto* staff = dynamic_cast<IStaffStatsReceiver*>(*it)) staff->ApplyStatsEffect(needs);
}

void ModuleController::ApplyDamageAreaEffect(float amount) {
    if (agentArea == nullptr) return;
    const StatDamage damage{static_cast<std::int32_t>(Stat::Body), amount, false};
    const std::vector<IAgent*> agents = agentArea->Agents();
    for (auto it = agents.rbegin(); it != agents.rend(); ++it)
        if (*it != nullptr && IsMonster((*it)->AgentType())) (*it)->ReceiveDamage(damage, nullptr);
}

// --- rooms with facilities

void FacilitiesModuleController::SetEntity(Core::Entity* entity) {
    ModuleController::SetEntity(entity);
    if (entity == nullptr) return;
    facilitiesStatus = entity->GetComponent<FacilitiesStatus>(TypeAlias::FacilitiesStatus);
    facilitiesSettings = entity->GetComponent<FacilitiesSettings>(TypeAlias::FacilitiesSettings);
    // Missing settings stop the room at binding; a missing status is let through here and reported
    // by SetupFacilities.
    if (facilitiesSettings == nullptr)
        throw std::logic_error("FacilitiesSettings: the room's blueprint has none");
}

std::size_t FacilitiesModuleController::PairedCount() const {
    if (facilitiesSettings == nullptr) return 0;
    // Slots are used only as far as both lists reach: 5 settings and 3 scene facilities give 3.
    return std::min(facilitiesSettings->facilities.size(), Facilities().size());
}

void FacilitiesModuleController::SetupFacilities() {
    // Reset first, so a repeated setup counts each facility once instead of doubling the tiers and
    // sources.
    targetsToSources.clear();
    TotalTiers = 0;
    CurrentTiers = 0;
    if (facilitiesSettings == nullptr) return;
    if (facilitiesStatus == nullptr) {
        Platform::Log::Error("FacilitiesStatus: нет у комнаты " + e->ToString());
        return;
    }
    const std::vector<FacilityBehaviour*> facilities = Facilities();
    const std::size_t n = PairedCount();
    // A status saved before the room's configs gained facilities: the missing slots start as
    // a new room's would; surplus slots stay saved and unused.
    if (facilitiesStatus->facilities.size() < n) {
        // With 2 saved slots and n = 4, Extend gets 4 and the blueprint's tiers, or an empty list
        // when there's no blueprint or it has no status.
        std::vector<std::int32_t> initial;
        if (const Core::EntityBuilder* blueprint = e->Blueprint())
            if (const auto* made = dynamic_cast<const FacilitiesStatus*>(
                    blueprint->GetComponent(TypeAlias::FacilitiesStatus)))
                initial = made->Tiers();
        facilitiesStatus->Extend(n, initial);
    }
    for (std::size_t i = 0; i < n; ++i) {
        FacilityBehaviour* facility = facilities[i];
        // Skipped without closing the gap: index i must keep meaning the same slot in all three
        // lists, or a facility would get another's saved tier.
        if (facility == nullptr) continue;
        facility->Setup(this, facilitiesStatus->facilities[i].get(),
                        facilitiesSettings->facilities[i].get());
        TotalTiers += facility->MaxTier();
        CurrentTiers += facility->CurrentTier();
        if (facility->IsBoundSource())
            for (FacilityType target : facility->BoundTargetTypes())
                targetsToSources[target].push_back(facility);
    }
    // Only after the loop, since a source may sit in a later slot than its target and isn't set up
    // until its own turn.
    for (const auto& [target, sources] : targetsToSources)
        SetupBoundEffect(target);
}

// Adds up the tiers of all sources from scratch instead of applying a difference, so it can be
// repeated after each upgrade. With sources in slots 0 and 3, both tiers go into one sum, which is
// handed to the facilities of the target type.
void FacilitiesModuleController::SetupBoundEffect(FacilityType target) {
    const auto found = targetsToSources.find(target);
    if (found == targetsToSources.end()) return;
    FacilityTier sum = FacilityTier::Empty();
    for (FacilityBehaviour* source : found->second)
        sum = sum + source->CurrentTierInfo();
    // Facilities() may hold slots past PairedCount, which SetupFacilities never set up, so
    // FacilityInfo() is tested before the type is asked.
    for (FacilityBehaviour* facility : Facilities())
        if (facility != nullptr && facility->FacilityInfo() != nullptr &&
            facility->FacilityType() == target)
            facility->SetupBound(true, sum);
}

void FacilitiesModuleController::PrepareFacilities() {
    const std::vector<FacilityBehaviour*> facilities = Facilities();
    const std::size_t n = PairedCount();
    for (std::size_t i = 0; i < n; ++i)
        if (facilities[i] != nullptr) facilities[i]->Prepare();
}

void FacilitiesModuleController::FinishInitialization() {
    // Has to come first: for a room already Built the base call goes on to InnerOnBuilt and
    // PrepareFacilities, which need facilities with their status and settings.
    SetupFacilities();
    ModuleController::FinishInitialization();
    Platform::Engine::SceneObject* object = SceneObject();
    if (object == nullptr || facilitiesStatus == nullptr) return;
    if (auto* bubble = object->GetBehaviour<FacilityCurrencyBehaviour>())
        bubble->Setup(this, facilitiesStatus->collectedCurrency.get());
}

void FacilitiesModuleController::InnerOnBuilt() {
    ModuleController::InnerOnBuilt();
    PrepareFacilities();
    PrepareModule();
}

void FacilitiesModuleController::OnFacilityUpgrade(IFacility* facility,
                                                   const FacilityTier& previousTier,
                                                   const FacilityTier& currentTier) {
    // Counts one tier per call, so this must run once for each tier gained. The facility has to
    // hold its new tier already, because SetupBoundEffect reads CurrentTierInfo of the sources.
    CurrentTiers += 1;
    if (facility->IsBoundSource())
        for (FacilityType target : facility->BoundTargetTypes())
            SetupBoundEffect(target);
    InnerOnFacilityUpgrade(facility, previousTier, currentTier);
    const std::vector<FacilityBehaviour*> facilities = Facilities();
    std::int32_t index = -1;
    for (std::size_t i = 0; i < facilities.size(); ++i)
        if (facilities[i] == facility) index = static_cast<std::int32_t>(i);
    if (auto* broker = Game::MessageBroker())
        broker->Publish(
            Messages::FacilityUpgradeMessage(this, facility, index, previousTier, currentTier));
}

bool FacilitiesModuleController::BoundExists(FacilityType target, const IFacility* source) const {
    const auto found = targetsToSources.find(target);
    if (found == targetsToSources.end()) return false;
    for (FacilityBehaviour* candidate : found->second)
        if (candidate == source) return true;
    return false;
}

FacilityCurrencyInfo* FacilitiesModuleController::CurrencyInfo() const {
    return facilitiesStatus != nullptr ? facilitiesStatus->collectedCurrency.get() : nullptr;
}

int FacilitiesModuleController::GetDamageBuff() const {
    int sum = 0;
    for (FacilityBehaviour* facility : Facilities())
        if (facility != nullptr) sum += facility->CurrentTierInfo().damageBonus;
    return sum;
}

void FacilitiesModuleController::Tick(bool combat) {
    ModuleController::Tick(combat);
    for (FacilityBehaviour* facility : Facilities())
        if (facility != nullptr) facility->Tick(combat);
}

// Counts saved slots, surplus ones included: with 6 saved and 4 in use it gives 6, where
// PairedCount gives 4.
int FacilitiesModuleController::FacilitiesAmount() const {
    return facilitiesStatus != nullptr ? static_cast<int>(facilitiesStatus->facilities.size()) : 0;
}

float FacilitiesModuleController::FacilitiesRate() const {
    // No tiers at all gives 0 instead of dividing by zero. The casts keep the fraction: 3 of 12
    // tiers is 0.25, where whole numbers would give 0.
    if (TotalTiers == 0) return 0.0f;
    return static_cast<float>(CurrentTiers) / static_cast<float>(TotalTiers);
}

}  // namespace Project
