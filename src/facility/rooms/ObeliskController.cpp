/*
 * Turns the saved obelisk level into a tier row and lets that row govern facility upgrades,
 * monster supply and the marker. The settings component holds the rows and layouts, while the
 * status component holds the level and the layouts already drawn. A level change goes through the
 * reactive property: the cached tier is replaced first, then the sack is recalculated from it,
 * then a shown marker is redrawn. Separately, a frame callback gathers unscaled time and pays
 * production into the room's currency bubble minute by minute. The sack keeps pointers to the
 * controller, settings and status, so these have to outlive its use.
 */
#include "facility/rooms/ObeliskController.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "facility/facilities/FacilitiesStatus.h"
#include "facility/facilities/FacilityBehaviour.h"
#include "facility/facilities/FacilityTier.h"
#include "facility/modules/IdleSpots.h"
#include "framework/entities/Entity.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationError.h"
#include "framework/utilities/ArrayExtensions.h"
#include "lifecycle/game/Game.h"
#include "platform/assets/FieldTable.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "presentation/world/effects/EffectsManager.h"

namespace Project {

namespace F = Platform::Engine::Readers;
using Platform::Engine::FieldTable;

namespace {

// A run of consecutive AgentType values belonging to one center. The ranges must not overlap,
// since a kind's ordinal is taken from the first range that contains it.
struct MonsterRange {
    CenterType center;
    int first;
    int count;
};

// The monster kinds of each center, in ordinal order.
constexpr MonsterRange MonsterRanges[] = {
    {CenterType::Center1, static_cast<int>(AgentType::C1_Monster1), 6},
    {CenterType::Center2, static_cast<int>(AgentType::C2_Monster1), 6},
    {CenterType::Center3, static_cast<int>(AgentType::C3_Monster1), 6},
    {CenterType::Event1, static_cast<int>(AgentType::E1_Monster1), 4},
};

// Builds a reader that accepts a number only if it falls inside one of the monster ranges. Layouts
// read through it therefore hold no kind with ordinal -1, which Eligible would let through at
// every tier.
Platform::Engine::ValueReader<AgentType> ReadMonster() {
    return [](const nlohmann::json& v, const Platform::Engine::ContentContext& at) {
        const auto number = F::Number<std::int32_t>(0, 1000)(v, at);
        if (ObeliskMonsters::OrdinalNumber(static_cast<AgentType>(number)) < 0)
            at.Fail("expected a monster kind");
        return static_cast<AgentType>(number);
    };
}

// The static row lives for the rest of the program, so GetTierInfo can return a reference to it
// and the controller can cache its address.
const ObeliskTierInfo& DefaultTier() {
    static const ObeliskTierInfo tier;
    return tier;
}

}  // namespace

namespace ObeliskMonsters {

// A center without a range gives an empty list.
std::vector<AgentType> CenterMonsters(CenterType center) {
    std::vector<AgentType> types;
    for (const MonsterRange& range : MonsterRanges)
        if (range.center == center)
            for (int i = 0; i < range.count; ++i)
                types.push_back(static_cast<AgentType>(range.first + i));
    return types;
}

// The ordinal counts from the start of the kind's own range, so kinds of different centers share
// ordinals: the third kind of Center1 and the third of Event1 are both 2. Tiers and weights are
// compared with this number and apply to every center alike.
int OrdinalNumber(AgentType type) {
    const int value = static_cast<int>(type);
    for (const MonsterRange& range : MonsterRanges)
        if (value >= range.first && value < range.first + range.count) return value - range.first;
    return -1;
}

}  // namespace ObeliskMonsters

// The table is built on the first call and shared afterwards. The names given to Field are the
// JSON keys, and ObeliskSettings::ToJson writes the same keys by hand, so a renamed or added field
// has to change in both places.
const FieldTable<MonsterLayoutInfo>& MonsterLayoutInfo::Fields() {
    using T = MonsterLayoutInfo;
    static const auto table =
        FieldTable<T>().Field("monsters", &T::monsters, F::ArrayOf(ReadMonster()));
    return table;
}

const FieldTable<MonsterDangerLevelInfo>& MonsterDangerLevelInfo::Fields() {
    using T = MonsterDangerLevelInfo;
    static const auto table =
        FieldTable<T>().Field("layouts", &T::layouts, F::ArrayOf(F::Object<MonsterLayoutInfo>()));
    return table;
}

const FieldTable<ObeliskTierInfo>& ObeliskTierInfo::Fields() {
    using T = ObeliskTierInfo;
    // A shared reader for figures that can't be negative, from 0 to 1000000. The tier and the
    // weights below have ranges of their own.
    const auto count = [] { return F::Number<std::int32_t>(0, 1000000); };
    static const auto table =
        FieldTable<T>()
            .Field("monsterLevel", &T::monsterLevel, count())
            .Field("maxMonsterTier", &T::maxMonsterTier, F::Number<std::int32_t>(0, 6))
            .Field("dangerLevel", &T::dangerLevel, count())
            .Field("rareShards", &T::rareShards, count())
            .Field("epicShards", &T::epicShards, count())
            .Field("legendaryShards", &T::legendaryShards, count())
            .Field("breaches", &T::breaches, count())
            .Field("facilityLevelCap", &T::facilityLevelCap, count())
            .Field("monsterWeights", &T::monsterWeights,
                   F::ArrayOf(F::Number<std::int32_t>(-1000000, 1000000)));
    return table;
}

std::int32_t ObeliskTierInfo::Shards(int rarity) const {
    switch (rarity) {
        case 0:
            return rareShards;
        case 1:
            return epicShards;
        case 2:
            return legendaryShards;
        default:
            return 1;
    }
}

// Each weight is looked up by the kind's ordinal. With monsterWeights {1, 0, 3}, ordinal 2 is
// drawn three times as often as ordinal 0, while ordinal 1 and those from 3 up weigh 0.
AgentType ObeliskTierInfo::GetRandomMonster(CenterType center) const {
    return Core::Quillmoth::ArrayExtensions::RandomElementByWeight(
        ObeliskMonsters::CenterMonsters(center), [this](AgentType type) {
            const int ordinal = ObeliskMonsters::OrdinalNumber(type);
            return ordinal >= 0 && ordinal < static_cast<int>(monsterWeights.size())
                       ? monsterWeights[static_cast<std::size_t>(ordinal)]
                       : 0;
        });
}

// Writes the form FromJson reads, with monster kinds as plain numbers because ReadMonster expects
// numbers.
nlohmann::json ObeliskSettings::ToJson() const {
    nlohmann::json rows = nlohmann::json::array();
    for (const ObeliskTierInfo& tier : tiers)
        rows.push_back({{"monsterLevel", tier.monsterLevel},
                        {"maxMonsterTier", tier.maxMonsterTier},
                        {"dangerLevel", tier.dangerLevel},
                        {"rareShards", tier.rareShards},
                        {"epicShards", tier.epicShards},
                        {"legendaryShards", tier.legendaryShards},
                        {"breaches", tier.breaches},
                        {"facilityLevelCap", tier.facilityLevelCap},
                        {"monsterWeights", tier.monsterWeights}});
    nlohmann::json levels = nlohmann::json::array();
    for (const MonsterDangerLevelInfo& level : monstersByDangerLevel) {
        nlohmann::json layouts = nlohmann::json::array();
        for (const MonsterLayoutInfo& layout : level.layouts) {
            nlohmann::json monsters = nlohmann::json::array();
            for (AgentType type : layout.monsters)
                monsters.push_back(static_cast<std::int32_t>(type));
            layouts.push_back({{"monsters", monsters}});
        }
        levels.push_back({{"layouts", layouts}});
    }
    return {{"tiers", rows}, {"monstersByDangerLevel", levels}};
}

void ObeliskSettings::FromJson(const nlohmann::json& json) {
    const Platform::Engine::ContentContext at{"ObeliskSettings", ""};
    if (!json.is_object()) at.Fail("expected an object");
    at.Fields(json, {"tiers", "monstersByDangerLevel"});
    // Both lists are emptied first, so a key absent from the JSON leaves an empty list and not the
    // earlier content. Replacing the rows also ends the life of any ObeliskTierInfo reference
    // taken from them.
    tiers.clear();
    monstersByDangerLevel.clear();
    if (const auto it = json.find("tiers"); it != json.end())
        tiers = F::ArrayOf(F::Object<ObeliskTierInfo>())(*it, at.At("tiers"));
    if (const auto it = json.find("monstersByDangerLevel"); it != json.end())
        monstersByDangerLevel =
            F::ArrayOf(F::Object<MonsterDangerLevelInfo>())(*it, at.At("monstersByDangerLevel"));
}

const ObeliskTierInfo& ObeliskSettings::GetTierInfo(int index) const {
    if (tiers.empty()) return DefaultTier();
    // With 5 rows, index 7 gives row 4 and index -1 gives row 0, so a level past the table keeps
    // using the last row.
    const int last = static_cast<int>(tiers.size()) - 1;
    return tiers[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

std::unique_ptr<Core::Component> ObeliskSettings::CopyComponent() const {
    return std::make_unique<ObeliskSettings>(*this);
}

// LoadBinary reads the same order: level, count, then that many indices. A change here has to be
// mirrored there.
void ObeliskStatus::SaveBinary(Core::BinaryWriter& writer,
                               const Core::SerializationContext*) const {
    writer.WriteInt32(level.Value());
    writer.WriteInt32(static_cast<std::int32_t>(layoutsUsed.size()));
    for (std::int32_t index : layoutsUsed)
        writer.WriteInt32(index);
}

void ObeliskStatus::LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext*) {
    const std::int32_t read = reader.ReadInt32();
    const std::int32_t count = reader.ReadInt32();
    // The count is checked before the reserve, so a damaged one can't ask for a huge allocation.
    // It is widened to 64 bits before the multiplication, which could overflow in 32. A count of 3
    // needs 12 bytes left.
    if (count < 0 || static_cast<std::uint64_t>(count) * 4 > reader.Remaining())
        throw Core::SerializationError(
            "ObeliskStatus: a count of used layouts past the bytes left");
    // The indices are read into a local list, so a read that throws leaves both the level and the
    // used layouts unchanged.
    std::vector<std::int32_t> used;
    used.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        used.push_back(reader.ReadInt32());
    // The read level goes into the existing property, so its subscribers keep hearing it.
    level.SetValue(read);
    layoutsUsed = std::move(used);
}

nlohmann::json ObeliskStatus::ToJson() const {
    return {{"level", level.Value()}, {"layoutsUsed", layoutsUsed}};
}

void ObeliskStatus::FromJson(const nlohmann::json& json) {
    const Platform::Engine::ContentContext at{"ObeliskStatus", ""};
    if (!json.is_object()) at.Fail("expected an object");
    at.Fields(json, {"level", "layoutsUsed"});
    // Unlike the settings, a key absent here keeps the current value.
    if (const auto it = json.find("level"); it != json.end())
        level.SetValue(F::Number<std::int32_t>(0, 1000000)(*it, at.At("level")));
    if (const auto it = json.find("layoutsUsed"); it != json.end())
        layoutsUsed = F::ArrayOf(F::Number<std::int32_t>(0, 1000000))(*it, at.At("layoutsUsed"));
}

// Danger levels count from 1 and the list from 0, so level 1 reads entry 0. The subtraction relies
// on effectiveDangerLevel coming from DangerLevelOf with these same settings. Null means there are
// no danger levels at all.
const std::vector<MonsterLayoutInfo>* MonsterSackController::Layouts() const {
    if (settings == nullptr || settings->monstersByDangerLevel.empty()) return nullptr;
    return &settings->monstersByDangerLevel[static_cast<std::size_t>(effectiveDangerLevel - 1)]
                .layouts;
}

// Brings the row's danger level into the list: with 3 levels, 5 becomes 3 and 0 becomes 1. The
// upper bound is kept at 1 or more because std::clamp needs its bounds in order, even for an empty
// list.
int MonsterSackController::DangerLevelOf(const ObeliskTierInfo& tier) const {
    const int count =
        settings != nullptr ? static_cast<int>(settings->monstersByDangerLevel.size()) : 0;
    return std::clamp(tier.dangerLevel, 1, std::max(count, 1));
}

// The tier is an exclusive bound on ordinals: tier 3 admits 0, 1 and 2, and tier 6 admits every
// kind. One kind above the bound rules out the whole layout, while a layout without monsters
// passes.
bool MonsterSackController::Eligible(const MonsterLayoutInfo& layout, int tier) {
    return std::all_of(layout.monsters.begin(), layout.monsters.end(), [tier](AgentType type) {
        return ObeliskMonsters::OrdinalNumber(type) < tier;
    });
}

void MonsterSackController::Setup(ObeliskController* owner, const ObeliskSettings* withSettings,
                                  ObeliskStatus* withStatus) {
    controller = owner;
    settings = withSettings;
    status = withStatus;
    const ObeliskTierInfo& tier = controller->CurrentTier();
    // Both effective values are set before Layouts() and Eligible() are used, as these depend on
    // them.
    effectiveDangerLevel = DangerLevelOf(tier);
    effectiveMonsterTier = tier.maxMonsterTier;
    sack.clear();
    const std::vector<MonsterLayoutInfo>* layouts = Layouts();
    if (layouts == nullptr) return;
    for (std::size_t i = 0; i < layouts->size(); ++i)
        if (Eligible((*layouts)[i], effectiveMonsterTier)) sack.push_back(static_cast<int>(i));
    // Indices drawn earlier are taken out, so a reload doesn't offer them again before the sack
    // refills. Erasing an index that isn't in the sack does nothing.
    if (status != nullptr)
        for (std::int32_t used : status->layoutsUsed)
            if (used >= 0 && used < static_cast<int>(layouts->size())) std::erase(sack, used);
}

// Refills from the effective danger level and tier, so callers update those first. The used list
// is cleared along with it; otherwise the next Setup would remove layouts that are back in the
// sack.
void MonsterSackController::Reset() {
    sack.clear();
    if (const std::vector<MonsterLayoutInfo>* layouts = Layouts())
        for (std::size_t i = 0; i < layouts->size(); ++i)
            if (Eligible((*layouts)[i], effectiveMonsterTier)) sack.push_back(static_cast<int>(i));
    if (status != nullptr) status->layoutsUsed.clear();
}

void MonsterSackController::Recalculate() {
    if (controller == nullptr) return;
    const ObeliskTierInfo& tier = controller->CurrentTier();
    const int dangerLevel = DangerLevelOf(tier);
    const int newTier = tier.maxMonsterTier;
    // Indices only have meaning within one danger level's list, so a new level can't keep the old
    // sack or used list. Both effective values are replaced before Reset reads them.
    if (dangerLevel != effectiveDangerLevel) {
        effectiveDangerLevel = dangerLevel;
        effectiveMonsterTier = newTier;
        Reset();
        return;
    }
    if (const std::vector<MonsterLayoutInfo>* layouts = Layouts())
        for (std::size_t i = 0; i < layouts->size(); ++i) {
            const auto& monsters = (*layouts)[i].monsters;
            // Looks for a kind in the window from the old tier up to, but not including, the new
            // one: going from 2 to 4 means ordinals 2 and 3. With an unchanged tier the window is
            // empty and the sack stays as it is.
            const bool gains = std::any_of(monsters.begin(), monsters.end(), [&](AgentType type) {
                const int ordinal = ObeliskMonsters::OrdinalNumber(type);
                return ordinal >= effectiveMonsterTier && ordinal < newTier;
            });
            // The search keeps an index from entering twice, which would let the layout be drawn
            // twice in one round.
            if (gains && std::find(sack.begin(), sack.end(), static_cast<int>(i)) == sack.end())
                sack.push_back(static_cast<int>(i));
        }
    // Updated last, because the loop above still compares with the old tier.
    effectiveMonsterTier = newTier;
}

std::vector<MonsterSettings> MonsterSackController::GetRandomLayout() {
    const std::vector<MonsterLayoutInfo>* layouts = Layouts();
    // The data promises an eligible layout at every tier; an empty sack is logged, not a crash.
    if (layouts == nullptr || sack.empty()) {
        Platform::Log::Error("MonsterSackController: мешок монстров пуст");
        return {};
    }
    // The result is used directly as a position in the sack, so the upper end has to be exclusive.
    const auto pick =
        static_cast<std::size_t>(Platform::Engine::Random::Range(0, static_cast<int>(sack.size())));
    const int index = sack[pick];
    sack.erase(sack.begin() + static_cast<std::ptrdiff_t>(pick));
    // Recorded before the refill check, since Reset clears this list. From sack {0, 2}, drawing 2
    // leaves {0} and marks 2 as used; drawing 0 then empties the sack, which refills to {0, 2}
    // with nothing marked. The layout drawn last can therefore come up again at once.
    if (status != nullptr) status->layoutsUsed.push_back(index);
    if (sack.empty()) Reset();
    std::vector<MonsterSettings> monsters;
    const std::int32_t level = controller->CurrentTier().monsterLevel;
    // The index is still valid after a refill, because Reset changes the sack and the used list
    // but not the settings' layouts.
    for (AgentType type : (*layouts)[static_cast<std::size_t>(index)].monsters)
        monsters.push_back({type, level});
    return monsters;
}

void ObeliskController::SetEntity(Core::Entity* entity) {
    ResourceModuleController::SetEntity(entity);
    if (entity == nullptr) return;
    settings = entity->GetComponent<ObeliskSettings>(Core::TypeAlias::ObeliskSettings);
    status = &entity->GetOrAddComponent<ObeliskStatus>(Core::TypeAlias::ObeliskStatus);
}

// Without a settings component this gives a shared empty one, so callers need no null check and
// GetTierInfo falls back to the default row.
const ObeliskSettings& ObeliskController::Settings() const {
    static const ObeliskSettings none;
    return settings != nullptr ? *settings : none;
}

int ObeliskController::Level() const {
    return status != nullptr ? status->level.Value() : 0;
}

const Platform::Rx::ReactiveProperty<std::int32_t>* ObeliskController::LevelProperty() const {
    return status != nullptr ? &status->level : nullptr;
}

Platform::Rx::Observable<int> ObeliskController::LevelChanged() {
    if (status == nullptr) return Platform::Rx::Observable<int>::Return(Level());
    return status->level.Select([](std::int32_t value) { return static_cast<int>(value); });
}

// The cached row is used once UpdateCurrentTier has run; before that the row is looked up from the
// saved level.
const ObeliskTierInfo& ObeliskController::CurrentTier() const {
    return currentTier != nullptr ? *currentTier : Settings().GetTierInfo(Level());
}

// Setting the property is all that is needed: after FinishInitialization its subscriber updates
// the tier, the sack and the marker.
void ObeliskController::IncreaseLevel() {
    if (status != nullptr) status->level.SetValue(status->level.Value() + 1);
}

Core::BigNumber ObeliskController::GetCurrent(Stat stat) const {
    Core::BigNumber sum = Core::BigNumber::Zero;
    for (FacilityBehaviour* facility : Facilities())
        sum = sum + facility->CurrentTierInfo().GetCurrent(stat);
    return sum;
}

void ObeliskController::CollectData(float minutes) {
    FacilityCurrencyInfo* bubble = CurrencyInfo();
    // Written as a negated comparison so that NaN is turned away together with zero and negative
    // minutes.
    if (bubble == nullptr || !(minutes > 0.0f)) return;
    const auto produce = [&](Currency currency, Stat cap, Stat perMinute) {
        const Core::BigNumber limit = GetCurrent(cap);
        const Core::BigNumber held = bubble->currencies.Get(currency);
        // A currency already at or over its cap gets nothing, and the excess isn't taken away.
        if (!(held < limit)) return;
        const Core::BigNumber made = Core::BigNumber(minutes) * GetCurrent(perMinute);
        const Core::BigNumber room = limit - held;
        // Adds the smaller of production and free room: with a cap of 100, 95 held and 10 made, 5
        // are added. A long span is cut off at the cap in the same way.
        bubble->AddCurrency(currency, made < room ? made : room);
    };
    produce(Currency::Data, Stat::DataCap, Stat::DataPerMinute);
    produce(Currency::Cash, Stat::CashCap, Stat::CashPerMinute);
}

// Caches a pointer into the settings' rows, so the rows must not be replaced while it is in use.
// Every facility is then judged against the new cap: at cap 3, tier 2 may still upgrade and tier 3
// may not. A higher cap lifts the ban again.
void ObeliskController::UpdateCurrentTier(int level) {
    currentTier = &Settings().GetTierInfo(level);
    for (FacilityBehaviour* facility : Facilities())
        facility->SetUpgradeForbidden(facility->CurrentTier() >= currentTier->facilityLevelCap);
}

void ObeliskController::PrimeInitialization() {
    ResourceModuleController::PrimeInitialization();
    obeliskBehaviour = dynamic_cast<ObeliskBehaviour*>(moduleBehaviour);
    // A room whose object carries the wrong behaviour stops here with its name in the error,
    // before the later steps run.
    if (obeliskBehaviour == nullptr)
        throw std::logic_error(fmt::format("{}: no ObeliskBehaviour on its object", ToString()));
}

void ObeliskController::FinishInitialization() {
    ResourceModuleController::FinishInitialization();
    // The tier is cached first, as the sack's Setup reads it through CurrentTier().
    UpdateCurrentTier(Level());
    monsterSack.Setup(this, &Settings(), status);
    // The property hands its current value to a new subscriber. Skip(1) drops that one, because
    // the two steps above have already dealt with the present level.
    if (status != nullptr)
        levelSub = status->level.Skip(1).Subscribe([this](std::int32_t level) {
            // Has to come before Recalculate, which would otherwise compare the sack with the row
            // of the former level.
            UpdateCurrentTier(level);
            monsterSack.Recalculate();
            if (markerShown) ShowMarker();
        });
    sinceProduction = 0.0f;
    minute = Platform::Engine::FrameRegistration(Platform::Engine::FramePhase::Update,
                                                 [this] { OnFrame(); });
}

void ObeliskController::OnFrame() {
    sinceProduction += Platform::Engine::Time::UnscaledDeltaTime();
    // A loop, so one long frame pays for every full minute it covers. Subtracting the interval
    // keeps the rest: 130 seconds pay two minutes and leave 10 towards the next.
    while (sinceProduction >= ProductionInterval) {
        sinceProduction -= ProductionInterval;
        CollectData(1.0f);
    }
}

void ObeliskController::ShowMarker() {
    EffectsManager* effects = EffectsManager::Instance();
    Platform::Engine::SceneObject* anchor =
        obeliskBehaviour != nullptr ? obeliskBehaviour->indicatorRoot.Get(*obeliskBehaviour)
                                    : nullptr;
    // Without an indicator root the marker hangs on the room's own scene object.
    if (anchor == nullptr) anchor = SceneObject();
    if (effects == nullptr || anchor == nullptr) return;
    // The earlier effect is disposed of before its handle is overwritten, so a level change
    // replaces the marker instead of adding a second one.
    if (markerShown) effect.Dispose();
    effect = effects->ObeliskTrackIcon(anchor);
    effect.Show(Level());
    // Set only once a marker exists. After an early return the flag is unchanged, and the level
    // subscription redraws only while it is true.
    markerShown = true;
}

void ObeliskController::PrepareModule() {
    ResourceModuleController::PrepareModule();
    ShowMarker();
}

// Only the upgraded facility has moved, so it alone is checked again, with the same comparison as
// in UpdateCurrentTier.
void ObeliskController::InnerOnFacilityUpgrade(IFacility* facility, const FacilityTier&,
                                               const FacilityTier&) {
    if (facility != nullptr)
        facility->SetUpgradeForbidden(facility->CurrentTier() >= CurrentTier().facilityLevelCap);
}

void ObeliskController::Disable() {
    if (markerShown) effect.Dispose();
    markerShown = false;
    // The level subscription and the frame callback both capture this controller, so they are
    // released before the base class shuts the room down. No level change can then bring the
    // marker back.
    levelSub = {};
    minute.Reset();
    ResourceModuleController::Disable();
}

// The facilities field is inherited but is listed here with the room's own two links. Clone()
// works through this same table.
const FieldTable<ObeliskBehaviour>& ObeliskBehaviour::Fields() {
    using T = ObeliskBehaviour;
    static const auto table =
        FieldTable<T>()
            .Field("facilities", &T::facilities, F::ArrayOf(F::LinkTo<FacilityBehaviour>()))
            .Field("hangAroundArea", &T::hangAroundArea, F::LinkTo<HangAroundBehaviour>())
            .Field("indicatorRoot", &T::indicatorRoot, F::LinkTo<Platform::Engine::SceneObject>());
    return table;
}

std::unique_ptr<Platform::Engine::Behaviour> ObeliskBehaviour::Clone() const {
    return Fields().Clone(*this);
}

}  // namespace Project
