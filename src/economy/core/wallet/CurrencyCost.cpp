/*
 * Does the arithmetic on nine-currency amounts and applies them to the wallet. Arithmetic,
 * comparison and saving walk the Fields table, which runs in step with AllCurrencies, while the
 * wallet operations walk Currencies() and so pass over amounts that are not above zero. WalletView
 * finds the entries: Cash in the local component, the others in the global one. Spend makes no
 * check of its own, so a payment that must be complete goes through TrySpend.
 */
#include "economy/core/wallet/CurrencyCost.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "economy/core/wallet/BigNumberObject.h"
#include "economy/core/wallet/GlobalCurrencyStatusComponent.h"
#include "economy/core/wallet/LocalCurrencyStatusComponent.h"
#include "framework/messages/EconomyMessages.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/time/SimpleTimer.h"
#include "platform/log/Log.h"
#include "platform/rx/MessageBroker.h"

namespace Project {

namespace {

using FieldPtr = Core::BigNumber CurrencyCost::*;

// The fields in declaration order, as AllCurrencies lists their currencies.
constexpr std::array<FieldPtr, 9> Fields = {
    &CurrencyCost::money,         &CurrencyCost::data,          &CurrencyCost::gems,
    &CurrencyCost::trophey_rare,  &CurrencyCost::trophey_epic,  &CurrencyCost::trophey_legendary,
    &CurrencyCost::paraenergy_c1, &CurrencyCost::paraenergy_c2, &CurrencyCost::paraenergy_c3,
};

// The wallet as one operation over a cost sees it. The game root is asked for the wallet
// components at every currency (a receiver of a change may have torn the game down), but a
// component is only cast again when the root answers another one.
class WalletView {
public:
    // The cached cast is valid only for the raw pointer stored beside it. Both start as null, so a
    // root without a component needs no cast and gives null; if a component disappears midway, the
    // changed pointer forces a new cast, which gives null as well.
    CurrencyData* Entry(Currency type) {
        if (type == Currency::Cash) {
            Core::Component* raw = Game::LocalCurrency();
            if (raw != localRaw) {
                localRaw = raw;
                local = dynamic_cast<LocalCurrencyStatusComponent*>(raw);
            }
            return local != nullptr ? local->money.get() : nullptr;
        }
        Core::Component* raw = Game::GlobalCurrency();
        if (raw != globalRaw) {
            globalRaw = raw;
            global = dynamic_cast<GlobalCurrencyStatusComponent*>(raw);
        }
        return CurrencyCost::GlobalEntry(global, type);
    }
    CurrencyData* EntryOrLog(Currency type) {
        CurrencyData* entry = Entry(type);
        if (entry == nullptr)
            Platform::Log::Error(std::string("The wallet holds no entry for ") +
                                 CurrencyName(type));
        return entry;
    }

private:
    Core::Component* localRaw = nullptr;
    Core::Component* globalRaw = nullptr;
    LocalCurrencyStatusComponent* local = nullptr;
    GlobalCurrencyStatusComponent* global = nullptr;
};

}  // namespace

// There is no bounds check: the index must be below 9. The sequence iterator keeps to this by
// testing the size before it reads in Skip.
FieldPtr CurrencyCost::FieldAt(std::size_t index) {
    return Fields[index];
}

FieldPtr CurrencyCost::FieldOf(Currency type) {
    // The position links the two tables, not the enum value: Gems has the value 10 but is found at
    // index 2, which selects gems.
    for (std::size_t i = 0; i < AllCurrencies.size(); ++i)
        if (AllCurrencies[i] == type) return Fields[i];
    throw std::out_of_range("type");
}

// Going through Add on an all-zero cost gives Create the same rejection of undefined currencies.
CurrencyCost CurrencyCost::Create(Currency type, Core::BigNumber amount) {
    CurrencyCost cost;
    cost.Add(type, amount);
    return cost;
}

void CurrencyCost::Add(Currency type, Core::BigNumber value) {
    Core::BigNumber& field = this->*FieldOf(type);
    field = field + value;
}

Core::BigNumber CurrencyCost::Get(Currency type) const {
    return this->*FieldOf(type);
}

CurrencyCost operator*(const CurrencyCost& cost, float value) {
    const Core::BigNumber factor(value);
    CurrencyCost product;
    for (FieldPtr field : Fields) {
        const Core::BigNumber& amount = cost.*field;
        product.*field = amount == Core::BigNumber::Zero ? amount : amount * factor;
    }
    return product;
}

bool operator==(const CurrencyCost& a, const CurrencyCost& b) {
    // Compares amounts the wallet operations ignore as well, so two costs that differ only in a
    // negative amount are unequal although they spend alike.
    for (FieldPtr field : Fields)
        if (!(a.*field == b.*field)) return false;
    return true;
}

bool CurrencyCost::CanSpend() const {
    WalletView wallet;
    // Stops at the first currency that cannot be paid, so later ones are neither tested nor
    // logged. A cost with no amount above zero can always be paid.
    for (const Pair pair : Currencies()) {
        CurrencyData* entry = wallet.EntryOrLog(pair.type);
        if (entry == nullptr || !entry->CanSpend(pair.amount)) return false;
    }
    return true;
}

void CurrencyCost::Spend() const {
    WalletView wallet;
    // Currencies() holds its own copy of the cost, so whatever receivers do during the loop does
    // not alter the amounts still to come.
    for (const Pair pair : Currencies()) {
        CurrencyData* entry = wallet.EntryOrLog(pair.type);
        if (entry == nullptr) continue;
        const Core::BigNumber taken = entry->Spend(pair.amount);
        // Only cash that left a wallet counts as spent: no center (no Cash entry) or an empty
        // balance announces nothing.
        if (pair.type == Currency::Cash && taken.Base() > 0.0f) {
            if (Platform::Rx::MessageBroker* broker = Game::MessageBroker())
                broker->Publish(Messages::CashSpentMessage(static_cast<ModuleType>(0), money));
        }
    }
}

bool CurrencyCost::TrySpend() const {
    // Every currency is tested before the first is touched, so a price of 10 Data and 5 Gems takes
    // no Data when the Gems are short.
    const bool canSpend = CanSpend();
    if (canSpend) Spend();
    return canSpend;
}

void CurrencyCost::Grant() const {
    WalletView wallet;
    for (const Pair pair : Currencies())
        if (CurrencyData* entry = wallet.EntryOrLog(pair.type)) entry->Add(pair.amount);
}

Platform::Rx::Observable<Platform::Rx::Unit> CurrencyCost::CurrencyChangedSub() const {
    using Platform::Rx::Unit;
    // The lambda keeps a copy of the cost, so the stream may outlive the object it came from. The
    // entries are fixed at subscription: after a change of center, a new subscription is needed to
    // follow the new Cash balance.
    return Platform::Rx::Observable<Unit>::Create(
        [cost = *this](Platform::Rx::Ref<Platform::Rx::IObserver<Unit>> observer) {
            std::vector<Platform::Rx::Observable<Unit>> sources;
            WalletView wallet;
            for (const Pair pair : cost.Currencies())
                if (CurrencyData* entry = wallet.EntryOrLog(pair.type))
                    sources.push_back(entry->ChangedSub());
            return Platform::Rx::Merge(std::move(sources)).Subscribe(observer);
        });
}

CurrencyCost CurrencyCost::SpeedUpCost(float minutes, float multiplier) {
    const float product = minutes * multiplier;
    // Truncated toward zero; what no int32 holds saturates (not-a-number counts as nothing).
    std::int32_t n = 0;
    // The limit is 2 to the power of 31 because a float cannot hold INT32_MAX exactly. Casting a
    // value outside the int32 range would be undefined, hence the tests before the cast;
    // not-a-number fails them all and leaves n at 0.
    if (product >= 2147483648.0f) {
        n = INT32_MAX;
    } else if (product > -2147483648.0f) {
        n = static_cast<std::int32_t>(product);
    } else if (!std::isnan(product)) {
        n = INT32_MIN;
    }
    // 2.9 minutes at 1.5 make 4.35 and cost 4 Gems; 0.5 minutes at 1 truncate to 0 and cost 1, as
    // do negative products.
    return Create(Currency::Gems, Core::BigNumber(n >= 2 ? n : 1));
}

CurrencyCost CurrencyCost::SpeedUpCost(const std::shared_ptr<SimpleTimer>& timer,
                                       float multiplier) {
    if (!timer) return Empty();
    const double minutes = timer->TimeLeft().TotalMinutes();
    // Only a finish already past is free; exactly zero time left still costs 1 Gem. With 90
    // seconds left and a multiplier of 2, 1.5 x 2 gives 3 Gems.
    if (minutes < 0) return Empty();
    return SpeedUpCost(static_cast<float>(minutes), multiplier);
}

void CurrencyCost::SaveBinary(Core::BinaryWriter& writer,
                              const Core::SerializationContext* context) const {
    // The table order is the save format: nine records of 10 bytes make up BodySize, and
    // reordering Fields would assign saved amounts to other currencies.
    for (FieldPtr field : Fields)
        BigNumberObject::Write(writer, this->*field, context);
}

void CurrencyCost::LoadBinary(Core::BinaryReader& reader,
                              const Core::SerializationContext* context) {
    CurrencyCost read;
    for (FieldPtr field : Fields)
        read.*field = BigNumberObject::Read(reader, context);
    *this = read;
}

CurrencyData* CurrencyCost::GetCurrency(Currency type) {
    // Tested up front because GlobalEntry returns null for a missing wallet before it looks at the
    // type; an undefined currency would then pass for an unreachable entry.
    if (!IsDefinedCurrency(type)) throw std::out_of_range("type");
    return WalletView().Entry(type);
}

CurrencyData* CurrencyCost::GlobalEntry(const GlobalCurrencyStatusComponent* global,
                                        Currency type) {
    if (global == nullptr) return nullptr;
    switch (type) {
        case Currency::Data:
            return global->data.get();
        case Currency::Gems:
            return global->gems.get();
        case Currency::Trophey_Rare:
            return global->tropheysRare.get();
        case Currency::Trophey_Epic:
            return global->tropheysEpic.get();
        case Currency::Trophey_Legendary:
            return global->tropheysLegendary.get();
        case Currency::Paraenergy_C1:
            return global->GetParaenergyData(CenterType::Center1);
        case Currency::Paraenergy_C2:
            return global->GetParaenergyData(CenterType::Center2);
        case Currency::Paraenergy_C3:
            return global->GetParaenergyData(CenterType::Center3);
        default:
            // Cash ends here too, since it belongs to the local component; callers have to handle
            // it beforehand, as WalletView::Entry does.
            throw std::out_of_range("type");
    }
}

}  // namespace Project
