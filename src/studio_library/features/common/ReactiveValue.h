#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace Larkspire::Utilities::Features {

// A small observable value for the service facades: the current value plus change
// notifications, delivered synchronously in subscription order. Setting a value equal to the
// current one notifies nobody.
template <typename T>
class ReactiveValue {
    struct State {
        T value{};
        std::map<std::uint64_t, std::function<void(const T&)>> handlers;
        std::uint64_t nextId = 1;
    };

public:
    // Ends its subscription when destroyed or reset; outliving the value is harmless.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        Subscription(Subscription&& other) noexcept
            : state(std::move(other.state)), id(std::exchange(other.id, 0)) {}
        Subscription& operator=(Subscription&& other) noexcept {
            if (this != &other) {
                Reset();
                state = std::move(other.state);
                id = std::exchange(other.id, 0);
            }
            return *this;
        }
        ~Subscription() { Reset(); }

        void Reset() {
            if (auto locked = state.lock()) locked->handlers.erase(id);
            state.reset();
            id = 0;
        }
        bool Active() const {
            auto locked = state.lock();
            return locked && locked->handlers.count(id) != 0;
        }

    private:
        friend class ReactiveValue;
        Subscription(std::weak_ptr<State> state, std::uint64_t id)
            : state(std::move(state)), id(id) {}
        std::weak_ptr<State> state;
        std::uint64_t id = 0;
    };

    ReactiveValue() : state(std::make_shared<State>()) {}
    explicit ReactiveValue(T initial) : ReactiveValue() { state->value = std::move(initial); }
    ReactiveValue(const ReactiveValue&) = delete;
    ReactiveValue& operator=(const ReactiveValue&) = delete;

    const T& Value() const { return state->value; }

    void Set(T value) {
        if (state->value == value) return;
        state->value = std::move(value);
        Notify();
    }

    // The handler hears the current value at once, then every change.
    [[nodiscard]] Subscription Subscribe(std::function<void(const T&)> handler) {
        Subscription subscription = SubscribeChanges(handler);
        const T current = state->value;
        handler(current);
        return subscription;
    }

    // The handler hears changes only.
    [[nodiscard]] Subscription SubscribeChanges(std::function<void(const T&)> handler) {
        const std::uint64_t id = state->nextId++;
        state->handlers.emplace(id, std::move(handler));
        return Subscription(state, id);
    }

    // The handler runs once, with the first value (the current one included) that satisfies
    // the predicate; the subscription ends itself then.
    [[nodiscard]] Subscription SubscribeFirst(std::function<bool(const T&)> predicate,
                                              std::function<void(const T&)> handler) {
        if (predicate(state->value)) {
            const T current = state->value;
            handler(current);
            return {};
        }
        const std::uint64_t id = state->nextId++;
        std::weak_ptr<State> weak = state;
        state->handlers.emplace(id, [weak, id, predicate = std::move(predicate),
                                     handler = std::move(handler)](const T& value) {
            if (!predicate(value)) return;
            auto keep = handler;
            if (auto locked = weak.lock()) locked->handlers.erase(id);
            keep(value);
        });
        return Subscription(state, id);
    }

    std::size_t SubscriberCount() const { return state->handlers.size(); }

private:
    void Notify() {
        const T current = state->value;
        std::vector<std::uint64_t> ids;
        for (const auto& entry : state->handlers)
            ids.push_back(entry.first);
        for (std::uint64_t id : ids) {
            auto found = state->handlers.find(id);
            if (found == state->handlers.end()) continue;  // ended by an earlier handler
            auto handler = found->second;
            handler(current);
        }
    }

    std::shared_ptr<State> state;
};

}  // namespace Larkspire::Utilities::Features
