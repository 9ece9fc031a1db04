#include "agents/monsters/MonstersStatus.h"

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"

namespace Project {

void MonstersStatus::SaveBinary(Core::BinaryWriter& writer,
                                const Core::SerializationContext*) const {
    writer.WriteInt32(static_cast<std::int32_t>(monsterTypeInfos.size()));
    for (const MonsterTypeInfo& info : monsterTypeInfos) {
        writer.WriteInt32(info.monsterType);
        writer.WriteBool(info.unlocked);
        writer.WriteBool(info.parametersUnlocked);
        writer.WriteBool(info.parametersCanTakeCurrencyReward);
        writer.WriteBool(info.loreUnlocked);
        writer.WriteBool(info.loreCanTakeCurrencyReward);
    }
}

void MonstersStatus::LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext*) {
    const std::int32_t count = reader.ReadInt32();
    reader.RequireItems(count, 9);
    std::vector<MonsterTypeInfo> read(static_cast<std::size_t>(count));
    for (MonsterTypeInfo& info : read) {
        info.monsterType = reader.ReadInt32();
        info.unlocked = reader.ReadBool();
        info.parametersUnlocked = reader.ReadBool();
        info.parametersCanTakeCurrencyReward = reader.ReadBool();
        info.loreUnlocked = reader.ReadBool();
        info.loreCanTakeCurrencyReward = reader.ReadBool();
    }
    monsterTypeInfos = std::move(read);
}

}  // namespace Project

// The keys of the saved and registered classes declared in MonstersStatus.h.
Core::TypeAlias Project::MonstersStatus::GetTypeAlias() const {
    return Core::TypeAlias::MonstersStatus;
}
