/*
 * Runs a facility in a room: its tier, the visual for that tier, its selection look, its area
 * effect and its interaction points. Setup must bind the room, the saved slot and the config
 * before tier data means anything; Prepare then loads the visual. An upgrade pays, raises the
 * saved tier, swaps the visual and tells the room. Loading is asynchronous, so the coroutines hold
 * a Ref and look the facility up again after each wait that it may not survive. The interaction
 * classes attach themselves to the visual through the post-load and pre-release hooks and turn
 * completed interactions into staff effects and bubble income.
 */
#include "facility/facilities/FacilityBehaviour.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "facility/centers/CenterController.h"
#include "facility/facilities/FacilitiesStatus.h"
#include "facility/facilities/FacilityContracts.h"
#include "facility/facilities/InteractionTier.h"
#include "facility/modules/IModule.h"
#include "framework/messages/EconomyMessages.h"
#include "lifecycle/contracts/ICenterMechanic.h"
#include "lifecycle/game/Game.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Random.h"
#include "platform/log/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "presentation/world/effects/EffectsManager.h"

namespace Project {

using Platform::Engine::Ref;
using Platform::Engine::SceneObject;
using Platform::Tasks::Task;

namespace {

CenterIncomeFactor::Source incomeFactor = nullptr;

const std::vector<FacilityType> NoTypes;

bool IsStaff(AgentType type) {
    return type == AgentType::Engineer || type == AgentType::Scientist;
}

// A missing visual or a visual without an animator is accepted, so callers may pass
// currentTier.Get() unchecked.
void SetAnimatorTier(SceneObject* visual, int tier, bool resetToIdle) {
    if (visual == nullptr) return;
    auto* animator = visual->GetBehaviourInChildren<Platform::Anim::Animator>();
    if (animator == nullptr) return;
    animator->SetInteger("Tier", tier);
    if (resetToIdle) animator->Play(Platform::Anim::StringToHash("Idle"));
}

}  // namespace

// Passing nullptr removes the override and brings back the lookup through the current center.
void CenterIncomeFactor::Install(Source source) {
    incomeFactor = source;
}

float CenterIncomeFactor::Current() {
    // An installed source wins over the center's own factor; with neither, the neutral 1.0 leaves
    // income unchanged.
    if (incomeFactor != nullptr) return incomeFactor();
    if (const auto* center = dynamic_cast<const CenterController*>(Game::CurrentCenter()))
        if (const ICenterIncomeFactor* vip = center->IncomeFactor())
            return vip->CurrentCenterFactor();
    return 1.0f;
}

Project::FacilityType FacilityBehaviour::FacilityType() const {
    return info != nullptr ? info->facilityType : Project::FacilityType::None;
}

int FacilityBehaviour::MaxTier() const {
    return info != nullptr ? static_cast<int>(info->tiers.size()) : 0;
}

// Tiers count from 1 and the list from 0: tier 1 reads tiers[0], and with three configured tiers a
// saved tier of 5 is clamped to 3 and reads tiers[2]. Tier 0 means not built and gives the empty
// tier.
FacilityTier FacilityBehaviour::CurrentTierInfo() const {
    if (module == nullptr || status == nullptr || status->tier <= 0 || info == nullptr)
        return FacilityTier::Empty();
    // A saved tier past the list (configs lost a tier) reads the last one.
    const auto index =
        std::min<std::size_t>(static_cast<std::size_t>(status->tier), info->tiers.size());
    if (index == 0) return FacilityTier::Empty();
    const FacilityTier& tier = info->tiers[index - 1];
    return isBoundTarget ? tier.WithBound(boundEffect) : tier;
}

FacilityTier FacilityBehaviour::NextTierInfo() const {
    if (status == nullptr || info == nullptr || status->tier < 0 || status->tier >= MaxTier())
        return FacilityTier::Empty();
    // No minus one here: the current tier number is already the list index of the next one. At
    // tier 1 this reads tiers[1], which is tier 2; at tier 0 it reads the first tier to build.
    const FacilityTier& tier = info->tiers[static_cast<std::size_t>(status->tier)];
    return isBoundTarget ? tier.WithBound(boundEffect) : tier;
}

CurrencyCost FacilityBehaviour::CurrentTierCost() const {
    return CurrentTierInfo().Cost();
}

CurrencyCost FacilityBehaviour::NextTierCost() const {
    return NextTierInfo().Cost();
}

// Writes straight into the slot bound by Setup, so the room's status sees the tier at once. It
// neither checks the range nor touches the visual; UpgradeTask does both around this call.
void FacilityBehaviour::SetCurrentTier(int tier) {
    if (status == nullptr) return;
    status->tier = tier;
    onTierChanged.OnNext(tier);
}

// A new subscriber first receives the tier as it is now, then each later change.
Platform::Rx::Observable<int> FacilityBehaviour::OnTierChanged() const {
    return onTierChanged.StartWith(CurrentTier());
}

// The three pointers are borrowed and must outlive their use here. The slot may come from
// FacilitiesStatus, whose entries keep their address when the list is extended.
void FacilityBehaviour::Setup(IFacilitiesModule* room, FacilitiesStatusInfo* slot,
                              const Project::FacilityInfo* facilityInfo) {
    module = room;
    status = slot;
    info = facilityInfo;
}

// The effect is stored apart from the config and merged each time CurrentTierInfo or NextTierInfo
// is read, so the shared config is never altered.
void FacilityBehaviour::SetupBound(bool target, const FacilityTier& effect) {
    isBoundTarget = target;
    boundEffect = effect;
}

const std::vector<FacilityType>& FacilityBehaviour::BoundTargetTypes() const {
    return info != nullptr ? info->boundTargets : NoTypes;
}

bool FacilityBehaviour::IsBoundTargetFor(const IFacility* source) const {
    return isBoundTarget && module != nullptr && module->BoundExists(FacilityType(), source);
}

bool FacilityBehaviour::IsBuilt() const {
    return module != nullptr && status != nullptr && status->tier > 0;
}

// One buffer per facility, created on first use and filled again by Tick and by completed
// interactions. Don't hold on to its contents across those calls.
std::vector<NeedInfo>& FacilityBehaviour::NeedInfos() {
    if (!needInfos) {
        needInfos = std::make_unique<std::vector<NeedInfo>>();
        needInfos->reserve(2);
    }
    return *needInfos;
}

Platform::Vector3 FacilityBehaviour::FocusTarget() {
    return GetSceneObject().Position();
}

Core::SceneObjectSource* FacilityBehaviour::SourceAt(int index) const {
    if (index < 0 || tiers.empty()) return nullptr;
    // An index past the end falls back to the last source: with three sources, index 7 gives
    // tiers[2]. Several tiers can thus share the final look.
    const auto at = std::min<std::size_t>(static_cast<std::size_t>(index), tiers.size() - 1);
    return tiers[at].get();
}

void FacilityBehaviour::Prepare() {
    // Prepare may run more than once; the check keeps a single subscription. The callback captures
    // a Ref instead of this, so it does nothing once the behaviour is gone.
    if (!unloadSub.IsActive()) {
        const Ref<FacilityBehaviour> self(this);
        unloadSub = Game::OnFirstUnload().Subscribe([self](Platform::Rx::Unit) {
            if (FacilityBehaviour* facility = self.Get()) facility->ReleaseTier();
        });
    }
    LoadTier(Ref<FacilityBehaviour>(this), LoadingIndex(CurrentTier())).Forget();
}

void FacilityBehaviour::ReleaseTier() {
    SceneObject* visual = currentTier.Get();
    if (visual == nullptr) return;
    // The hook runs while the visual is still attached, since subclasses must unhook from its
    // components before the source takes it back.
    OnPreReleaseTier();
    // The visual goes back to the very source that produced it, remembered at load time, because
    // by now the tier may already have risen.
    if (currentSource != nullptr) currentSource->Release(visual);
    currentTier = nullptr;
    currentSource = nullptr;
}

// Takes a Ref and no this, because the facility can be destroyed while the visual is loading.
Task<void> FacilityBehaviour::LoadTier(Ref<FacilityBehaviour> self, int index) {
    FacilityBehaviour* facility = self.Get();
    if (facility == nullptr) co_return;
    Core::SceneObjectSource* source = facility->SourceAt(index);
    if (source == nullptr) co_return;
    // While this is set UpgradeTask refuses to start, so an upgrade can't release or replace a
    // visual that is still on its way. Each path on which the facility survives must clear it.
    facility->isUpgrading = true;
    // The sources live as long as the behaviour; a destroyed facility gives back what came.
    std::shared_ptr<Core::SceneObjectSource> held = facility->tiers[std::min<std::size_t>(
        static_cast<std::size_t>(index), facility->tiers.size() - 1)];
    SceneObject& owner = facility->GetSceneObject();
    Ref<SceneObject> visual;
    try {
        visual = co_await held->GetSceneObjectAsync(owner.Position(), owner.localRotation, &owner);
    } catch (...) {
        // Without this reset a failed load would block upgrades of the facility for good.
        if (FacilityBehaviour* alive = self.Get()) alive->isUpgrading = false;
        throw;
    }
    // The pointer from before the wait may be stale. If the facility is gone, the visual is
    // returned through the held source, which the shared pointer has kept alive.
    facility = self.Get();
    if (facility == nullptr) {
        if (visual.Get() != nullptr) held->Release(visual.Get());
        co_return;
    }
    if (visual.Get() != nullptr) {
        // New instances come inactive from the asset system: the look is shown once it is in
        // place.
        visual->SetActive(true);
        facility->currentTier = visual;
        facility->currentSource = held.get();
        // Called only after currentTier is set, since the overrides read the visual from there.
        facility->OnPostLoadedTier();
    }
    facility->isUpgrading = false;
}

void FacilityBehaviour::OnPostLoadedTier() {
    SetAnimatorTier(currentTier.Get(), CurrentTier(), true);
}

Task<bool> FacilityBehaviour::Upgrade(bool force) {
    return UpgradeTask(Ref<FacilityBehaviour>(this), force);
}

Task<bool> FacilityBehaviour::UpgradeTask(Ref<FacilityBehaviour> self, bool force) {
    FacilityBehaviour* facility = self.Get();
    // All refusals come before any money is spent: the room must be built, no load may be running,
    // a next tier must exist and upgrades must not be forbidden.
    if (facility == nullptr || facility->module == nullptr || facility->status == nullptr ||
        facility->module->CurrentState() != ModuleState::Built || facility->isUpgrading ||
        facility->CurrentTier() >= facility->MaxTier() || facility->upgradeForbidden)
        co_return false;
    // Both tiers are copied before SetCurrentTier, because the two lookups depend on the saved
    // tier and would give the next pair afterwards.
    const FacilityTier previous = facility->CurrentTierInfo();
    const FacilityTier next = facility->NextTierInfo();
    // A forced upgrade skips the payment, the spending message and, further down, the upgrade
    // effect; the other checks still apply.
    if (!force) {
        const CurrencyCost cost = facility->NextTierCost();
        if (!cost.TrySpend()) co_return false;
        if (auto* broker = Game::MessageBroker())
            broker->Publish(Messages::CashSpentMessage(facility->module->ModuleType(),
                                                       cost.Get(Currency::Cash)));
    }
    const int newTier = facility->CurrentTier() + 1;
    // Paid is kept: the tier rises before the visual loads, which may fail or outlast the room.
    facility->SetCurrentTier(newTier);
    if (facility->VisualUpgradeRequired(newTier)) {
        // The selection copy shows the old look, so it goes together with the old visual.
        facility->DropSelectedCopy();
        facility->ReleaseTier();
        try {
            co_await LoadTier(self, facility->LoadingIndex(newTier));
        } catch (const std::exception& error) {
            Platform::Log::Error(std::string("Facility visual failed to load: ") + error.what());
        }
        facility = self.Get();
        // Still true, because the upgrade took place even though the facility or its room went
        // away during the load.
        if (facility == nullptr || facility->module == nullptr) co_return true;
    }
    if (!force && facility->currentTier.Get() != nullptr)
        if (auto* effects = EffectsManager::Instance())
            effects->ShowFacilityUpgrade(facility->currentTier.Get());
    // Needed when the visual was not swapped: the same object then has to learn its new tier.
    SetAnimatorTier(facility->currentTier.Get(), newTier, true);
    facility->module->OnFacilityUpgrade(facility, previous, next);
    co_return true;
}

void FacilityBehaviour::Tick(bool combat) {
    // The caller passes the phase, and a facility acts only in its own: a combat effect is skipped
    // when combat is false, a peaceful one when it is true.
    if (module == nullptr || !IsBuilt() || !IsAreaEffect() || combat != IsCombatEffect()) return;
    std::vector<NeedInfo>& needs = NeedInfos();
    CurrentTierInfo().Needs(needs);
    module->ApplyAreaEffect(needs);
    if (auto* effects = EffectsManager::Instance())
        effects->ShowStatsApplied(&GetSceneObject(), needs);
}

void FacilityBehaviour::OnStarted(IAgent* agent, InteractionInfo*) {
    if (agent != nullptr) agent->OnInteractionStarted(CurrentTierInfo().time);
}

void FacilityBehaviour::OnCompleted(IAgent* agent, InteractionInfo*) {
    if (agent != nullptr) agent->OnInteractionFinished();
}

void FacilityBehaviour::OnInterrupted(IAgent* agent, InteractionInfo*) {
    if (agent != nullptr) agent->OnInteractionFinished();
}

// The copy has two possible origins. One lent by a source goes back to SourceAt(1), the tiers[1]
// it was taken from in SelectTask; one instantiated from the current visual has no source and is
// destroyed.
void FacilityBehaviour::DropSelectedCopy() {
    SceneObject* copy = selectedCopy.Get();
    if (copy == nullptr) return;
    if (selectedFromSource) {
        if (Core::SceneObjectSource* source = SourceAt(1)) source->Release(copy);
    } else {
        Platform::Engine::SceneManager::Destroy(*copy);
    }
    selectedCopy = nullptr;
}

namespace {

void SetRenderers(SceneObject* root, bool enabled, Platform::Engine::Material* material) {
    if (root == nullptr) return;
    // Walks the whole subtree with an explicit stack, so deep hierarchies cost no recursion.
    std::vector<SceneObject*> stack{root};
    while (!stack.empty()) {
        SceneObject* object = stack.back();
        stack.pop_back();
        std::string name = object->Name();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // Matching is on the lower-cased name: an object called "Lamp_Shadow" keeps its own
        // materials, yet its renderers are still switched on or off like the rest.
        const bool skipMaterial =
            name.find("shadow") != std::string::npos || name.find("effect") != std::string::npos;
        for (auto* renderer : object->GetBehaviours<Platform::Engine::MeshRenderer>()) {
            // The material replaces every slot of the renderer and the old ones are not
            // remembered, so pass one only for a throwaway copy. With nullptr only visibility
            // changes.
            if (material != nullptr && !skipMaterial)
                std::fill(renderer->sharedMaterials.begin(), renderer->sharedMaterials.end(),
                          material);
            renderer->SetEnabled(enabled);
        }
        for (const auto& child : object->Children())
            if (!child->IsDestroyed()) stack.push_back(child.get());
    }
}

}  // namespace

Task<void> FacilityBehaviour::OnSelected(Platform::Engine::Material* buildMaterial,
                                         Platform::Engine::Material* selectedMaterial) {
    return SelectTask(Ref<FacilityBehaviour>(this), buildMaterial, selectedMaterial);
}

Task<void> FacilityBehaviour::SelectTask(Ref<FacilityBehaviour> self,
                                         Platform::Engine::Material* buildMaterial,
                                         Platform::Engine::Material* selectedMaterial) {
    FacilityBehaviour* facility = self.Get();
    if (facility == nullptr) co_return;
    Platform::Engine::Material* material = nullptr;
    if (!facility->IsBuilt() && facility->tiers.size() >= 2) {
        if (facility->selectedCopy.Get() == nullptr) {
            SceneObject& owner = facility->GetSceneObject();
            std::shared_ptr<Core::SceneObjectSource> built = facility->tiers[1];
            Ref<SceneObject> copy =
                co_await built->GetSceneObjectAsync(owner.Position(), owner.localRotation, &owner);
            facility = self.Get();
            if (facility == nullptr) {
                if (copy.Get() != nullptr) built->Release(copy.Get());
                co_return;
            }
            facility->selectedCopy = copy;
            facility->selectedFromSource = true;
        }
        material = buildMaterial;
    } else if (facility->IsBuilt() && facility->currentTier.Get() != nullptr) {
        // Selecting again reuses the existing copy, so copies don't pile up.
        if (facility->selectedCopy.Get() == nullptr) {
            SceneObject& copy = Platform::Engine::SceneManager::Instantiate(
                *facility->currentTier.Get(), &facility->GetSceneObject());
            copy.SetActive(true);
            SetAnimatorTier(&copy, facility->CurrentTier(), true);
            facility->selectedCopy = Ref<SceneObject>(&copy);
            facility->selectedFromSource = false;
        }
        material = selectedMaterial;
    } else {
        co_return;
    }
    // Only the renderers are switched off, so the visual stays active and OnDeselected can bring
    // it back by switching them on.
    SetRenderers(facility->currentTier.Get(), false, nullptr);
    SetRenderers(facility->selectedCopy.Get(), true, material);
    SetAnimatorTier(facility->selectedCopy.Get(), facility->CurrentTier(), false);
    // Warms up the look of the next tier. SourceAt clamps, so the second check is needed: with
    // three sources at tier 2 it returns tiers[2] for index 3, and 3 < 3 stops the pointless
    // preload.
    if (Core::SceneObjectSource* next = facility->SourceAt(facility->CurrentTier() + 1))
        if (facility->CurrentTier() + 1 < static_cast<int>(facility->tiers.size())) next->Preload();
}

// Undoes SelectTask: the copy goes first, then the real visual is shown again and its animator is
// set to the current tier, which may have changed meanwhile.
void FacilityBehaviour::OnDeselected() {
    DropSelectedCopy();
    SetRenderers(currentTier.Get(), true, nullptr);
    SetAnimatorTier(currentTier.Get(), CurrentTier(), true);
}

void FacilityBehaviour::OnDestroy() {
    unloadSub.Dispose();
    DropSelectedCopy();
}

// Only the source list is carried over, and the sources themselves are shared. The copy has no
// room, slot or visual until it gets its own Setup and Prepare.
void FacilityBehaviour::CopyTo(FacilityBehaviour& copy) const {
    copy.tiers = tiers;
}

std::unique_ptr<Platform::Engine::Behaviour> GenericFacilityBehaviour::Clone() const {
    auto copy = std::make_unique<GenericFacilityBehaviour>();
    CopyTo(*copy);
    return copy;
}

// --- interaction facilities

void BaseInteractionFacilityBehaviour::Awake() {
    // Empty entries get no Index, while the approach and warp links are matched by list position.
    // For the points A, empty, B the indices are 0 and 1, and B takes its links from position 2. A
    // link that resolves to nothing leaves the point's own value.
    int index = 0;
    auto& points = InteractionInfos();
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!points[i]) continue;
        points[i]->Index = index++;
        if (i < approachPoints.size())
            if (SceneObject* approach = approachPoints[i].Get(*this))
                points[i]->approach = approach;
        if (i < warpPoints.size())
            if (SceneObject* warp = warpPoints[i].Get(*this)) points[i]->warp = warp;
    }
}

