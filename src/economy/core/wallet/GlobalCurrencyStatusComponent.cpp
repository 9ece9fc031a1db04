/*
 * Holds the global balances and the centers' paraenergy as owned CurrencyData entries and carries
 * them to and from the binary save and JSON. One table, GlobalEntries, ties member, currency and
 * JSON name together; the constructor, both binary methods and both JSON methods loop over it.
 * Writers take balances through BalanceOf, so an entry left null by the BlankTag constructor
 * counts as zero. Both readers parse into local values first and replace entry objects at the end,
 * so a pointer got from GetTropheyData or GetParaenergyData must be fetched again after a load.
 */
#include "economy/core/wallet/GlobalCurrencyStatusComponent.h"

#include <array>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "economy/core/wallet/AmountJson.h"
#include "economy/core/wallet/BigNumberObject.h"
#include "framework/serialization/TypeAlias.h"
#include "platform/assets/JsonFields.h"

namespace Project {

namespace {

// The five global entries in body order, with their currencies and JSON names.
struct GlobalEntry {
    std::unique_ptr<CurrencyData> GlobalCurrencyStatusComponent::*field;
    Currency type;
    const char* name;
};
// The row order is the binary layout: balances carry no tag in the save, so swapping the first two
// rows would load old gems as data. A new row also needs its name in the field list FromJson
// passes to RequireJsonObject.
constexpr std::array<GlobalEntry, 5> GlobalEntries = {{
    {&GlobalCurrencyStatusComponent::data, Currency::Data, "data"},
    {&GlobalCurrencyStatusComponent::gems, Currency::Gems, "gems"},
    {&GlobalCurrencyStatusComponent::tropheysRare, Currency::Trophey_Rare, "tropheysRare"},
    {&GlobalCurrencyStatusComponent::tropheysEpic, Currency::Trophey_Epic, "tropheysEpic"},
    {&GlobalCurrencyStatusComponent::tropheysLegendary, Currency::Trophey_Legendary,
     "tropheysLegendary"},
}};

Core::BigNumber BalanceOf(const std::unique_ptr<CurrencyData>& entry) {
    return entry ? entry->Value() : Core::BigNumber::Zero;
}

}  // namespace

CenterCurrency::CenterCurrency(CenterType centerType)
    : CenterCurrency(centerType, Core::BigNumber::Zero) {}

CenterCurrency::CenterCurrency(CenterType centerType, Core::BigNumber balance)
    : centerType(centerType),
      paraenergy(std::make_unique<CurrencyData>(CenterExtensions::ToParaenergyType(centerType),
                                                balance)) {}

GlobalCurrencyStatusComponent::GlobalCurrencyStatusComponent() {
    for (const GlobalEntry& entry : GlobalEntries)
        this->*entry.field = std::make_unique<CurrencyData>(entry.type, Core::BigNumber::Zero);
}

Core::TypeAlias GlobalCurrencyStatusComponent::GetTypeAlias() const {
    return Core::TypeAlias::GlobalCurrencyStatusComponent;
}

// The pointer stays owned by the component, and is also null for a valid rarity whose entry is
// unset.
CurrencyData* GlobalCurrencyStatusComponent::GetTropheyData(Rarity rarity) const {
    switch (rarity) {
        case Rarity::Rare:
            return tropheysRare.get();
        case Rarity::Epic:
            return tropheysEpic.get();
        case Rarity::Legendary:
            return tropheysLegendary.get();
    }
    return nullptr;
}

// A blank component has no gems entry, so one is made first. The gain goes through
// CurrencyData::Add, which reports it to the entry's subscribers.
void GlobalCurrencyStatusComponent::AddGems(const Core::BigNumber& amount) {
    if (!gems) gems = std::make_unique<CurrencyData>(Currency::Gems, Core::BigNumber());
    gems->Add(amount);
}

CurrencyData* GlobalCurrencyStatusComponent::GetParaenergyData(CenterType type) const {
    const int index = CenterExtensions::CenterIndex(type);
    // Tested before the cast to size_t, which would turn -1 into a huge index. With two centers,
    // indexes 0 and 1 pass and 2 answers null.
    if (index < 0 || index >= static_cast<int>(centers.size())) return nullptr;
    return centers[static_cast<std::size_t>(index)].paraenergy.get();
}

void GlobalCurrencyStatusComponent::SaveBinary(Core::BinaryWriter& writer,
                                               const Core::SerializationContext* context) const {
    for (const GlobalEntry& entry : GlobalEntries)
        BigNumberObject::Write(writer, BalanceOf(this->*entry.field), context);
    writer.WriteInt32(static_cast<std::int32_t>(centers.size()));
    for (const CenterCurrency& center : centers)
        BigNumberObject::Write(writer, BalanceOf(center.paraenergy), context);
}

void GlobalCurrencyStatusComponent::LoadBinary(Core::BinaryReader& reader,
                                               const Core::SerializationContext* context) {
    // Read whole before anything is replaced, so a failed read leaves the component as it was.
    std::array<Core::BigNumber, GlobalEntries.size()> balances;
    for (Core::BigNumber& balance : balances)
        balance = BigNumberObject::Read(reader, context);
    const std::int32_t count = reader.ReadInt32();
    // Must precede the reserve, where a negative count would become a huge size_t.
    reader.RequireItems(count, BigNumberObject::Size);
    std::vector<CenterCurrency> read;
    read.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        // The type first: a fourth center has no paraenergy currency (std::out_of_range).
        const CenterType type = CenterExtensions::ToCenterType(i);
        // Called for its exception alone. The constructor below makes the same conversion, but its
        // arguments are evaluated first, so a record would be consumed before the throw.
        CenterExtensions::ToParaenergyType(type);
        read.emplace_back(type, BigNumberObject::Read(reader, context));
    }
    for (std::size_t i = 0; i < GlobalEntries.size(); ++i)
        this->*GlobalEntries[i].field =
            std::make_unique<CurrencyData>(GlobalEntries[i].type, balances[i]);
    centers = std::move(read);
}

