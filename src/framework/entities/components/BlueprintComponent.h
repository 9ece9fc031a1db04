/*
 * Declares the component that ties an entity to its blueprint: EntityBuilder writes the asset id
 * into it, and the binary save and load carry that single number.
 */
#pragma once

#include <cstdint>

#include "framework/entities/Component.h"
#include "framework/serialization/TypeUtilities.h"

namespace Core {

// The asset id of the blueprint that made the entity.
class BlueprintComponent final : public BinaryComponent {
public:
    BlueprintComponent() = default;
    explicit BlueprintComponent(std::int32_t hash) : blueprintHash(hash) {}
    explicit BlueprintComponent(BlankTag) {}

    TypeAlias GetTypeAlias() const override;
    // Body: int32 hash.
    void SaveBinary(BinaryWriter& writer, const SerializationContext* context) const override;
    void LoadBinary(BinaryReader& reader, const SerializationContext* context) override;

    // Stays 0 until it is given a hash, stamped by EntityBuilder or read by LoadBinary.
    std::int32_t blueprintHash = 0;

protected:
    std::unique_ptr<Component> CopyComponent() const override {
        return std::make_unique<BlueprintComponent>(blueprintHash);
    }
};

}  // namespace Core
