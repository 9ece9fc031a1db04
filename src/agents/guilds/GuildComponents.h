#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/entities/Component.h"
#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"
#include "platform/rx/ReactiveProperty.h"

namespace Project {

// The names and panel looks of a guild (read-only, from the guild's blueprint). The texts are
// localization keys; the pictures are sprite names.
class BasicGuildSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    BasicGuildSettings() = default;
    explicit BasicGuildSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::BasicGuildSettings; }
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    std::string guildName;
    std::string description;
    std::string staffName;
    std::string staffDescription;
    std::string icon;
    std::string picture;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override {
        return std::make_unique<BasicGuildSettings>(*this);
    }
};

// The engineers' egg bag (read-only).
class EngineersSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    EngineersSettings() = default;
    explicit EngineersSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::EngineersSettings; }
    nlohmann::json ToJson() const override { return {{"maxEggsNumber", maxEggsNumber}}; }
    void FromJson(const nlohmann::json& json) override;

    std::int32_t maxEggsNumber = 0;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override {
        return std::make_unique<EngineersSettings>(*this);
    }
};

// Scientists have no settings of their own; the component marks their guild's blueprint.
class ScientistsSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    ScientistsSettings() = default;
    explicit ScientistsSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::ScientistsSettings; }
    nlohmann::json ToJson() const override { return nlohmann::json::object(); }
    void FromJson(const nlohmann::json& json) override;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override {
        return std::make_unique<ScientistsSettings>(*this);
    }
};

// The saved state of a guild: everActivated (1 byte), then level (little-endian int32). The
// level is kept for the save only; gameplay reads the staff level of research.
class GuildStatusComponent final : public Core::BinaryComponent {
public:
    GuildStatusComponent() = default;
    explicit GuildStatusComponent(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::GuildStatusComponent; }
    void SaveBinary(Core::BinaryWriter& writer, const Core::SerializationContext*) const override;
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext*) override;

    Platform::Rx::ReactiveProperty<bool> everActivated{false};
    Platform::Rx::ReactiveProperty<std::int32_t> level{1};
};

class BasicGuildSettingsBuilder final : public Core::ComponentBuilderOf<BasicGuildSettings> {};
class EngineersSettingsBuilder final : public Core::ComponentBuilderOf<EngineersSettings> {};
class ScientistsSettingsBuilder final : public Core::ComponentBuilderOf<ScientistsSettings> {};

}  // namespace Project
