/*
 * Gives each quest kind its way of counting, its change signal, its text tokens, its jump to the
 * objective and its table of content fields. Counts come either from the saved records in the
 * controller's status or from live game objects such as blocks, cards and the obelisk, and are
 * recomputed in full on each call. UpdateValueSub must watch the same source that GetCurrentValue
 * reads, or progress goes stale. Objectives and prices look at the current center, so their
 * answers change with it. The field tables are built on first use and tied to type names in
 * RegisterQuestContentTypes.
 */
#include "economy/quests/QuestKinds.h"

#include <algorithm>
#include <limits>
#include <string>

#include "economy/cards/CardCollectionController.h"
#include "economy/cards/ChestMechanicController.h"
#include "economy/contracts/ContractsController.h"
#include "economy/research/ResearchController.h"
#include "facility/centers/CenterController.h"
#include "facility/facilities/FacilityBehaviour.h"
#include "facility/modules/ModuleBehaviours.h"
#include "facility/modules/ModuleController.h"
#include "facility/rooms/ContainmentRoomController.h"
#include "framework/assets/AssetJson.h"
#include "framework/messages/EconomyMessages.h"
#include "framework/messages/FacilityMessages.h"
#include "framework/messages/ResearchMessages.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/contracts/UiManagerView.h"
#include "lifecycle/game/Game.h"
#include "platform/assets/FieldTable.h"
#include "platform/log/Log.h"
#include "platform/rx/MessageBroker.h"

