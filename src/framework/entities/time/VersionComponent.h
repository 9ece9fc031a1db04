#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/entities/Component.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeUtilities.h"
#include "platform/assets/JsonFields.h"

namespace Core {

// An application version, such as the one that wrote a save.
class VersionComponent final : public BinaryComponent, public IJsonSerializable {
public:
    VersionComponent() = default;
    VersionComponent(std::int32_t major, std::int32_t minor, std::int32_t build)
        : major(major), minor(minor), build(build) {}
    explicit VersionComponent(BlankTag) {}

    TypeAlias GetTypeAlias() const override;
    // major × 10000 + minor × 100 + build: what save compatibility is decided on.
    std::int32_t AppVersion() const {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(major) * 10000u +
                                         static_cast<std::uint32_t>(minor) * 100u +
                                         static_cast<std::uint32_t>(build));
    }
    // "{major}-{minor}-{build}".
    std::string ToString() const;

    // Body: three bytes, the low 8 bits of major, minor and build.
    void SaveBinary(BinaryWriter& writer, const SerializationContext* context) const override;
    void LoadBinary(BinaryReader& reader, const SerializationContext* context) override;
    // {"major", "minor", "build"}.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    std::int32_t major = 0;
    std::int32_t minor = 0;
    std::int32_t build = 0;

protected:
    // Each part is saved as its low 8 bits, and so copied.
    std::unique_ptr<Component> CopyComponent() const override {
        return std::make_unique<VersionComponent>(major & 0xFF, minor & 0xFF, build & 0xFF);
    }
};

}  // namespace Core
