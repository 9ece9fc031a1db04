#pragma once

#include <optional>
#include <string>

namespace Larkspire::Utilities::Parsing {

// The store's receipt, a JSON object whose members are matched to the fields by name.
struct Receipt {
    Receipt() = default;
    Receipt(std::string store, std::string transactionID, std::string payload)
        : Store(std::move(store)),
          TransactionID(std::move(transactionID)),
          Payload(std::move(payload)) {}

    std::string Store;
    std::string TransactionID;
    std::string Payload;
};

class Parser {
public:
    // nullopt when the text is not a JSON object. Missing or non-text members stay empty.
    static std::optional<Receipt> ParseReceipt(const std::string& receipt);
};

}  // namespace Larkspire::Utilities::Parsing