void BaseInteractionFacilityBehaviour::CopyPointsTo(BaseInteractionFacilityBehaviour& copy) const {
    for (const auto& link : approachPoints)
        copy.approachPoints.push_back(link.CloneFor(*this));
    for (const auto& link : warpPoints)
        copy.warpPoints.push_back(link.CloneFor(*this));
}

bool BaseInteractionFacilityBehaviour::IsInteractionAvailable(IAgent*, int index) {
    auto& points = InteractionInfos();
    // A negative index asks whether any point is free; otherwise the one point must exist and be
    // unoccupied.
    if (index >= 0)
        return index < static_cast<int>(points.size()) && points[index] &&
               !points[index]->IsOccupied;
    return std::any_of(points.begin(), points.end(),
                       [](const auto& point) { return point && !point->IsOccupied; });
}

Core::StackStatePtr BaseInteractionFacilityBehaviour::Interact(IAgent* agent, int index) {
    auto& points = InteractionInfos();
    std::shared_ptr<InteractionInfo> point;
    // A negative index picks at random among the free points. An explicit index is taken without
    // looking at IsOccupied, so ask IsInteractionAvailable first.
    if (index < 0) {
        std::vector<std::shared_ptr<InteractionInfo>> free;
        for (const auto& candidate : points)
            if (candidate && !candidate->IsOccupied) free.push_back(candidate);
        if (!free.empty())
            point = free[static_cast<std::size_t>(
                Platform::Engine::Random::Range(0, static_cast<int>(free.size())))];
    } else if (index < static_cast<int>(points.size())) {
        point = points[static_cast<std::size_t>(index)];
    }
    if (!point) {
        Platform::Log::Error(GetSceneObject().Name() + ": нет свободной точки взаимодействия");
        // Callers must expect nullptr when no point is free or the index names none.
        return nullptr;
    }
    // The facility has to be among the point's handlers to hear how the interaction goes, so it is
    // added before the state is built.
    point->AddHandler(this);
    if (agent != nullptr) agent->SetLastInteraction(this);
    return InteractionBuilder::FromInfo(point).Build(
        agent, FacilityTier::InteractionDuration(CurrentTierInfo().time));
}

