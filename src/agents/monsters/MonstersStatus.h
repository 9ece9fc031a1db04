#pragma once

#include <cstdint>
#include <vector>

#include "framework/entities/Component.h"
#include "framework/serialization/TypeUtilities.h"

namespace Project {

// What the bestiary knows of one monster kind.
struct MonsterTypeInfo {
    std::int32_t monsterType = 0;
    bool unlocked = false;
    bool parametersUnlocked = false;
    bool parametersCanTakeCurrencyReward = false;
    bool loreUnlocked = false;
    bool loreCanTakeCurrencyReward = false;
};

// The bestiary of the session (40004): the monster kinds met. The bestiary's operations come
// with the agents' own task. Body: count int32, then each entry: monsterType int32 and five
// bytes (unlocked, parameters unlocked and rewardable, lore unlocked and rewardable).
class MonstersStatus final : public Core::BinaryComponent {
public:
    MonstersStatus() = default;
    explicit MonstersStatus(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override;
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    // A count that the bytes cannot hold fails the read.
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;

    std::vector<MonsterTypeInfo> monsterTypeInfos;
};

}  // namespace Project
