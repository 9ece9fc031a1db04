/*
 * Runs the cells of a containment room: staffing them, binding a monster to each, draining its
 * paraenergy and finally killing it. The room makes one cell per facility in PrepareModule and
 * passes facility upgrades and shutdown on to all of them. A cell goes from AttachPrisoner to
 * OnPrisonerArrived, then through drains from finished interactions or a paid SpeedUp, both ending
 * in CollectParaenergy. That call moves paraenergy and cash into the room's currency bubble and
 * calls KillOccupant when nothing is left. Scientists come from one process-wide ICellStaffing,
 * and without it cells stay unstaffed.
 */
#include "facility/rooms/ContainmentRoomController.h"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "economy/core/wallet/CurrencyCost.h"
#include "facility/contracts/CellContracts.h"
#include "facility/facilities/FacilitiesStatus.h"
#include "facility/facilities/FacilityBehaviour.h"
#include "facility/facilities/FacilityContracts.h"
#include "framework/entities/Entity.h"
#include "framework/messages/AgentMessages.h"
#include "lifecycle/game/Game.h"
#include "platform/assets/JsonFields.h"
#include "platform/log/Log.h"
#include "platform/rx/MessageBroker.h"

namespace Project {

namespace {

// Not owned here. While it is null, ValidateStaff returns without hiring.
ICellStaffing* staffing = nullptr;

}  // namespace

ICellStaffing* ICellStaffing::Current() {
    return staffing;
}

// Returns the replaced provider so that the caller can put it back later; null uninstalls.
ICellStaffing* ICellStaffing::Install(ICellStaffing* next) {
    ICellStaffing* previous = staffing;
    staffing = next;
    return previous;
}

nlohmann::json ContainmentRoomSettings::ToJson() const {
    return {{"cellType", static_cast<std::int32_t>(cellType)},
            {"speedUpPerMinuteCost", speedUpPerMinuteCost}};
}

// Both values are checked in locals before either member is assigned, so a throw leaves the
// settings unchanged. A missing key keeps the current value.
void ContainmentRoomSettings::FromJson(const nlohmann::json& json) {
    Platform::Engine::RequireJsonObject(json, {"cellType", "speedUpPerMinuteCost"},
                                        "ContainmentRoomSettings");
    const std::int32_t type =
        Platform::Engine::JsonInt32(json, "cellType", static_cast<std::int32_t>(cellType));
    if (type < 0) throw std::invalid_argument("cellType: not negative");
    const auto cost = json.find("speedUpPerMinuteCost");
    float speedUp = speedUpPerMinuteCost;
    if (cost != json.end()) {
        if (!cost->is_number()) throw std::invalid_argument("speedUpPerMinuteCost: a number");
        speedUp = cost->get<float>();
        // Written as a negated comparison so that NaN is rejected too; a plain speedUp < 0 would
        // let it through.
        if (!(speedUp >= 0) || speedUp > 1e6f)
            throw std::invalid_argument("speedUpPerMinuteCost: from 0 to 1000000");
    }
    cellType = static_cast<AgentType>(type);
    speedUpPerMinuteCost = speedUp;
}

std::unique_ptr<Core::Component> ContainmentRoomSettings::CopyComponent() const {
    return std::make_unique<ContainmentRoomSettings>(*this);
}

// Only stores the pointers; handler registration and hiring wait for Initialize, when every cell
// of the room exists.
CellController::CellController(ContainmentRoomController* room, FacilityBehaviour* facility,
                               int index)
    : module_(room), facility(facility), index(index) {}

// Undoes the AddHandler of Initialize. The facility is still used here, so it must outlive the
// cell.
CellController::~CellController() {
    subscriptions.Clear();
    if (auto* interactive = dynamic_cast<BaseInteractionFacilityBehaviour*>(facility))
        interactive->RemoveHandler(this);
}

AgentType CellController::CellType() const {
    return module_ != nullptr ? module_->CellType() : AgentType::None;
}

bool CellController::IsBuilt() const {
    return facility != nullptr && facility->IsBuilt();
}

IAgent* CellController::Occupant() const {
    return prisoner.Value() != nullptr ? prisoner.Value()->Agent() : nullptr;
}

Platform::Rx::Observable<IAgent*> CellController::OccupantStream() {
    return prisoner.Select(
        [](IPrisoner* monster) { return monster != nullptr ? monster->Agent() : nullptr; });
}

Platform::Vector3 CellController::EntrancePosition() const {
    if (facility == nullptr) return {};
    return facility->GetSceneObject().Position();
}

Platform::Rx::Observable<int> CellController::Tier() const {
    if (facility == nullptr) return Platform::Rx::Observable<int>::Return(0);
    return facility->OnTierChanged();
}

Core::StackStatePtr CellController::GetInteraction(IAgent* agent, int index) {
    auto* interactive = dynamic_cast<BaseInteractionFacilityBehaviour*>(facility);
    return interactive != nullptr ? interactive->Interact(agent, index) : nullptr;
}

// The agent is not checked: whoever finishes an interaction at this facility triggers a drain.
void CellController::OnCompleted(IAgent*, InteractionInfo*) {
    CollectByStaff();
}

void CellController::Initialize() {
    if (auto* interactive = dynamic_cast<BaseInteractionFacilityBehaviour*>(facility))
        interactive->AddHandler(this);
    ValidateStaff(false);
}

// The room forwards each upgrade to every cell, so the pointer comparison picks out the one
// concerned. Hiring comes before the tier is published, so subscribers already see a newly hired
// scientist through Staff().
void CellController::OnFacilityUpgrade(FacilityBehaviour* upgraded) {
    if (upgraded == nullptr || upgraded != facility) return;
    if (facility->CurrentTier() == 1) ValidateStaff(true);
    onFacilityUpgrade.OnNext(facility->CurrentTier());
}

// May be called repeatedly: it does nothing when the cell has a scientist, is unbuilt or is
// already hiring. If Hire returns null, the cell stays unstaffed and a later call tries again.
void CellController::ValidateStaff(bool justHired) {
    if (staff != nullptr || hiring || !IsBuilt()) return;
    ICellStaffing* hire = ICellStaffing::Current();
    if (hire == nullptr) return;
    // A new hire comes in through the center's staff door; a reloaded one is already at work.
    const Platform::Vector3 entrance = EntrancePosition();
    // Hire receives this cell and could lead back here before staff is assigned; the flag stops
    // such a nested call from hiring a second scientist.
    hiring = true;
    std::unique_ptr<ICellScientist> made = hire->Hire(*this, justHired ? nullptr : &entrance);
    hiring = false;
    if (made == nullptr) return;
    staff = std::move(made);
    staff->ReviewCollection();
}

// Binding is not arrival: the inside flag is reset here and set only by OnPrisonerArrived, so
// SpeedUp is not on offer while the monster is on its way. Passing null empties the cell.
void CellController::AttachPrisoner(IPrisoner* monster) {
    prisoner.SetValue(monster);
    if (monster != nullptr)
        if (IAgent* agent = monster->Agent()) agent->ValidTarget().SetValue(false);
    IsOccupantInside = false;
}

// The flag is set before EnterCell and the broadcast, so code they reach already sees the occupant
// as inside.
void CellController::OnPrisonerArrived() {
    IPrisoner* monster = prisoner.Value();
    if (monster == nullptr) return;
    IsOccupantInside = true;
    monster->EnterCell(*this);
    monster->ShowParaenergyBar(true);
    if (auto* broker = Game::MessageBroker())
        broker->Publish(Messages::MonsterArrivedToCellMessage(monster->Monster()));
    if (staff != nullptr) staff->ReviewCollection();
}

// The drain is capped by what the monster holds. Example: 100 held of 200 at most, amount 30: 30
// goes to the bubble and 70 stays; with a maximum health of 400 the cash base is 30/200 * 400 =
// 60, before the tier multiplier and the center's income factor, and health becomes 400 * 70/200 =
// 140.
ParaenergyDrain CellController::CollectParaenergy(std::int32_t amount) {
    ParaenergyDrain drain;
    IPrisoner* monster = prisoner.Value();
    if (IsCollectionForbidden || monster == nullptr || amount <= 0) return drain;
    const std::int32_t held = monster->Paraenergy();
    const std::int32_t maxParaenergy = monster->MaxParaenergy();
    // The outer max turns a negative held amount into a drain of 0.
    drain.paraenergy = std::max(0, std::min(amount, held));
    FacilityCurrencyInfo* bubble = module_ != nullptr ? module_->CurrencyInfo() : nullptr;
    if (bubble != nullptr)
        bubble->AddCurrency(monster->ParaenergyType(), Core::BigNumber(drain.paraenergy));
    const std::int32_t left = held - drain.paraenergy;
    monster->SetParaenergy(left);
    // Guards the divisions below; with a maximum of 0 there is neither cash nor a health change.
    if (maxParaenergy > 0) {
        const float share =
            static_cast<float>(drain.paraenergy) / static_cast<float>(maxParaenergy);
        const FacilityTier tier =
            facility != nullptr ? facility->CurrentTierInfo() : FacilityTier::Empty();
        drain.money = Core::BigNumber(share * monster->MaxHealth()) *
                      tier.paraenergyMoneyMultiplier *
                      Core::BigNumber(CenterIncomeFactor::Current());
        if (bubble != nullptr) bubble->AddCurrency(Currency::Cash, drain.money);
        // Health follows the remaining paraenergy but stops at 1, so death comes from KillOccupant
        // below and not from this assignment.
        monster->SetHealth(std::max(
            monster->MaxHealth() * static_cast<float>(left) / static_cast<float>(maxParaenergy),
            1.0f));
    }
    if (left <= 0) {
        // Must precede KillOccupant, because the lethal damage is dealt inside that call.
        monster->ForbidRecievingTropheys();
        KillOccupant();
    }
    return drain;
}

ParaenergyDrain CellController::CollectByStaff() {
    if (facility == nullptr) return {};
    return CollectParaenergy(facility->CurrentTierInfo().paraenergyCollectionSpeed);
}

// The damage is the current HP plus one, for example 141 at 140 HP, so it exceeds whatever health
// the drain left. The local pointer keeps the monster reachable after the cell has forgotten it.
void CellController::KillOccupant() {
    IPrisoner* monster = prisoner.Value();
    if (monster == nullptr) return;
    // Forgotten first: the death's reactions may look at the cell.
    prisoner.SetValue(nullptr);
    IsOccupantInside = false;
    monster->ShowParaenergyBar(false);
    if (IAgent* agent = monster->Agent())
        agent->ReceiveDamage(
            StatDamage::Create(static_cast<std::int32_t>(Stat::Body), agent->CurrentHP() + 1, true),
            nullptr);
}

// Rounds up to whole gems: 130 paraenergy at 2 per hundred is 2.6, so 3 gems. A cell without a
// room uses the same rate of 2 as the settings' default.
std::int32_t CellController::ParaenergySpeedUpCost() const {
    IPrisoner* monster = prisoner.Value();
    if (monster == nullptr) return -1;
    const float perHundred = module_ != nullptr ? module_->ParaenergySpeedUpCost() : 2.0f;
    return static_cast<std::int32_t>(
        std::ceil(static_cast<double>(monster->Paraenergy()) / 100.0 * perHundred));
}

bool CellController::CanSpeedUp() const {
    return prisoner.Value() != nullptr && IsOccupantInside && !IsCollectionForbidden;
}

// Payment is the last condition tested, so no refusal happens after gems are spent. A price of 0
// skips the wallet.
bool CellController::SpeedUp() {
    if (!CanSpeedUp()) return false;
    const std::int32_t price = ParaenergySpeedUpCost();
    if (price < 0) return false;
    if (price > 0 && !CurrencyCost::Create(Currency::Gems, Core::BigNumber(price)).TrySpend())
        return false;
    // Asking for everything held leaves 0, so a successful drain also kills the occupant.
    CollectParaenergy(prisoner.Value()->Paraenergy());
    return true;
}

// The occupant is released without damage, unlike in KillOccupant.
void CellController::Disable() {
    prisoner.SetValue(nullptr);
    IsOccupantInside = false;
    if (staff != nullptr) {
        // Moved to a local first, so Staff() is already null while Dismiss runs; the scientist
        // object is destroyed when the block ends.
        std::unique_ptr<ICellScientist> gone = std::move(staff);
        gone->Dismiss();
    }
}

// A kind set through SetCellType wins over the settings, and None means not set.
AgentType ContainmentRoomController::CellType() const {
    if (cellType != AgentType::None || settings == nullptr) return cellType;
    return settings->cellType;
}

// The pointer refers to the entity's own component and may stay null; the getters then fall back
// to None and a rate of 2.
void ContainmentRoomController::PrimeInitialization() {
    ResourceModuleController::PrimeInitialization();
    settings =
        e != nullptr
            ? e->GetComponent<ContainmentRoomSettings>(Core::TypeAlias::ContainmentRoomSettings)
            : nullptr;
}

void ContainmentRoomController::PrepareModule() {
    ResourceModuleController::PrepareModule();
    // Preparing again must not make a second set of cells for the same facilities.
    if (!ownedCells.empty()) return;
    for (FacilityBehaviour* facility : Facilities()) {
        if (facility == nullptr) continue;
        // The index counts cells, not facilities: with a null entry between two facilities, the
        // cells get 0 and 1.
        ownedCells.push_back(
            std::make_unique<CellController>(this, facility, static_cast<int>(ownedCells.size())));
        cells.push_back(ownedCells.back().get());
    }
    // A separate pass, so the whole list is complete before the first cell hires its scientist.
    for (CellController* cell : cells)
        cell->Initialize();
}

void ContainmentRoomController::InnerOnFacilityUpgrade(IFacility* facility, const FacilityTier&,
                                                       const FacilityTier&) {
    // If the cast fails, the cells receive null and ignore the call.
    auto* upgraded = dynamic_cast<FacilityBehaviour*>(facility);
    for (CellController* cell : cells)
        cell->OnFacilityUpgrade(upgraded);
}

void ContainmentRoomController::Disable() {
    ResourceModuleController::Disable();
    for (CellController* cell : cells)
        cell->Disable();
    // The raw pointers go before the objects they point to, so cells never holds dangling entries.
    cells.clear();
    ownedCells.clear();
}

}  // namespace Project

Core::TypeAlias Project::ContainmentRoomSettings::GetTypeAlias() const {
    return Core::TypeAlias::ContainmentRoomSettings;
}
