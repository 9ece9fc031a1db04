#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "economy/store/MasterOfCoins.h"
#include "platform/assets/Asset.h"
#include "platform/rx/Observable.h"
#include "studio_library/features/purchasing/InAppPurchasing.h"
#include "studio_library/localization/Localization.h"

namespace Project {

namespace Purchasing = Larkspire::Utilities::Features::Purchasing;

// One store product: the product id is its name. Its kind decides what a purchase grants.
class InAppPurchaseConfig {
public:
    virtual ~InAppPurchaseConfig() = default;

    std::string name;
    // The purchasable object bound to this config at start-up; not owned.
    Purchasing::IInAppPurchase* InAppPurchase = nullptr;
    Purchasing::ProductType productType = Purchasing::ProductType::Consumable;
    std::int32_t fakeProfit = 0;

    const std::string& ProductId() const { return name; }
    Purchasing::ProductType ProductType() const { return productType; }
    std::int32_t FakeProfit() const { return fakeProfit; }

    // Grants the product; false when it cannot be granted now (the store retries it later). A
    // product whose grant the player owns already answers true without granting anything: the
    // player paid, and a purchase that could never be applied would be retried for ever.
    virtual bool InnerTryApplyPurchase() = 0;
    virtual void OnAfterPurchased() {}
    bool TryApplyPurchase();
};

class GemsPurchaseConfig final : public InAppPurchaseConfig {
public:
    std::int32_t gems = 0;
    std::int32_t gemsBonus = 0;
    // Adds gems + gemsBonus; false without a gems entry.
    bool InnerTryApplyPurchase() override;
};

class NoAdsPurchaseConfig final : public InAppPurchaseConfig {
public:
    Larkspire::Utilities::Localization::LocalizableText description;
    bool InnerTryApplyPurchase() override;
};

// A bundle: no-ads, managers and gems; a limited one ends its offer once bought.
class ComboOffer final : public InAppPurchaseConfig {
public:
    Larkspire::Utilities::Localization::LocalizableText description;
    bool noAds = false;
    std::vector<IncomeManagerKind> incomeManagers;
    std::vector<FinancialManagerKind> offlineManagers;
    std::int32_t gems = 0;
    bool isLimitedOffer = false;
    LimitedOfferType offerType = LimitedOfferType::Starter;

    bool InnerTryApplyPurchase() override;
    // A limited offer publishes LimitedOfferPurchasedMessage on the game's broker.
    void OnAfterPurchased() override;

    LimitedOfferType OfferType() const { return offerType; }
    std::int32_t Gems() const { return gems; }
    // Set and the player lacks no-ads.
    bool NoAds() const;
    // The whole percent of the listed income managers not owned yet.
    std::int32_t Income() const;
    // The hours of the listed offline managers not owned yet.
    std::int32_t Offline() const;
    bool IsEverythingPurchased() const;
    // One signal per part (no-ads, then each listed manager) at once and on each change.
    Platform::Rx::Observable<Platform::Rx::Unit> OnSomethingPurchased() const;
};

// The offline manager Hours_1, then no-ads, then gems.
class ManagerComboOffer1 final : public InAppPurchaseConfig {
public:
    std::int32_t gems = 500;
    Larkspire::Utilities::Localization::LocalizableText description;
    bool InnerTryApplyPurchase() override;
};

class IncomeManagerInApp final : public InAppPurchaseConfig {
public:
    IncomeManagerKind type = IncomeManagerKind::Doran;
    float factor = 0.0f;
    Larkspire::Utilities::Localization::LocalizableText title;
    Larkspire::Utilities::Localization::LocalizableText description;
    bool InnerTryApplyPurchase() override;
};

class FinancialManagerInApp final : public InAppPurchaseConfig {
public:
    FinancialManagerKind type = FinancialManagerKind::Hours_1;
    std::int32_t limitOfflineHoursLimit = 0;
    Larkspire::Utilities::Localization::LocalizableText title;
    Larkspire::Utilities::Localization::LocalizableText description;
    bool InnerTryApplyPurchase() override;
};

// The catalogue (a unique config asset): every store product, in store order.
class InAppsList : public Platform::Engine::ScriptableObject {
public:
    static constexpr const char* FullTypeName = "Project.InAppsList";

    std::vector<std::shared_ptr<InAppPurchaseConfig>> configs;

    // The first product of that id, or null.
    InAppPurchaseConfig* Find(const std::string& productId) const;

    // The catalogue the store was started with (kept for the process), or null.
    static InAppsList* Current();
    static void SetCurrent(InAppsList* list);

    // {"type": "InAppsList", "configs": [{"kind": "GemsPurchaseConfig" | "NoAdsPurchaseConfig" |
    //  "ComboOffer" | "ManagerComboOffer1" | "IncomeManagerInApp" | "FinancialManagerInApp",
    //  "name": product id, "productType": "Consumable" | "NonConsumable" | "Subscription",
    //  "fakeProfit", and the kind's own fields}]}; faults name the field.
    static void RegisterContentType();
};

}  // namespace Project
