#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "economy/core/wallet/CurrencyCost.h"
#include "facility/facilities/IFacility.h"
#include "framework/entities/Component.h"
#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeAlias.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

namespace Project {

// What a room's facilities have earned and the player has not collected yet: the bubble over
// the room.
class FacilityCurrencyInfo {
public:
    CurrencyCost currencies;
    Platform::Rx::ReactiveProperty<bool> isEmpty{true};
    Platform::Rx::Subject<Platform::Rx::Unit> onCurrenciesChanged;

    // Nothing for a zero amount; else adds it, marks the bubble not empty and signals.
    void AddCurrency(Currency currency, const Core::BigNumber& amount);
    // Grants every amount to the wallet, empties the bubble and signals.
    void TakeCurrencyReward();
};

// The saved state of a room's facilities (20019): one tier per facility slot and the bubble.
// Body: int32 n, n int32 tiers, then the bubble's nine amounts.
class FacilitiesStatus final : public Core::BinaryComponent, public Core::IJsonSerializable {
public:
    using Info = FacilitiesStatusInfo;

    FacilitiesStatus() = default;
    explicit FacilitiesStatus(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::FacilitiesStatus; }
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    // A count that does not fit the bytes left, or a negative tier, is a SerializationError.
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;
    // The template form: {"tiers": [t0, t1, ...]}, tiers not negative.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;
    std::vector<std::int32_t> Tiers() const;

    // Slots are held by pointer: facilities keep theirs across a later Extend.
    std::vector<std::unique_ptr<Info>> facilities;
    std::unique_ptr<FacilityCurrencyInfo> collectedCurrency =
        std::make_unique<FacilityCurrencyInfo>();

    // Adds slots with the given initial tiers up to `count` (a status saved before the room's
    // configs gained facilities); longer lists are kept as they are.
    void Extend(std::size_t count, const std::vector<std::int32_t>& initialTiers);
};

// The blueprint entry of a room's facilities status: its template holds the initial tiers of a
// new room, {"tiers": [t0, t1, ...]}, and an empty bubble.
class FacilitiesStatusBuilder : public Core::ComponentBuilderOf<FacilitiesStatus> {};

}  // namespace Project
