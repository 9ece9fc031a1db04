#pragma once

#include <vector>

#include "framework/entities/Component.h"
#include "framework/entities/references/EntityReference.h"
#include "framework/serialization/TypeUtilities.h"

namespace Core {

// Single references of an entity, at most one per context.
class ReferencesComponent final : public BinaryComponent {
public:
    ReferencesComponent() = default;
    explicit ReferencesComponent(BlankTag) {}

    TypeAlias GetTypeAlias() const override;
    // The reference of the context, or null.
    EntityReference* Find(RefContext context);

    // Body: uint8 count, then each reference as a record. More than 255 cannot be saved.
    void SaveBinary(BinaryWriter& writer, const SerializationContext* context) const override;
    void LoadBinary(BinaryReader& reader, const SerializationContext* context) override;

    std::vector<EntityReference> references;

protected:
    std::unique_ptr<Component> CopyComponent() const override;
};

}  // namespace Core
