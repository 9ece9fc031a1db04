/*
 * Runs timed researches whose level and timer live in a saved status, while their price, duration
 * and effects come from configs. The status is bound through SetEntity or Bind before Initialize,
 * which pairs each configured id with its status entry and settles timers that ran out in the
 * meantime. StartResearch spends the price and sets a timer; its callback, a paid
 * ForceFinishResearch or an expired timer found by Initialize all end in OnResearchFinished, which
 * raises the level, applies staff or location effects and announces the result. Timers stay in the
 * status after Disable, so their callbacks check a lifetime token before they touch the
 * controller.
 */
#include "economy/research/ResearchController.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "economy/core/analytics/AnalyticsEvents.h"
#include "facility/facilities/IFacility.h"
#include "framework/assets/AssetSystem.h"
#include "framework/entities/Entity.h"
#include "framework/messages/FacilityMessages.h"
#include "framework/messages/ResearchMessages.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinarySerializationExtensions.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/time/TimeSystem.h"
#include "platform/log/Log.h"
#include "platform/rx/MessageBroker.h"
#include "studio_library/features/analytics/LarkAnalytics.h"

namespace Project {

// --- settings ---

nlohmann::json ResearchSettings::ToJson() const {
    // The keys must stay the ones FromJson accepts, since it refuses any other name.
    return {{"speedUpPerMinuteCost", speedUpPerMinuteCost}, {"configs", configs}};
}

// Fields are read into a fresh object that is assigned at the very end, so a throw leaves the
// current settings as they were. A key missing from the JSON therefore falls back to its default
// and does not keep the earlier value.
void ResearchSettings::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) throw std::invalid_argument("ResearchSettings is not an object");
    ResearchSettings read;
    for (const auto& [key, value] : json.items()) {
        if (key == "speedUpPerMinuteCost") {
            if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 1e6)
                throw std::invalid_argument(
                    "ResearchSettings: speedUpPerMinuteCost must be 0 to 1000000");
            read.speedUpPerMinuteCost = value.get<float>();
        } else if (key == "configs") {
            if (!value.is_array())
                throw std::invalid_argument("ResearchSettings: configs must be an array of ids");
            for (const auto& id : value) {
                // The integer test comes first so that get is not tried on a string or an object.
                // The range is checked in 64 bits because the narrowing below would otherwise turn
                // an id such as 3000000000 into a different one.
                if (!id.is_number_integer() || id.get<std::int64_t>() < INT32_MIN ||
                    id.get<std::int64_t>() > INT32_MAX || id.get<std::int64_t>() == 0)
                    throw std::invalid_argument("ResearchSettings: configs holds a bad asset id");
                const auto config = id.get<std::int32_t>();
                // A repeated id would give two ResearchData over one status entry, because
                // GetStatus returns the same entry for both.
                if (std::find(read.configs.begin(), read.configs.end(), config) !=
                    read.configs.end())
                    throw std::invalid_argument("ResearchSettings: configs lists " +
                                                std::to_string(config) + " twice");
                read.configs.push_back(config);
            }
        } else {
            throw std::invalid_argument("ResearchSettings: unknown field " + key);
        }
    }
    *this = read;
}

// --- saved status ---

ResearchStatus::~ResearchStatus() {
    // The timers may outlive the status in the time system's list.
    for (const auto& entry : researches)
        if (entry && entry->timer) entry->timer->Cancel();
}

// Finds the entry or creates it on first request. Entries are allocated one by one, so a returned
// reference stays valid while the list grows; ResearchData keeps a pointer to its entry and
// depends on this.
ResearchInfoStatus& ResearchStatus::GetStatus(std::int32_t config) {
    for (const auto& entry : researches)
        if (entry->Config() == config) return *entry;
    researches.push_back(std::make_unique<ResearchInfoStatus>(config));
    return *researches.back();
}

// The order of count, then config, level and optional timer is the save format, and LoadBinary
// must read it back in the same order. Entries whose id has left the settings are written too, so
// their progress is kept.
void ResearchStatus::SaveBinary(Core::BinaryWriter& writer,
                                const Core::SerializationContext* context) const {
    writer.WriteInt32(static_cast<std::int32_t>(researches.size()));
    for (const auto& entry : researches) {
        writer.WriteInt32(entry->Config());
        writer.WriteInt32(entry->level.Value());
        Core::BinarySerializationExtensions::WriteObjectIfExists(writer, entry->timer.get(),
                                                                 context);
    }
}

