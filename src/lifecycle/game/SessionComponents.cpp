/*
 * Saves and loads the session's components. The center type and the game's identity use a binary
 * body in which fields have no names, so the write and read orders must match. The three settings
 * components use JSON instead, and an absent key leaves their current value in place. Played time
 * is kept as a closed total plus a running period, and saving moves the period into the total
 * before the total is written.
 */
#include "lifecycle/game/SessionComponents.h"

#include "framework/serialization/ClockFields.h"
#include "framework/serialization/TypeAlias.h"

#include <fmt/format.h>

#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "platform/assets/JsonFields.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"

namespace Project {

const char* SessionStateName(SessionState state) {
    switch (state) {
        case SessionState::None:
            return "None";
        case SessionState::WelcomeBack:
            return "WelcomeBack";
        case SessionState::InGame:
            return "InGame";
        case SessionState::Relocation:
            return "Relocation";
    }
    // A combined mask matches no case: 6, WelcomeBack with InGame, gives "Unknown".
    return "Unknown";
}

void CenterTypeComponent::SaveBinary(Core::BinaryWriter& writer,
                                     const Core::SerializationContext*) const {
    writer.WriteInt32(static_cast<std::int32_t>(centerType));
}

void CenterTypeComponent::LoadBinary(Core::BinaryReader& reader,
                                     const Core::SerializationContext*) {
    // All four bytes are consumed so that the next field starts in the right place, but the low
    // one alone is kept: 0x0102 reads as 0x02.
    centerType = static_cast<CenterType>(static_cast<std::uint8_t>(reader.ReadInt32() & 0xFF));
}

float GameInstanceComponent::Now() {
    return static_cast<float>(Platform::Engine::Time::RealtimeSinceStartup());
}

// Reads the running period without closing it, so asking for the time played changes nothing and
// may be repeated freely.
Core::TimeSpan GameInstanceComponent::Offset() const {
    const float elapsed = Now() - periodStartTime;
    if (elapsed < 0.0f) return Core::TimeSpan::Zero;
    return Core::TimeSpan::FromSeconds(elapsed);
}

// With a period started at 10 s and now at 25 s, the total grows by 15 s and the next period
// starts at 25. Closing again at the same moment adds 0, so repeated saves never count a stretch
// twice.
void GameInstanceComponent::ClosePeriod() const {
    // The clock is read once, so the end of this period and the start of the next are the same
    // instant and no time is lost between them.
    const float now = Now();
    float period = now - periodStartTime;
    if (period < 0.0f) {
        Platform::Log::Error(
            fmt::format("Time: SessionStateComponent, saveTime: {0}, "
                        "periodStartTime: {1}",
                        now, periodStartTime));
        period = 0.0f;
    }
    totalTimePlayed += Core::TimeSpan::FromSeconds(period);
    // This also runs after a negative period, which puts the start back on the current clock;
    // otherwise the following periods could stay negative too.
    periodStartTime = now;
}

void GameInstanceComponent::SaveBinary(Core::BinaryWriter& writer,
                                       const Core::SerializationContext*) const {
    // This must come before the total is written, or the time since the last save would be missing
    // from the saved data.
    ClosePeriod();
    writer.WriteString(gameInstanceId);
    writer.WriteInt32(sessionsCount);
    writer.WriteInt32(static_cast<std::int32_t>(sessionState));
    writer.WriteInt64(totalTimePlayed.Ticks());
}

void GameInstanceComponent::LoadBinary(Core::BinaryReader& reader,
                                       const Core::SerializationContext*) {
    gameInstanceId = reader.ReadString();
    sessionsCount = reader.ReadInt32();
    reader.ReadInt32();  // the state of the session that was saved does not carry over
    sessionState = SessionState::None;
    // Measured on the real clock since start-up.
    Core::ClockFieldRecording::Note(reader.Position(), sizeof(std::int64_t));
    totalTimePlayed = Core::TimeSpan(reader.ReadInt64());
    // Until the after-load hook opens the game's first period, none runs: a read state that is
    // written again (a copy) adds nothing.
    periodStartTime = Now();
}

// Restarting the period here leaves out the time spent between reading the component and finishing
// the load.
void GameInstanceComponent::OnAfterLoaded(Core::Entity&) {
    periodStartTime = Now();
}

nlohmann::json OfflineSettings::ToJson() const {
    return {{"offlineHoursLimit", offlineHoursLimit}};
}

void OfflineSettings::FromJson(const nlohmann::json& json) {
    Platform::Engine::RequireJsonObject(json, {"offlineHoursLimit"}, "OfflineSettings");
    // The current value is the fallback: 8 on a default-made component, 0 on one made with the
    // blank tag.
    const std::int32_t hours =
        Platform::Engine::JsonInt32(json, "offlineHoursLimit", offlineHoursLimit);
    // The check comes before the assignment, so a refused value leaves the component as it was. A
    // limit of 0 is accepted.
    if (hours < 0) throw std::invalid_argument("offlineHoursLimit: expected hours, not negative");
    offlineHoursLimit = hours;
}

std::unique_ptr<Core::Component> OfflineSettings::CopyComponent() const {
    return std::make_unique<OfflineSettings>(*this);
}

nlohmann::json MonsterDatabaseComponent::ToJson() const {
    return {{"database", database}};
}

void MonsterDatabaseComponent::FromJson(const nlohmann::json& json) {
    Platform::Engine::RequireJsonObject(json, {"database"}, "MonsterDatabaseComponent");
    database = Platform::Engine::JsonInt32(json, "database", database);
}

std::unique_ptr<Core::Component> MonsterDatabaseComponent::CopyComponent() const {
    return std::make_unique<MonsterDatabaseComponent>(*this);
}

nlohmann::json VideoSettings::ToJson() const {
    return {{"intro", intro}};
}

void VideoSettings::FromJson(const nlohmann::json& json) {
    Platform::Engine::RequireJsonObject(json, {"intro"}, "VideoSettings");
    // Without the key the present text stays; a value of another type, null included, is an error.
    if (const auto it = json.find("intro"); it != json.end()) {
        if (!it->is_string()) throw std::invalid_argument("intro: expected a text");
        intro = it->get<std::string>();
    }
}

std::unique_ptr<Core::Component> VideoSettings::CopyComponent() const {
    return std::make_unique<VideoSettings>(*this);
}

}  // namespace Project

// The keys of the saved and registered classes declared in SessionComponents.h.
Core::TypeAlias Project::CenterTypeComponent::GetTypeAlias() const {
    return Core::TypeAlias::CenterTypeComponent;
}
Core::TypeAlias Project::GameInstanceComponent::GetTypeAlias() const {
    return Core::TypeAlias::GameInstanceComponent;
}
Core::TypeAlias Project::OfflineSettings::GetTypeAlias() const {
    return Core::TypeAlias::OfflineSettings;
}
Core::TypeAlias Project::MonsterDatabaseComponent::GetTypeAlias() const {
    return Core::TypeAlias::MonsterDatabaseComponent;
}
Core::TypeAlias Project::VideoSettings::GetTypeAlias() const {
    return Core::TypeAlias::VideoSettings;
}
