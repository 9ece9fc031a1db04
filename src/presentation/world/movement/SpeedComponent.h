#pragma once

#include <nlohmann/json_fwd.hpp>

#include "framework/entities/Component.h"
#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeUtilities.h"

namespace Project {

// The walking and running speeds of an agent kind, in units per second.
//
// Saved as walkSpeed then runSpeed, each a little-endian 32-bit float. (A body of walkSpeed
// alone would load an agent that runs at speed 0: a loaded object gets no constructor defaults.)
class SpeedComponent final : public Core::BinaryComponent, public Core::IJsonSerializable {
public:
    SpeedComponent() = default;
    explicit SpeedComponent(Core::BlankTag) : walkSpeed(0), runSpeed(0) {}

    Core::TypeAlias GetTypeAlias() const override;
    void SaveBinary(Core::BinaryWriter& writer, const Core::SerializationContext*) const override {
        writer.WriteFloat(walkSpeed);
        writer.WriteFloat(runSpeed);
    }
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext*) override {
        walkSpeed = reader.ReadFloat();
        runSpeed = reader.ReadFloat();
    }
    nlohmann::json ToJson() const override;
    // Absent fields keep their value; a present one must be a non-negative number.
    void FromJson(const nlohmann::json& json) override;

    float walkSpeed = 0.2f;
    float runSpeed = 0.2f;
};

class SpeedComponentBuilder final : public Core::ComponentBuilderOf<SpeedComponent> {
public:
    using ComponentBuilderOf::ComponentBuilderOf;
};

}  // namespace Project
