#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "economy/core/store/TimerSettings.h"
#include "framework/entities/Component.h"
#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeUtilities.h"

namespace Project {

// The calendars of the day and week timers, from the session entity's blueprint (read-only).
class OffersUpdateTimerSettings : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    // A day from 2024-01-01 00:00:00 and a week from the same Monday.
    TimerSettings dayTimerSettings;
    TimerSettings weekTimerSettings{2024, 1, {1, 0, 0, 0}, {7, 0, 0, 0}};

    OffersUpdateTimerSettings() = default;
    explicit OffersUpdateTimerSettings(Core::BlankTag)
        : dayTimerSettings{0, 0, {}, {}}, weekTimerSettings{0, 0, {}, {}} {}

    Core::TypeAlias GetTypeAlias() const override;

    // {"dayTimerSettings": {timer}, "weekTimerSettings": {timer}} (see TimerSettings).
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override;
};

class OffersUpdateTimerSettingsBuilder
    : public Core::ComponentBuilderOf<OffersUpdateTimerSettings> {};

}  // namespace Project
