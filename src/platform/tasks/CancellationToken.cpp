/*
 * Runs registered callbacks once when a state is cancelled, and lets them register, unregister or
 * cancel again meanwhile. Tokens, sources and registrations meet in one CancellationState; its
 * canceled and running flags decide whether a callback is stored, run at once, erased or only
 * marked.
 */
#include "platform/tasks/CancellationToken.h"

#include <fmt/format.h>
#include <algorithm>
#include <exception>

#include "platform/log/Log.h"

namespace Platform::Tasks {

namespace detail {

void CancellationState::Cancel() {
    if (canceled) return;
    // Set before the callbacks run, so a Register made by one of them takes the immediate path and
    // cannot reallocate the vector under the running function.
    canceled = true;
    running = true;
    // Registering during Cancel runs at once and never grows the list; unregistering only marks.
    for (std::size_t i = 0; i < callbacks.size(); ++i) {
        if (!callbacks[i].alive) continue;
        callbacks[i].alive = false;
        try {
            callbacks[i].fn();
        } catch (const std::exception& e) {
            Log::Error(fmt::format("Exception in a cancellation callback: {}", e.what()));
        } catch (...) {
            Log::Error("Exception in a cancellation callback: unknown error");
        }
    }
    running = false;
    // The list is emptied before the callbacks are destroyed, so a captured object that
    // unregisters in its destructor finds no entry.
    auto done = std::move(callbacks);
    callbacks.clear();
}

void CancellationState::Unregister(std::uint64_t id) {
    for (auto& c : callbacks) {
        if (c.id != id) continue;
        c.alive = false;
        // During Cancel the entry is only marked: erasing would shift the list under the loop and
        // could destroy the function being executed.
        if (!running) {
            // Moved out so that its captures are destroyed after the erase has finished, not in
            // the middle of it.
            auto fn = std::move(c.fn);
            std::erase_if(callbacks, [id](const Callback& x) { return x.id == id; });
        }
        return;
    }
}

}  // namespace detail

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!state || !callback) return {};
    if (state->canceled) {
        callback();
        return {};
    }
    const auto id = state->nextId++;
    state->callbacks.push_back({id, std::move(callback), true});
    return CancellationRegistration(state, id);
}

std::unique_ptr<CancellationTokenSource> CancellationTokenSource::CreateLinked(
    const std::vector<CancellationToken>& tokens) {
    auto source = std::make_unique<CancellationTokenSource>();
    // A strong pointer here would let a long-lived parent token keep the linked state alive after
    // its source is gone.
    std::weak_ptr<detail::CancellationState> weak = source->state;
    for (const auto& token : tokens) {
        // For a token already cancelled, Register calls this at once, so the source is returned
        // cancelled.
        source->links.push_back(token.Register([weak] {
            if (auto state = weak.lock()) state->Cancel();
        }));
    }
    return source;
}

}  // namespace Platform::Tasks
