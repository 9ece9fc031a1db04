#pragma once

#include "framework/entities/Component.h"
#include "framework/entities/EntityId.h"
#include "framework/serialization/TypeUtilities.h"

namespace Core {

// The entity that holds a lock on this one.
class LockComponent final : public BinaryComponent {
public:
    LockComponent() = default;
    explicit LockComponent(BlankTag) {}

    TypeAlias GetTypeAlias() const override;
    // Body: the id as a record (uint16 1002, then its body).
    void SaveBinary(BinaryWriter& writer, const SerializationContext* context) const override;
    void LoadBinary(BinaryReader& reader, const SerializationContext* context) override;

    EntityId lockSource;

protected:
    std::unique_ptr<Component> CopyComponent() const override {
        auto copy = std::make_unique<LockComponent>();
        copy->lockSource = lockSource.RoundTripped();
        return copy;
    }
};

}  // namespace Core
