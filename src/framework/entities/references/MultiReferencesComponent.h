#pragma once

#include <vector>

#include "framework/entities/Component.h"
#include "framework/entities/EntityId.h"
#include "framework/entities/OrderedMap.h"
#include "framework/entities/references/RefContext.h"
#include "framework/serialization/TypeUtilities.h"

namespace Core {

// Lists of referenced entities by context, saved in the map's order.
class MultiReferencesComponent final : public BinaryComponent {
public:
    using Map = OrderedMap<RefContext, std::vector<EntityId>, RefContextEqualityComparer,
                           RefContextEqualityComparer>;

    MultiReferencesComponent() = default;
    explicit MultiReferencesComponent(BlankTag) {}

    TypeAlias GetTypeAlias() const override;
    // Body: int32 context count; per context int32 context, int32 id count, each id as a
    // record. A context met twice on reading is a SerializationError.
    void SaveBinary(BinaryWriter& writer, const SerializationContext* context) const override;
    void LoadBinary(BinaryReader& reader, const SerializationContext* context) override;

    Map references;

protected:
    // Compacted in the map's order, as a load makes it.
    std::unique_ptr<Component> CopyComponent() const override;
};

}  // namespace Core
