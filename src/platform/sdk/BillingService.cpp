/*
 * Simulates a store from a checked catalogue file and two saved transaction lists. Initialize must
 * come first: its scheduled call fills the products, restores the receipts of owned ones and
 * delivers the open transactions again. A purchase is added to the open list and saved before the
 * listener sees it, and confirming it removes it there and, for a product that is kept, records it
 * as owned. The listener is called only from work handed to the scheduler.
 */
#include "platform/sdk/BillingService.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/assets/ContentLoader.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"

namespace Platform::Sdk {

namespace {

constexpr const char* OpenTransactionsFile = "store/sandbox_open_transactions.json";
constexpr const char* OwnedProductsFile = "store/sandbox_owned.json";
// These codes reach the listener as plain integers, so they must match the reason list beside
// PurchaseFailureDescription.
constexpr int ExistingPurchasePending = 1;
constexpr int ProductUnavailable = 2;
constexpr int DuplicateTransaction = 6;

// Bought once and kept: a non-consumable or a subscription.
bool IsOwnable(const StoreProduct& product) {
    return product.definition.type != StoreProductType::Consumable;
}

// The match is exact and case-sensitive: "consumable" gives nullopt, and LoadCatalogue then
// rejects the file.
std::optional<StoreProductType> ParseType(const std::string& text) {
    if (text == "Consumable") return StoreProductType::Consumable;
    if (text == "NonConsumable") return StoreProductType::NonConsumable;
    if (text == "Subscription") return StoreProductType::Subscription;
    return std::nullopt;
}

}  // namespace

// Loading is all or nothing: the first bad entry is logged and the whole catalogue is refused, so
// a caller never gets a partial list. An empty products array is valid and gives an empty list,
// not nullopt.
std::optional<std::vector<CatalogueEntry>> LoadCatalogue(const std::filesystem::path& file) {
    const std::string name = file.string();
    const std::optional<std::string> text = DataFolder::ReadText(file);
    if (!text) {
        Log::Error(fmt::format("{}: файл каталога не найден", name));
        return std::nullopt;
    }
    // The depth is checked on the raw text, before a tree is built from it.
    if (!Engine::JsonDepthWithin(*text)) {
        Log::Error(fmt::format("{}: каталог вложен глубже {} уровней", name, Engine::MaxJsonDepth));
        return std::nullopt;
    }
    // The last argument turns parse exceptions off; broken text comes back as a discarded value,
    // tested next.
    const auto root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error(fmt::format("{}: каталог не является объектом JSON", name));
        return std::nullopt;
    }
    if (auto unknown = Engine::UnknownJsonField(root, {"products"})) {
        Log::Error(fmt::format("{}: {}: неизвестное поле", name, *unknown));
        return std::nullopt;
    }
    const auto products = root.find("products");
    if (products == root.end() || !products->is_array()) {
        Log::Error(fmt::format("{}: поле products должно быть массивом", name));
        return std::nullopt;
    }
    std::vector<CatalogueEntry> entries;
    for (std::size_t i = 0; i < products->size(); ++i) {
        const auto& item = (*products)[i];
        // For the third item and the field "price", the logged place reads products[2].price after
        // the file name.
        const auto fail = [&](const char* field, const char* what) {
            Log::Error(fmt::format("{}: products[{}].{}: {}", name, i, field, what));
        };
        if (!item.is_object()) {
            fail("", "ожидался объект");
            return std::nullopt;
        }
        // Catches misspelt keys that would otherwise pass unnoticed: "availble": false would leave
        // the product on sale, because available defaults to true.
        if (auto unknown = Engine::UnknownJsonField(
                item, {"id", "type", "price", "currency", "priceString", "title", "available"})) {
            fail(unknown->c_str(), "неизвестное поле");
            return std::nullopt;
        }
        CatalogueEntry entry;
        const auto id = item.find("id");
        if (id == item.end() || !id->is_string() || id->get<std::string>().empty()) {
            fail("id", "ожидалась непустая строка");
            return std::nullopt;
        }
        entry.id = id->get<std::string>();
        // Products are looked up by id alone, so a second entry with the same id could never be
        // reached.
        if (std::any_of(entries.begin(), entries.end(),
                        [&](const CatalogueEntry& e) { return e.id == entry.id; })) {
            fail("id", "повторяющийся идентификатор");
            return std::nullopt;
        }
        const auto type = item.find("type");
        std::optional<StoreProductType> parsedType;
        if (type != item.end() && type->is_string())
            parsedType = ParseType(type->get<std::string>());
        // A missing type, one that is not a string and an unknown name all end here as nullopt.
        if (!parsedType) {
            fail("type", "ожидалось Consumable, NonConsumable или Subscription");
            return std::nullopt;
        }
        entry.type = *parsedType;
        const auto price = item.find("price");
        // Zero is accepted, and so are whole numbers, which are converted to double.
        if (price == item.end() || !price->is_number() || price->get<double>() < 0.0) {
            fail("price", "ожидалось неотрицательное число");
            return std::nullopt;
        }
        entry.price = price->get<double>();
        // The pointers lead into the entry being built. All three strings must be present, but
        // they may be empty.
        for (auto [field, target] :
             {std::pair{"currency", &entry.currency}, std::pair{"priceString", &entry.priceString},
              std::pair{"title", &entry.title}}) {
            const auto value = item.find(field);
            if (value == item.end() || !value->is_string()) {
                fail(field, "ожидалась строка");
                return std::nullopt;
            }
            *target = value->get<std::string>();
        }
        // The one optional field; without it the entry keeps its default, true.
        const auto available = item.find("available");
        if (available != item.end()) {
            if (!available->is_boolean()) {
                fail("available", "ожидалось true или false");
                return std::nullopt;
            }
            entry.available = available->get<bool>();
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::filesystem::path DefaultCataloguePath() {
    return Engine::ContentFolder::Path() / "store" / "catalogue.json";
}

// The scheduler is held by reference and must outlive the service. The catalogue is read only when
// the call scheduled by Initialize runs, so a bad path shows up there.
SandboxBillingService::SandboxBillingService(IScheduler& scheduler,
                                             std::filesystem::path cataloguePath,
                                             SandboxSettings settings)
    : scheduler(scheduler),
      cataloguePath(std::move(cataloguePath)),
      settings(std::move(settings)) {}

void SandboxBillingService::Later(double delay, std::function<void()> call) {
    // The weak pointer expires when the service is destroyed, so a call still queued then is
    // dropped instead of using a dangling this. Work that captures this should go through here.
    scheduler.Schedule(delay, [alive = std::weak_ptr<char>(lifetime), call = std::move(call)] {
        if (!alive.expired()) call();
    });
}

// Clears the products at once but refills them in the scheduled call, so WithID answers nullptr in
// between. Starting again frees the earlier products; pointers from WithID or All must not be kept
// across it.
void SandboxBillingService::Initialize(IStoreListener& storeListener,
                                       std::vector<ProductDefinition> definitions) {
    listener = &storeListener;
    products.clear();
    Later(0.0, [this, definitions = std::move(definitions)] {
        // Settings are read when the call runs, so a change made through Settings() after
        // Initialize returns but before that still counts.
        if (settings.initializationFails) {
            listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable,
                                         "Песочница магазина отключена");
            return;
        }
        const auto catalogue = LoadCatalogue(cataloguePath);
        if (!catalogue) {
            listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable,
                                         "Каталог магазина не загружен");
            return;
        }
        // Like a real store: only products both defined by the game and sold by the catalogue.
        for (const ProductDefinition& definition : definitions) {
            auto entry =
                std::find_if(catalogue->begin(), catalogue->end(),
                             [&](const CatalogueEntry& e) { return e.id == definition.id; });
            if (entry == catalogue->end()) continue;
            // Keeps ids unique when the game defines one twice: definitions a, b, a against a
            // catalogue of a and c give the single product a.
            if (std::any_of(products.begin(), products.end(),
                            [&](const auto& p) { return p->definition.id == definition.id; })) {
                continue;
            }
            // Each product has its own allocation, so the raw pointers handed out stay valid while
            // the vector grows.
            auto product = std::make_unique<StoreProduct>();
            // The type that IsOwnable tests later is the one in the game's definition, not the one
            // in the catalogue entry.
            product->definition = definition;
            product->availableToPurchase = entry->available;
            product->metadata = {entry->price, entry->currency, entry->priceString, entry->title};
            products.push_back(std::move(product));
        }
        if (products.empty()) {
            listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable,
                                         "Нет товаров для продажи");
            return;
        }
        // Owned products come back with their receipts, as a real store restores them.
        owned = LoadTransactions(OwnedProductsFile);
        // Receipts are set before OnInitialized, so the listener can already see what is owned.
        // Saved ids that are no longer sold, or are now consumable, are passed over but stay in
        // the list.
        for (const Transaction& item : owned)
            if (StoreProduct* product = WithID(item.productId); product && IsOwnable(*product)) {
                product->hasReceipt = true;
                product->receipt = item.receipt;
            }
        listener->OnInitialized(*this);
        // Redelivery follows OnInitialized so that the listener has its controller before
        // ProcessPurchase is called.
        open = LoadTransactions(OpenTransactionsFile);
        // Walks a copy because Deliver may confirm a transaction and erase it from open. With two
        // entries both answered Complete, open shrinks from 2 to 0 while the copy still yields
        // both.
        for (const Transaction& transaction : std::vector<Transaction>(open)) {
            Deliver(transaction.productId, transaction.receipt);
        }
    });
}

