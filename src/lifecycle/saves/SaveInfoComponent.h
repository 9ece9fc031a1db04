#pragma once

#include "framework/entities/Component.h"
#include "framework/serialization/TypeUtilities.h"

namespace Project {

// A marker of save entities without fields; registered for its alias only.
class SaveInfoComponent final : public Core::BinaryComponent {
public:
    SaveInfoComponent() = default;
    explicit SaveInfoComponent(Core::BlankTag) {}

    Core::TypeAlias GetTypeAlias() const override;
    void SaveBinary(Core::BinaryWriter&, const Core::SerializationContext*) const override {}
    void LoadBinary(Core::BinaryReader&, const Core::SerializationContext*) override {}
};

}  // namespace Project
