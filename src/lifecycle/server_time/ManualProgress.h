#pragma once

#include "lifecycle/time/IProgress.h"

namespace Project {

// A progress moved by hand: the loading bar's source.
class ManualProgress : public IProgress {
public:
    float Progress() const override { return progress; }
    // Only raises the value unless forced.
    void SetProgress(float value, bool force) {
        if (force || value > progress) progress = value;
    }

private:
    float progress = 0.0f;
};

}  // namespace Project