StoreProduct* SandboxBillingService::WithID(const std::string& productId) {
    for (auto& product : products) {
        if (product->definition.id == productId) return product.get();
    }
    return nullptr;
}

std::vector<StoreProduct*> SandboxBillingService::All() {
    std::vector<StoreProduct*> all;
    for (auto& product : products)
        all.push_back(product.get());
    return all;
}

// The payload is JSON text stored as a string inside the receipt, so a reader has to parse twice.
std::string SandboxBillingService::MakeReceipt(const StoreProduct& product) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    nlohmann::json payload;
    payload["productId"] = product.definition.id;
    payload["purchaseTime"] = millis;
    nlohmann::json receipt;
    receipt["Store"] = "SandboxStore";
    // The counter separates receipts made in the same millisecond; it restarts with each service
    // object, where the time keeps ids apart. The first id at millisecond 5000 is sandbox.5000.1.
    receipt["TransactionID"] = fmt::format("sandbox.{}.{}", millis, ++transactionCounter);
    receipt["Payload"] = payload.dump();
    return receipt.dump();
}

// The refusal checks run now, but the answer comes later through the scheduler. The id is copied
// and looked up again then, because a new Initialize may have freed the target by that time.
void SandboxBillingService::InitiatePurchase(StoreProduct& target) {
    const std::string productId = target.definition.id;
    const auto listed = [&](const std::vector<Transaction>& list) {
        return std::any_of(list.begin(), list.end(),
                           [&](const Transaction& t) { return t.productId == productId; });
    };
    const bool pending = listed(open);
    const bool alreadyOwned = IsOwnable(target) && listed(owned);
    if (pending || alreadyOwned || !target.availableToPurchase) {
        // The order of the cases decides the reason: an open transaction wins over ownership, and
        // ownership over availability. An owned product that is also unavailable is reported as a
        // duplicate, 6, not as 2.
        const PurchaseFailureDescription failure =
            pending ? PurchaseFailureDescription{productId, ExistingPurchasePending,
                                                 "Предыдущая покупка ещё не завершена"}
            : alreadyOwned
                ? PurchaseFailureDescription{productId, DuplicateTransaction, "Товар уже куплен"}
                : PurchaseFailureDescription{productId, ProductUnavailable, "Товар недоступен"};
        Later(0.0, [this, productId, failure] {
            if (StoreProduct* product = WithID(productId))
                listener->OnPurchaseFailed(*product, failure);
        });
        return;
    }
    // The delay is fixed here, while outcome and the failure texts are read when it has passed.
    Later(settings.latency, [this, productId] {
        StoreProduct* product = WithID(productId);
        if (product == nullptr) return;
        if (settings.outcome == SandboxSettings::Outcome::Fail) {
            listener->OnPurchaseFailed(
                *product, {productId, settings.failureReason, settings.failureMessage});
            return;
        }
        const std::string receipt = MakeReceipt(*product);
        // Saved before delivery, so a purchase the listener leaves pending can be delivered again
        // after a restart.
        open.push_back({productId, receipt});
        SaveTransactions(OpenTransactionsFile, open);
        Deliver(productId, receipt);
    });
}

