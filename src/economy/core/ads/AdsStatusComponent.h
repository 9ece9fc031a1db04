#pragma once

#include <cstdint>

#include "framework/entities/Component.h"
#include "framework/serialization/TypeUtilities.h"
#include "platform/rx/ReactiveProperty.h"

namespace Project {

// The player's ads state, on the session entity: whether no-ads was bought and how many
// rewarded ads were watched.
class AdsStatusComponent : public Core::BinaryComponent {
public:
    Platform::Rx::ReactiveProperty<bool> noAdsStatus{false};
    std::int32_t totalAdsWatched = 0;

    AdsStatusComponent() = default;
    explicit AdsStatusComponent(Core::BlankTag) {}

    Core::TypeAlias GetTypeAlias() const override;

    // noAdsStatus as one byte, then totalAdsWatched as an int32.
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;
};

}  // namespace Project
