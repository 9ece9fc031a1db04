#pragma once

#include "framework/entities/Component.h"
#include "framework/serialization/TypeUtilities.h"
#include "framework/system/TimeSpan.h"

namespace Core {

// A duration, such as the total time played.
class TimeSpanComponent final : public BinaryComponent {
public:
    TimeSpanComponent() = default;
    explicit TimeSpanComponent(TimeSpan value) : timeSpan(value) {}
    explicit TimeSpanComponent(BlankTag) {}

    TypeAlias GetTypeAlias() const override;
    // Body: int64 ticks (may be negative).
    void SaveBinary(BinaryWriter& writer, const SerializationContext* context) const override;
    void LoadBinary(BinaryReader& reader, const SerializationContext* context) override;

    TimeSpan timeSpan;

protected:
    std::unique_ptr<Component> CopyComponent() const override {
        return std::make_unique<TimeSpanComponent>(timeSpan);
    }
};

}  // namespace Core
