#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "platform/rx/ReactiveProperty.h"
#include "studio_library/features/analytics/ConsentData.h"
#include "studio_library/features/analytics/IAnalyticsEvent.h"

namespace Larkspire::Utilities::Features::Analytics {

using ConsentDataPtr = std::shared_ptr<const ConsentData>;

// The analytics hub: hands each event to every registered back-end whose bit the event's mask
// carries, and holds the user's consent data and the game's global parameters. Logging is not
// gated on consent; the back-ends delay their own start until consent data exists.
class LarkAnalytics {
public:
    // Current consent (null until the ad service reports it); subscribers hear the current
    // value at once, then every change.
    static Platform::Rx::ReadOnlyReactiveProperty<ConsentDataPtr> ConsentData();
    // The first consent data that exists: at once when it already does.
    static Platform::Rx::Observable<ConsentDataPtr> FirstConsentData();
    // Observers hear it when the new value is a different object.
    static void SetConsentData(ConsentDataPtr data);

    // Handlers stay registered for the process; a repeat registration is ignored.
    static void Register(IAnalyticsEventHandler* handler);
    static const std::vector<IAnalyticsEventHandler*>& Handlers();

    // A handler receives the event when the event's mask covers every bit of the handler's
    // mask. Nothing is caught: an exception stops the routing and reaches the caller.
    template <typename T>
    static void Log(const T& ev) {
        static_assert(std::is_base_of_v<IAnalyticsEvent, T>, "T must be an analytics event");
        const std::vector<IAnalyticsEventHandler*> handlers = Handlers();
        for (IAnalyticsEventHandler* handler : handlers) {
            const AnalyticsMask handlerMask = handler->EventMask();
            if ((ev.Mask() & handlerMask) != handlerMask) continue;
            const T copy = ev;
            handler->HandleEvent(copy);
        }
    }

    static void SetGlobalParameters(IGlobalParameters* globalParameters);
    // Adds nothing while no global parameters are set.
    static void AppendGlobalParameters(IEventParameters& eventParams);

    // Forgets handlers, consent and global parameters (tests; a fresh process has nothing).
    static void Reset();
};

}  // namespace Larkspire::Utilities::Features::Analytics
