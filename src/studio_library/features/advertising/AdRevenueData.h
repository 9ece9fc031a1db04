#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Larkspire::Utilities::Features::Advertising {

// One paid impression as the mediation service reports it.
struct AdRevenueData {
    enum class Source : std::int32_t { Unknown = 0, AppLovin = 1 };

    AdRevenueData() = default;
    AdRevenueData(Source source, std::string adUnitIdentifier, std::string adFormat,
                  std::string networkName, double revenue, std::string currency)
        : source(source),
          adUnitIdentifier(std::move(adUnitIdentifier)),
          adFormat(std::move(adFormat)),
          networkName(std::move(networkName)),
          revenue(revenue),
          currency(std::move(currency)) {}

    Source source = Source::Unknown;
    std::string adUnitIdentifier;
    std::string adFormat;
    std::string networkName;
    double revenue = 0.0;
    std::string currency;

    std::string ToString() const;
};

// Throws std::out_of_range("source") for a value outside the enum.
const char* SourceName(AdRevenueData::Source source);

// A receiver of ad revenue reports.
class IAdvertisingEventsHandler {
public:
    virtual ~IAdvertisingEventsHandler() = default;
    virtual void OnAdRevenuePaid(const AdRevenueData& data) {}
};

// Hands each report to every handler in the order added (repeats included). An exception from
// a handler stops the remaining ones.
class CompositeEventsHandler final : public IAdvertisingEventsHandler {
public:
    void Add(IAdvertisingEventsHandler* handler) { handlers.push_back(handler); }
    const std::vector<IAdvertisingEventsHandler*>& Handlers() const { return handlers; }
    void OnAdRevenuePaid(const AdRevenueData& data) override;

private:
    std::vector<IAdvertisingEventsHandler*> handlers;
};

}  // namespace Larkspire::Utilities::Features::Advertising
