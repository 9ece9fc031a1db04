#pragma once

namespace Project {

// The base of an analytics event object that works out and sends its own events.
class AnalyticsEventHandlerBase {
public:
    virtual ~AnalyticsEventHandlerBase() = default;
    void AutoLog() { InnerAutoLog(); }

protected:
    virtual void InnerAutoLog() = 0;
};

}  // namespace Project
