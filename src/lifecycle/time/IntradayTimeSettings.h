#pragma once

#include "framework/entities/Component.h"
#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/system/DateTime.h"

namespace Project {

// The start of a center's day clock, from its blueprint (read-only, never saved).
class IntradayTimeSettings : public Core::PlainComponent {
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

    Core::TypeAlias GetTypeAlias() const override;
    Core::DateTime StartTime() const;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override;
};

// The blueprint entry of the settings.
class IntradayTimeSettingsBuilder : public Core::ComponentBuilderOf<IntradayTimeSettings> {};

}  // namespace Project
