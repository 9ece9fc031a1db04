#pragma once

#include <memory>

#include "economy/core/store/TimerStatus.h"
#include "framework/entities/Component.h"
#include "framework/serialization/TypeUtilities.h"

namespace Project {

// The saved state of the day and week timers, on the session entity.
class OffersUpdateTimerStatus : public Core::BinaryComponent {
public:
    std::unique_ptr<Project::DayTimer> DayTimer;
    std::unique_ptr<Project::WeekTimer> WeekTimer;

    // Both timers, without pending firings.
    OffersUpdateTimerStatus();
    explicit OffersUpdateTimerStatus(Core::BlankTag) {}

    Core::TypeAlias GetTypeAlias() const override;

    // The day timer's body, then the week timer's; reading makes both anew.
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;
};

}  // namespace Project
