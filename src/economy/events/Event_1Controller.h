#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "economy/cards/CardCollectionController.h"
#include "framework/controllers/MainController.h"
#include "framework/entities/Component.h"
#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/messages/EconomyMessages.h"
#include "framework/messages/IMessage.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/state_machines/InstantState.h"
#include "framework/system/DateTime.h"
#include "lifecycle/contracts/CenterType.h"
#include "lifecycle/contracts/ISessionControllers.h"
#include "lifecycle/time/SimpleTimer.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subscription.h"

namespace Project {

// The weekly event's status. Stored as one byte.
enum class EventStatus : std::uint8_t {
    None = 0,
    Scheduled = 10,
    ReadyToStart = 20,
    Active = 30,
    WaitingForComplete = 40,
    Finished = 50,
};

// The event's authored data (25050, read-only, on the event entity's blueprint).
class EventSettingsComponent final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    enum class EventMode : std::int32_t { Scheduled = 0, ReadyToStart = 1 };

    std::int32_t centerConfig = 0;
    bool overrideRemoteValues = false;
    EventMode mode = EventMode::Scheduled;
    std::vector<CardId> cards;
    std::int32_t welcomeTutorial = 0;
    std::vector<std::int32_t> oneShotTutorials;
    std::vector<std::int32_t> repeatedTutorials;

    EventSettingsComponent() = default;
    explicit EventSettingsComponent(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::EventSettingsComponent;
    }
    static constexpr std::int32_t EventInterval = 7;
    // The entry at era modulo the length; None without cards.
    CardId GetRewardCard(std::int32_t era) const;

    // {"centerConfig", "overrideRemoteValues", "mode", "cards": [ids], "welcomeTutorial",
    //  "oneShotTutorials": [ids], "repeatedTutorials": [ids]}.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override {
        return std::make_unique<EventSettingsComponent>(*this);
    }
};

// The current window and status (25051): the status byte, then start and finish as int64 ticks.
class EventInstanceComponent final : public Core::BinaryComponent {
public:
    Platform::Rx::ReactiveProperty<EventStatus> eventStatus{EventStatus::None};
    Core::DateTime startTime;
    Core::DateTime finishTime;

    EventInstanceComponent() = default;
    explicit EventInstanceComponent(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::EventInstanceComponent;
    }
    void Purge() {
        startTime = Core::DateTime();
        finishTime = Core::DateTime();
    }
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;
};

// Across the weeks (25052): everLoaded byte, eventAbsoluteIndex int32, eventsCompleted int32.
class EventStatisticsComponent final : public Core::BinaryComponent {
public:
    bool everLoaded = false;
    std::int32_t eventAbsoluteIndex = 0;
    std::int32_t eventsCompleted = 0;

    EventStatisticsComponent() = default;
    explicit EventStatisticsComponent(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::EventStatisticsComponent;
    }
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;
};

// The weekly event's status machine on server time: scheduled, ready once its window opens,
// active once the player travels there, completed when the window closes; then the next
// window.
class BaseEventController : public Core::MainController, public IEventController {
public:
    void SetEntity(Core::Entity* entity) override;
    void Bind(const EventSettingsComponent* settings, EventInstanceComponent* instance,
              EventStatisticsComponent* statistics);

    Platform::Rx::ReactiveProperty<EventStatus>& Status() { return InstanceStatus->eventStatus; }
    // Cancels the status timer, then enters the status; a value outside the enum is a
    // std::out_of_range("status").
    void ApplyStatus(EventStatus status);
    void CalculateNextEventInterval();
    // Counts the completion, publishes EventFinishedMessage, finishes and, from the event
    // center, goes back to the last regular center. Only while WaitingForComplete.
    void OnUserCompletedEvent();
    void PurgeEntireEvent();
    void PurgeTimer();
    Core::TimeSpan TimeLeft() const;
    CardId RewardCard() const;
    bool AvailableForTravel() const;
    // While the event is open and the player is elsewhere: the event center built from its
    // blueprint when this window has none (its controllers initialised, its status Active),
    // with the event's tutorials made in its dimension, then the status Active and the
    // relocation there.
    void TravelToEventCenter();

    virtual CenterType EventCenterType() const = 0;
    virtual Core::DimensionName DimensionName() const = 0;
    virtual Core::DateTime StartDateTime() const = 0;
    virtual Core::DateTime FinishDateTime() const = 0;
    virtual void OnEventFinished() = 0;

    EventInstanceComponent* InstanceStatus = nullptr;
    EventStatisticsComponent* Statistics() const { return statistics; }
    const std::shared_ptr<SimpleTimer>& Timer() const { return timer; }

    void Disable() override;
    // Drops the status timer at every center unload, and enters the status again with a new
    // timer when the next center is prepared (Game::OnCenterLoad). Run when it initialises.
    void FollowCenters();

protected:
    void FinishInitialization() override;

private:
    void TimerTo(Core::DateTime time, EventStatus next);
    void FinishTravel();
    // The event's tutorials in the new event center's dimension (through the tutorial runner).
    void CreateEventTutorials();
    Core::DateTime Now() const;

    const EventSettingsComponent* settings = nullptr;
    EventStatisticsComponent* statistics = nullptr;
    std::shared_ptr<SimpleTimer> timer;
    Platform::Rx::Subscription unloadSub;
    Platform::Rx::Subscription loadSub;
    std::shared_ptr<char> lifetime = std::make_shared<char>();
};

// The game's weekly event (25053): Friday 07:00 to Monday 07:00, server time.
class Event_1Controller final : public BaseEventController {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::Event_1_Controller; }
    CenterType EventCenterType() const override { return CenterType::Event1; }
    Core::DimensionName DimensionName() const override { return Core::DimensionName::Event1; }
    Core::DateTime StartDateTime() const override { return Core::DateTime(2021, 10, 22, 7, 0, 0); }
    Core::DateTime FinishDateTime() const override { return Core::DateTime(2021, 10, 25, 7, 0, 0); }
    void OnEventFinished() override { OnUserCompletedEvent(); }
    bool IsRunning() const;

protected:
    void FinishInitialization() override;
};

// Brings the saved status up to the server time before a center loads (no timers); when the
// event can no longer be visited and the session is in its center, the load goes to the last
// regular center instead. Completes.
class ResolveEventStatus final : public Core::InstantState {
public:
    explicit ResolveEventStatus(CenterType eventCenter) : eventCenter(eventCenter) {}
    void Enter(Core::IStackStateMachine& stateMachine) override;

private:
    CenterType eventCenter;
};

// In the center preparation: the event's current status entered again, with its timer.
class ApplyEventState final : public Core::InstantState {
public:
    explicit ApplyEventState(CenterType eventCenter) : eventCenterType(eventCenter) {}
    void Enter(Core::IStackStateMachine& stateMachine) override;

private:
    CenterType eventCenterType;
};

class EventSettingsComponentBuilder : public Core::ComponentBuilderOf<EventSettingsComponent> {};

}  // namespace Project
