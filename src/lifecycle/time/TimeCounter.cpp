#include "lifecycle/time/TimeCounter.h"

#include "lifecycle/time/TimeSystem.h"

namespace Project {

TimeCounter& TimeCounter::Instance() {
    static TimeCounter instance;
    return instance;
}

void TimeCounter::Update(float unscaledDeltaTime) {
    if (timeSystem != nullptr) timeSystem->IncreaseTime(unscaledDeltaTime);
}

}  // namespace Project