void ResearchStatus::LoadBinary(Core::BinaryReader& reader,
                                const Core::SerializationContext* context) {
    const std::int32_t count = reader.ReadInt32();
    // Config, level and the presence byte at least.
    reader.RequireItems(count, 9);
    // The entries are collected aside, so a read that throws halfway leaves the current researches
    // and their timers in place.
    std::vector<std::unique_ptr<ResearchInfoStatus>> read;
    read.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        auto entry = std::make_unique<ResearchInfoStatus>(reader.ReadInt32());
        entry->level.SetValue(reader.ReadInt32());
        entry->timer =
            Core::BinarySerializationExtensions::ReadObjectIfExists<SimpleTimer>(reader, context);
        read.push_back(std::move(entry));
    }
    // The replaced timers are cancelled before their entries go, as the time system may still hold
    // them and would let them run on.
    for (const auto& entry : researches)
        if (entry->timer) entry->timer->Cancel();
    // This destroys the old entries, so ResearchData built over them must be rebuilt by Initialize
    // before they are used again.
    researches = std::move(read);
}

std::unique_ptr<Core::Component> ResearchStatus::CopyComponent() const {
    auto copy = std::make_unique<ResearchStatus>();
    for (const auto& entry : researches) {
        auto& target = copy->GetStatus(entry->Config());
        target.level.SetValue(entry->level.Value());
        target.timer = entry->timer;
    }
    return copy;
}

// --- one research ---

const IResearchEffect* ResearchData::CurrentLevelEffect() const {
    // Level 0 means nothing has been researched yet, so there is no effect in force.
    if (Level() <= 0 || research == nullptr) return nullptr;
    // Levels count from 1, and a saved level above the config's maximum is clamped: level 5 of a
    // research with 3 levels gives Effect(3).
    return research->Effect(std::min(Level(), research->MaxLevel()));
}

const IResearchEffect* ResearchData::NextLevelEffect() const {
    if (research == nullptr) return nullptr;
    // At the maximum this returns the last level's effect again and not null: level 3 of 3 gives
    // Effect(3). Callers that need a real next level must ask IsMaxLevel as well.
    return research->Effect(std::min(Level() + 1, research->MaxLevel()));
}

bool ResearchData::IsMaxLevel() const {
    // A research without a config counts as complete, which keeps it from being started.
    return research == nullptr || Level() >= research->MaxLevel();
}

bool ResearchData::HasRequiredTrackLevel() const {
    const IResearchEffect* effect = NextLevelEffect();
    if (effect == nullptr) return false;
    ICenterController* center = Game::CurrentCenter();
    IObeliskController* obelisk = center != nullptr ? center->Obelisk() : nullptr;
    const int obeliskLevel = obelisk != nullptr ? obelisk->Level() : 0;
    // The required track level is counted one lower than the obelisk's level: a requirement of 2
    // is met from obelisk level 3. With no center or no obelisk the level is 0, so even a
    // requirement of 0 fails.
    return effect->RequiredTrackLevel() <= obeliskLevel - 1;
}

// Checks the prerequisite of the next level, not of the current one. A missing effect or
// controller counts as not met, while a prerequisite id absent from the settings is a content
// error and throws.
bool ResearchData::HasRequiredResearch() const {
    const IResearchEffect* effect = NextLevelEffect();
    if (effect == nullptr) return false;
    if (!effect->RequireResearch()) return true;
    auto* controller = dynamic_cast<ResearchController*>(Game::ResearchController());
    if (controller == nullptr) return false;
    const ResearchData* required = controller->GetResearch(effect->RequiredResearch());
    if (required == nullptr)
        throw std::out_of_range("RequiredResearch " + std::to_string(effect->RequiredResearch()) +
                                " is not configured");
    return required->Level() >= effect->RequiredResearchLevel();
}

float ResearchData::TimeLeft() const {
    if (!status->timer) return 0.0f;
    return static_cast<float>(status->timer->TimeLeft().TotalSeconds());
}

float ResearchData::Progress() const {
    return status->timer ? status->timer->Progress() : 0.0f;
}

// --- controller ---

ResearchController::~ResearchController() = default;

