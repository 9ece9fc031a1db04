#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/entities/Component.h"
#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeUtilities.h"
#include "framework/system/TimeSpan.h"
#include "lifecycle/contracts/CenterType.h"

namespace Project {

// Whether the player is in the game, on the welcome-back screen or travelling between
// centers. A flags enum: a mask combines values (6 = WelcomeBack or InGame).
enum class SessionState : std::int32_t {
    None = 1,
    WelcomeBack = 2,
    InGame = 4,
    Relocation = 16,
};

constexpr SessionState operator|(SessionState a, SessionState b) {
    return static_cast<SessionState>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
// Whether the state has a bit in common with the mask.
constexpr bool HasAnyFlag(SessionState mask, SessionState state) {
    return (static_cast<std::int32_t>(mask) & static_cast<std::int32_t>(state)) != 0;
}
const char* SessionStateName(SessionState state);

// The center the session is in (25027). Body: the type as an int32, of which reading keeps the
// low byte.
class CenterTypeComponent final : public Core::BinaryComponent {
public:
    CenterTypeComponent() = default;
    explicit CenterTypeComponent(Core::BlankTag) {}

    Core::TypeAlias GetTypeAlias() const override;
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;

    CenterType centerType = CenterType::None;
};

// The identity of one game, its count of sessions and its time played (5014), on the session
// entity. The time played is counted in periods measured on the engine's real-time clock
// (seconds since the process started): writing the component closes the running period into
// totalTimePlayed and opens the next, and a load opens a new one.
class GameInstanceComponent final : public Core::BinaryComponent,
                                    public Core::IOnAfterLoadedCallbackReceiver {
public:
    GameInstanceComponent() = default;
    explicit GameInstanceComponent(Core::BlankTag) {}

    Core::TypeAlias GetTypeAlias() const override;

    // The running period: now minus periodStartTime, zero when negative.
    Core::TimeSpan Offset() const;
    Core::TimeSpan TotalTimePlayed() const { return totalTimePlayed + Offset(); }
    // Closes the running period into totalTimePlayed and opens the next at now. A period whose
    // start lies after now (a clock error) is logged and counts zero.
    void ClosePeriod() const;

    // Body: gameInstanceId as a 7-bit length-prefixed UTF-8 string, sessionsCount int32,
    // sessionState int32, totalTimePlayed int64 ticks (after closing the period). Reading keeps
    // the id, the count and the time; the session state always starts at None, and no time
    // counts until the after-load hook.
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;
    // A loaded game's first period starts now.
    void OnAfterLoaded(Core::Entity& entity) override;

    // The engine's real time since start, in seconds.
    static float Now();

    std::string gameInstanceId;
    std::int32_t sessionsCount = 0;
    SessionState sessionState = SessionState::None;
    // Closing a period while writing changes these; the writer sees the game as const.
    mutable Core::TimeSpan totalTimePlayed;
    mutable float periodStartTime = 0.0f;
};

// The base cap of offline progress, in hours (25024, read-only).
class OfflineSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    OfflineSettings() = default;
    explicit OfflineSettings(Core::BlankTag) : offlineHoursLimit(0) {}
    Core::TypeAlias GetTypeAlias() const override;
    // {"offlineHoursLimit": hours}, not negative.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    std::int32_t offlineHoursLimit = 8;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override;
};

// The monster configs of the game (25037, read-only): the asset id of the list of every
// monster's config, 0 for none.
class MonsterDatabaseComponent final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    MonsterDatabaseComponent() = default;
    explicit MonsterDatabaseComponent(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override;
    // {"database": asset id}.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    std::int32_t database = 0;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override;
};

// The intro video (25043, read-only): the addressable key of the clip.
class VideoSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    VideoSettings() = default;
    explicit VideoSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override;
    // {"intro": key}.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    std::string intro;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override;
};

class OfflineSettingsBuilder : public Core::ComponentBuilderOf<OfflineSettings> {};
class MonsterDatabaseComponentBuilder : public Core::ComponentBuilderOf<MonsterDatabaseComponent> {
};
class VideoSettingsBuilder : public Core::ComponentBuilderOf<VideoSettings> {};

}  // namespace Project
