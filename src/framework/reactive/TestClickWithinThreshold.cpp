/*
 * On start, adds the click trigger to its own object if absent and logs each click it emits.
 */
#include "framework/reactive/TestClickWithinThreshold.h"

#include "platform/log/Log.h"

namespace Core {

void TestClickWithinThreshold::Start() {
    subscription = ObservableTriggerExtensions::OnClickWithinThresholdAsObservable(this).Subscribe(
        [](const PointerEventData&) { Platform::Log::Info("Click within threshold!"); });
}

}  // namespace Core
