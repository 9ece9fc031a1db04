/*
 * Keeps a daily ad budget and a cooldown for each kind of job, and cuts the job's timer when an ad
 * has finished. The settings hold rows that map a duration to a cooldown and a cut; the status
 * component holds the saved entries with their budgets and cooldown timers. The controller joins
 * the two: Bind must come before Initialize, which fills the budgets once, revives loaded timers
 * and listens for the end of the day. A finished ad enters through SkipTimeAction::OnFinish,
 * spends through SpendAd and then shortens the timer. The end of a cooldown is announced over the
 * message broker.
 */
#include "economy/skipping/PartialSkippingController.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/entities/Entity.h"
#include "framework/messages/EconomyMessages.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinarySerializationExtensions.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/time/TimeSystem.h"
#include "platform/log/Log.h"
#include "platform/rx/MessageBroker.h"

namespace Project {

// --- settings ---

bool PartialSkippingSettings::EntityInfo::InThreshold(float seconds) const {
    // Takes seconds while the row is authored in minutes. The lower bound is included and the
    // upper one is not, so neighbouring rows can share a border: with rows 10 to 30 and 30 to 60,
    // 1800 seconds belongs to the second. maxThreshold counts only while setMaxThreshold is true;
    // without it the row has no upper end.
    return seconds >= minThreshold * 60.0f && (!setMaxThreshold || seconds < maxThreshold * 60.0f);
}

// The first matching row wins, so row order matters where ranges overlap. A cooldown of 5 minutes
// comes back as 300 seconds; a duration outside the rows gives 0.
float PartialSkippingSettings::GetCooldownTime(float seconds) const {
    for (const EntityInfo& row : entityInfos)
        if (row.InThreshold(seconds)) return row.cooldown * 60.0f;
    return 0.0f;
}

// Searches like GetCooldownTime, but SkipTimeAction passes the time left here and the total time
// there, so one ad may use two rows. A two-hour job with 20 minutes left takes its cooldown from
// the row for 7200 seconds and its cut from the row for 1200.
float PartialSkippingSettings::GetReduceTime(float seconds) const {
    for (const EntityInfo& row : entityInfos)
        if (row.InThreshold(seconds)) return row.skipTime * 60.0f;
    return 0.0f;
}

// The names must match those FromJson accepts, because it throws on an unknown field. Rows keep
// their order, which the lookups depend on.
nlohmann::json PartialSkippingSettings::ToJson() const {
    nlohmann::json rows = nlohmann::json::array();
    for (const EntityInfo& row : entityInfos)
        rows.push_back({{"minThreshold", row.minThreshold},
                        {"setMaxThreshold", row.setMaxThreshold},
                        {"maxThreshold", row.maxThreshold},
                        {"cooldown", row.cooldown},
                        {"skipTime", row.skipTime}});
    return {{"adsAmount", adsAmount}, {"entityInfos", rows}};
}

namespace {

// A missing field counts as 0. The value is checked as a double before it is narrowed to float;
// the index only serves the error text.
float Minutes(const nlohmann::json& row, const char* key, std::size_t index) {
    const auto found = row.find(key);
    if (found == row.end()) return 0.0f;
    if (!found->is_number() || !std::isfinite(found->get<double>()) || found->get<double>() < 0 ||
        found->get<double>() > 1e7)
        throw std::invalid_argument("PartialSkippingSettings: entityInfos[" +
                                    std::to_string(index) + "]." + key + " must be minutes >= 0");
    return found->get<float>();
}

}  // namespace

// Reads into a fresh object and assigns it at the end, so a throw leaves the current settings
// untouched. Keys that are absent therefore take the defaults, not the previous values. Unknown
// names are rejected, so a misspelt field is reported instead of ignored.
void PartialSkippingSettings::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) throw std::invalid_argument("PartialSkippingSettings is not an object");
    PartialSkippingSettings read;
    for (const auto& [key, value] : json.items()) {
        if (key == "adsAmount") {
            if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
                value.get<std::int64_t>() > 1000)
                throw std::invalid_argument("PartialSkippingSettings: adsAmount must be 0 to 1000");
            read.adsAmount = value.get<std::int32_t>();
        } else if (key == "entityInfos") {
            if (!value.is_array())
                throw std::invalid_argument("PartialSkippingSettings: entityInfos is no array");
            for (std::size_t i = 0; i < value.size(); ++i) {
                const nlohmann::json& row = value[i];
                if (!row.is_object())
                    throw std::invalid_argument("PartialSkippingSettings: a row is no object");
                for (const auto& [field, _] : row.items())
                    if (field != "minThreshold" && field != "setMaxThreshold" &&
                        field != "maxThreshold" && field != "cooldown" && field != "skipTime")
                        throw std::invalid_argument("PartialSkippingSettings: unknown field " +
                                                    field);
                EntityInfo info;
                info.minThreshold = Minutes(row, "minThreshold", i);
                info.maxThreshold = Minutes(row, "maxThreshold", i);
                info.cooldown = Minutes(row, "cooldown", i);
                info.skipTime = Minutes(row, "skipTime", i);
                // Optional: without it the row keeps the default of EntityInfo.
                if (const auto flag = row.find("setMaxThreshold"); flag != row.end()) {
                    if (!flag->is_boolean())
                        throw std::invalid_argument(
                            "PartialSkippingSettings: setMaxThreshold must be true or false");
                    info.setMaxThreshold = flag->get<bool>();
                }
                read.entityInfos.push_back(info);
            }
        } else {
            throw std::invalid_argument("PartialSkippingSettings: unknown field " + key);
        }
    }
    *this = read;
}

