#pragma once

#include <string>

#include "framework/entities/Component.h"
#include "framework/serialization/TypeUtilities.h"

namespace Project {

// The id of a scene object an entity is linked to. Nothing creates one; it is registered for
// its alias so that stored entities holding one stay readable.
class SceneObjectLink final : public Core::BinaryComponent {
public:
    SceneObjectLink() = default;
    explicit SceneObjectLink(Core::BlankTag) {}

    Core::TypeAlias GetTypeAlias() const override;
    // Body: the id in the serializer's string encoding.
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;

    std::string sceneObjectId;
};

}  // namespace Project
