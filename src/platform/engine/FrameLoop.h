#pragma once

#include <cstdint>
#include <functional>

namespace Platform::Engine {

enum class FramePhase { Update = 0, LateUpdate = 1 };

// The main loop. Each frame advances Time, then runs the Update callbacks, then the LateUpdate
// callbacks, each phase ordered by `order` (lower first) and then by registration.
//
// Registration is safe at any moment, including from inside a callback: a callback registered
// while its own phase runs starts with the next frame; one registered for a later phase of the
// current frame runs in it. An unregistered callback is never called again, and is destroyed
// only after the running phase ends, so a callback may unregister itself.
// An exception escaping a callback is logged and the frame goes on.
class FrameLoop {
public:
    using Id = std::uint64_t;
    using Callback = std::function<void()>;
    using ResetHook = std::function<void()>;

    static constexpr int TasksOrder = -1000;

    static Id Register(FramePhase phase, Callback callback, int order = 0);
    // Unknown or already removed ids are ignored.
    static void Unregister(Id id);
    static bool IsRegistered(Id id);

    // One frame whose unscaled delta is the time the installed clock moved since the previous
    // frame (0 for the first frame after a reset).
    static void RunFrame();
    // One frame with the given unscaled delta; the clock is not consulted for it.
    static void RunFrame(float unscaledDeltaTime);

    // Whether a frame is running, and which phase.
    static bool InFrame();
    static FramePhase CurrentPhase();

    // Drops every callback and resets Time (frame count, times, time scale); the installed clock
    // stays. Hooks run first, so libraries built on the loop can wind down what waits on it.
    // Not allowed from inside a frame (logged and ignored).
    static void Reset();
    static void AddResetHook(ResetHook hook);
};

// Unregisters its callback when destroyed. Move-only.
class FrameRegistration {
public:
    FrameRegistration() = default;
    FrameRegistration(FramePhase phase, FrameLoop::Callback callback, int order = 0)
        : id(FrameLoop::Register(phase, std::move(callback), order)) {}
    ~FrameRegistration() { Reset(); }
    FrameRegistration(FrameRegistration&& other) noexcept : id(other.id) { other.id = 0; }
    FrameRegistration& operator=(FrameRegistration&& other) noexcept {
        if (this != &other) {
            Reset();
            id = other.id;
            other.id = 0;
        }
        return *this;
    }
    FrameRegistration(const FrameRegistration&) = delete;
    FrameRegistration& operator=(const FrameRegistration&) = delete;

    void Reset() {
        if (id != 0) FrameLoop::Unregister(id);
        id = 0;
    }
    FrameLoop::Id Id() const { return id; }

private:
    FrameLoop::Id id = 0;
};

}  // namespace Platform::Engine