// Clears the occupied mark of one point, or of all for a negative index. It does not stop a
// running interaction or inform its agent.
void BaseInteractionFacilityBehaviour::ForceFree(int index) {
    auto& points = InteractionInfos();
    for (int i = 0; i < static_cast<int>(points.size()); ++i)
        if ((index < 0 || i == index) && points[i]) points[i]->IsOccupied = false;
}

void BaseInteractionFacilityBehaviour::AddHandler(IInteractionHandler* handler) {
    for (const auto& point : InteractionInfos())
        if (point) point->AddHandler(handler);
}

void BaseInteractionFacilityBehaviour::RemoveHandler(IInteractionHandler* handler) {
    for (const auto& point : InteractionInfos())
        if (point) point->RemoveHandler(handler);
}

void BaseInteractionFacilityBehaviour::OnCompleted(IAgent* agent, InteractionInfo* point) {
    // The base call goes first, so the agent is told that its interaction has finished before
    // effects and income are applied.
    FacilityBehaviour::OnCompleted(agent, point);
    OnInteractionCompleted(agent);
}

void BaseInteractionFacilityBehaviour::OnInteractionCompleted(IAgent* agent) {
    const FacilityTier tier = CurrentTierInfo();
    // The needs effect is for staff only and is skipped for obelisks; the income below is added
    // whichever agent came, even for a null one.
    if (agent != nullptr && IsStaff(agent->AgentType()) &&
        !FacilitiesExtensions::IsObelisk(tier.facilityType)) {
        std::vector<NeedInfo>& needs = NeedInfos();
        tier.Needs(needs);
        if (!needs.empty()) {
            if (auto* effects = EffectsManager::Instance())
                effects->ShowStatsApplied(agent->SceneTransform(), needs);
            if (auto* staff = dynamic_cast<IStaffStatsReceiver*>(agent))
                staff->ApplyStatsEffect(needs);
        }
    }
    if (module == nullptr) return;
    // Income waits in the room's bubble instead of going to the wallet. An instant income of 20
    // with a factor of 1.5 adds 30 cash; a zero result is dropped by AddCurrency.
    if (FacilityCurrencyInfo* bubble = module->CurrencyInfo())
        bubble->AddCurrency(Currency::Cash,
                            tier.instantIncome * Core::BigNumber(CenterIncomeFactor::Current()));
}

