#pragma once

#include <memory>
#include <string_view>

#include "framework/state_machines/IStackState.h"

namespace Project {

// The base of the steps of a scenario: an authored config that is also a stack state. The
// authored step is never entered itself: every run enters its own clone.
class ScenarioStep : public Core::IStackState {
public:
    // No step takes messages.
    void HandleMessage(Core::IStackStateMachine&, std::string_view) override {
        throw Core::NotImplementedError("ScenarioStep.HandleMessage");
    }
    // A copy with the authored fields and fresh runtime state.
    virtual std::shared_ptr<ScenarioStep> Clone() const = 0;
};

// Clone for a step class T whose runtime members are Fresh: the copy constructor then copies
// the authored fields only.
template <typename T, typename Base = ScenarioStep>
class ClonableStep : public Base {
public:
    std::shared_ptr<ScenarioStep> Clone() const override {
        return std::make_shared<T>(static_cast<const T&>(*this));
    }
};

// Runtime state of a step (subscriptions, timers, the machine it runs in): a copy starts from a
// fresh value, so a clone never shares or inherits what a run made.
template <typename T>
struct Fresh {
    T value{};
    Fresh() = default;
    Fresh(const Fresh&) {}
    Fresh& operator=(const Fresh&) {
        value = T{};
        return *this;
    }
};

}  // namespace Project
