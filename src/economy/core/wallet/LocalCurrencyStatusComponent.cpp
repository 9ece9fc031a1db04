/*
 * Stores one Cash balance as an owned CurrencyData entry and converts it to and from the binary
 * save and JSON. Writers treat a null entry, as the BlankTag constructor leaves it, as zero;
 * readers install a new entry instead of changing the old one.
 */
#include "economy/core/wallet/LocalCurrencyStatusComponent.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "economy/core/wallet/AmountJson.h"
#include "economy/core/wallet/BigNumberObject.h"
#include "framework/serialization/TypeAlias.h"
#include "platform/assets/JsonFields.h"

namespace Project {

LocalCurrencyStatusComponent::LocalCurrencyStatusComponent()
    : money(std::make_unique<CurrencyData>(Currency::Cash, Core::BigNumber::Zero)) {}

Core::TypeAlias LocalCurrencyStatusComponent::GetTypeAlias() const {
    return Core::TypeAlias::LocalCurrencyStatusComponent;
}

void LocalCurrencyStatusComponent::SaveBinary(Core::BinaryWriter& writer,
                                              const Core::SerializationContext* context) const {
    BigNumberObject::Write(writer, money ? money->Value() : Core::BigNumber::Zero, context);
}

void LocalCurrencyStatusComponent::LoadBinary(Core::BinaryReader& reader,
                                              const Core::SerializationContext* context) {
    // Read into a local first, so a read that throws leaves the present entry in place.
    const Core::BigNumber balance = BigNumberObject::Read(reader, context);
    money = std::make_unique<CurrencyData>(Currency::Cash, balance);
}

nlohmann::json LocalCurrencyStatusComponent::ToJson() const {
    return {{"money", money ? money->Value() : Core::BigNumber::Zero}};
}

void LocalCurrencyStatusComponent::FromJson(const nlohmann::json& json) {
    Platform::Engine::RequireJsonObject(json, {"money"}, "LocalCurrencyStatusComponent");
    Core::BigNumber balance;
    // Read has to stand on the left: with !money first, a blank component would skip it and lose
    // the amount in the JSON.
    if (AmountJson::Read(json, "money", "", balance) || !money)
        money = std::make_unique<CurrencyData>(Currency::Cash, balance);
}

}  // namespace Project
