#pragma once

#include "framework/reactive/ObservablePointerTriggers.h"
#include "framework/scene_objects/SceneObjectExtensions.h"
#include "platform/rx/FrameObservables.h"
#include "platform/rx/Observable.h"

namespace Core {

// A UI element whose purge stream fires at each of its shows and hides (never completes).
class IPurgeSource {
public:
    virtual ~IPurgeSource() = default;
    virtual Platform::Rx::Observable<Platform::Rx::Unit> OnPurgeAsObservable() = 0;
};

class ObservableEx {
public:
    // One value `seconds` of scaled game time later, on the main loop, then completion.
    static Platform::Rx::Observable<Platform::Rx::Unit> AfterSeconds(double seconds) {
        return Platform::Rx::Timer(seconds, Platform::Rx::TimeKind::Scaled).AsUnit();
    }
};

class ObservableTriggerExtensions {
public:
    // The source until the element's next show or hide.
    template <typename T>
    static Platform::Rx::Observable<T> UntilPurge(const Platform::Rx::Observable<T>& source,
                                                  IPurgeSource& element) {
        return source.TakeUntil(element.OnPurgeAsObservable());
    }

    template <typename T>
    static T& GetOrAddComponent(Platform::Engine::SceneObject& sceneObject) {
        return Quillmoth::SceneObjectExtensions::GetOrAddComponent<T>(sceneObject);
    }

    // The click-within-threshold stream of the component's object (trigger added when absent;
    // a threshold above 0 replaces its threshold); empty for a missing component.
    static Platform::Rx::Observable<PointerEventData> OnClickWithinThresholdAsObservable(
        Platform::Engine::Behaviour* component, float threshold = 0) {
        if (!component || component->IsDestroyed())
            return Platform::Rx::Observable<PointerEventData>::Empty();
        auto& trigger = GetOrAddComponent<ObservablePointerClickWithinThresholdTrigger>(
            component->GetSceneObject());
        if (threshold > 0) trigger.SetThreshold(threshold);
        return trigger.OnPointerClickWithinThresholdAsObservable();
    }
};

}  // namespace Core
