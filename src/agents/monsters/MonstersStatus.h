#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/entities/Component.h"
#include "framework/serialization/TypeUtilities.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "presentation/world/movement/AgentContracts.h"

namespace Project {

// One part of what the bestiary knows of a kind (its parameters or its lore) and whether its
// one-time reward is still to take.
class UnlockedInfo {
public:
    UnlockedInfo() = default;
    UnlockedInfo(bool unlocked, bool canTake) : unlockedValue(unlocked), canTakeValue(canTake) {}

    Platform::Rx::ReactiveProperty<bool>& Unlocked() { return unlockedValue; }
    Platform::Rx::ReactiveProperty<bool>& CanTakeCurrencyReward() { return canTakeValue; }
    bool IsUnlocked() const { return unlockedValue.Value(); }
    bool CanTake() const { return canTakeValue.Value(); }
    bool CurrencyRewardIsAvailable() const { return IsUnlocked() && CanTake(); }
    void Unlock() { unlockedValue.SetValue(true); }
    void TakeCurrencyReward() { canTakeValue.SetValue(false); }

private:
    Platform::Rx::ReactiveProperty<bool> unlockedValue{false};
    Platform::Rx::ReactiveProperty<bool> canTakeValue{true};
};

// What the bestiary knows of one monster kind.
struct MonsterTypeInfo {
    std::int32_t monsterType = 0;
    bool unlocked = false;
    UnlockedInfo parameters;
    UnlockedInfo lore;
};

// The bestiary of the session (40004): the monster kinds met and studied. Entries only ever
// gain (locked to unlocked, reward available to taken). Body: count int32, then each entry:
// monsterType int32 and five bytes (unlocked, parameters unlocked and rewardable, lore unlocked
// and rewardable).
class MonstersStatus final : public Core::BinaryComponent {
public:
    MonstersStatus() = default;
    explicit MonstersStatus(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override;
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    // A count that the bytes cannot hold fails the read. Entries are kept as stored (two of
    // one kind stay two; Info answers the first).
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;

    // The first entry of the kind; a new locked one is appended when there is none.
    MonsterTypeInfo& Info(AgentType type);
    bool IsUnlocked(AgentType type) { return Info(type).unlocked; }
    // A kind's parameters open when one of its monsters dies, its lore when one is caught.
    void UnlockParameters(AgentType type);
    void UnlockLore(AgentType type);
    void TakeCurrency(UnlockedInfo& part);
    // Everything open with the rewards marked taken; nothing is announced.
    void UnlockEverything(AgentType type);
    const std::vector<std::unique_ptr<MonsterTypeInfo>>& MonsterTypeInfos() const {
        return monsterTypeInfos;
    }

    // Shared by every bestiary: any entry changed, a kind met for the first time.
    static Platform::Rx::Subject<Platform::Rx::Unit>& OnMonsterInfoChanged();
    static Platform::Rx::Subject<Platform::Rx::Unit>& OnUnlockedMonster();

    std::vector<std::unique_ptr<MonsterTypeInfo>> monsterTypeInfos;

private:
    void Unlock(MonsterTypeInfo& info);
};

}  // namespace Project
