#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationError.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/time/IntradayTimeSettings.h"
#include "lifecycle/time/IntradayTimeStatus.h"

namespace Project {

Core::TypeAlias IntradayTimeSettings::GetTypeAlias() const {
    return Core::TypeAlias::IntradayTimeSettings;
}

Core::DateTime IntradayTimeSettings::StartTime() const {
    return Core::DateTime(year, month, timeInterval.days, timeInterval.hours, timeInterval.minutes,
                          timeInterval.seconds);
}

std::unique_ptr<Core::Component> IntradayTimeSettings::CopyComponent() const {
    return std::make_unique<IntradayTimeSettings>(*this);
}

Core::TypeAlias IntradayTimeStatus::GetTypeAlias() const {
    return Core::TypeAlias::IntradayTimeStatus;
}

void IntradayTimeStatus::SaveBinary(Core::BinaryWriter& writer,
                                    const Core::SerializationContext*) const {
    writer.WriteInt64(centerTime.Ticks());
}

void IntradayTimeStatus::LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext*) {
    const std::int64_t ticks = reader.ReadInt64();
    if (ticks < Core::DateTime::MinTicks || ticks > Core::DateTime::MaxTicks) {
        throw Core::SerializationError("IntradayTimeStatus: date-time ticks out of range");
    }
    centerTime = Core::DateTime(ticks);
}

}  // namespace Project
