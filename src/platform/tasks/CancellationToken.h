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
        : state_(std::move(state)), id_(id) {}
    ~CancellationRegistration() { Dispose(); }
    CancellationRegistration(CancellationRegistration&& other) noexcept
        : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept {
        if (this != &other) {
            Dispose();
            state_ = std::move(other.state_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;

    void Dispose() {
        if (id_ == 0) return;
        if (auto state = state_.lock()) state->Unregister(id_);
        id_ = 0;
        state_.reset();
    }

private:
    std::weak_ptr<detail::CancellationState> state_;
    std::uint64_t id_ = 0;
};

// Tells a waiting task to stop. A default token (None) is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const { return state_ && state_->canceled; }
    bool CanBeCanceled() const { return state_ != nullptr; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceled();
    }
    // Runs the callback when the token is cancelled, or at once if it already is. Callbacks run
    // synchronously inside Cancel, in registration order.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state)
        : state_(std::move(state)) {}
    std::shared_ptr<detail::CancellationState> state_;
};

// The owner side of a token. Destroying the source does not cancel its tokens.
class CancellationTokenSource {
public:
    CancellationTokenSource() : state_(std::make_shared<detail::CancellationState>()) {}
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
    CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource& operator=(CancellationTokenSource&&) noexcept = default;

    CancellationToken Token() const { return CancellationToken(state_); }
    void Cancel() {
        // A callback may destroy this source: the state stays alive until Cancel returns.
        if (auto state = state_) state->Cancel();
    }
    bool IsCancellationRequested() const { return state_ && state_->canceled; }

    // A source cancelled when it is cancelled itself or when any of the given tokens is.
    static std::unique_ptr<CancellationTokenSource> CreateLinked(
        const std::vector<CancellationToken>& tokens);

private:
    std::shared_ptr<detail::CancellationState> state_;
    std::vector<CancellationRegistration> links_;
};

}  // namespace Platform::Tasks
