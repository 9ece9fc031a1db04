#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "economy/core/wallet/CurrencyData.h"
#include "economy/core/wallet/Rarity.h"
#include "framework/entities/Component.h"
#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeUtilities.h"
#include "lifecycle/contracts/CenterType.h"
#include "lifecycle/contracts/IGlobalCurrencyStatusComponent.h"

namespace Project {

// The paraenergy entry of one regular center.
class CenterCurrency {
public:
    CenterType centerType = CenterType::None;
    std::unique_ptr<CurrencyData> paraenergy;

    // An entry of the center's paraenergy currency with a zero balance.
    explicit CenterCurrency(CenterType centerType);
    CenterCurrency(CenterType centerType, Core::BigNumber balance);
};

// The global part of the wallet, on the session entity: every currency but Cash, with the
// paraenergy of each regular center at the center's index (CenterType - 40).
class GlobalCurrencyStatusComponent : public Core::BinaryComponent,
                                      public Core::IJsonSerializable,
                                      public IGlobalCurrencyStatusComponent {
public:
    std::unique_ptr<CurrencyData> data;
    std::unique_ptr<CurrencyData> gems;
    std::unique_ptr<CurrencyData> tropheysRare;
    std::unique_ptr<CurrencyData> tropheysEpic;
    std::unique_ptr<CurrencyData> tropheysLegendary;
    std::vector<CenterCurrency> centers;

    // The five entries with zero balances and no center; the blueprint sets the real start.
    GlobalCurrencyStatusComponent();
    explicit GlobalCurrencyStatusComponent(Core::BlankTag) {}

    Core::TypeAlias GetTypeAlias() const override;

    // The trophy entry of the rarity; null for another value.
    CurrencyData* GetTropheyData(Rarity rarity) const;
    // The paraenergy entry at the center's index; null when the list holds none there.
    CurrencyData* GetParaenergyData(CenterType type) const;
    // The compensation of an unreadable old save.
    void AddGems(const Core::BigNumber& amount) override;

    // The five balances, an int32 count, then each center's balance, every balance as a
    // BigNumber record. Reading rebuilds every entry (center i gets CenterType 40 + i); a list of
    // more than three centers has no paraenergy currency for the fourth and fails the read.
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;

    // {"data", "gems", "tropheysRare", "tropheysEpic", "tropheysLegendary": amount,
    //  "centers": [{"centerType": 40 + index, "paraenergy": amount}]}; an amount is a number or
    // {"base", "grade"}. Absent fields keep their entries; faults are std::invalid_argument
    // naming the field.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;
};

class GlobalCurrencyStatusComponentBuilder
    : public Core::ComponentBuilderOf<GlobalCurrencyStatusComponent> {};

}  // namespace Project
