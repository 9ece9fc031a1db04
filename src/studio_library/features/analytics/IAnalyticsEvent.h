#pragma once

#include <optional>
#include <string>

#include "studio_library/features/analytics/AnalyticsMask.h"

namespace Larkspire::Utilities::Features::Analytics {

// A sink for an event's parameters; the back-end decides how values are stored.
class IEventParameters {
public:
    virtual ~IEventParameters() = default;
    virtual void Add(const std::string& name, int value) = 0;
    virtual void Add(const std::string& name, double value) = 0;
    // std::nullopt is a missing (null) text.
    virtual void Add(const std::string& name, const std::optional<std::string>& value) = 0;
    void Add(const std::string& name, const char* value) {
        Add(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
};

// Adds the game-wide parameters to an event's parameters.
class IGlobalParameters {
public:
    virtual ~IGlobalParameters() = default;
    virtual void Append(IEventParameters& eventParams) = 0;
};

// An analytics event: a small value record that knows its name, its parameters and the
// back-ends it is meant for. Events are copied when they are handed on.
class IAnalyticsEvent {
public:
    virtual ~IAnalyticsEvent() = default;
    virtual AnalyticsMask Mask() const { return AnalyticsMask::Default; }
    virtual std::string ID() const = 0;
    virtual void FillParameters(IEventParameters& parameters) const = 0;
};

// An analytics back-end as the hub sees it.
class IAnalyticsEventHandler {
public:
    virtual ~IAnalyticsEventHandler() = default;
    virtual AnalyticsMask EventMask() const = 0;
    virtual void HandleEvent(const IAnalyticsEvent& ev) = 0;
};

}  // namespace Larkspire::Utilities::Features::Analytics