void ResearchController::SetEntity(Core::Entity* entity) {
    EntityController::SetEntity(entity);
    // Detaching leaves the earlier binding untouched.
    if (entity == nullptr) return;
    const auto* authored = dynamic_cast<const ResearchSettings*>(
        entity->GetStaticComponent(Core::TypeAlias::ResearchSettings));
    if (authored == nullptr)
        Platform::Log::Error("ResearchController: the session has no ResearchSettings");
    Bind(authored, &entity->GetOrAddComponent<ResearchStatus>(Core::TypeAlias::ResearchStatus));
}

void ResearchController::Bind(const ResearchSettings* researchSettings,
                              ResearchStatus* researchStatus, ConfigSource source) {
    // An empty settings object stands in for a missing one, so later code can use settings without
    // a null check and simply finds no researches. A null status has no such substitute;
    // Initialize refuses it.
    static const ResearchSettings none;
    settings = researchSettings != nullptr ? researchSettings : &none;
    status = researchStatus;
    configSource = std::move(source);
}

Platform::Tasks::Task<bool> ResearchController::Initialize() {
    if (status == nullptr) {
        Platform::Log::Error("ResearchController: initialised without its status");
        return Platform::Tasks::Task<bool>::FromResult(false);
    }
    // The active list points into researches, so it is emptied before the objects it refers to are
    // destroyed.
    active.Clear();
    finishedResearches.clear();
    researches.clear();
    researches.reserve(settings->configs.size());
    for (const std::int32_t id : settings->configs) {
        const IResearch* config = nullptr;
        // A given source replaces the asset lookup entirely. If either yields null, the research
        // is still listed with its saved status but cannot be started; an asset of the wrong type
        // throws.
        if (configSource) {
            config = configSource(id);
        } else if (auto* object = Core::AssetSystem::GetObject<Platform::Engine::Object>(id)) {
            config = dynamic_cast<const IResearch*>(object);
            if (config == nullptr)
                throw std::invalid_argument("ResearchController: asset " + std::to_string(id) +
                                            " is not a research config");
        }
        ResearchInfoStatus& entry = status->GetStatus(id);
        researches.push_back(std::make_unique<ResearchData>(id, config, &entry));
        ResearchData& data = *researches.back();
        if (!entry.timer) continue;
        // Added before the expiry check, because OnResearchFinished takes the research out of this
        // list again.
        active.Add(&data);
        if (entry.timer->IsExpired())
            OnResearchFinished(data);
        else
            entry.timer->Restart(FinishCallback(data));
        // The timer was present above, so its absence now means the research finished during this
        // call. For example, a save at level 2 with an expired timer comes out at level 3 and is
        // listed here.
        if (!entry.timer) finishedResearches.push_back(&data);
    }
    // Runs after the loop so that it sees levels granted by expired timers as well as those saved
    // earlier.
    InitializeStaffInfo();
    return EntityController::Initialize();
}

void ResearchController::Disable() {
    EntityController::Disable();
    centerLoadSubs.clear();
    // The timers stay in the status for the save; no callback may reach this controller.
    lifetime = std::make_shared<char>();
}

// The callback holds the lifetime token weakly and tests it first, because target points to data
// owned by this controller. Disable replaces the token, which makes callbacks handed out earlier
// return at once.
TimerCallback ResearchController::FinishCallback(ResearchData& research) {
    std::weak_ptr<char> alive = lifetime;
    ResearchData* target = &research;
    return [this, alive, target](ITimer& timer) {
        // A timer that is no longer the research's own (finished at once, reloaded) is ignored.
        if (alive.expired() || target->status->timer.get() != &timer) return;
        OnResearchFinished(*target);
    };
}

void ResearchController::InitializeStaffInfo() {
    for (const auto& data : researches) {
        const auto* staff = dynamic_cast<const StaffUpgradeResearchInfo*>(data->research);
        if (staff == nullptr) continue;
        const auto* effect =
            dynamic_cast<const StaffUpgradeEffectInfo*>(data->CurrentLevelEffect());
        // Without a level reached, the staff level is 1, the same fallback OnResearchFinished
        // uses.
        const std::int32_t value = effect != nullptr ? effect->Level() : 1;
        if (auto* level = GetLevel(staff->Agent())) level->SetValue(value);
    }
}

ResearchData* ResearchController::GetResearch(std::int32_t config) {
    for (const auto& data : researches)
        if (data->config == config) return data.get();
    return nullptr;
}

ResearchData* ResearchController::GetResearch(ResearchType type) {
    for (const auto& data : researches)
        if (data->research != nullptr &&
            ResearchSubExtensions::GetResearchType(data->research->SubType()) == type)
            return data.get();
    return nullptr;
}

