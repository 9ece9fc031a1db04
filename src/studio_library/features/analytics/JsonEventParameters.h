#pragma once

#include <nlohmann/json.hpp>

#include "studio_library/features/analytics/IAnalyticsEvent.h"

namespace Larkspire::Utilities::Features::Analytics {

// Collects an event's parameters as a JSON object, keeping their types and order; a null text
// becomes JSON null. The local back-ends write events this way.
class JsonEventParameters final : public IEventParameters {
public:
    using IEventParameters::Add;
    void Add(const std::string& name, int value) override { values[name] = value; }
    void Add(const std::string& name, double value) override { values[name] = value; }
    void Add(const std::string& name, const std::optional<std::string>& value) override {
        if (value) {
            values[name] = *value;
        } else {
            values[name] = nullptr;
        }
    }

    const nlohmann::ordered_json& Values() const { return values; }

private:
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
};

}  // namespace Larkspire::Utilities::Features::Analytics
