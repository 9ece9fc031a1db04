/*
 * Builds, looks up and serializes the dimensions of one game's state. The general dimension and
 * the realms pass through SaveBinary and LoadBinary in the same order, while the temporary one is
 * rebuilt empty on each load. GetRealm and LoadBinary both rely on IsRealmName and FindRealm to
 * keep foreign names and duplicates out of the list, which is why a lookup may stop at its first
 * match.
 */
#include "lifecycle/saves/GameState.h"

#include "framework/serialization/TypeAlias.h"

#include <stdexcept>
#include <string>

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinarySerializationExtensions.h"
#include "framework/serialization/BinarySerializerRuntime.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationError.h"

namespace Project {

using Core::DimensionName;

GameState::GameState()
    : temp(std::make_unique<Core::Dimension>(DimensionName::GameTemp)),
      general(std::make_unique<Core::Dimension>(DimensionName::General)) {}

// Leaves temp and general null for LoadBinary to fill; until then Temp(), General() and SaveBinary
// would dereference null.
GameState::GameState(Core::BlankTag) {}

bool GameState::IsRealmName(DimensionName name) {
    return name == DimensionName::Realm1 || name == DimensionName::Realm2 ||
           name == DimensionName::Event1;
}

Core::Dimension* GameState::FindRealm(DimensionName name) const {
    for (const auto& realm : realms)
        if (realm->GetDimensionName() == name) return realm.get();
    return nullptr;
}

Core::Dimension& GameState::GetRealm(DimensionName name) {
    if (Core::Dimension* found = FindRealm(name)) return *found;
    if (!IsRealmName(name))
        throw std::invalid_argument(std::string("Нет Dimension для – ") +
                                    (Core::IsDefinedDimensionName(static_cast<std::uint8_t>(name))
                                         ? Core::DimensionNameToString(name)
                                         : std::to_string(static_cast<int>(name))));
    // Reached only when FindRealm found nothing, so a name is appended once. The list holds
    // pointers, so references handed out earlier stay valid when the vector grows. Asking for
    // Realm2 and then Realm1 keeps and saves them in that order.
    realms.push_back(std::make_unique<Core::Dimension>(name));
    return *realms.back();
}

void GameState::SaveBinary(Core::BinaryWriter& writer,
                           const Core::SerializationContext* context) const {
    Core::BinarySerializerRuntime::Serialize(*general, writer, context);
    writer.WriteInt32(static_cast<std::int32_t>(realms.size()));
    for (const auto& realm : realms)
        Core::BinarySerializerRuntime::Serialize(*realm, writer, context);
}

// Members are replaced as they are read, so after a throw the object may mix old and new data and
// must not be used as a loaded state.
void GameState::LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) {
    temp = std::make_unique<Core::Dimension>(DimensionName::GameTemp);
    general = Core::BinarySerializerRuntime::Deserialize<Core::Dimension>(reader, context);
    if (general->GetDimensionName() != DimensionName::General)
        throw Core::SerializationError(
            "GameState: the general dimension is named " +
            std::to_string(static_cast<int>(general->GetDimensionName())));
    const std::int32_t count = Core::BinarySerializationExtensions::ReadCollectionLength(
        reader, false, Core::BinarySerializationExtensions::MinRecordSize);
    realms.clear();
    realms.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        auto realm = Core::BinarySerializerRuntime::Deserialize<Core::Dimension>(reader, context);
        const DimensionName name = realm->GetDimensionName();
        // GetRealm answers the first of a name: a second one, or a non-realm, would be lost.
        if (!IsRealmName(name) || FindRealm(name))
            throw Core::SerializationError("GameState: realm " +
                                           std::to_string(static_cast<int>(name)) +
                                           " is no realm or is stored twice");
        // Appended only after the check, since FindRealm would otherwise find this very realm and
        // report it as stored twice.
        realms.push_back(std::move(realm));
    }
}

}  // namespace Project

// The keys of the saved and registered classes declared in GameState.h.
Core::TypeAlias Project::GameState::GetTypeAlias() const {
    return Core::TypeAlias::GameState;
}
