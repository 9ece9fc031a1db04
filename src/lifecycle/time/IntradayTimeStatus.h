#pragma once

#include "framework/entities/Component.h"
#include "framework/serialization/TypeUtilities.h"
#include "framework/system/DateTime.h"

namespace Project {

// The saved state of a center's day clock: its current date-time.
class IntradayTimeStatus : public Core::BinaryComponent {
public:
    Core::DateTime centerTime;

    IntradayTimeStatus() = default;
    explicit IntradayTimeStatus(Core::BlankTag) {}

    Core::TypeAlias GetTypeAlias() const override;
    // centerTime as signed 64-bit ticks, little-endian.
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;
};

}  // namespace Project
