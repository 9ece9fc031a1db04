#pragma once

#include "framework/entities/Component.h"
#include "framework/serialization/TypeUtilities.h"

namespace Core {

// A component without fields whose body is empty.
class ObjectReferences final : public BinaryComponent {
public:
    ObjectReferences() = default;
    explicit ObjectReferences(BlankTag) {}

    TypeAlias GetTypeAlias() const override;
    void SaveBinary(BinaryWriter&, const SerializationContext*) const override {}
    void LoadBinary(BinaryReader&, const SerializationContext*) override {}

protected:
    std::unique_ptr<Component> CopyComponent() const override {
        return std::make_unique<ObjectReferences>();
    }
};

// An empty class kept with the references.
class ObjectReference {};

}  // namespace Core
