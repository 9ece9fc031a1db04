#pragma once

#include "framework/entities/Component.h"
#include "framework/serialization/TypeUtilities.h"

namespace Core {

// An instance component without fields, for tests and tools. Its body is empty.
class TestComponent final : public BinaryComponent {
public:
    TestComponent() = default;
    explicit TestComponent(BlankTag) {}

    TypeAlias GetTypeAlias() const override { return TypeAlias::TestComponent; }
    void SaveBinary(BinaryWriter&, const SerializationContext*) const override {}
    void LoadBinary(BinaryReader&, const SerializationContext*) override {}
};

}  // namespace Core