// Shared by new purchases and redelivery. The receipt is set first because the listener reads it
// from the product. A transaction whose product is not on sale is skipped and stays open.
void SandboxBillingService::Deliver(const std::string& productId, const std::string& receipt) {
    StoreProduct* product = WithID(productId);
    if (product == nullptr) return;
    product->hasReceipt = true;
    product->receipt = receipt;
    // If the listener has already confirmed inside ProcessPurchase and also answers Complete, the
    // second confirmation finds nothing open and does nothing.
    if (listener->ProcessPurchase(*product) == PurchaseProcessingResult::Complete) {
        ConfirmPendingPurchase(*product);
    }
}

void SandboxBillingService::ConfirmPendingPurchase(StoreProduct& product) {
    auto found = std::find_if(open.begin(), open.end(), [&](const Transaction& t) {
        return t.productId == product.definition.id;
    });
    if (found == open.end()) return;
    // Copied because the erase below invalidates the iterator, and the receipt is still needed for
    // the owned list.
    const Transaction confirmed = *found;
    open.erase(found);
    SaveTransactions(OpenTransactionsFile, open);
    // A consumed product carries no receipt; an owned one keeps it, and stays owned.
    if (!IsOwnable(product)) {
        product.hasReceipt = false;
        product.receipt.clear();
        return;
    }
    // Keeps one owned entry per product, with the receipt that was stored first.
    if (std::none_of(owned.begin(), owned.end(),
                     [&](const Transaction& t) { return t.productId == confirmed.productId; })) {
        owned.push_back(confirmed);
        SaveTransactions(OwnedProductsFile, owned);
    }
}

