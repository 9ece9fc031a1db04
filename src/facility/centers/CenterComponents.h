#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/entities/Component.h"
#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeUtilities.h"
#include "lifecycle/contracts/CenterType.h"
#include "lifecycle/contracts/ICenterController.h"
#include "platform/assets/Asset.h"

namespace Project {

// The center's presentation (20011, read-only): its title, header colour and the health that
// mystic cards regain per game hour away.
class CenterSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    CenterSettings() = default;
    explicit CenterSettings(Core::BlankTag) : healthPerHour(0) {}
    Core::TypeAlias GetTypeAlias() const override;
    // {"title": text, "color": [r, g, b(, a)], "healthPerHour": n}; every field optional.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    std::string title;
    Platform::Engine::Color color;
    std::int32_t healthPerHour = 10;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override;
};

// The center's kind and contents (20012, read-only); the rooms and blocks come with the
// facility's own task.
class CenterModulesSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    CenterModulesSettings() = default;
    explicit CenterModulesSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override;
    // {"centerType": 40, 41 or 50}.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    CenterType centerType = CenterType::None;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override;
};

// The center's state in the game (20013). Body: centerStatus int32, everLoaded byte,
// curedPoints int32.
class CenterStatusComponent final : public Core::BinaryComponent {
public:
    CenterStatusComponent() = default;
    explicit CenterStatusComponent(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override;
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;

    CenterStatus centerStatus = CenterStatus::None;
    bool everLoaded = false;
    std::int32_t curedPoints = 0;
};

// The center's offline-progress settings (25025, read-only): the gems for tripling the
// earnings.
class CenterOfflineSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    CenterOfflineSettings() = default;
    explicit CenterOfflineSettings(Core::BlankTag) : X3IncomeCost(0) {}
    Core::TypeAlias GetTypeAlias() const override;
    // {"X3IncomeCost": gems}, not negative.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    std::int32_t X3IncomeCost = 30;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override;
};

class CenterSettingsBuilder : public Core::ComponentBuilderOf<CenterSettings> {};
class CenterModulesSettingsBuilder : public Core::ComponentBuilderOf<CenterModulesSettings> {};
class CenterStatusBuilder : public Core::ComponentBuilderOf<CenterStatusComponent> {};
class CenterOfflineSettingsBuilder : public Core::ComponentBuilderOf<CenterOfflineSettings> {};

}  // namespace Project
