#pragma once

#include <functional>
#include <memory>
#include <tuple>

#include "platform/sdk/SdkScheduler.h"

namespace Larkspire::Utilities::Features {

// Start-up waits on outside services; none of those waits may last for ever. AnswerOnce wraps
// a callback so it runs exactly once: with the service's answer, or with the fallback answer
// when the time-out passes first. A late answer after the time-out is dropped.
template <typename... Args>
std::function<void(Args...)> AnswerOnce(Platform::Sdk::IScheduler& scheduler, double timeoutSeconds,
                                        std::function<void(Args...)> callback,
                                        std::decay_t<Args>... fallback) {
    struct State {
        std::function<void(Args...)> callback;
        Platform::Sdk::TimerId timer = 0;
        bool done = false;
    };
    auto state = std::make_shared<State>();
    state->callback = std::move(callback);
    // The timer holds the state too: a service that drops the callback unanswered must still
    // be timed out. The callback is taken out before it runs, so one that throws never runs
    // twice.
    state->timer = scheduler.Schedule(
        timeoutSeconds, [state, fallbackArgs = std::make_tuple(std::move(fallback)...)]() mutable {
            if (state->done) return;
            state->done = true;
            auto run = std::move(state->callback);
            if (run) std::apply(run, fallbackArgs);
        });
    return [state, &scheduler](Args... args) {
        if (state->done) return;
        state->done = true;
        scheduler.Cancel(state->timer);
        auto run = std::move(state->callback);
        if (run) run(std::forward<Args>(args)...);
    };
}

}  // namespace Larkspire::Utilities::Features
