#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Platform::Tasks {

// Thrown into a task whose wait was cancelled. A cancelled task ends with this exception; it is
// a normal outcome and is never reported as an unobserved failure.
class OperationCanceled : public std::runtime_error {
public:
    OperationCanceled() : std::runtime_error("The operation was canceled") {}
};

namespace detail {

struct CancellationState {
    struct Callback {
        std::uint64_t id;
        std::function<void()> fn;
        bool alive;
    };
    bool canceled = false;
    bool running = false;
    std::uint64_t nextId = 1;
    std::vector<Callback> callbacks;

    void Cancel();
    void Unregister(std::uint64_t id);
};

}  // namespace detail

// Removes its callback from the token when destroyed. Move-only.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id)
        : state(std::move(state)), id(id) {}
    ~CancellationRegistration() { Dispose(); }
    CancellationRegistration(CancellationRegistration&& other) noexcept
        : state(std::move(other.state)), id(std::exchange(other.id, 0)) {}
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept {
        if (this != &other) {
            Dispose();
            state = std::move(other.state);
            id = std::exchange(other.id, 0);
        }
        return *this;
    }
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;

    void Dispose() {
        if (id == 0) return;
        if (auto live = state.lock()) live->Unregister(id);
        id = 0;
        state.reset();
    }

private:
    std::weak_ptr<detail::CancellationState> state;
    std::uint64_t id = 0;
};

// Tells a waiting task to stop. A default token (None) is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const { return state && state->canceled; }
    bool CanBeCanceled() const { return state != nullptr; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceled();
    }
    // Runs the callback when the token is cancelled, or at once if it already is. Callbacks run
    // synchronously inside Cancel, in registration order.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state)
        : state(std::move(state)) {}
    std::shared_ptr<detail::CancellationState> state;
};

// The owner side of a token. Destroying the source does not cancel its tokens.
class CancellationTokenSource {
public:
    CancellationTokenSource() : state(std::make_shared<detail::CancellationState>()) {}
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
    CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource& operator=(CancellationTokenSource&&) noexcept = default;

    CancellationToken Token() const { return CancellationToken(state); }
    void Cancel() {
        // A callback may destroy this source: the state stays alive until Cancel returns.
        if (auto kept = state) kept->Cancel();
    }
    bool IsCancellationRequested() const { return state && state->canceled; }

    // A source cancelled when it is cancelled itself or when any of the given tokens is.
    static std::unique_ptr<CancellationTokenSource> CreateLinked(
        const std::vector<CancellationToken>& tokens);

private:
    std::shared_ptr<detail::CancellationState> state;
    std::vector<CancellationRegistration> links;
};

}  // namespace Platform::Tasks