// --- one kind ---

EntityInfo::~EntityInfo() {
    // The timer may outlive the entry in the time system's list.
    if (Timer) Timer->Cancel();
}

// The handler holds a raw pointer to the entry, so it first checks that the entry still exists. It
// also ignores a timer that is no longer the entry's own, for example one that StartCooldown has
// replaced.
TimerCallback EntityInfo::Callback() {
    std::weak_ptr<char> alive = lifetime;
    return [this, alive](ITimer& timer) {
        if (alive.expired() || Timer.get() != &timer) return;
        OnTimer(&timer);
    };
}

// The timer is dropped before the message goes out, so a listener that looks at the entry in
// response, as the button does, no longer finds it there.
void EntityInfo::OnTimer(ITimer*) {
    if (Timer) {
        Timer->Cancel();
        Timer = nullptr;
    }
    if (Platform::Rx::MessageBroker* broker = Game::MessageBroker())
        broker->Publish(Messages::PartialSkippingCooldownComplete(Type));
}

// Called for entries at initialisation. A loaded timer needs its handler attached again, since a
// callback is not part of the saved data. Without a running timer the entry goes straight through
// OnTimer, so the completion message is also sent for a kind that had no cooldown.
void EntityInfo::RestartTimer() {
    if (!Timer || Timer->IsExpired()) {
        OnTimer(nullptr);
        return;
    }
    Timer->Restart(Callback());
}

// Without a time system the entry stays as it was and only an error is logged. Otherwise the old
// timer is cancelled first, so that at most one cooldown runs for the entry.
void EntityInfo::StartCooldown(float seconds) {
    TimeSystem* system = Game::TimeSystem();
    if (system == nullptr) {
        Platform::Log::Error("PartialSkipping: no time system to run the cooldown in");
        return;
    }
    if (Timer) Timer->Cancel();
    Timer = system->AddTimer(seconds, Callback());
}

// --- saved status ---

EntityInfo& PartialSkippingStatusComponent::GetEntityInfo(EntityInfoType type) {
    // Finds the entry or adds it, so callers always get one. Entries are held by pointer, which
    // keeps references and the address captured in Callback valid when the list grows.
    for (const auto& entry : EntityInfos)
        if (entry->Type == type) return *entry;
    EntityInfos.push_back(std::make_unique<EntityInfo>(type));
    return *EntityInfos.back();
}

// LoadBinary reads in this exact order: count, then type, optional timer and budget for each
// entry, then the flag. A change here needs the same change there and affects existing saves.
void PartialSkippingStatusComponent::SaveBinary(Core::BinaryWriter& writer,
                                                const Core::SerializationContext* context) const {
    writer.WriteInt32(static_cast<std::int32_t>(EntityInfos.size()));
    for (const auto& entry : EntityInfos) {
        writer.WriteInt32(static_cast<std::int32_t>(entry->Type));
        Core::BinarySerializationExtensions::WriteObjectIfExists(writer, entry->Timer.get(),
                                                                 context);
        writer.WriteInt32(entry->AdsAmount.Value());
    }
    writer.WriteBool(Initialized);
}

void PartialSkippingStatusComponent::LoadBinary(Core::BinaryReader& reader,
                                                const Core::SerializationContext* context) {
    const std::int32_t count = reader.ReadInt32();
    // Type, presence byte and budget at least.
    reader.RequireItems(count, 9);
    std::vector<std::unique_ptr<EntityInfo>> read;
    for (std::int32_t i = 0; i < count; ++i) {
        auto entry = std::make_unique<EntityInfo>(static_cast<EntityInfoType>(reader.ReadInt32()));
        // The timer comes back without its handler; RestartTimer attaches it later.
        entry->Timer =
            Core::BinarySerializationExtensions::ReadObjectIfExists<SimpleTimer>(reader, context);
        entry->AdsAmount.SetValue(reader.ReadInt32());
        read.push_back(std::move(entry));
    }
    const bool initialized = reader.ReadBool();
    // Replaced only after the whole record has been read, so a read that throws keeps the former
    // entries. The entries that are replaced cancel their timers as they are destroyed.
    EntityInfos = std::move(read);
    Initialized = initialized;
}

std::unique_ptr<Core::Component> PartialSkippingStatusComponent::CopyComponent() const {
    auto copy = std::make_unique<PartialSkippingStatusComponent>();
    for (const auto& entry : EntityInfos) {
        EntityInfo& target = copy->GetEntityInfo(entry->Type);
        target.Timer = entry->Timer;
        target.AdsAmount.SetValue(entry->AdsAmount.Value());
    }
    copy->Initialized = Initialized;
    return copy;
}

