/*
 * Reads and writes a block's settings, its saved breach state and the reward descriptions for its
 * screen. Settings and rewards travel as JSON, with a "type" text choosing the reward class, while
 * the breach state is binary and depends on SaveBinary and LoadBinary keeping the same field
 * order. The rewards hold little data of their own: the obelisk level and the room name are looked
 * up when asked for, from the current center and the room's blueprint.
 */
#include "facility/blocks/BlockComponents.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "facility/centers/CenterController.h"
#include "facility/modules/ModuleComponents.h"
#include "facility/modules/NumerousModuleSettings.h"
#include "facility/rooms/ObeliskController.h"
#include "framework/entities/builders/BlueprintSource.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinarySerializationExtensions.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/time/SimpleTimer.h"
#include "lifecycle/time/TimeSystem.h"
#include "platform/assets/JsonFields.h"

namespace Project {

using Extensions = Core::BinarySerializationExtensions;

Core::TypeAlias BlockSettings::GetTypeAlias() const {
    return Core::TypeAlias::BlockSettings;
}

nlohmann::json BlockSettings::ToJson() const {
    return {{"endless", endless}};
}

void BlockSettings::FromJson(const nlohmann::json& json) {
    Platform::Engine::RequireJsonObject(json, {"endless"}, "BlockSettings");
    // A missing key leaves endless as it was, which is false on a fresh object.
    if (const auto it = json.find("endless"); it != json.end()) {
        if (!it->is_boolean()) throw std::invalid_argument("endless: expected true or false");
        endless = it->get<bool>();
    }
}

std::unique_ptr<Core::Component> BlockSettings::CopyComponent() const {
    return std::make_unique<BlockSettings>(*this);
}

Core::TypeAlias BlockStatus::GetTypeAlias() const {
    return Core::TypeAlias::BlockStatus;
}

void BlockStatus::SaveBinary(Core::BinaryWriter& writer,
                             const Core::SerializationContext* context) const {
    // A paused breach is saved as a fresh timer starting now: with 30 seconds left at 12:00:00 it
    // runs until 12:00:30. Writing breachTimer itself would let the pause count as elapsed time.
    // The live timer is not touched, and a time left without a timer is ignored.
    if (pausedTimeLeft && breachTimer) {
        // Without a time system the timer's own start stands in for now, so the saved length is
        // still the time left.
        const Core::DateTime now = Game::TimeSystem() != nullptr ? Game::TimeSystem()->DateTimeNow()
                                                                 : breachTimer->StartTime();
        const SimpleTimer running(now, now + *pausedTimeLeft, nullptr);
        Extensions::WriteObjectIfExists(writer, &running, context);
    } else {
        Extensions::WriteObjectIfExists(writer, breachTimer.get(), context);
    }
    writer.WriteInt32(static_cast<std::int32_t>(breachMonster));
}

void BlockStatus::LoadBinary(Core::BinaryReader& reader,
                             const Core::SerializationContext* context) {
    // Both values are read, in the order SaveBinary wrote them, before either member is assigned,
    // so a read that throws leaves the status unchanged.
    std::unique_ptr<SimpleTimer> timer =
        Extensions::ReadObjectIfExists<SimpleTimer>(reader, context);
    const std::int32_t monster = reader.ReadInt32();
    // An absent timer clears the one held before, so loading over a running breach does not keep
    // the old timer.
    breachTimer = timer ? std::shared_ptr<SimpleTimer>(std::move(timer)) : nullptr;
    breachMonster = static_cast<AgentType>(monster);
}

// The type is settled first because each kind accepts a different set of keys; a new kind needs a
// branch here and a ToJson that writes the same type text.
std::shared_ptr<BlockRewardDescription> BlockRewardDescription::FromJson(
    const nlohmann::json& json) {
    if (!json.is_object()) throw std::invalid_argument("expected a reward object");
    const auto type = json.find("type");
    if (type == json.end() || !type->is_string())
        throw std::invalid_argument("type: expected ObeliskLevel, UnlockModule or SimpleText");
    const std::string kind = type->get<std::string>();
    if (kind == "ObeliskLevel") {
        Platform::Engine::RequireJsonObject(json, {"type"}, "description");
        return std::make_shared<ObeliskLevelBlockReward>();
    }
    if (kind == "UnlockModule") {
        Platform::Engine::RequireJsonObject(json, {"type", "config"}, "description");
        auto reward = std::make_shared<UnlockModuleBlockReward>();
        reward->config = ConfigId(json, "config", "");
        return reward;
    }
    if (kind == "SimpleText") {
        Platform::Engine::RequireJsonObject(json, {"type", "text"}, "description");
        auto reward = std::make_shared<SimpleTextBlockReward>();
        const auto text = json.find("text");
        if (text == json.end() || !text->is_object())
            throw std::invalid_argument("text: expected {\"key\", \"text\"}");
        Platform::Engine::RequireJsonObject(*text, {"key", "text"}, "text");
        // Either part may be left out and is then empty, but the text object itself is required.
        reward->text.localizationKey = text->value("key", std::string());
        reward->text.tempValue = text->value("text", std::string());
        return reward;
    }
    throw std::invalid_argument("type: expected ObeliskLevel, UnlockModule or SimpleText, not " +
                                kind);
}

nlohmann::json ObeliskLevelBlockReward::ToJson() const {
    return {{"type", "ObeliskLevel"}};
}

// Looked up on each call, so the shown level follows the obelisk. Without one, From gives 0 and To
// gives 1; at level 3 they give 3 and 4.
int ObeliskLevelBlockReward::From() const {
    IBlockObelisk* obelisk =
        BlockObelisk::For(dynamic_cast<CenterController*>(Game::CurrentCenter()));
    return obelisk != nullptr ? obelisk->Level() : 0;
}

nlohmann::json UnlockModuleBlockReward::ToJson() const {
    return {{"type", "UnlockModule"}, {"config", config}};
}

// The name comes from the blueprint, so it can be shown before the room itself exists.
std::string UnlockModuleBlockReward::ModuleName() const {
    const Core::EntityBuilder* blueprint = Core::BlueprintSource::Find(config);
    if (blueprint == nullptr) return {};
    const auto* settings = dynamic_cast<const BasicModuleSettings*>(
        blueprint->GetComponent(Core::TypeAlias::BasicModuleSettings));
    if (settings == nullptr) return {};
    // moduleName is given for both strings of the localizable text, so no separate fallback
    // wording is supplied.
    return Larkspire::Utilities::Localization::LocalizableText{false, settings->moduleName,
                                                               settings->moduleName}
        .Localize();
}

// Writes the nested key and text pair that FromJson expects, so a description survives a round
// trip; the localized result is not stored.
nlohmann::json SimpleTextBlockReward::ToJson() const {
    return {{"type", "SimpleText"},
            {"text", {{"key", text.localizationKey}, {"text", text.tempValue}}}};
}

}  // namespace Project
