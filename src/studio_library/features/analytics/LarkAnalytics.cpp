/*
 * Keeps the analytics hub's process-wide state in one object made on first use: the consent value,
 * the registered back-ends and the global parameters. Back-ends and parameters are held as raw
 * pointers that the hub does not own, so they must outlive their use here.
 */
#include "studio_library/features/analytics/LarkAnalytics.h"

#include <algorithm>

namespace Larkspire::Utilities::Features::Analytics {

namespace {

struct HubState {
    Platform::Rx::ReactiveProperty<ConsentDataPtr> consentData;
    std::vector<IAnalyticsEventHandler*> handlers;
    IGlobalParameters* globalParameters = nullptr;
};

HubState& State() {
    static HubState state;
    return state;
}

}  // namespace

Platform::Rx::ReadOnlyReactiveProperty<ConsentDataPtr> LarkAnalytics::ConsentData() {
    return State().consentData.ToReadOnlyReactiveProperty();
}

Platform::Rx::Observable<ConsentDataPtr> LarkAnalytics::FirstConsentData() {
    // Null means not reported yet, so it is skipped and subscribers can dereference what they
    // receive.
    return ConsentData().First([](const ConsentDataPtr& data) { return data != nullptr; });
}

void LarkAnalytics::SetConsentData(ConsentDataPtr data) {
    State().consentData.SetValue(std::move(data));
}

void LarkAnalytics::Register(IAnalyticsEventHandler* handler) {
    auto& handlers = State().handlers;
    if (handler == nullptr) return;
    // A handler listed twice would receive each event twice.
    if (std::find(handlers.begin(), handlers.end(), handler) == handlers.end()) {
        handlers.push_back(handler);
    }
}

const std::vector<IAnalyticsEventHandler*>& LarkAnalytics::Handlers() {
    return State().handlers;
}

void LarkAnalytics::SetGlobalParameters(IGlobalParameters* globalParameters) {
    State().globalParameters = globalParameters;
}

void LarkAnalytics::AppendGlobalParameters(IEventParameters& eventParams) {
    if (State().globalParameters != nullptr) State().globalParameters->Append(eventParams);
}

void LarkAnalytics::Reset() {
    State().handlers.clear();
    State().globalParameters = nullptr;
    // Existing subscribers hear this null as a change; FirstConsentData filters it out.
    State().consentData.SetValue(nullptr);
}

}  // namespace Larkspire::Utilities::Features::Analytics
