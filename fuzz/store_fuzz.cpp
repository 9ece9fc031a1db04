// Feeds arbitrary text to the sandbox store's readers. The first byte picks the reader: the
// product catalogue, a receipt, or the kept open transactions, which the store delivers again
// at initialisation and whose receipts the listener parses. None may throw or crash; what a
// catalogue accepts must satisfy its own rules.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "FuzzFolder.h"
#include "platform/log/Log.h"
#include "platform/sdk/BillingService.h"
#include "platform/sdk/SdkScheduler.h"
#include "platform/storage/DataFolder.h"
#include "studio_library/features/purchasing/Receipt.h"

namespace {

using namespace Platform::Sdk;

// Sets up the surroundings once, on the first call: the static lambda points the data folder at
// this run's own folder and gives the log a sink that drops each line. The entry point calls it
// before any reader runs, so nothing is written elsewhere or logged.
const std::filesystem::path& TempFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path& path = Fuzzing::RunFolder("store");
        Platform::DataFolder::Override(path);
        Platform::Log::SetSink([](Platform::LogLevel, std::string_view) {});
        return path;
    }();
    return folder;
}

// A refused catalogue is a valid outcome and returns quietly. An accepted one must have filled,
// distinct ids and prices that are not negative, or the run aborts.
void CheckCatalogue(const std::filesystem::path& file) {
    const auto catalogue = LoadCatalogue(file);
    if (!catalogue) return;
    std::set<std::string> ids;
    for (const CatalogueEntry& entry : *catalogue) {
        // The price test is written as a negation so that a NaN aborts as well: NaN >= 0.0 is
        // false, while a test for price < 0.0 would let it pass.
        if (entry.id.empty() || !ids.insert(entry.id).second || !(entry.price >= 0.0)) std::abort();
    }
}

// Takes every delivered purchase, reading its receipt as the purchasing layer does.
class Listener final : public IStoreListener {
public:
    void OnInitialized(IStoreController&) override {}
    void OnInitializeFailed(InitializationFailureReason, const std::string&) override {}
    PurchaseProcessingResult ProcessPurchase(StoreProduct& product) override {
        if (product.hasReceipt)
            Larkspire::Utilities::Parsing::Parser::ParseReceipt(product.receipt);
        return PurchaseProcessingResult::Complete;
    }
    void OnPurchaseFailed(StoreProduct&, const PurchaseFailureDescription&) override {}
};

// The catalogue is fixed and its two ids match those given to Initialize, so the input varies only
// the transactions file.
void DeliverOpenTransactions(const std::filesystem::path& folder, const std::string& text) {
    const auto catalogue = folder / "catalogue.json";
    Platform::DataFolder::WriteAtomic(catalogue, std::string_view(R"({"products": [
            {"id": "gems", "type": "Consumable", "price": 1, "currency": "RUB",
             "priceString": "1 ₽", "title": "Gems"},
            {"id": "vip", "type": "NonConsumable", "price": 2, "currency": "RUB",
             "priceString": "2 ₽", "title": "VIP"}]})"));
    // Must be on disk before Initialize, which is where the kept transactions are delivered again.
    Platform::DataFolder::WriteAtomic(folder / "store" / "sandbox_open_transactions.json", text);
    ManualScheduler scheduler;
    SandboxBillingService store(scheduler, catalogue);
    Listener listener;
    store.Initialize(listener, {{"gems", StoreProductType::Consumable},
                                {"vip", StoreProductType::NonConsumable}});
    // Runs the due work while store and listener are still alive.
    scheduler.RunDue();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = TempFolder();
    if (size == 0) return 0;
    // Drops the selector byte. An input of one byte gives an empty text, which is still passed on.
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The remainder keeps all byte values in use: 6 gives 0 (catalogue), 7 gives 1 (receipt), 8
    // gives 2 (open transactions).
    switch (data[0] % 3) {
        case 0: {
            const auto file = folder / "catalogue.json";
            Platform::DataFolder::WriteAtomic(file, text);
            CheckCatalogue(file);
            break;
        }
        case 1:
            Larkspire::Utilities::Parsing::Parser::ParseReceipt(text);
            break;
        default:
            DeliverOpenTransactions(folder, text);
            break;
    }
    std::error_code error;
    // Empties the folder so that no input sees the files of the one before. The folder itself
    // stays, because TempFolder sets it up only once.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        std::filesystem::remove_all(entry.path(), error);
    return 0;
}
