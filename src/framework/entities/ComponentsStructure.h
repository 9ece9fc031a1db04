#pragma once

#include <cstdint>
#include <memory>

#include "framework/entities/Component.h"
#include "framework/serialization/IBinarySerializable.h"
#include "framework/serialization/TypeAliasCollection.h"
#include "framework/serialization/TypeUtilities.h"

namespace Core {

// The components an entity holds without taking memory of their own: most entities have fewer.
inline constexpr std::size_t InlineComponents = 8;

// An entity's own components: aliases ascending in one flat array, the components at the same
// places in another, searched by binary search. Reads allocate nothing; the first few places
// live inside the storage (and so inside the entity).
class ComponentsStructure
    : public TypeAliasCollection<std::unique_ptr<Component>, InlineComponents>,
      public IBinarySerializable {
public:
    static constexpr std::int32_t DefaultCapacity = 20;

    ComponentsStructure() : TypeAliasCollection(DefaultCapacity) {}
    explicit ComponentsStructure(std::int32_t capacity) : TypeAliasCollection(capacity) {}
    explicit ComponentsStructure(BlankTag) : TypeAliasCollection(0) {}
    ComponentsStructure(ComponentsStructure&&) noexcept = default;
    ComponentsStructure& operator=(ComponentsStructure&&) noexcept = default;

    TypeAlias GetTypeAlias() const override;

    // Calls the action for each component in ascending alias order.
    template <typename Action>
    void ForEach(Action&& action) const {
        for (std::int32_t i = 0; i < Size(); ++i)
            action(*ElementAt(i));
    }

    // Body: uint8 room (the capacity), uint8 count, then count component records in ascending
    // alias order. More than 255 components cannot be saved (SerializationError).
    void SaveBinary(BinaryWriter& writer, const SerializationContext* context) const override;
    // Puts the component after the last one when its alias is above every stored alias (the
    // capacity grows as by an insertion); false, and nothing changed, otherwise.
    bool TryAppend(TypeAlias alias, std::unique_ptr<Component>& component) {
        if (Size() > 0 && !(LastAlias() < alias)) return false;
        EnsureCapacity(Size() + 1);
        AppendUnchecked(alias, std::move(component));
        return true;
    }

    // Records out of ascending order, or two of one alias, are a SerializationError: the
    // binary search would silently miss components afterwards.
    void LoadBinary(BinaryReader& reader, const SerializationContext* context) override;
    // Reads the storage's own record (alias, then body) into this storage, as the typed read of
    // a ComponentsStructure record would, without making a new storage.
    void LoadRecord(BinaryReader& reader, const SerializationContext* context);
};

}  // namespace Core
