#pragma once

#include <memory>
#include <vector>

#include "framework/entities/Dimension.h"
#include "framework/entities/DimensionName.h"
#include "framework/serialization/IBinarySerializable.h"
#include "framework/serialization/TypeUtilities.h"

namespace Project {

// The whole saved state of one game: the general dimension, the realm dimensions in the order
// they were first requested, and a temporary game dimension that is never written.
class GameState final : public Core::IBinarySerializable {
public:
    // New, empty GameTemp and General dimensions and no realm.
    GameState();
    explicit GameState(Core::BlankTag);
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    Core::TypeAlias GetTypeAlias() const override;

    Core::Dimension& Temp() const { return *temp; }
    Core::Dimension& General() const { return *general; }
    // The first realm of that name; a new empty one is appended when there is none, so a realm
    // exists (and is saved) only once it was used. Only Realm1, Realm2 and Event1 are realms
    // (std::invalid_argument otherwise).
    Core::Dimension& GetRealm(Core::DimensionName name);
    // The realm of that name, or null; never creates one.
    Core::Dimension* FindRealm(Core::DimensionName name) const;
    const std::vector<std::unique_ptr<Core::Dimension>>& Realms() const { return realms; }

    static bool IsRealmName(Core::DimensionName name);

    // Body: the general dimension as a record (1000), the realm count as int32, each realm as a
    // record, in list order. The temporary dimension is not written.
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    // Makes a new empty GameTemp. A general dimension of another name, a realm that is no
    // realm or comes twice are SerializationErrors.
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;

private:
    std::unique_ptr<Core::Dimension> temp;
    std::unique_ptr<Core::Dimension> general;
    std::vector<std::unique_ptr<Core::Dimension>> realms;
};

}  // namespace Project
