#pragma once

#include <cstdint>

#include "framework/entities/Component.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"
#include "platform/rx/ReactiveProperty.h"

namespace Project {

// The saved egg bag of an engineer: a little-endian signed 32-bit count. The count never goes
// below 0: taking an egg from an empty bag and a damaged negative count in a save both give 0.
class EngineerStatus final : public Core::BinaryComponent {
public:
    EngineerStatus() = default;
    explicit EngineerStatus(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::EngineerStatus; }
    void SaveBinary(Core::BinaryWriter& writer, const Core::SerializationContext*) const override {
        writer.WriteInt32(currentEggsNumber.Value());
    }
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext*) override {
        const std::int32_t read = reader.ReadInt32();
        currentEggsNumber.SetValue(read < 0 ? 0 : read);
    }

    void PutEgg() {
        if (currentEggsNumber.Value() > 0)
            currentEggsNumber.SetValue(currentEggsNumber.Value() - 1);
    }

    Platform::Rx::ReactiveProperty<std::int32_t> currentEggsNumber{0};
};

}  // namespace Project