std::string BaseInteractionFacilityBehaviour::NavigationName() const {
    return GetSceneObject().Name();
}

std::vector<INavigationSource::Destination> BaseInteractionFacilityBehaviour::Destinations() {
    std::vector<Destination> list;
    for (const auto& point : InteractionInfos()) {
        // A point without an approach object has no place to walk to and is left out, so positions
        // in this list need not match point indices.
        if (!point || point->ApproachPoint() == nullptr) continue;
        list.push_back({point->ApproachPoint(), {point->ApproachPoint()->Position()}, 1.0f});
    }
    return list;
}

void BaseInteractionFacilityBehaviour::OnPostLoadedTier() {
    FacilityBehaviour::OnPostLoadedTier();
    SceneObject* visual = currentTier.Get();
    // Looked up on the visual's root object only, not in its children. A visual without this
    // component is fine: the points then get no animator or handler from it.
    interactionTier = visual != nullptr ? visual->GetBehaviour<InteractionTier>() : nullptr;
    if (interactionTier == nullptr) return;
    for (const auto& point : InteractionInfos()) {
        if (!point) continue;
        if (interactionTier->animator.Get(*interactionTier) != nullptr)
            point->targetAnimator = interactionTier->animator.Get(*interactionTier);
        point->AddHandler(interactionTier);
    }
}

