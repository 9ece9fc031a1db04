#pragma once

#include "lifecycle/time/IProgress.h"
#include "platform/rx/Subject.h"

namespace Project {

// A progress moved by hand: the loading bar's source.
class ManualProgress : public IProgress {
public:
    float Progress() const override { return progress; }
    // Only raises the value unless forced.
    void SetProgress(float value, bool force) {
        if (!force && value <= progress) return;
        progress = value;
        changed.OnNext(progress);
    }
    // Every value set, as it is set.
    Platform::Rx::Observable<float> Changes() const { return changed; }

private:
    float progress = 0.0f;
    Platform::Rx::Subject<float> changed;
};

}  // namespace Project
