#pragma once

#include "framework/entities/Component.h"
#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeUtilities.h"
#include "framework/system/DateTime.h"

namespace Project {

// The start of a center's day clock, from its blueprint (read-only, never saved).
class IntradayTimeSettings : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    // Its days give the day of the month, the rest the time of day.
    struct TimeInterval {
        int days = 1;
        int hours = 0;
        int minutes = 0;
        int seconds = 0;
    };

    static constexpr int TimeSpeedFactor = 120;  // game seconds per real second

    int year = 2020;
    int month = 1;
    TimeInterval timeInterval;

    IntradayTimeSettings() = default;
    explicit IntradayTimeSettings(Core::BlankTag) : year(0), month(0), timeInterval{0, 0, 0, 0} {}

    Core::TypeAlias GetTypeAlias() const override;
    Core::DateTime StartTime() const;

    // {"year", "month", "timeInterval": {"days", "hours", "minutes", "seconds"}}; absent fields
    // keep their values. A field of the wrong kind, or a start that is no date, raises
    // std::invalid_argument naming the field.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override;
};

// The blueprint entry of the settings.
class IntradayTimeSettingsBuilder : public Core::ComponentBuilderOf<IntradayTimeSettings> {};

}  // namespace Project