// Exact reverse of OnPostLoadedTier. The points outlive the visual, so without this they would
// keep raw pointers to the animator and handler of an object already given back.
void BaseInteractionFacilityBehaviour::OnPreReleaseTier() {
    if (interactionTier == nullptr) return;
    for (const auto& point : InteractionInfos()) {
        if (!point) continue;
        point->targetAnimator = nullptr;
        point->RemoveHandler(interactionTier);
    }
    interactionTier = nullptr;
}

std::vector<std::shared_ptr<InteractionInfo>>&
SingleInteractionFacilityBehaviour::InteractionInfos() {
    // Wraps the single point in a list on first use, so the base class loops work the same for one
    // point and for many. The list shares the point and does not copy it.
    if (infos.empty()) infos.push_back(interactionInfo);
    return infos;
}

std::unique_ptr<Platform::Engine::Behaviour> SingleInteractionFacilityBehaviour::Clone() const {
    auto copy = std::make_unique<SingleInteractionFacilityBehaviour>();
    CopyTo(*copy);
    CopyPointsTo(*copy);
    // The copy needs its own point, or an agent occupying one facility would block the other. The
    // handler list is dropped because its entries belong to the original.
    copy->interactionInfo = std::make_shared<InteractionInfo>(*interactionInfo);
    copy->interactionInfo->Handlers = nullptr;
    return copy;
}

std::unique_ptr<Platform::Engine::Behaviour> MultiInteractionFacilityBehaviour::Clone() const {
    auto copy = std::make_unique<MultiInteractionFacilityBehaviour>();
    CopyTo(*copy);
    CopyPointsTo(*copy);
    for (const auto& point : interactionInfos)
        if (point) {
            // Each point is duplicated, not shared, for the same reason as in the single-point
            // clone: occupancy and handlers are kept per facility.
            copy->interactionInfos.push_back(std::make_shared<InteractionInfo>(*point));
            copy->interactionInfos.back()->Handlers = nullptr;
        }
    return copy;
}

}  // namespace Project