nlohmann::json GlobalCurrencyStatusComponent::ToJson() const {
    nlohmann::json json = nlohmann::json::object();
    for (const GlobalEntry& entry : GlobalEntries)
        json[entry.name] = BalanceOf(this->*entry.field);
    nlohmann::json list = nlohmann::json::array();
    // A braced list of pairs that start with strings becomes a JSON object. With no centers the
    // field is still written as [], which FromJson takes as an empty list, not as an absent one.
    for (const CenterCurrency& center : centers)
        list.push_back({{"centerType", static_cast<int>(center.centerType)},
                        {"paraenergy", BalanceOf(center.paraenergy)}});
    json["centers"] = std::move(list);
    return json;
}

void GlobalCurrencyStatusComponent::FromJson(const nlohmann::json& json) {
    Platform::Engine::RequireJsonObject(
        json, {"data", "gems", "tropheysRare", "tropheysEpic", "tropheysLegendary", "centers"},
        "GlobalCurrencyStatusComponent");
    std::array<Core::BigNumber, GlobalEntries.size()> balances;
    std::array<bool, GlobalEntries.size()> present{};
    for (std::size_t i = 0; i < GlobalEntries.size(); ++i)
        present[i] = AmountJson::Read(json, GlobalEntries[i].name, "", balances[i]);

    std::vector<CenterCurrency> read;
    const auto list = json.find("centers");
    if (list != json.end()) {
        if (!list->is_array()) throw std::invalid_argument("centers is not an array");
        if (list->size() > 3)
            throw std::invalid_argument("centers: only the three regular centers have paraenergy");
        for (std::size_t i = 0; i < list->size(); ++i) {
            const nlohmann::json& item = (*list)[i];
            const std::string place = "centers[" + std::to_string(i) + "]";
            const std::string path = place + ".";
            Platform::Engine::RequireJsonObject(item, {"centerType", "paraenergy"}, place);
            const CenterType type = CenterExtensions::ToCenterType(static_cast<int>(i));
            // The place decides the type and this field merely confirms it: item 1 must say 41 or
            // leave it out. Comparing in 64 bits keeps 4294967337 from passing as 41 after
            // narrowing.
            if (const auto field = item.find("centerType"); field != item.end()) {
                if (!field->is_number_integer() ||
                    field->get<std::int64_t>() != static_cast<std::int64_t>(type))
                    throw std::invalid_argument(path + "centerType must be " +
                                                std::to_string(static_cast<int>(type)) +
                                                " (the place in the list)");
            }
            // Stays at the default amount when paraenergy is absent; the center's former balance
            // is not carried over.
            Core::BigNumber balance;
            AmountJson::Read(item, "paraenergy", path, balance);
            read.emplace_back(type, balance);
        }
    }
    // The component is first changed here, so a fault found above leaves it as it was. An entry
    // whose field is absent remains the same object, subscriptions included; a null one is
    // created.
    for (std::size_t i = 0; i < GlobalEntries.size(); ++i) {
        auto& entry = this->*GlobalEntries[i].field;
        if (present[i] || !entry)
            entry = std::make_unique<CurrencyData>(GlobalEntries[i].type, balances[i]);
    }
    // Tests the field, not the parsed list: [] clears the centers, while an absent field keeps
    // them.
    if (list != json.end()) centers = std::move(read);
}

}  // namespace Project