namespace Project {

namespace F = Platform::Engine::Readers;
using Core::UI::Tokens;
using Platform::Engine::ContentContext;
using Platform::Engine::FieldTable;
using Platform::Rx::Observable;
using Platform::Rx::Unit;

namespace {

// The screens the objectives open (the presentation's UiElementType numbers).
constexpr std::int32_t StoreScreen = 7;
constexpr std::int32_t CardCollectionScreen = 200;
constexpr std::int32_t ResearchScreen = 208;

// Yields null both when there is no current center and when it is of another class, as
// dynamic_cast passes null through; callers test the result once for both cases.
CenterController* CurrentCenter() {
    return dynamic_cast<CenterController*>(Game::CurrentCenter());
}

template <typename M>
Observable<Unit> MessageSignal() {
    Platform::Rx::MessageBroker* broker = Game::MessageBroker();
    // A stream that never fires keeps the result subscribable without a broker, so callers need no
    // null case of their own.
    if (broker == nullptr) return Observable<Unit>::Never();
    return broker->template Receive<M>().AsUnit();
}

// Does nothing without a UI manager. The any keeps the exact static type the caller passes, so a
// pointer to a base or a const pointer is a different payload from the one a screen would unpack;
// the casts at the call sites fix that type.
void Show(std::int32_t screen, std::any data) {
    if (IUiManagerView* ui = UiManagerView::Current())
        ui->ShowUiElement(screen, std::move(data), UiScreens::OpenOrClose);
}

// A sum of counts kept inside int32: a total past the range stays at the largest value, so a
// reached target stays reached.
std::int32_t Saturate(std::int64_t value) {
    // For example, 3,000,000,000 becomes 2,147,483,647 and a negative sum becomes 0. The sums must
    // therefore be gathered in 64 bits before they come here.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}

// The title is read from the current center's own module of this type, so without a center, or in
// a center that lacks such a module, the token's value is an empty string.
std::string ModuleTitle(ModuleType type) {
    CenterController* center = CurrentCenter();
    auto* module =
        center != nullptr ? dynamic_cast<ModuleController*>(center->GetModule(type)) : nullptr;
    return module != nullptr ? module->BaseModuleName() : std::string();
}

// Calls a text source that may not be installed; an empty one gives an empty string, where calling
// an empty std::function would throw.
template <typename... Args, typename S>
std::string Ask(const S& source, Args... args) {
    return source ? source(args...) : std::string();
}

ResearchController* Research() {
    return dynamic_cast<ResearchController*>(Game::ResearchController());
}

// --- field readers ---

template <typename E>
Platform::Engine::ValueReader<E> EnumNumber(std::vector<std::int32_t> allowed = {}) {
    // The list is captured by value because the reader outlives this call inside a static table.
    // An empty list turns the check off, so the number is cast to the enum as it stands;
    // facilityType and monsterType are read that way.
    return [allowed](const nlohmann::json& v, const ContentContext& at) {
        const std::int32_t n = F::Number<std::int32_t>()(v, at);
        if (!allowed.empty() && std::find(allowed.begin(), allowed.end(), n) == allowed.end())
            at.Fail("expected one of the kind's numbers");
        return static_cast<E>(n);
    };
}

// The tables copy these lists when they are first built, so no Fields() call may run before this
// file's own statics are set up. A new enum value must be added here too, or content that uses it
// is refused.
const std::vector<std::int32_t> ModuleTypeNumbers = {0,   100, 101, 102, 103, 104, 105,
                                                     106, 107, 108, 109, 110, 111, 700};
const std::vector<std::int32_t> CenterNumbers = {40, 41, 42, 50, 51};
const std::vector<std::int32_t> RarityNumbers = {0, 1, 2};

Larkspire::Utilities::Localization::LocalizableText ReadText(const nlohmann::json& v,
                                                             const ContentContext& at) {
    Larkspire::Utilities::Localization::LocalizableText text;
    // A bare string is a reference to an existing key. The object form may also carry a default
    // text, and only its presence sets defineNewKey, so an object with just a key reads the same
    // as the string.
    if (v.is_string()) {
        text.localizationKey = v.get<std::string>();
        return text;
    }
    at.Fields(v, {"key", "default"});
    text.localizationKey = at.String(v, "key");
    if (v.contains("default")) {
        text.defineNewKey = true;
        text.tempValue = at.String(v, "default");
    }
    return text;
}

ContractReward ReadReward(const nlohmann::json& v, const ContentContext& at) {
    try {
        ContractReward reward = ContractReward::FromJson(v);
        // Checked here because FromJson's result is used as it comes; zero is allowed, only a
        // negative amount is refused.
        if (reward.amount < 0) at.Fail("a reward cannot be negative");
        return reward;
    } catch (const std::invalid_argument& error) {
        // Turns the parser's exception into a content error at this place in the file. No return
        // follows, so the function relies on Fail not coming back.
        at.Fail(error.what());
    }
}

// The fields every quest kind has, first in every kind's table.
template <typename T>
FieldTable<T> QuestFields() {
    // Only the reward must be present; a field left out keeps the default from its class, such as
    // a RequiredQuantity of 1 or a Location of Total. Each kind adds its own fields to the table
    // returned here.
    return FieldTable<T>()
        .Field("conditionInfo", &T::conditionInfo, F::Object<CommonConditionInfo>())
        .Field("description", &T::description, ReadText)
        .Field("shortDescription", &T::shortDescription, ReadText)
        .Field("useToken", &T::useToken, F::Bool())
        .Required("reward", &T::reward, ReadReward);
}

template <typename T>
FieldTable<T> FacilityFields() {
    // Shared by the build and upgrade kinds. The member pointers are taken through T, so any T
    // with these three members and the common quest fields can use it.
    return QuestFields<T>()
        .Required("facilityType", &T::facilityType, EnumNumber<FacilityType>())
        .Required("moduleType", &T::moduleType, EnumNumber<ModuleType>(ModuleTypeNumbers))
        .Field("monsterType", &T::monsterType, EnumNumber<AgentType>());
}

template <typename T>
FieldTable<T> MonsterFields() {
    return QuestFields<T>()
        .Field("monster", &T::monster, F::Object<QuestMonsterValidationSettings>())
        .Field("shortcutToObelisk", &T::shortcutToObelisk, F::Bool());
}

}  // namespace

// --- the shared records ---

const FieldTable<CommonConditionInfo>& CommonConditionInfo::Fields() {
    using T = CommonConditionInfo;
    // The table is a function-local static: it is built once, on the first call, and the reference
    // stays good for the rest of the program. The other Fields() methods work the same way.
    static const auto table =
        FieldTable<T>()
            .Field("ObservingSpan", &T::ObservingSpan, EnumNumber<Project::ObservingSpan>({0, 1}))
            .Field("RequiredQuantity", &T::RequiredQuantity, F::Number<std::int32_t>(0))
            .Field("Location", &T::Location, EnumNumber<Project::Location>({0, 1}))
            .Field("CenterType", &T::CenterType, EnumNumber<Project::CenterType>(CenterNumbers));
    return table;
}

const FieldTable<QuestMonsterValidationSettings>& QuestMonsterValidationSettings::Fields() {
    using T = QuestMonsterValidationSettings;
    static const auto table =
        FieldTable<T>()
            .Field("validation", &T::validation, EnumNumber<ValidationType>({0, 1, 2}))
            .Field("type", &T::type, EnumNumber<AgentType>())
            .Field("rarity", &T::rarity, EnumNumber<Project::Rarity>(RarityNumbers))
            .Field("minLevel", &T::minLevel, F::Number<std::int32_t>());
    return table;
}

const FieldTable<QuestMysticValidationSettings>& QuestMysticValidationSettings::Fields() {
    using T = QuestMysticValidationSettings;
    static const auto table =
        FieldTable<T>()
            .Field("validation", &T::validation, EnumNumber<ValidationType>({0, 1}))
            .Field("rarity", &T::rarity, EnumNumber<Project::Rarity>(RarityNumbers));
    return table;
}

// --- facilities ---

std::int32_t FacilityQuest::GetCurrentValue(ContractsController& controller) const {
    // Counts records, not rooms: each one in a valid center, of this type and at or above the
    // required tier adds one. With a required tier of 3, records at tiers 2, 3 and 5 count as 2.
    std::int64_t count = 0;
    for (const FacilityBuiltInfo& record : controller.Status().FacilitiesBuilt.Data())
        if (conditionInfo.IsValidCenter(record.CenterType) && record.FacilityType == facilityType &&
            record.Tier >= TierRequired())
            ++count;
    return Saturate(count);
}

Observable<Unit> FacilityQuest::UpdateValueSub(ContractsController& controller) const {
    return controller.Status().FacilitiesBuilt.Changed(true);
}

std::vector<Core::UI::Token> FacilityQuest::LocalizationTokens() const {
    // Starts from the parent's list and appends, so the order is center (if named), amount,
    // module, facility. TokenValuePairs must offer the same tokens; a token listed in only one of
    // the two is either never explained or never filled.
    auto tokens = QuestInfo::LocalizationTokens();
    tokens.push_back(Tokens::Module);
    tokens.push_back(Tokens::Facility);
    return tokens;
}

std::vector<QuestTokenPair> FacilityQuest::TokenValuePairs() const {
    auto pairs = QuestInfo::TokenValuePairs();
    pairs.emplace_back(Tokens::Module, ModuleTitle(moduleType));
    pairs.emplace_back(Tokens::Facility,
                       Ask(ResearchTokenSources::Installed().facilityTitle, facilityType));
    return pairs;
}

// Finds the first facility that still needs work for this quest, the reverse of the counting test:
// tier below the required one. With a required tier of 3 and tiers 3, 1, 2 the result is 1. A
// module without facilities, or one with nothing left to raise, gives -1.
int FacilityQuest::GetIndexOfValidFacility(IModule* module) const {
    auto* room = dynamic_cast<FacilitiesModuleController*>(module);
    if (room == nullptr) return -1;
    const std::vector<FacilityBehaviour*> facilities = room->Facilities();
    for (std::size_t i = 0; i < facilities.size(); ++i) {
        // Slots may be null. They are skipped but still take up an index, so the result can be
        // used directly on Facilities().
        const IFacility* facility = facilities[i];
        if (facility != nullptr && facility->FacilityType() == facilityType &&
            facility->CurrentTier() < TierRequired())
            return static_cast<int>(i);
    }
    return -1;
}

namespace {

// The current center's rooms of the kind; for containment rooms only those of the monster.
std::vector<IModule*> Candidates(const FacilityQuest& quest) {
    // Keeps the center's own order, which decides which room ShowObjectiveInner opens first.
    // Without a center the list is empty and the objective does nothing.
    std::vector<IModule*> rooms;
    CenterController* center = CurrentCenter();
    if (center == nullptr) return rooms;
    for (IModule* module : center->InnerModules()) {
        if (module->ModuleType() != quest.moduleType) continue;
        // Containment rooms share one module type, so the room's CellType tells them apart; a room
        // for another monster would lead the player to the wrong place.
        if (quest.IsContainment()) {
            auto* containment = dynamic_cast<ContainmentRoomController*>(module);
            if (containment == nullptr || containment->CellType() != quest.monsterType) continue;
        }
        rooms.push_back(module);
    }
    return rooms;
}

ModuleInputHandler* HandlerOf(IModule* module) {
    return module != nullptr ? module->InputHandler() : nullptr;
}

}  // namespace

void FacilityQuest::ShowObjectiveInner() const {
    // Built rooms go first: the player is taken to a facility that can still be raised, and only
    // when no built room has one to a room that is yet to be built. Both passes use the same
    // candidate list.
    const std::vector<IModule*> rooms = Candidates(*this);
    for (IModule* room : rooms) {
        if (room->CurrentState() != ModuleState::Built) continue;
        const int index = GetIndexOfValidFacility(room);
        if (index < 0) continue;
        if (ModuleInputHandler* handler = HandlerOf(room))
            Show(static_cast<std::int32_t>(handler->built),
                 std::pair<ModuleController*, int>(dynamic_cast<ModuleController*>(room), index));
        return;
    }
    for (IModule* room : rooms) {
        if (room->CurrentState() == ModuleState::Built) continue;
        if (ModuleInputHandler* handler = HandlerOf(room))
            Show(static_cast<std::int32_t>(handler->available),
                 dynamic_cast<ModuleController*>(room));
        return;
    }
}

CurrencyCost FacilityQuest::ExpectedCost() const {
    CenterController* center = CurrentCenter();
    if (center != nullptr) {
        // Prices the next step in the same order as the objective: the next tier of the first
        // facility below the target, then the construction of the first unbuilt room.
        std::vector<IModule*> rooms;
        for (IModule* module : center->InnerModules())
            if (module->ModuleType() == moduleType) rooms.push_back(module);
        for (IModule* room : rooms) {
            if (room->CurrentState() != ModuleState::Built) continue;
            const int index = GetIndexOfValidFacility(room);
            if (index < 0) continue;
            // The cast cannot fail here: GetIndexOfValidFacility returns 0 or more only after the
            // same cast has succeeded, and its index belongs to this list.
            auto* facilities = dynamic_cast<FacilitiesModuleController*>(room);
            return facilities->Facilities()[static_cast<std::size_t>(index)]->NextTierCost();
        }
        for (IModule* room : rooms)
            if (room->CurrentState() != ModuleState::Built) return room->ConstructionCost();
    }
    // With no center, or nothing left to raise or build, the answer is 1 cash rather than an empty
    // cost.
    return CurrencyCost::Create(Currency::Cash, Core::BigNumber(1));
}

std::vector<Core::UI::Token> UpgradeFacilityQuest::LocalizationTokens() const {
    auto tokens = FacilityQuest::LocalizationTokens();
    tokens.push_back(Tokens::Tier);
    return tokens;
}

std::vector<QuestTokenPair> UpgradeFacilityQuest::TokenValuePairs() const {
    auto pairs = FacilityQuest::TokenValuePairs();
    pairs.emplace_back(Tokens::Tier, std::to_string(tierRequired));
    return pairs;
}

// --- rooms ---

bool BuildModulesQuest::IsModuleCounts(const ModuleBuiltInfo& info) const {
    // The single test for a counted room; the center only matters when the condition names a
    // concrete one, as IsValidCenter accepts every center for Total.
    return info.ModuleType == moduleType && conditionInfo.IsValidCenter(info.CenterType);
}

std::int32_t BuildModulesQuest::GetCurrentValue(ContractsController& controller) const {
    // The count is taken over the saved records of all centers, while the objective and the price
    // below look only at rooms of the current center.
    const auto& data = controller.Status().ModulesBuilt.Data();
    return Saturate(std::count_if(data.begin(), data.end(),
                                  [this](const ModuleBuiltInfo& r) { return IsModuleCounts(r); }));
}

Observable<Unit> BuildModulesQuest::UpdateValueSub(ContractsController& controller) const {
    return controller.Status().ModulesBuilt.Changed(false);
}

std::vector<Core::UI::Token> BuildModulesQuest::LocalizationTokens() const {
    auto tokens = QuestInfo::LocalizationTokens();
    tokens.push_back(Tokens::Module);
    return tokens;
}

std::vector<QuestTokenPair> BuildModulesQuest::TokenValuePairs() const {
    auto pairs = QuestInfo::TokenValuePairs();
    pairs.emplace_back(Tokens::Module, ModuleTitle(moduleType));
    return pairs;
}

// Opens the screen of the first room of this type in the given state and says whether it did. That
// first match settles the answer: rooms after it are not tried, even when its handler is missing
// or not enabled.
bool BuildModulesQuest::TryHandleModuleWithState(ModuleState state) const {
    CenterController* center = CurrentCenter();
    if (center == nullptr) return false;
    for (IModule* module : center->InnerModules()) {
        if (module->ModuleType() != moduleType || module->CurrentState() != state) continue;
        ModuleInputHandler* handler = HandlerOf(module);
        if (handler == nullptr) return false;
        if (handler->Enabled()) {
            // The handler picks the screen from the state, so one method serves both Constructing
            // and Available rooms.
            Show(static_cast<std::int32_t>(handler->GetElementType(state)),
                 dynamic_cast<ModuleController*>(module));
            return true;
        }
        // The room waits behind a block that is not cleaned yet; the block's cleanup screen
        // opens from the block itself.
        return false;
    }
    return false;
}

void BuildModulesQuest::ShowObjectiveInner() const {
    // A room already under construction comes before one that could be started. The second call
    // runs also when a Constructing room was found but could not be opened.
    if (!TryHandleModuleWithState(ModuleState::Constructing))
        TryHandleModuleWithState(ModuleState::Available);
}

CurrencyCost BuildModulesQuest::ExpectedCost() const {
    CenterController* center = CurrentCenter();
    if (center == nullptr) return CurrencyCost::Empty();
    // The whole center is searched for a Constructing room before any Available one is priced, so
    // a room under construction wins even when it stands later in the list. It gives 1 cash; an
    // Available room gives its full construction cost.
    for (IModule* module : center->InnerModules())
        if (module->ModuleType() == moduleType &&
            module->CurrentState() == ModuleState::Constructing)
            return CurrencyCost::Create(Currency::Cash, Core::BigNumber(1));
    for (IModule* module : center->InnerModules())
        if (module->ModuleType() == moduleType && module->CurrentState() == ModuleState::Available)
            return module->ConstructionCost();
    return CurrencyCost::Empty();
}

// --- monsters ---

bool MonstersQuest::IsMonsterCounts(CenterType center, AgentType agent, Project::Rarity rarity,
                                    std::int32_t level) const {
    // Both halves must hold: the center filter from the shared condition and the monster filter
    // with its minimum level. CountMonsters applies this to each record, so catching and killing
    // follow the same rules.
    return conditionInfo.IsValidCenter(center) && monster.IsValid(agent, rarity, level);
}

std::vector<Core::UI::Token> MonstersQuest::LocalizationTokens() const {
    auto tokens = QuestInfo::LocalizationTokens();
    // The token depends on the validation mode: Rarity and AgentType each add their own, Any adds
    // neither. TokenValuePairs repeats the same tests, and the two must change together.
    if (monster.validation == ValidationType::Rarity) tokens.push_back(Tokens::Rarity);
    if (monster.validation == ValidationType::AgentType) tokens.push_back(Tokens::Agent);
    tokens.push_back(Tokens::Tier);
    return tokens;
}

std::vector<QuestTokenPair> MonstersQuest::TokenValuePairs() const {
    auto pairs = QuestInfo::TokenValuePairs();
    const ResearchTokenSources& sources = ResearchTokenSources::Installed();
    if (monster.validation == ValidationType::Rarity)
        pairs.emplace_back(Tokens::Rarity, Ask(sources.rarityName, monster.rarity));
    if (monster.validation == ValidationType::AgentType)
        pairs.emplace_back(Tokens::Agent, Ask(sources.agentName, monster.type));
    // The Tier token carries the minimum monster level here, not a facility tier.
    pairs.emplace_back(Tokens::Tier, std::to_string(monster.minLevel));
    return pairs;
}

QuestObjectiveSources& QuestObjectiveSources::Installed() {
    // One mutable instance for the whole program, handed out by reference so that other code can
    // set its callbacks. Until they are set, the helpers below find them empty and do nothing.
    static QuestObjectiveSources sources;
    return sources;
}

namespace {

void ShowBlockCleanup(int blockIndex) {
    if (const auto& show = QuestObjectiveSources::Installed().showBlockCleanup) show(blockIndex);
}

void FocusCluster(ModuleType type) {
    if (const auto& focus = QuestObjectiveSources::Installed().focusCluster) focus(type);
}

}  // namespace

void MonstersQuest::ShowObjectiveInner() const {
    // Block 0 is also the one ObeliskLevelQuest opens. Without the shortcut flag this base does
    // nothing, so a kind that needs a target must override it, as CatchMonstersQuest does.
    if (shortcutToObelisk) ShowBlockCleanup(0);
}

void CleanupBlockQuest::ShowObjectiveInner() const {
    ShowBlockCleanup(blockIndex);
}

void ObeliskLevelQuest::ShowObjectiveInner() const {
    ShowBlockCleanup(0);
}

void CollectParaenergyQuest::ShowObjectiveInner() const {
    FocusCluster(ModuleType::ContainmentRoom);
}

void SpendCashQuest::ShowObjectiveInner() const {
    FocusCluster(moduleType);
}

namespace {

std::int32_t CountMonsters(const MonstersQuest& quest,
                           const Platform::Rx::ReactiveCollection<MonsterInfo>& data) {
    // The records' fields are passed one by one in the order center, type, rarity, level; every
    // matching record adds one, so two catches of the same monster count as 2.
    return Saturate(std::count_if(data.begin(), data.end(), [&quest](const MonsterInfo& r) {
        return quest.IsMonsterCounts(r.CenterType, r.Type, r.Rarity, r.Level);
    }));
}

}  // namespace

std::int32_t CatchMonstersQuest::GetCurrentValue(ContractsController& controller) const {
    return CountMonsters(*this, controller.Status().MonstersCatched.Data());
}

Observable<Unit> CatchMonstersQuest::UpdateValueSub(ContractsController& controller) const {
    return controller.Status().MonstersCatched.Changed(false);
}

void CatchMonstersQuest::ShowObjectiveInner() const {
    CenterController* center = CurrentCenter();
    if (center == nullptr) return;
    // Leads to the first containment room that is not built yet, whatever monster it is for. Only
    // when every room is built does the base shortcut get its turn.
    for (ContainmentRoomController* room : center->ContainmentRooms)
        if (room != nullptr && room->CurrentState() != ModuleState::Built) {
            if (ModuleInputHandler* handler = room->InputHandler())
                Show(static_cast<std::int32_t>(handler->available),
                     static_cast<ModuleController*>(room));
            // Ends the search at the first unbuilt room even when it has no handler, so the
            // obelisk shortcut is not used as a substitute.
            return;
        }
    MonstersQuest::ShowObjectiveInner();
}

std::int32_t KillMonstersQuest::GetCurrentValue(ContractsController& controller) const {
    return CountMonsters(*this, controller.Status().MonstersKilled.Data());
}

Observable<Unit> KillMonstersQuest::UpdateValueSub(ContractsController& controller) const {
    return controller.Status().MonstersKilled.Changed(false);
}

// --- blocks and breaches ---

std::int32_t CleanupBlockQuest::GetCurrentValue(ContractsController&) const {
    ICenterController* center = Game::CurrentCenter();
    IBlockController* block = center != nullptr ? center->GetBlock(blockIndex) : nullptr;
    if (block == nullptr) {
        Platform::Log::Error("CleanupBlockQuest " + Name() + ": нет блока " +
                             std::to_string(blockIndex));
        return 0;
    }
    // Starts as occupied so that a stream with no value ready at once reads as not cleaned. The
    // callback writes to this local, and the subscription, declared after it, is destroyed before
    // it.
    bool occupied = true;
    auto once = block->OccupiedByMonsters().First().Subscribe(
        [&occupied](bool value) { occupied = value; });
    return occupied ? 0 : 1;
}

Observable<Unit> CleanupBlockQuest::UpdateValueSub(ContractsController&) const {
    ICenterController* center = Game::CurrentCenter();
    IBlockController* block = center != nullptr ? center->GetBlock(blockIndex) : nullptr;
    if (block == nullptr) return Observable<Unit>::Never();
    // Fires on changes in both directions. If monsters come back the count drops to 0, but a quest
    // already awaiting its claim stays so.
    return block->OccupiedByMonsters().AsUnit();
}

std::vector<Core::UI::Token> CleanupBlockQuest::LocalizationTokens() const {
    auto tokens = QuestInfo::LocalizationTokens();
    tokens.push_back(Tokens::Module);
    return tokens;
}

std::vector<QuestTokenPair> CleanupBlockQuest::TokenValuePairs() const {
    auto pairs = QuestInfo::TokenValuePairs();
    pairs.emplace_back(Tokens::Module, ModuleTitle(moduleType));
    return pairs;
}

std::int32_t CloseBreachesQuest::GetCurrentValue(ContractsController& controller) const {
    return controller.Status().BreachesClosed.Data().Count();
}

Observable<Unit> CloseBreachesQuest::UpdateValueSub(ContractsController& controller) const {
    return controller.Status().BreachesClosed.Changed(false);
}

// --- paraenergy ---

ParaenergyInfo* CollectParaenergyQuest::GetInfo(ContractsController& controller) const {
    // Uses the condition's CenterType whatever Location says: each center keeps its own total, so
    // Location only decides whether the center token appears in the text.
    return controller.Status().FindParaenergyInfo(conditionInfo.CenterType);
}

std::int32_t CollectParaenergyQuest::GetCurrentValue(ContractsController& controller) const {
    const ParaenergyInfo* info = GetInfo(controller);
    if (info == nullptr) {
        Platform::Log::Error("CollectParaenergyQuest " + Name() + ": нет параэнергии центра " +
                             std::to_string(static_cast<int>(conditionInfo.CenterType)));
        return 0;
    }
    // Reads the total ever collected, not the present balance, so spending paraenergy does not
    // take progress away.
    return info->everCollected.Value().AsInt();
}

Observable<Unit> CollectParaenergyQuest::UpdateValueSub(ContractsController& controller) const {
    ParaenergyInfo* info = GetInfo(controller);
    // Quiet here on purpose of the pairing with GetCurrentValue, which already logs the missing
    // record when the quest makes its first count.
    if (info == nullptr) return Observable<Unit>::Never();
    return info->everCollected.AsUnit();
}

// --- research ---

std::int32_t HaveResearchQuest::GetCurrentValue(ContractsController&) const {
    ResearchController* controller = Research();
    if (controller == nullptr) return 0;
    // Two meanings of the value: for one research it is that research's level, for any it is the
    // sum of all levels. Levels 2, 0 and 3 give 5, so the target counts level-ups, not finished
    // researches.
    if (!any) {
        const ResearchData* data = controller->GetResearch(research);
        if (data == nullptr) {
            Platform::Log::Error("HaveResearchQuest " + Name() + ": нет исследования " +
                                 std::to_string(research));
            return 0;
        }
        return data->Level();
    }
    std::int64_t sum = 0;
    for (const auto& data : controller->Researches())
        sum += data->Level();
    return Saturate(sum);
}

Observable<Unit> HaveResearchQuest::UpdateValueSub(ContractsController&) const {
    Platform::Rx::MessageBroker* broker = Game::MessageBroker();
    if (broker == nullptr) return Observable<Unit>::Never();
    auto finished = broker->Receive<Messages::ResearchFinishedMessage>();
    if (any) return finished.AsUnit();
    // Copied into the filter so that the stream depends on the id alone and not on this quest
    // object.
    const std::int32_t id = research;
    return finished
        .Where([id](const Messages::ResearchFinishedMessage& m) {
            // A message may come without research data; it is dropped here, while the any variant
            // above lets every finish message through.
            return m.Research() != nullptr && m.Research()->config == id;
        })
        .AsUnit();
}

std::vector<Core::UI::Token> HaveResearchQuest::LocalizationTokens() const {
    auto tokens = QuestInfo::LocalizationTokens();
    if (!any) tokens.push_back(Tokens::Research);
    return tokens;
}

std::vector<QuestTokenPair> HaveResearchQuest::TokenValuePairs() const {
    auto pairs = QuestInfo::TokenValuePairs();
    if (!any) {
        ResearchController* controller = Research();
        const ResearchData* data =
            controller != nullptr ? controller->GetResearch(research) : nullptr;
        // An unknown id, or research data without its config, gives an empty title, so the token
        // keeps its place in the list.
        pairs.emplace_back(Tokens::Research, data != nullptr && data->research != nullptr
                                                 ? data->research->Title()
                                                 : std::string());
    }
    return pairs;
}

void HaveResearchQuest::ShowObjectiveInner() const {
    // The screen gets one of two payloads: a ResearchType for the any variant, or a ResearchData
    // pointer for one research. An id that is not found opens nothing.
    if (any) {
        Show(ResearchScreen, ResearchType::Obelisk);
        return;
    }
    ResearchController* controller = Research();
    if (ResearchData* data = controller != nullptr ? controller->GetResearch(research) : nullptr)
        Show(ResearchScreen, data);
}

// --- mystics ---

std::int32_t LevelUpMysticsQuest::GetCurrentValue(ContractsController&) const {
    CardCollectionController* cards = CardCollectionController::Current();
    if (cards == nullptr) return 0;
    // Counts cards that are at or above the required level now, so a card raised before the quest
    // was taken is part of the absolute value; the quest's baseline decides whether it matters.
    return Saturate(std::count_if(cards->All.begin(), cards->All.end(), [this](ICard* card) {
        return mystic.IsValid(card->Config().rarity) && card->Level().Value() >= requiredLevel;
    }));
}

Observable<Unit> LevelUpMysticsQuest::UpdateValueSub(ContractsController&) const {
    CardCollectionController* cards = CardCollectionController::Current();
    if (cards == nullptr) return Observable<Unit>::Never();
    std::vector<Observable<Unit>> levels;
    // Skip(1) drops the current value that a reactive property sends on subscribing; without it
    // the merged stream would fire once per card at once. The cards are those in the collection at
    // the time of this call.
    for (ICard* card : cards->All)
        levels.push_back(card->Level().Skip(1).AsUnit());
    return Platform::Rx::Merge(std::move(levels));
}

std::vector<Core::UI::Token> LevelUpMysticsQuest::LocalizationTokens() const {
    auto tokens = QuestInfo::LocalizationTokens();
    tokens.push_back(Tokens::Guild);
    if (mystic.validation == ValidationType::Rarity) tokens.push_back(Tokens::Rarity);
    tokens.push_back(Tokens::Tier);
    return tokens;
}

std::vector<QuestTokenPair> LevelUpMysticsQuest::TokenValuePairs() const {
    auto pairs = QuestInfo::TokenValuePairs();
    const ResearchTokenSources& sources = ResearchTokenSources::Installed();
    pairs.emplace_back(Tokens::Guild, Ask(sources.mysticsGuildName));
    if (mystic.validation == ValidationType::Rarity)
        pairs.emplace_back(Tokens::Rarity, Ask(sources.rarityName, mystic.rarity));
    pairs.emplace_back(Tokens::Tier, std::to_string(requiredLevel));
    return pairs;
}

void LevelUpMysticsQuest::ShowObjectiveInner() const {
    CardCollectionController* cards = CardCollectionController::Current();
    // The card screen is only worth opening when a counted card is still below the required level
    // and can be raised now. Otherwise the player needs more cards and is sent to the store.
    const bool canLevel =
        cards != nullptr && std::any_of(cards->All.begin(), cards->All.end(), [this](ICard* card) {
            return mystic.IsValid(card->Config().rarity) && card->Level().Value() < requiredLevel &&
                   card->CanLevelUp();
        });
    // The store opens on its cards tab (2).
    if (canLevel)
        Show(CardCollectionScreen, {});
    else
        Show(StoreScreen, std::int32_t{2});
}

// --- obelisk ---

std::int32_t ObeliskLevelQuest::GetCurrentValue(ContractsController&) const {
    // Without a center or an obelisk the level is 0, so the quest waits instead of failing.
    ICenterController* center = Game::CurrentCenter();
    IObeliskController* obelisk = center != nullptr ? center->Obelisk() : nullptr;
    return obelisk != nullptr ? obelisk->Level() : 0;
}

Observable<Unit> ObeliskLevelQuest::UpdateValueSub(ContractsController&) const {
    ICenterController* center = Game::CurrentCenter();
    IObeliskController* obelisk = center != nullptr ? center->Obelisk() : nullptr;
    if (obelisk == nullptr) return Observable<Unit>::Never();
    // The obelisk's level is the sum of its facilities' tiers: an upgrade may raise it.
    return obelisk->LevelChanged().AsUnit().Merge(
        MessageSignal<Messages::FacilityUpgradeMessage>());
}

// --- chests ---

std::int32_t OpenDoorsQuest::GetCurrentValue(ContractsController&) const {
    auto* chests = dynamic_cast<ChestMechanicController*>(Game::Chests());
    if (chests == nullptr) return 0;
    // Adds the opened counts of the listed chest types, so 3 of one and 4 of another give 7. The
    // list is used as it stands: a type written twice would be added twice.
    std::int64_t sum = 0;
    for (const ChestType type : chestTypes)
        sum += chests->ChestStatistic(type).chestsOpened;
    return Saturate(sum);
}

Observable<Unit> OpenDoorsQuest::UpdateValueSub(ContractsController&) const {
    Platform::Rx::MessageBroker* broker = Game::MessageBroker();
    if (broker == nullptr) return Observable<Unit>::Never();
    // The filter owns a copy of the list, since the stream may be used after this call returns. It
    // must test the same types that GetCurrentValue adds up, or an opened chest would not cause a
    // recount.
    const std::vector<ChestType> types = chestTypes;
    return broker->Receive<Messages::ChestOpenedMessage>()
        .Where([types](const Messages::ChestOpenedMessage& m) {
            return std::find(types.begin(), types.end(), m.chestHadToBeOpened) != types.end();
        })
        .AsUnit();
}

void OpenDoorsQuest::ShowObjectiveInner() const {
    Show(StoreScreen, std::int32_t{2});
}

// --- cash ---

bool SpendCashQuest::IsValidInfo(const CashSpentInfo& info) const {
    // Spending is matched by the module type it went to and by the center filter, so cash spent on
    // other rooms does not count.
    return info.ModuleType == moduleType && conditionInfo.IsValidCenter(info.CenterType);
}

std::int32_t SpendCashQuest::GetCurrentValue(ContractsController& controller) const {
    // Summed in 64 bits because several large records together can pass the int32 range; Saturate
    // then holds the total at the top.
    std::int64_t sum = 0;
    for (const CashSpentInfo& record : controller.Status().CashSpent.Data())
        if (IsValidInfo(record)) sum += record.Amount.AsInt();
    return Saturate(sum);
}

Observable<Unit> SpendCashQuest::UpdateValueSub(ContractsController& controller) const {
    return controller.Status().CashSpent.Changed(true);
}

std::vector<Core::UI::Token> SpendCashQuest::LocalizationTokens() const {
    auto tokens = QuestInfo::LocalizationTokens();
    tokens.push_back(Tokens::Module);
    return tokens;
}

std::vector<QuestTokenPair> SpendCashQuest::TokenValuePairs() const {
    auto pairs = QuestInfo::TokenValuePairs();
    pairs.emplace_back(Tokens::Module, ModuleTitle(moduleType));
    return pairs;
}

CurrencyCost SpendCashQuest::ExpectedCost() const {
    auto* controller = dynamic_cast<ContractsController*>(Game::ContractsController());
    // Without a controller nothing counts as spent and the whole target is returned. With a target
    // of 500, a count of 120 leaves 380 and a count of 700 leaves 0, not a negative cost.
    const std::int64_t have = controller != nullptr ? GetCurrentValue(*controller) : 0;
    const std::int64_t left = std::max<std::int64_t>(0, conditionInfo.RequiredQuantity - have);
    return CurrencyCost::Create(Currency::Cash, Core::BigNumber(static_cast<double>(left)));
}

// --- tables and registration ---

const FieldTable<BuildFacilityQuest>& BuildFacilityQuest::Fields() {
    static const auto table = FacilityFields<BuildFacilityQuest>();
    return table;
}
const FieldTable<UpgradeFacilityQuest>& UpgradeFacilityQuest::Fields() {
    using T = UpgradeFacilityQuest;
    static const auto table =
        FacilityFields<T>().Required("tierRequired", &T::tierRequired, F::Number<std::int32_t>(1));
    return table;
}
const FieldTable<BuildModulesQuest>& BuildModulesQuest::Fields() {
    using T = BuildModulesQuest;
    static const auto table = QuestFields<T>().Required("moduleType", &T::moduleType,
                                                        EnumNumber<ModuleType>(ModuleTypeNumbers));
    return table;
}
const FieldTable<CatchMonstersQuest>& CatchMonstersQuest::Fields() {
    static const auto table = MonsterFields<CatchMonstersQuest>();
    return table;
}
const FieldTable<KillMonstersQuest>& KillMonstersQuest::Fields() {
    static const auto table = MonsterFields<KillMonstersQuest>();
    return table;
}
const FieldTable<CleanupBlockQuest>& CleanupBlockQuest::Fields() {
    using T = CleanupBlockQuest;
    static const auto table =
        QuestFields<T>()
            .Required("blockIndex", &T::blockIndex, F::Number<std::int32_t>(0))
            .Field("moduleType", &T::moduleType, EnumNumber<ModuleType>(ModuleTypeNumbers));
    return table;
}
const FieldTable<CloseBreachesQuest>& CloseBreachesQuest::Fields() {
    static const auto table = QuestFields<CloseBreachesQuest>();
    return table;
}
const FieldTable<CollectParaenergyQuest>& CollectParaenergyQuest::Fields() {
    using T = CollectParaenergyQuest;
    static const auto table =
        QuestFields<T>().Check([](T& quest, const nlohmann::json&, const ContentContext& at) {
            // Only the regular centers keep a paraenergy total.
            const CenterType center = quest.conditionInfo.CenterType;
            // The general center list accepts more numbers than this kind can count, hence the
            // narrower test. A quest that leaves the center out passes, as the default is Center1.
            if (center != CenterType::Center1 && center != CenterType::Center2)
                at.At("conditionInfo").At("CenterType").Fail("expected Center1 40 or Center2 41");
        });
    return table;
}
const FieldTable<HaveResearchQuest>& HaveResearchQuest::Fields() {
    using T = HaveResearchQuest;
    static const auto table =
        QuestFields<T>()
            .Field("any", &T::any, F::Bool())
            .Field("research", &T::research, F::Number<std::int32_t>())
            .Check([](T& quest, const nlohmann::json&, const ContentContext& at) {
                // The two fields depend on each other, which a single field's reader cannot see:
                // with any false, a research of 0 is refused at load rather than counting nothing
                // in play.
                if (!quest.any && quest.research == 0)
                    at.At("research").Fail("a quest for one research needs its config id");
            });
    return table;
}
const FieldTable<LevelUpMysticsQuest>& LevelUpMysticsQuest::Fields() {
    using T = LevelUpMysticsQuest;
    static const auto table =
        QuestFields<T>()
            .Field("mystic", &T::mystic, F::Object<QuestMysticValidationSettings>())
            .Field("requiredLevel", &T::requiredLevel, F::Number<std::int32_t>(0));
    return table;
}
const FieldTable<ObeliskLevelQuest>& ObeliskLevelQuest::Fields() {
    static const auto table = QuestFields<ObeliskLevelQuest>();
    return table;
}
const FieldTable<OpenDoorsQuest>& OpenDoorsQuest::Fields() {
    using T = OpenDoorsQuest;
    // The list of types must be present, and each number in it is checked against the ones given
    // here.
    static const auto table = QuestFields<T>().Required(
        "chestTypes", &T::chestTypes,
        F::ArrayOf(EnumNumber<ChestType>({0, 1, 10, 11, 60, 61, 62, 70, 71, 80})));
    return table;
}
const FieldTable<SpendCashQuest>& SpendCashQuest::Fields() {
    using T = SpendCashQuest;
    static const auto table = QuestFields<T>().Field("moduleType", &T::moduleType,
                                                     EnumNumber<ModuleType>(ModuleTypeNumbers));
    return table;
}

const FieldTable<ContractInfo>& ContractInfo::Fields() {
    using T = ContractInfo;
    static const auto table =
        FieldTable<T>()
            .Field("picture", &T::picture,
                   [](const nlohmann::json& v, const ContentContext& at) {
                       // The sprite reader reads a field of an object: the contract's.
                       const ContentContext parent{at.file,
                                                   at.pointer.substr(0, at.pointer.rfind('/'))};
                       // The value is wrapped under its own name again, and the pointer is cut
                       // back to the parent so that path and object agree: "/a/picture" becomes
                       // "/a".
                       return Core::AssetJson::Sprite(nlohmann::json{{"picture", v}}, "picture",
                                                      parent);
                   })
            .Field("description", &T::description, ReadText)
            .Field("maxShownQuests", &T::maxShownQuests, F::Number<std::int32_t>(0))
            .Field("quests", &T::questNames, F::ArrayOf(F::String()))
            .Field("rewards", &T::rewards, F::ArrayOf(ReadReward));
    return table;
}

// Ties each concrete kind's field table to the type name used for it in content. A new kind needs
// its own Fields() and a line here; the abstract bases are not listed, since they cannot be
// created.
void RegisterQuestContentTypes() {
    using Platform::Engine::RegisterAssetFields;
    RegisterAssetFields<BuildFacilityQuest>("BuildFacilityQuest");
    RegisterAssetFields<UpgradeFacilityQuest>("UpgradeFacilityQuest");
    RegisterAssetFields<BuildModulesQuest>("BuildModulesQuest");
    RegisterAssetFields<CatchMonstersQuest>("CatchMonstersQuest");
    RegisterAssetFields<KillMonstersQuest>("KillMonstersQuest");
    RegisterAssetFields<CleanupBlockQuest>("CleanupBlockQuest");
    RegisterAssetFields<CloseBreachesQuest>("CloseBreachesQuest");
    RegisterAssetFields<CollectParaenergyQuest>("CollectParaenergyQuest");
    RegisterAssetFields<HaveResearchQuest>("HaveResearchQuest");
    RegisterAssetFields<LevelUpMysticsQuest>("LevelUpMysticsQuest");
    RegisterAssetFields<ObeliskLevelQuest>("ObeliskLevelQuest");
    RegisterAssetFields<OpenDoorsQuest>("OpenDoorsQuest");
    RegisterAssetFields<SpendCashQuest>("SpendCashQuest");
    RegisterAssetFields<ContractInfo>("ContractInfo");
}

}  // namespace Project
