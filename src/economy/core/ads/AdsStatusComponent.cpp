/*
 * Saves and restores the no-ads flag and the watched count as two values in a fixed order.
 */
#include "economy/core/ads/AdsStatusComponent.h"

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"

namespace Project {

Core::TypeAlias AdsStatusComponent::GetTypeAlias() const {
    return Core::TypeAlias::AdsStatusComponent;
}

void AdsStatusComponent::SaveBinary(Core::BinaryWriter& writer,
                                    const Core::SerializationContext*) const {
    writer.WriteBool(noAdsStatus.Value());
    writer.WriteInt32(totalAdsWatched);
}

void AdsStatusComponent::LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext*) {
    // Reads both values, in the order SaveBinary writes them, before storing either, so a read
    // that throws leaves the component unchanged.
    const bool noAds = reader.ReadBool();
    const std::int32_t watched = reader.ReadInt32();
    noAdsStatus.SetValue(noAds);
    totalAdsWatched = watched;
}

}  // namespace Project
