/*
 * Formats ad revenue reports as text and passes them on to a list of handlers.
 */
#include "studio_library/features/advertising/AdRevenueData.h"

#include <stdexcept>

#include <fmt/format.h>

namespace Larkspire::Utilities::Features::Advertising {

const char* SourceName(AdRevenueData::Source source) {
    switch (source) {
        case AdRevenueData::Source::Unknown:
            return "Unknown";
        case AdRevenueData::Source::AppLovin:
            return "AppLovin";
    }
    throw std::out_of_range("source");
}

std::string AdRevenueData::ToString() const {
    return fmt::format(
        "source: {}\nadUnitIdentifier: {}\nadFormat: {}\nnetworkName: {}\nrevenue: {}\n"
        "currency: {}\n",
        SourceName(source), adUnitIdentifier, adFormat, networkName, revenue, currency);
}

void CompositeEventsHandler::OnAdRevenuePaid(const AdRevenueData& data) {
    // The loop runs over a copy, so a handler may add another from inside its call without
    // breaking the iteration; the newcomer first hears the next report. Null entries, which Add
    // accepts, are skipped.
    const std::vector<IAdvertisingEventsHandler*> snapshot = handlers;
    for (IAdvertisingEventsHandler* handler : snapshot) {
        if (handler != nullptr) handler->OnAdRevenuePaid(data);
    }
}

}  // namespace Larkspire::Utilities::Features::Advertising
