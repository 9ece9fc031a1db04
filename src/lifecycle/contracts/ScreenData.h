#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace Project {

class IProgress;

// The show data of the lifecycle's screens, shown through the UI manager view by id.

// Loading (4): the progress to follow (null hides the bar) and whether the background shows.
struct LoadingData {
    const IProgress* progress = nullptr;
};
using LoadingScreenData = std::pair<LoadingData, bool>;

// The technical message (3): why a load cannot go on, and the action of its one button.
enum class TechScreenMode : std::int32_t {
    NoInternet = 0,
    IncompatibleSave = 1,
    ObsoleteVersion = 2,
    // A load failed for another reason (a defective configuration or save); the button
    // retries.
    LoadingFailed = 3,
    // The application could not start; the button quits.
    StartupFailed = 4,
};
using TechMessageData = std::pair<TechScreenMode, std::function<void()>>;

}  // namespace Project
