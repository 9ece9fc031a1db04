/*
 * Provides a component without state, whose binary body has no bytes and whose JSON is an empty
 * object.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "framework/entities/Component.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeUtilities.h"
#include "platform/assets/JsonFields.h"

namespace Core {

// An instance component without fields, for tests and tools. Its body is empty.
class TestComponent final : public BinaryComponent, public IJsonSerializable {
public:
    TestComponent() = default;
    explicit TestComponent(BlankTag) {}

    TypeAlias GetTypeAlias() const override;
    // Writes nothing, so LoadBinary must read nothing. A change to one without the other would
    // shift whatever follows in the stream.
    void SaveBinary(BinaryWriter&, const SerializationContext*) const override {}
    void LoadBinary(BinaryReader&, const SerializationContext*) override {}
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

protected:
    std::unique_ptr<Component> CopyComponent() const override {
        // There are no fields to carry over, so a newly built object will do.
        return std::make_unique<TestComponent>();
    }
};

}  // namespace Core
