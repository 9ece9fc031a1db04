/*
 * Holds what is known about each monster kind: whether it is unlocked, and for its parameters and
 * lore whether they are open and their reward can be taken. Entries are made on first request and
 * saved as a flat list. Changes are announced through two subjects shared by all instances.
 */
#include "agents/monsters/MonstersStatus.h"

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"

namespace Project {

// LoadBinary reads the same fields in the same order, so a change here needs the same change
// there.
void MonstersStatus::SaveBinary(Core::BinaryWriter& writer,
                                const Core::SerializationContext*) const {
    writer.WriteInt32(static_cast<std::int32_t>(monsterTypeInfos.size()));
    for (const auto& info : monsterTypeInfos) {
        writer.WriteInt32(info->monsterType);
        writer.WriteBool(info->unlocked);
        writer.WriteBool(info->parameters.IsUnlocked());
        writer.WriteBool(info->parameters.CanTake());
        writer.WriteBool(info->lore.IsUnlocked());
        writer.WriteBool(info->lore.CanTake());
    }
}

void MonstersStatus::LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext*) {
    const std::int32_t count = reader.ReadInt32();
    // One entry is an int32 and five bools, 4 + 5 × 1 = 9 bytes. The check stands before the
    // reserve, which would otherwise take its size from an unchecked count.
    reader.RequireItems(count, 9);
    std::vector<std::unique_ptr<MonsterTypeInfo>> read;
    read.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        auto info = std::make_unique<MonsterTypeInfo>();
        info->monsterType = reader.ReadInt32();
        info->unlocked = reader.ReadBool();
        info->parameters.Unlocked().SetValue(reader.ReadBool());
        info->parameters.CanTakeCurrencyReward().SetValue(reader.ReadBool());
        info->lore.Unlocked().SetValue(reader.ReadBool());
        info->lore.CanTakeCurrencyReward().SetValue(reader.ReadBool());
        read.push_back(std::move(info));
    }
    // The list is replaced only once everything is read, so an exception part way leaves the old
    // one whole. References returned earlier by Info end here.
    monsterTypeInfos = std::move(read);
}

// Never fails: an unknown kind gets a new, locked entry, which is then saved too. The entries sit
// behind pointers, so a returned reference stays good when the vector grows.
MonsterTypeInfo& MonstersStatus::Info(AgentType type) {
    const auto key = static_cast<std::int32_t>(type);
    for (const auto& info : monsterTypeInfos)
        if (info->monsterType == key) return *info;
    auto info = std::make_unique<MonsterTypeInfo>();
    info->monsterType = key;
    monsterTypeInfos.push_back(std::move(info));
    return *monsterTypeInfos.back();
}

// Announces a kind once. A death followed by a catch of the same kind sends one unlock notice but
// two info changes.
void MonstersStatus::Unlock(MonsterTypeInfo& info) {
    if (info.unlocked) return;
    info.unlocked = true;
    OnUnlockedMonster().OnNext({});
}

void MonstersStatus::UnlockParameters(AgentType type) {
    MonsterTypeInfo& info = Info(type);
    Unlock(info);
    info.parameters.Unlock();
    // Sent last, so listeners find both the kind and its parameters open. It goes out on repeated
    // deaths too.
    OnMonsterInfoChanged().OnNext({});
}

void MonstersStatus::UnlockLore(AgentType type) {
    MonsterTypeInfo& info = Info(type);
    Unlock(info);
    info.lore.Unlock();
    OnMonsterInfoChanged().OnNext({});
}

void MonstersStatus::TakeCurrency(UnlockedInfo& part) {
    part.TakeCurrencyReward();
    OnMonsterInfoChanged().OnNext({});
}

// Sets the flag directly instead of calling Unlock, so neither of the two subjects fires. The
// rewards count as taken and are not offered afterwards.
void MonstersStatus::UnlockEverything(AgentType type) {
    MonsterTypeInfo& info = Info(type);
    info.unlocked = true;
    for (UnlockedInfo* part : {&info.parameters, &info.lore}) {
        part->Unlock();
        part->TakeCurrencyReward();
    }
}

// A function-local static, made on first use. Since it belongs to no instance, subscribers stay
// connected when the status object is replaced.
Platform::Rx::Subject<Platform::Rx::Unit>& MonstersStatus::OnMonsterInfoChanged() {
    static Platform::Rx::Subject<Platform::Rx::Unit> subject;
    return subject;
}

Platform::Rx::Subject<Platform::Rx::Unit>& MonstersStatus::OnUnlockedMonster() {
    static Platform::Rx::Subject<Platform::Rx::Unit> subject;
    return subject;
}

}  // namespace Project

// The keys of the saved and registered classes declared in MonstersStatus.h.
Core::TypeAlias Project::MonstersStatus::GetTypeAlias() const {
    return Core::TypeAlias::MonstersStatus;
}