// A missing file is the normal first-run case and gives an empty list without a log entry.
std::vector<SandboxBillingService::Transaction> SandboxBillingService::LoadTransactions(
    const char* file) {
    std::vector<Transaction> list;
    const auto text = DataFolder::ReadText(DataFolder::Path() / file);
    if (!text) return list;
    const auto root = Engine::ParseJsonTextOrDiscarded(*text);
    if (root.is_discarded() || !root.is_array()) {
        Log::Error(fmt::format("{} повреждён, покупки песочницы из него забыты", file));
        return list;
    }
    for (const auto& item : root) {
        // The contains tests must come before the indexing, since reading an absent key of a const
        // JSON object is undefined. A malformed entry is skipped and the rest are kept.
        if (!item.is_object() || !item.contains("productId") || !item["productId"].is_string() ||
            !item.contains("receipt") || !item["receipt"].is_string()) {
            continue;
        }
        list.push_back({item["productId"].get<std::string>(), item["receipt"].get<std::string>()});
    }
    return list;
}

// Rewrites the whole file from the list, so entries skipped on loading disappear at the next save.
// An empty list is written as [].
void SandboxBillingService::SaveTransactions(const char* file,
                                             const std::vector<Transaction>& list) {
    nlohmann::json root = nlohmann::json::array();
    for (const Transaction& transaction : list) {
        root.push_back({{"productId", transaction.productId}, {"receipt", transaction.receipt}});
    }
    DataFolder::WriteAtomic(DataFolder::Path() / file, root.dump(2));
}

}  // namespace Platform::Sdk
