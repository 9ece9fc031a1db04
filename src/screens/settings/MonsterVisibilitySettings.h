/*
 * Holds a limit on unseen monsters as a session component that is read through an interface,
 * travels as JSON and has a framework builder.
 */
#pragma once

#include <cstdint>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "framework/entities/Component.h"
#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeUtilities.h"
#include "lifecycle/contracts/ISessionControllers.h"

namespace Project {

// How many monsters may be out of the player's sight (25016, read-only, on the session
// entity).
class MonsterVisibilitySettings final : public Core::PlainComponent,
                                        public Core::IJsonSerializable,
                                        public IMonsterVisibilitySettings {
public:
    MonsterVisibilitySettings() = default;
    // The blank form starts at 0 where the default constructor leaves 3, so reading an object
    // without the key ends in a different limit for each.
    explicit MonsterVisibilitySettings(Core::BlankTag) : maxNotVisible(0) {}
    Core::TypeAlias GetTypeAlias() const override;
    int MaxNotVisible() const override { return maxNotVisible; }
    // {"maxNotVisible": n}, not negative.
    nlohmann::json ToJson() const override;
    // Throws std::invalid_argument for a non-object, an unknown key or a value outside 0 to
    // 1000000, and the old value then stands.
    void FromJson(const nlohmann::json& json) override;

    std::int32_t maxNotVisible = 3;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override;
};

class MonsterVisibilitySettingsBuilder
    : public Core::ComponentBuilderOf<MonsterVisibilitySettings> {};

}  // namespace Project
