#pragma once

#include <cstdint>
#include <string>

#include "framework/state_machines/InstantState.h"
#include "platform/assets/Asset.h"

namespace Project {

// "Project.SessionStartEvent": the class's full name with dots between its namespaces.
std::string AnalyticsClassName(const std::type_info& type);

// The base of an analytics event object that works out and sends its own events.
class AnalyticsEventHandlerBase {
public:
    virtual ~AnalyticsEventHandlerBase() = default;
    // "[{full class name}]".
    virtual std::string ToString() const;
    void AutoLog() { InnerAutoLog(); }

protected:
    // Builds and sends the class's events through the analytics hub.
    virtual void InnerAutoLog() = 0;
};

// The config-asset form of an analytics handler; no kind of it exists yet.
class AnalyticsEventHandlerBaseConfig : public Platform::Engine::ScriptableObject {
public:
    virtual std::string ToString() const;
};

// Creates a T, logs it and completes, inside a flow (the session start ends every load).
template <typename T>
class SendAutoEvent final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override {
        T event;
        event.AutoLog();
        stateMachine.StateCompleted(this);
    }
};

// The tutorials beside the main one, kept as one byte.
enum class AuxiliaryTutorialType : std::uint8_t {
    None = 0,
    Introduction = 1,
    Contract2 = 50,
    Contract3 = 51,
    Contract3CatchingMonster = 52,
};

// A finished auxiliary tutorial, made by the scenario engine; it sends nothing.
class AuxiliaryTutorialCompletedEvent final : public AnalyticsEventHandlerBase {
public:
    explicit AuxiliaryTutorialCompletedEvent(AuxiliaryTutorialType type) : type(type) {}
    AuxiliaryTutorialType type;

protected:
    void InnerAutoLog() override {}
};

}  // namespace Project