// --- controller ---

PartialSkippingController* PartialSkippingController::Current() {
    // Null without a session or when the session's controller is of another type, so callers check
    // the result.
    GameInstanceController* session = Game::GameInstanceController();
    return session != nullptr
               ? dynamic_cast<PartialSkippingController*>(session->PartialSkippingController())
               : nullptr;
}

void PartialSkippingController::SetEntity(Core::Entity* entity) {
    EntityController::SetEntity(entity);
    if (entity == nullptr) return;
    // Settings may be absent, which is logged and handled in Bind, while the status component is
    // created when the entity has none.
    const auto* authored = dynamic_cast<const PartialSkippingSettings*>(
        entity->GetStaticComponent(Core::TypeAlias::PartialSkippingSettings));
    if (authored == nullptr)
        Platform::Log::Error("PartialSkippingController: the session has no settings");
    Bind(authored, &entity->GetOrAddComponent<PartialSkippingStatusComponent>(
                       Core::TypeAlias::PartialSkippingStatusComponent));
}

void PartialSkippingController::Bind(const PartialSkippingSettings* skippingSettings,
                                     PartialSkippingStatusComponent* skippingStatus) {
    // A static empty object stands in for absent settings, so the lookups need no null check; with
    // no rows they return 0. A null status gets no such substitute, and Initialize tests for it.
    static const PartialSkippingSettings none;
    settings = skippingSettings != nullptr ? skippingSettings : &none;
    status = skippingStatus;
}

Platform::Tasks::Task<bool> PartialSkippingController::Initialize() {
    if (status == nullptr) {
        Platform::Log::Error("PartialSkippingController: initialised without its status");
        return Platform::Tasks::Task<bool>::FromResult(false);
    }
    // The flag is saved with the status, so the budget is filled on the first start only. A player
    // who saved with 1 of 5 ads left still has 1 after loading. The reset also creates the entries
    // for the three kinds, so it must precede the loop.
    if (!status->Initialized) ResetAdsAmount();
    status->Initialized = true;
    for (const auto& entry : status->EntityInfos)
        entry->RestartTimer();
    if (Platform::Rx::MessageBroker* broker = Game::MessageBroker())
        daySub = broker->Receive<Messages::DayTimerCompleted>().Subscribe(
            [this](const Messages::DayTimerCompleted&) { ResetAdsAmount(); });
    return EntityController::Initialize();
}

void PartialSkippingController::Disable() {
    EntityController::Disable();
    // The day handler captures this controller, so it must not stay subscribed once the controller
    // is disabled.
    daySub.Dispose();
}

// Sets the budget back to the configured amount, whatever was left, and creates entries that are
// missing. Running cooldowns are not touched.
void PartialSkippingController::ResetAdsAmount() {
    for (EntityInfoType type :
         {EntityInfoType::Module, EntityInfoType::Research, EntityInfoType::Mystic})
        status->GetEntityInfo(type).AdsAmount.SetValue(settings->adsAmount);
}

bool PartialSkippingController::CanSkip(EntityInfoType type) {
    const EntityInfo& info = GetEntityInfo(type);
    return info.AdsAmount.Value() > 0 && !info.CooldownRunning();
}

// Returns false without changing anything when no ad may be spent, and the caller then leaves the
// job's timer alone. totalTime is the job's duration in seconds and selects the cooldown row.
bool PartialSkippingController::SpendAd(EntityInfoType type, float totalTime) {
    // A second ad finishing in the same cooldown (a double tap) must not spend the budget
    // below zero or cut twice.
    if (!CanSkip(type)) return false;
    EntityInfo& info = GetEntityInfo(type);
    // The cooldown starts before the budget changes, because setting the budget notifies the
    // button, which then reads the cooldown. In the reverse order it would draw itself as
    // available.
    info.StartCooldown(GetCooldownTime(totalTime));
    info.AdsAmount.SetValue(info.AdsAmount.Value() - 1);
    return true;
}

// --- the ad action ---

void SkipTimeAction::OnFinish() {
    // The job can end while the ad is playing. Testing this before SpendAd keeps the budget from
    // being charged for a timer that is no longer active.
    if (!timer || timer->State() != SimpleTimerState::Active) return;
    PartialSkippingController* skipping = PartialSkippingController::Current();
    if (skipping == nullptr || !skipping->SpendAd(type, totalTime)) return;
    // Read now and not when the ad started, so the row fits the time that is really left. With
    // 1800 seconds left and a matching skipTime of 15 minutes, the cut is 900 and the timer is
    // adjusted by -900.
    const float left = static_cast<float>(timer->TimeLeft().TotalSeconds());
    const float cut = skipping->GetReduceTime(left);
    if (cut > 0.0f) timer->ForceAdjust(Core::TimeSpan::FromSeconds(-cut), false);
}

}  // namespace Project
