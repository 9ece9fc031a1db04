#pragma once

#include "framework/entities/Component.h"
#include "framework/serialization/TypeUtilities.h"
#include "framework/system/DateTime.h"
#include "framework/system/TimeSpan.h"

namespace Core {

// A date and time, such as the time a save was written.
class DateTimeComponent final : public BinaryComponent {
public:
    DateTimeComponent() = default;
    explicit DateTimeComponent(DateTime value) : dateTime(value) {}
    explicit DateTimeComponent(BlankTag) {}

    TypeAlias GetTypeAlias() const override { return TypeAlias::DateTimeComponent; }
    DateTime Date() const { return dateTime.Date(); }
    TimeSpan TimeOfDay() const { return dateTime.TimeOfDay(); }

    // Body: int64 ticks, without the kind.
    void SaveBinary(BinaryWriter& writer, const SerializationContext* context) const override;
    void LoadBinary(BinaryReader& reader, const SerializationContext* context) override;

    DateTime dateTime;
};

}  // namespace Core
