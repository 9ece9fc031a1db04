#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "facility/blocks/BlockContracts.h"
#include "framework/entities/Component.h"
#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeAliasFwd.h"
#include "framework/serialization/TypeUtilities.h"
#include "framework/system/TimeSpan.h"
#include "studio_library/localization/Localization.h"

namespace Project {

class SimpleTimer;

// A block blueprint's settings (25061, read-only): whether it is the endless block.
class BlockSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    BlockSettings() = default;
    explicit BlockSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override;
    // {"endless": bool}, optional.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    bool endless = false;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override;
};

// A block's saved state (25062): the running breach's timer and the kind of its monster. Body:
// the timer as an optional object (bool flag, then the object), then breachMonster as int32.
// While the breach screen holds the breach (`pausedTimeLeft` set) the timer is written as one
// running from the moment of the save for the time left, so a save or a kill meanwhile loses
// none of it.
class BlockStatus final : public Core::BinaryComponent {
public:
    BlockStatus() = default;
    explicit BlockStatus(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override;
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;

    std::shared_ptr<SimpleTimer> breachTimer;
    AgentType breachMonster = AgentType::None;
    // Not saved as such: the time left of a paused breach.
    std::optional<Core::TimeSpan> pausedTimeLeft;
};

class BlockSettingsBuilder : public Core::ComponentBuilderOf<BlockSettings> {};
class BlockStatusBuilder : public Core::ComponentBuilderOf<BlockStatus> {};

// What the block screen shows as the reward of clearing a block.
class BlockRewardDescription {
public:
    virtual ~BlockRewardDescription() = default;
    virtual nlohmann::json ToJson() const = 0;
    // {"type": "ObeliskLevel"} | {"type": "UnlockModule", "config": id} |
    // {"type": "SimpleText", "text": {"key", "text"}}; anything else is a std::invalid_argument.
    static std::shared_ptr<BlockRewardDescription> FromJson(const nlohmann::json& json);
};

// The obelisk's next level.
class ObeliskLevelBlockReward final : public BlockRewardDescription {
public:
    nlohmann::json ToJson() const override;
    // The current center's obelisk level (0 without one), and one more.
    int From() const;
    int To() const { return From() + 1; }
};

// A room that clearing the block opens.
class UnlockModuleBlockReward final : public BlockRewardDescription {
public:
    nlohmann::json ToJson() const override;
    // The localized name of the room blueprint's BasicModuleSettings; empty when the blueprint
    // or its settings are missing.
    std::string ModuleName() const;
    std::int32_t config = 0;
};

// A text of its own.
class SimpleTextBlockReward final : public BlockRewardDescription {
public:
    nlohmann::json ToJson() const override;
    std::string Text() const { return text.Localize(); }
    Larkspire::Utilities::Localization::LocalizableText text;
};

// The show data of the block info screen (220): the block, the monsters to show, the send
// action (the chosen mystics; whether a fight started) and an optional hide action.
struct BlockInfoScreenContext {
    BlockController* block = nullptr;
    std::vector<IBlockMonster*> monsters;
    std::function<bool(const std::vector<IAgent*>&)> onSend;
    std::function<void()> onHide;
};

// The notices a tap on a block that is not open gives. The screens install it.
class IBlockNotices {
public:
    virtual ~IBlockNotices() = default;
    virtual void ShowBlockLockedByTutorial() = 0;
    virtual void ShowBlockLockedByObeliskLevel(int level) = 0;

    static IBlockNotices* Current() { return current; }
    static void SetCurrent(IBlockNotices* notices) { current = notices; }

private:
    static inline IBlockNotices* current = nullptr;
};

}  // namespace Project
