#pragma once

#include <nlohmann/json_fwd.hpp>

#include "framework/entities/Component.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeUtilities.h"

namespace Core {

// The entity's kind, which selects its main controller. The blueprint's only JSON component.
class TypeComponent final : public BinaryComponent, public IJsonSerializable {
public:
    TypeComponent() = default;
    explicit TypeComponent(TypeAlias alias) : alias(alias) {}
    explicit TypeComponent(BlankTag) {}

    TypeAlias GetTypeAlias() const override;
    // A stored None throws std::invalid_argument("Не задан TypeAlias").
    TypeAlias Alias() const;
    TypeAlias StoredAlias() const { return alias; }
    void SetAlias(TypeAlias value) { alias = value; }

    // Body: uint16 alias.
    void SaveBinary(BinaryWriter& writer, const SerializationContext* context) const override;
    void LoadBinary(BinaryReader& reader, const SerializationContext* context) override;
    // {"alias": number}; reading overwrites the field when present.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    TypeAlias alias{};  // None

protected:
    std::unique_ptr<Component> CopyComponent() const override {
        return std::make_unique<TypeComponent>(alias);
    }
};

}  // namespace Core