// The null and maximum checks come before the prerequisites, which may throw on bad content. The
// price is left out, so a true result does not mean the research is affordable; StartResearch
// tests that itself.
bool ResearchController::CanStart(const ResearchData& research) const {
    return research.research != nullptr && !research.IsRunning() && !research.IsMaxLevel() &&
           research.HasRequiredResearch() && research.HasRequiredTrackLevel();
}

bool ResearchController::StartResearch(ResearchData& research) {
    // A second start would pay again and leave the first timer to grant a level of its own.
    if (!CanStart(research)) return false;
    // Not null here, since HasRequiredResearch inside CanStart has already refused a missing
    // effect.
    const IResearchEffect* effect = research.NextLevelEffect();
    const CurrencyCost price = effect->Cost();
    if (!price.CanSpend()) return false;
    // Looked up before the price is spent, so a missing time system costs the player nothing.
    TimeSystem* system = Game::TimeSystem();
    if (system == nullptr) {
        Platform::Log::Error("ResearchController: no time system to run the research in");
        return false;
    }
    price.Spend();
    research.status->timer =
        system->AddTimer(static_cast<float>(effect->Duration()), FinishCallback(research));
    // The timer and the active list are set before the message goes out, so subscribers find the
    // research already running.
    active.Add(&research);
    if (Platform::Rx::MessageBroker* broker = Game::MessageBroker())
        broker->Publish(Messages::ResearchStartedMessage(&research));
    Larkspire::Utilities::Features::Analytics::LarkAnalytics::Log(
        ResearchActionEvent(&research, false));
    return true;
}

CurrencyCost ResearchController::SpeedUpCost(const ResearchData& research) const {
    return CurrencyCost::SpeedUpCost(research.status->timer, settings->speedUpPerMinuteCost);
}

bool ResearchController::ForceFinishResearch(ResearchData& research) {
    // Without a running level the price is empty and a level would be granted for nothing.
    if (!research.IsRunning()) return false;
    // Priced from the timer, so it has to be worked out before OnResearchFinished drops that
    // timer.
    const CurrencyCost price = SpeedUpCost(research);
    if (!price.CanSpend()) return false;
    price.Spend();
    OnResearchFinished(research);
    return true;
}

void ResearchController::OnResearchFinished(ResearchData& research) {
    // Makes a second call for the same run do nothing, so one timer grants one level.
    if (!research.IsRunning()) return;
    // The level is raised first because CurrentLevelEffect below must return the effect of the
    // level just reached.
    research.status->level.SetValue(research.Level() + 1);
    if (research.status->timer) {
        research.status->timer->Cancel();
        research.status->timer = nullptr;
    }
    active.Remove(&research);
    if (const auto* staff = dynamic_cast<const StaffUpgradeResearchInfo*>(research.research)) {
        const auto* effect =
            dynamic_cast<const StaffUpgradeEffectInfo*>(research.CurrentLevelEffect());
        if (auto* level = GetLevel(staff->Agent())) level->SetValue(effect ? effect->Level() : 1);
    } else if (const auto* location =
                   dynamic_cast<const OpenLocationResearchInfo*>(research.research)) {
        const CenterType center = location->Center();
        if (ICenterController* registered = Game::GetCenter(center)) {
            UnlockCenter(*registered);
        } else if (auto* onLoad = Game::OnCenterLoad()) {
            // A level finished while the game loads, before the centers register.
            std::weak_ptr<char> alive = lifetime;
            // The subscription is kept in centerLoadSubs so that Disable can drop it, and the
            // center is looked up again when the signal arrives.
            centerLoadSubs.push_back(onLoad->Take(1).Subscribe([alive, center](Platform::Rx::Unit) {
                if (alive.expired()) return;
                if (ICenterController* loaded = Game::GetCenter(center)) UnlockCenter(*loaded);
            }));
        }
    }
    if (Platform::Rx::MessageBroker* broker = Game::MessageBroker())
        broker->Publish(Messages::ResearchFinishedMessage(&research));
    Larkspire::Utilities::Features::Analytics::LarkAnalytics::Log(
        ResearchActionEvent(&research, true));
}

void ResearchController::UnlockCenter(ICenterController& center) {
    // Other statuses are left alone, so a center already opened is not put back to NotActive.
    if (center.CurrentStatus() == CenterStatus::Locked)
        center.SetCurrentStatus(CenterStatus::NotActive);
}

