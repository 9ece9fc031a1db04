#include "economy/store/InAppPurchaseConfig.h"

#include <nlohmann/json.hpp>

#include "economy/core/ads/AdsController.h"
#include "economy/core/wallet/Wallet.h"
#include "framework/messages/EconomyMessages.h"
#include "lifecycle/game/Game.h"
#include "platform/assets/ContentLoader.h"
#include "platform/log/Log.h"
#include "platform/rx/MessageBroker.h"

namespace Project {

namespace {

using Platform::Engine::ContentContext;

CurrencyData* GemsEntry() {
    GlobalCurrencyStatusComponent* global = Wallet::GlobalCurrency();
    return global != nullptr ? global->gems.get() : nullptr;
}

void LogOwned(const InAppPurchaseConfig& config, const char* what) {
    Platform::Log::Warning("Покупка " + config.ProductId() + ": " + what +
                           " уже есть, покупка засчитана без начисления");
}

InAppsList*& CurrentList() {
    static InAppsList* list = nullptr;
    return list;
}

Larkspire::Utilities::Localization::LocalizableText Text(const nlohmann::json& value,
                                                         std::string_view key,
                                                         const ContentContext& at) {
    Larkspire::Utilities::Localization::LocalizableText text;
    text.localizationKey = at.String(value, key, "");
    return text;
}

Purchasing::ProductType ReadProductType(const nlohmann::json& value, const ContentContext& at) {
    const std::string type = at.String(value, "productType", "Consumable");
    if (type == "Consumable") return Purchasing::ProductType::Consumable;
    if (type == "NonConsumable") return Purchasing::ProductType::NonConsumable;
    if (type == "Subscription") return Purchasing::ProductType::Subscription;
    at.At("productType").Fail("expected Consumable, NonConsumable or Subscription");
}

std::int32_t Count(const nlohmann::json& value, std::string_view key, std::int32_t fallback,
                   const ContentContext& at) {
    const std::int32_t count = at.Int32(value, key, fallback);
    if (count < 0) at.At(key).Fail("expected a number >= 0");
    return count;
}

template <typename E>
E Kind(const nlohmann::json& number, std::int32_t last, const ContentContext& at) {
    if (!number.is_number_integer() || number.get<std::int64_t>() < 0 ||
        number.get<std::int64_t>() > last)
        at.Fail("expected a manager type from 0 to " + std::to_string(last));
    return static_cast<E>(number.get<std::int32_t>());
}

template <typename E>
std::vector<E> Kinds(const nlohmann::json& value, std::string_view key, std::int32_t last,
                     const ContentContext& at) {
    std::vector<E> kinds;
    const auto it = value.find(key);
    if (it == value.end()) return kinds;
    if (!it->is_array()) at.At(key).Fail("expected an array of manager types");
    for (std::size_t i = 0; i < it->size(); ++i)
        kinds.push_back(Kind<E>((*it)[i], last, at.At(key).At(i)));
    return kinds;
}

std::shared_ptr<InAppPurchaseConfig> ReadConfig(const nlohmann::json& value,
                                                const ContentContext& at) {
    if (!value.is_object()) at.Fail("expected a product object");
    const std::string kind = at.String(value, "kind");
    std::shared_ptr<InAppPurchaseConfig> config;
    if (kind == "GemsPurchaseConfig") {
        at.Fields(value, {"kind", "name", "productType", "fakeProfit", "gems", "gemsBonus"});
        auto gems = std::make_shared<GemsPurchaseConfig>();
        gems->gems = Count(value, "gems", 0, at);
        gems->gemsBonus = Count(value, "gemsBonus", 0, at);
        config = gems;
    } else if (kind == "NoAdsPurchaseConfig") {
        at.Fields(value, {"kind", "name", "productType", "fakeProfit", "description"});
        auto noAds = std::make_shared<NoAdsPurchaseConfig>();
        noAds->description = Text(value, "description", at);
        config = noAds;
    } else if (kind == "ComboOffer") {
        at.Fields(value,
                  {"kind", "name", "productType", "fakeProfit", "description", "noAds",
                   "incomeManagers", "offlineManagers", "gems", "isLimitedOffer", "offerType"});
        auto combo = std::make_shared<ComboOffer>();
        combo->description = Text(value, "description", at);
        combo->noAds = at.Bool(value, "noAds", false);
        combo->incomeManagers = Kinds<IncomeManagerKind>(value, "incomeManagers", 1, at);
        combo->offlineManagers = Kinds<FinancialManagerKind>(value, "offlineManagers", 2, at);
        combo->gems = Count(value, "gems", 0, at);
        combo->isLimitedOffer = at.Bool(value, "isLimitedOffer", false);
        const std::int32_t offer = at.Int32(value, "offerType", 0);
        if (offer < 0 || offer > 1) at.At("offerType").Fail("expected 0 (Starter) or 1 (Neat)");
        combo->offerType = static_cast<LimitedOfferType>(offer);
        config = combo;
    } else if (kind == "ManagerComboOffer1") {
        at.Fields(value, {"kind", "name", "productType", "fakeProfit", "description", "gems"});
        auto combo = std::make_shared<ManagerComboOffer1>();
        combo->gems = Count(value, "gems", 500, at);
        combo->description = Text(value, "description", at);
        config = combo;
    } else if (kind == "IncomeManagerInApp") {
        at.Fields(value, {"kind", "name", "productType", "fakeProfit", "type", "factor", "title",
                          "description"});
        auto manager = std::make_shared<IncomeManagerInApp>();
        manager->type = Kind<IncomeManagerKind>(at.Require(value, "type"), 1, at.At("type"));
        manager->factor = at.Float(value, "factor", 0.0f);
        manager->title = Text(value, "title", at);
        manager->description = Text(value, "description", at);
        config = manager;
    } else if (kind == "FinancialManagerInApp") {
        at.Fields(value, {"kind", "name", "productType", "fakeProfit", "type",
                          "limitOfflineHoursLimit", "title", "description"});
        auto manager = std::make_shared<FinancialManagerInApp>();
        manager->type = Kind<FinancialManagerKind>(at.Require(value, "type"), 2, at.At("type"));
        manager->limitOfflineHoursLimit = Count(value, "limitOfflineHoursLimit", 0, at);
        manager->title = Text(value, "title", at);
        manager->description = Text(value, "description", at);
        config = manager;
    } else {
        at.At("kind").Fail("unknown product kind " + kind);
    }
    config->name = at.String(value, "name");
    if (config->name.empty()) at.At("name").Fail("a product needs its id");
    config->productType = ReadProductType(value, at);
    config->fakeProfit = at.Int32(value, "fakeProfit", 0);
    return config;
}

}  // namespace

bool InAppPurchaseConfig::TryApplyPurchase() {
    if (!InnerTryApplyPurchase()) return false;
    OnAfterPurchased();
    return true;
}

bool GemsPurchaseConfig::InnerTryApplyPurchase() {
    CurrencyData* entry = GemsEntry();
    if (entry == nullptr) return false;
    entry->Add(Core::BigNumber(static_cast<float>(gems)) +
               Core::BigNumber(static_cast<float>(gemsBonus)));
    return true;
}

bool NoAdsPurchaseConfig::InnerTryApplyPurchase() {
    AdsController* ads = AdsController::Current();
    if (ads == nullptr) return false;
    if (ads->HasNoAds()) {
        LogOwned(*this, "отключение рекламы");
        return true;
    }
    ads->PurchaseNoAds();
    return true;
}

bool ComboOffer::InnerTryApplyPurchase() {
    MasterOfCoins* master = MasterOfCoins::Current();
    const bool listsManagers = !incomeManagers.empty() || !offlineManagers.empty();
    if (listsManagers && master == nullptr) return false;
    CurrencyData* entry = GemsEntry();
    if (gems > 0 && entry == nullptr) return false;
    AdsController* ads = AdsController::Current();
    if (noAds && ads == nullptr) return false;
    if (noAds) ads->PurchaseNoAds();
    for (IncomeManagerKind kind : incomeManagers)
        master->PurchaseIncomeManager(kind);
    for (FinancialManagerKind kind : offlineManagers)
        master->PurchaseOfflineManager(kind);
    if (entry != nullptr) entry->Add(Core::BigNumber(static_cast<float>(gems)));
    return true;
}

void ComboOffer::OnAfterPurchased() {
    if (!isLimitedOffer) return;
    if (Platform::Rx::MessageBroker* broker = Game::MessageBroker())
        broker->Publish(Messages::LimitedOfferPurchasedMessage(offerType));
}

bool ComboOffer::NoAds() const {
    AdsController* ads = AdsController::Current();
    return noAds && (ads == nullptr || !ads->HasNoAds());
}

std::int32_t ComboOffer::Income() const {
    MasterOfCoins* master = MasterOfCoins::Current();
    if (master == nullptr) return 0;
    std::int32_t percent = 0;
    for (IncomeManagerKind kind : incomeManagers)
        if (!master->HasIncomeManager(kind)) percent += master->IncomeManagerEffect(kind);
    return percent;
}

std::int32_t ComboOffer::Offline() const {
    MasterOfCoins* master = MasterOfCoins::Current();
    if (master == nullptr) return 0;
    std::int32_t hours = 0;
    for (FinancialManagerKind kind : offlineManagers)
        if (!master->HasOfflineManager(kind)) hours += master->OfflineManagerEffect(kind);
    return hours;
}

bool ComboOffer::IsEverythingPurchased() const {
    if (NoAds()) return false;
    MasterOfCoins* master = MasterOfCoins::Current();
    for (IncomeManagerKind kind : incomeManagers)
        if (master == nullptr || !master->HasIncomeManager(kind)) return false;
    for (FinancialManagerKind kind : offlineManagers)
        if (master == nullptr || !master->HasOfflineManager(kind)) return false;
    return true;
}

Platform::Rx::Observable<Platform::Rx::Unit> ComboOffer::OnSomethingPurchased() const {
    std::vector<Platform::Rx::Observable<Platform::Rx::Unit>> parts;
    if (noAds)
        if (AdsController* ads = AdsController::Current())
            parts.push_back(ads->NoAdsStatus().AsUnit());
    if (MasterOfCoins* master = MasterOfCoins::Current()) {
        for (IncomeManagerKind kind : incomeManagers)
            parts.push_back(master->IncomeManagerStatus(kind).AsUnit());
        for (FinancialManagerKind kind : offlineManagers)
            parts.push_back(master->OfflineManagerStatus(kind).AsUnit());
    }
    return Platform::Rx::Merge(std::move(parts));
}

bool ManagerComboOffer1::InnerTryApplyPurchase() {
    CurrencyData* entry = GemsEntry();
    MasterOfCoins* master = MasterOfCoins::Current();
    AdsController* ads = AdsController::Current();
    if (entry == nullptr || master == nullptr || ads == nullptr) return false;
    master->PurchaseOfflineManager(FinancialManagerKind::Hours_1);
    ads->PurchaseNoAds();
    entry->Add(Core::BigNumber(static_cast<float>(gems)));
    return true;
}

bool IncomeManagerInApp::InnerTryApplyPurchase() {
    MasterOfCoins* master = MasterOfCoins::Current();
    if (master == nullptr) return false;
    if (master->HasIncomeManager(type)) {
        LogOwned(*this, "менеджер дохода");
        return true;
    }
    master->PurchaseIncomeManager(type);
    return true;
}

bool FinancialManagerInApp::InnerTryApplyPurchase() {
    MasterOfCoins* master = MasterOfCoins::Current();
    if (master == nullptr) return false;
    if (master->HasOfflineManager(type)) {
        LogOwned(*this, "финансовый менеджер");
        return true;
    }
    master->PurchaseOfflineManager(type);
    return true;
}

InAppPurchaseConfig* InAppsList::Find(const std::string& productId) const {
    for (const auto& config : configs)
        if (config && config->ProductId() == productId) return config.get();
    return nullptr;
}

InAppsList* InAppsList::Current() {
    return CurrentList();
}

void InAppsList::SetCurrent(InAppsList* list) {
    CurrentList() = list;
}

void InAppsList::RegisterContentType() {
    Platform::Engine::ContentTypes::RegisterAsset(
        "InAppsList", {"configs"}, [](const nlohmann::json& value, const ContentContext& at) {
            auto list = std::make_unique<InAppsList>();
            const auto it = value.find("configs");
            if (it != value.end()) {
                if (!it->is_array()) at.At("configs").Fail("expected an array of products");
                for (std::size_t i = 0; i < it->size(); ++i) {
                    auto config = ReadConfig((*it)[i], at.At("configs").At(i));
                    if (list->Find(config->ProductId()) != nullptr)
                        at.At("configs").At(i).At("name").Fail("a second product of id " +
                                                               config->ProductId());
                    list->configs.push_back(std::move(config));
                }
            }
            return std::unique_ptr<Platform::Engine::Asset>(std::move(list));
        });
}

}  // namespace Project
