#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/entities/Component.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeUtilities.h"
#include "framework/system/InlineVector.h"

namespace Core {

// Where an entity's scene object comes from. Values 0 to 3 are retired and never set.
enum class SceneObjectInitializationMode : std::uint8_t {
    OBSOLETE_1 = 0,
    OBSOLETE_2 = 1,
    OBSOLETE_3 = 2,
    OBSOLETE_4 = 3,
    SceneObjectSource = 10,  // fetched from the blueprint's source and given back there
    Injected = 20,           // handed in from outside, not given back
};

// Per entity: whether the next initialisation is the first, which extra controllers to create
// and whether and how the entity has a scene object.
class InitializedComponent final : public BinaryComponent, public IJsonSerializable {
public:
    InitializedComponent() = default;
    explicit InitializedComponent(BlankTag) : firstTimeInitialization(false) {}

    TypeAlias GetTypeAlias() const override;
    // Body: bool first time, bool involve scene object, uint8 mode, uint8 count, count uint16
    // aliases. More than 255 controllers cannot be saved (SerializationError).
    void SaveBinary(BinaryWriter& writer, const SerializationContext* context) const override;
    void LoadBinary(BinaryReader& reader, const SerializationContext* context) override;
    // The authored form: {"firstTimeInitialization", "initializedControllers": [alias names or
    // numbers], "involveSceneObject", "mode": name or number}; absent fields stay as they are.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    bool firstTimeInitialization = true;
    // Blueprints list a few controllers each: they stay inside the component.
    InlineVector<TypeAlias, 4> initializedControllers;
    bool involveSceneObject = false;
    SceneObjectInitializationMode mode = SceneObjectInitializationMode::OBSOLETE_1;

protected:
    std::unique_ptr<Component> CopyComponent() const override;
};

}  // namespace Core
