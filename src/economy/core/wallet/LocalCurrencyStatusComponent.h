#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "economy/core/wallet/CurrencyData.h"
#include "framework/entities/Component.h"
#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeUtilities.h"

namespace Project {

// The Cash of one center, on the center's entity.
class LocalCurrencyStatusComponent : public Core::BinaryComponent, public Core::IJsonSerializable {
public:
    std::unique_ptr<CurrencyData> money;

    // A zero balance; the center's blueprint sets the real start.
    LocalCurrencyStatusComponent();
    explicit LocalCurrencyStatusComponent(Core::BlankTag) {}

    Core::TypeAlias GetTypeAlias() const override;

    // The balance as one BigNumber record; read back as a new Cash entry.
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;

    // {"money": amount}; an absent field keeps the entry.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;
};

class LocalCurrencyStatusComponentBuilder
    : public Core::ComponentBuilderOf<LocalCurrencyStatusComponent> {};

}  // namespace Project
