#pragma once

namespace Project {

// Any source of a progress value from 0 to 1: a timer, the shared loading progress.
class IProgress {
public:
    virtual ~IProgress() = default;
    virtual float Progress() const = 0;
};

}  // namespace Project
