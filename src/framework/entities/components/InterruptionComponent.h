/*
 * Holds one text for an entity, which can be saved in binary form, exchanged as JSON and copied
 * along with the component.
 */
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/entities/Component.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeUtilities.h"
#include "platform/assets/JsonFields.h"

namespace Core {

// Why the entity's flow was interrupted, such as "Cancel".
class InterruptionComponent final : public BinaryComponent, public IJsonSerializable {
public:
    InterruptionComponent() = default;
    // Taken by value and moved on, so a temporary string is not copied.
    explicit InterruptionComponent(std::string context) : interruptionContext(std::move(context)) {}
    // The text stays empty, as with the default constructor.
    explicit InterruptionComponent(BlankTag) {}

    TypeAlias GetTypeAlias() const override;
    // Body: one string.
    void SaveBinary(BinaryWriter& writer, const SerializationContext* context) const override;
    void LoadBinary(BinaryReader& reader, const SerializationContext* context) override;
    // {"interruptionContext": text}.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    std::string interruptionContext;

protected:
    // Copies through the text constructor, so a field added later must be carried over here too,
    // or copies lose it.
    std::unique_ptr<Component> CopyComponent() const override {
        return std::make_unique<InterruptionComponent>(interruptionContext);
    }
};

}  // namespace Core
