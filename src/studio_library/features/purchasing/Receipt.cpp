/*
 * Reads a store receipt from JSON text into a Receipt, tolerating absent members.
 */
#include "studio_library/features/purchasing/Receipt.h"

#include <nlohmann/json.hpp>

#include "platform/assets/JsonFields.h"

namespace Larkspire::Utilities::Parsing {

std::optional<Receipt> Parser::ParseReceipt(const std::string& receipt) {
    const auto root = Platform::Engine::ParseJsonTextOrDiscarded(receipt);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    Receipt parsed;
    // Leaves the target untouched when the member is absent or not a string, so a numeric
    // TransactionID gives an empty field, which ProcessPurchase rejects.
    const auto text = [&root](const char* name, std::string& target) {
        const auto found = root.find(name);
        if (found != root.end() && found->is_string()) target = found->get<std::string>();
    };
    text("Store", parsed.Store);
    text("TransactionID", parsed.TransactionID);
    text("Payload", parsed.Payload);
    return parsed;
}

}  // namespace Larkspire::Utilities::Parsing