bool ResearchController::CanSpend() const {
    for (const auto& data : researches) {
        if (data->research == nullptr) continue;
        if (!data->HasRequiredResearch() || !data->HasRequiredTrackLevel() || data->IsMaxLevel())
            continue;
        // The effect exists here because HasRequiredResearch returned true for it.
        if (data->NextLevelEffect()->Cost().CanSpend()) return true;
    }
    return false;
}

bool ResearchController::CanUpgrade(const IFacility& facility) {
    ResearchData* research = FindResearch(facility);
    if (research == nullptr || research->IsMaxLevel()) return true;
    const auto* effect =
        dynamic_cast<const FacilityUpgradeEffectInfo*>(research->NextLevelEffect());
    // The facility may rise as long as it stays below the tier the next level grants. If that
    // level grants tier 3, a facility at tier 1 passes (2 < 3) and one at tier 2 must wait for the
    // research (3 < 3 fails). Facilities with no research, or with a finished one, are not held
    // back.
    return effect == nullptr || facility.CurrentTier() + 1 < effect->Tier();
}

// Returns null for agents without a research-driven level, so callers must check the result.
Platform::Rx::ReactiveProperty<std::int32_t>* ResearchController::GetLevel(AgentType agent) {
    if (agent == AgentType::Scientist) return &scientistLevel;
    if (agent == AgentType::Engineer) return &engineerLevel;
    return nullptr;
}

// Signals when the state or affordability of a research may have changed. The messages are not
// filtered by research, so a start or finish of another one signals too, which matters because it
// may be a prerequisite. The price source belongs to the level that is next at the time of the
// call.
Platform::Rx::Observable<Platform::Rx::Unit> ResearchController::ResearchUpdated(
    const ResearchData& research) {
    std::vector<Platform::Rx::Observable<Platform::Rx::Unit>> sources;
    if (Platform::Rx::MessageBroker* broker = Game::MessageBroker()) {
        sources.push_back(broker->Receive<Messages::ResearchStartedMessage>().AsUnit());
        sources.push_back(broker->Receive<Messages::ResearchFinishedMessage>().AsUnit());
        // The obelisk's level is the sum of its facilities' tiers: it moves with an upgrade.
        sources.push_back(broker->Receive<Messages::FacilityUpgradeMessage>().AsUnit());
    }
    if (const IResearchEffect* next = research.NextLevelEffect())
        sources.push_back(next->Cost().CurrencyChangedSub());
    return Platform::Rx::Merge(std::move(sources));
}

// Returns the first research, in settings order, whose config is of the given kind and passes the
// match, or null. The cast of a null config yields null, so researches without a config are passed
// over.
template <typename Kind, typename Match>
ResearchData* ResearchController::FindKind(Match match) {
    for (const auto& data : researches)
        if (const auto* kind = dynamic_cast<const Kind*>(data->research); kind && match(*kind))
            return data.get();
    return nullptr;
}

ResearchData* ResearchController::FindResearch(const IFacility& facility) {
    const FacilityType type = facility.FacilityType();
    return FindKind<FacilityUpgradeResearchInfo>(
        [type](const FacilityUpgradeResearchInfo& kind) { return kind.Facility() == type; });
}

ResearchData* ResearchController::FindStatResearch(AgentFactionType faction) {
    return FindKind<MysticStatUpgradeResearchInfo>(
        [faction](const auto& kind) { return kind.Faction() == faction; });
}

ResearchData* ResearchController::FindDamageResearch(AgentFactionType faction) {
    return FindKind<MysticDamageUpgradeResearchInfo>(
        [faction](const auto& kind) { return kind.Faction() == faction; });
}

ResearchData* ResearchController::FindTropheyResearch(Project::Rarity rarity) {
    return FindKind<TropheyResearchInfo>(
        [rarity](const auto& kind) { return kind.Rarity() == rarity; });
}

ResearchData* ResearchController::FindParaenergyResearch(CenterType center) {
    return FindKind<ParaenergyResearchInfo>(
        [center](const auto& kind) { return kind.Center() == center; });
}

ResearchData* ResearchController::FindLocationResearch(CenterType center) {
    return FindKind<OpenLocationResearchInfo>(
        [center](const auto& kind) { return kind.Center() == center; });
}

}  // namespace Project
