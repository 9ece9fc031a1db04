#pragma once

#include <nlohmann/json_fwd.hpp>

#include "framework/entities/Component.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeUtilities.h"
#include "framework/system/DateTime.h"
#include "framework/system/TimeSpan.h"
#include "platform/assets/JsonFields.h"

namespace Core {

// A date and time, such as the time a save was written.
class DateTimeComponent final : public BinaryComponent, public IJsonSerializable {
public:
    DateTimeComponent() = default;
    explicit DateTimeComponent(DateTime value) : dateTime(value) {}
    explicit DateTimeComponent(BlankTag) {}

    TypeAlias GetTypeAlias() const override;
    DateTime Date() const { return dateTime.Date(); }
    TimeSpan TimeOfDay() const { return dateTime.TimeOfDay(); }

    // Body: int64 ticks, without the kind.
    void SaveBinary(BinaryWriter& writer, const SerializationContext* context) const override;
    void LoadBinary(BinaryReader& reader, const SerializationContext* context) override;
    // {"ticks": int64}; ticks outside the calendar throw std::out_of_range.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    DateTime dateTime;

protected:
    // The kind is not saved, so a copy has none.
    std::unique_ptr<Component> CopyComponent() const override {
        return std::make_unique<DateTimeComponent>(DateTime(dateTime.Ticks()));
    }
};

}  // namespace Core
