/*
 * Runs a weekly event as a saved state machine driven by timers. ApplyStatus is the hub: it
 * cancels the running timer, stores the new status and, through TimerTo, schedules the next one,
 * so a window goes from Scheduled through ReadyToStart, and Active if the player travelled there,
 * on to a newly calculated window. Status and times live in components of the entity, which Bind
 * must have set before a status is entered. Around a center load, ResolveEventStatus first
 * corrects the stored status without timers, and ApplyEventState then enters it with its timer.
 */
#include "economy/events/Event_1Controller.h"

#include "framework/serialization/TypeAlias.h"

#include <exception>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/entities/Dimension.h"
#include "framework/entities/DimensionsUtility.h"
#include "framework/entities/Entity.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/state_machines/SequenceSSM.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/contracts/ITutorialObjects.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/states/ControllerStates.h"
#include "lifecycle/time/ServerClock.h"
#include "lifecycle/time/TimeSystem.h"
#include "platform/log/Log.h"
#include "platform/rx/MessageBroker.h"

namespace Project {

namespace {

// A type that GetEventController answers with std::out_of_range gives null here, the same as a
// controller of another class, so the states below need one check for both.
BaseEventController* EventController(CenterType type) {
    try {
        return dynamic_cast<BaseEventController*>(Game::GetEventController(type));
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

std::vector<std::int32_t> Ids(const nlohmann::json& value, const std::string& key) {
    if (!value.is_array())
        throw std::invalid_argument("EventSettingsComponent: " + key + " is no array of ids");
    std::vector<std::int32_t> ids;
    for (const nlohmann::json& id : value) {
        if (!id.is_number_integer())
            throw std::invalid_argument("EventSettingsComponent: " + key + " holds ids");
        ids.push_back(id.get<std::int32_t>());
    }
    return ids;
}

// Must list the same values as EventStatus: a status added to the enum but not here would be saved
// and then refused by LoadBinary.
bool IsStatus(std::uint8_t value) {
    return value == 0 || value == 10 || value == 20 || value == 30 || value == 40 || value == 50;
}

}  // namespace

// --- components ---

CardId EventSettingsComponent::GetRewardCard(std::int32_t era) const {
    if (cards.empty()) return CardId::None;
    const auto count = static_cast<std::int32_t>(cards.size());
    // The second modulo keeps a negative era inside the list. With 5 cards, era 7 gives index 2,
    // and era -1 gives -1 + 5 = 4, the last card.
    return cards[static_cast<std::size_t>(((era % count) + count) % count)];
}

// Enums go out as plain integers, the form FromJson takes back. A key added here must be added
// there too, since FromJson refuses a field it doesn't know.
nlohmann::json EventSettingsComponent::ToJson() const {
    nlohmann::json cardList = nlohmann::json::array();
    for (CardId id : cards)
        cardList.push_back(static_cast<int>(id));
    return {{"centerConfig", centerConfig},          {"overrideRemoteValues", overrideRemoteValues},
            {"mode", static_cast<int>(mode)},        {"cards", cardList},
            {"welcomeTutorial", welcomeTutorial},    {"oneShotTutorials", oneShotTutorials},
            {"repeatedTutorials", repeatedTutorials}};
}

void EventSettingsComponent::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) throw std::invalid_argument("EventSettingsComponent is not an object");
    // Fields are collected in a fresh object and moved over at the end, so a throw halfway leaves
    // this component as it was. It also means that a key absent from the JSON ends up at its
    // default and not at its earlier value.
    EventSettingsComponent read;
    for (const auto& [key, value] : json.items()) {
        if (key == "centerConfig" || key == "welcomeTutorial") {
            // The range is tested on the 64-bit value before narrowing, so 2147483648 is refused
            // and does not wrap to a negative id.
            if (!value.is_number_integer() || value.get<std::int64_t>() < INT32_MIN ||
                value.get<std::int64_t>() > INT32_MAX)
                throw std::invalid_argument("EventSettingsComponent: " + key + " is no 32-bit id");
            (key == "centerConfig" ? read.centerConfig : read.welcomeTutorial) =
                value.get<std::int32_t>();
        } else if (key == "overrideRemoteValues") {
            if (!value.is_boolean())
                throw std::invalid_argument("EventSettingsComponent: overrideRemoteValues");
            read.overrideRemoteValues = value.get<bool>();
        } else if (key == "mode") {
            if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
                value.get<std::int64_t>() > 1)
                throw std::invalid_argument("EventSettingsComponent: mode is 0 or 1");
            read.mode = static_cast<EventMode>(value.get<std::int32_t>());
        } else if (key == "cards") {
            for (std::int32_t id : Ids(value, key)) {
                // One id outside 1 to 28 fails the whole read; 0 can't be used as an empty slot.
                if (id < 1 || id > 28)
                    throw std::invalid_argument("EventSettingsComponent: cards holds card ids");
                read.cards.push_back(static_cast<CardId>(id));
            }
        } else if (key == "oneShotTutorials") {
            read.oneShotTutorials = Ids(value, key);
        } else if (key == "repeatedTutorials") {
            read.repeatedTutorials = Ids(value, key);
        } else {
            throw std::invalid_argument("EventSettingsComponent: unknown field " + key);
        }
    }
    *this = std::move(read);
}

void EventInstanceComponent::SaveBinary(Core::BinaryWriter& writer,
                                        const Core::SerializationContext*) const {
    // Order and widths are the save format: LoadBinary reads the byte and the two tick counts back
    // in just this sequence.
    writer.WriteByte(static_cast<std::uint8_t>(eventStatus.Value()));
    writer.WriteInt64(startTime.Ticks());
    writer.WriteInt64(finishTime.Ticks());
}

void EventInstanceComponent::LoadBinary(Core::BinaryReader& reader,
                                        const Core::SerializationContext*) {
    // All three values are read and checked before the first field is set, so a damaged save
    // throws without leaving a mix of old and new state.
    const std::uint8_t status = reader.ReadByte();
    if (!IsStatus(status))
        throw Core::SerializationError("EventInstanceComponent: unknown event status " +
                                       std::to_string(status));
    const std::int64_t start = reader.ReadInt64();
    const std::int64_t finish = reader.ReadInt64();
    // A tick count outside the calendar is a damaged save, not a crash.
    if (start < Core::DateTime::MinTicks || start > Core::DateTime::MaxTicks ||
        finish < Core::DateTime::MinTicks || finish > Core::DateTime::MaxTicks)
        throw Core::SerializationError("EventInstanceComponent: a time outside the calendar");
    eventStatus.SetValue(static_cast<EventStatus>(status));
    startTime = Core::DateTime(start);
    finishTime = Core::DateTime(finish);
}

void EventStatisticsComponent::SaveBinary(Core::BinaryWriter& writer,
                                          const Core::SerializationContext*) const {
    writer.WriteBool(everLoaded);
    writer.WriteInt32(eventAbsoluteIndex);
    writer.WriteInt32(eventsCompleted);
}

void EventStatisticsComponent::LoadBinary(Core::BinaryReader& reader,
                                          const Core::SerializationContext*) {
    // The fields carry no names in the stream, so this order has to stay that of SaveBinary;
    // swapping the two integers would exchange the week index and the completion count without an
    // error.
    everLoaded = reader.ReadBool();
    eventAbsoluteIndex = reader.ReadInt32();
    eventsCompleted = reader.ReadInt32();
}

// --- controller ---

void BaseEventController::SetEntity(Core::Entity* entity) {
    MainController::SetEntity(entity);
    // With a null entity there is nothing to look up, and the pointers from the last Bind stay in
    // place.
    if (entity == nullptr) return;
    Bind(
        dynamic_cast<const EventSettingsComponent*>(
            entity->GetStaticComponent(Core::TypeAlias::EventSettingsComponent)),
        &entity->GetOrAddComponent<EventInstanceComponent>(Core::TypeAlias::EventInstanceComponent),
        &entity->GetOrAddComponent<EventStatisticsComponent>(
            Core::TypeAlias::EventStatisticsComponent));
}

void BaseEventController::Bind(const EventSettingsComponent* eventSettings,
                               EventInstanceComponent* instance,
                               EventStatisticsComponent* eventStatistics) {
    // Stands in for missing settings, so that settings can be dereferenced without a check after
    // Bind. It has no cards, no tutorials and a centerConfig of 0. The three pointers are borrowed
    // and must outlive their use here.
    static const EventSettingsComponent none;
    settings = eventSettings != nullptr ? eventSettings : &none;
    InstanceStatus = instance;
    statistics = eventStatistics;
}

void BaseEventController::FinishInitialization() {
    FollowCenters();
    MainController::FinishInitialization();
}

void BaseEventController::FollowCenters() {
    // Dropping earlier subscriptions first lets this run again without a second handler for each
    // signal.
    unloadSub.Dispose();
    loadSub.Dispose();
    if (Platform::Rx::Subject<Platform::Rx::Unit>* unload = Game::OnCenterUnload())
        unloadSub = unload->Subscribe([this](Platform::Rx::Unit) { PurgeTimer(); });
    if (Platform::Rx::Subject<Platform::Rx::Unit>* load = Game::OnCenterLoad())
        loadSub = load->Subscribe(
            [this](Platform::Rx::Unit) { ApplyStatus(InstanceStatus->eventStatus.Value()); });
}

void BaseEventController::Disable() {
    // Both handlers capture this, so they go before the base class is disabled; otherwise a later
    // center load would start a new timer on a disabled controller.
    unloadSub.Dispose();
    loadSub.Dispose();
    PurgeTimer();
    MainController::Disable();
}

Core::DateTime BaseEventController::Now() const {
    // The time system comes first because it also runs the timers, so comparisons and timers share
    // one clock. Without it the server clock is asked, and without that the result is a default
    // DateTime.
    if (TimeSystem* system = Game::TimeSystem()) return system->DateTimeNow();
    const IServerClock* clock = ServerClock::Current();
    return clock != nullptr ? clock->ApproximateServerTime() : Core::DateTime();
}

void BaseEventController::PurgeTimer() {
    if (timer) timer->Cancel();
    timer = nullptr;
}

Core::TimeSpan BaseEventController::TimeLeft() const {
    return timer ? timer->TimeLeft() : Core::TimeSpan();
}

CardId BaseEventController::RewardCard() const {
    // The index counts weeks since the first window, so the reward moves on by one card per week,
    // whether or not the player took part.
    return settings->GetRewardCard(statistics->eventAbsoluteIndex);
}

void BaseEventController::CalculateNextEventInterval() {
    const Core::DateTime start = StartDateTime();
    Core::DateTime finish = FinishDateTime();
    // An end before the start is replaced by one three days later, before any weeks are counted.
    if (finish < start) finish = finish + Core::TimeSpan::FromDays(3);
    // How many of finish, finish + 7 days, ... are not after now.
    const Core::DateTime now = Now();
    constexpr std::int64_t TicksPerInterval =
        EventSettingsComponent::EventInterval * Core::TimeSpan::TicksPerDay;
    // Picks the first window whose finish lies after now. With a finish on 25 October 07:00 and
    // now at 3 November 12:00, 9 days have passed; 9 / 7 is 1, plus 1 makes 2 weeks, so the window
    // runs from 5 to 8 November. A finish equal to now counts as over and gives 1.
    const std::int32_t weeks =
        finish > now ? 0 : static_cast<std::int32_t>((now - finish).Ticks() / TicksPerInterval) + 1;
    const Core::TimeSpan shift = Core::TimeSpan::FromTicks(weeks * TicksPerInterval);
    statistics->eventAbsoluteIndex = weeks;
    InstanceStatus->startTime = start + shift;
    InstanceStatus->finishTime = finish + shift;
}

void BaseEventController::TimerTo(Core::DateTime time, EventStatus next) {
    TimeSystem* system = Game::TimeSystem();
    if (system == nullptr) {
        Platform::Log::Error("BaseEventController: no time system for the event's timer");
        return;
    }
    // The callback may outlive the controller. The weak pointer expires together with lifetime,
    // and it is tested before this is touched.
    std::weak_ptr<char> alive = lifetime;
    timer = system->AddTimer(time, [this, alive, next](ITimer&) {
        if (alive.expired()) return;
        // The timer has just fired, so it is let go before ApplyStatus, whose PurgeTimer would
        // otherwise cancel it from inside its own callback.
        timer = nullptr;
        ApplyStatus(next);
    });
}

void BaseEventController::ApplyStatus(EventStatus status) {
    PurgeTimer();
    switch (status) {
        case EventStatus::None:
        case EventStatus::Finished:
            // Neither status is a resting place. The old times are cleared, the next window is
            // calculated, and the call recurses once into Scheduled or ReadyToStart. The purge has
            // to come before the calculation, since it resets startTime and finishTime.
            PurgeEntireEvent();
            InstanceStatus->eventStatus.SetValue(status);
            CalculateNextEventInterval();
            ApplyStatus(Now() < InstanceStatus->startTime ? EventStatus::Scheduled
                                                          : EventStatus::ReadyToStart);
            return;
        case EventStatus::Scheduled:
            // The timer is set before the status is published, so whoever reacts to the change can
            // already read TimeLeft.
            TimerTo(InstanceStatus->startTime, EventStatus::ReadyToStart);
            InstanceStatus->eventStatus.SetValue(EventStatus::Scheduled);
            return;
        case EventStatus::ReadyToStart:
            // A window the player never travelled to goes straight to Finished: OnEventFinished is
            // not called and no completion is counted.
            TimerTo(InstanceStatus->finishTime, EventStatus::Finished);
            InstanceStatus->eventStatus.SetValue(EventStatus::ReadyToStart);
            return;
        case EventStatus::Active:
            // Having travelled there is what leads to WaitingForComplete, and so to a counted
            // completion.
            TimerTo(InstanceStatus->finishTime, EventStatus::WaitingForComplete);
            InstanceStatus->eventStatus.SetValue(EventStatus::Active);
            return;
        case EventStatus::WaitingForComplete:
            // This must be stored before OnEventFinished, because OnUserCompletedEvent returns at
            // once in any other status. The call after it then opens the next window.
            InstanceStatus->eventStatus.SetValue(EventStatus::WaitingForComplete);
            OnEventFinished();
            ApplyStatus(EventStatus::Finished);
            return;
    }
    throw std::out_of_range("status");
}

void BaseEventController::OnUserCompletedEvent() {
    // Guards the count: the status becomes Finished below, so a second call for the same window
    // does nothing.
    if (InstanceStatus->eventStatus.Value() != EventStatus::WaitingForComplete) return;
    statistics->eventsCompleted += 1;
    if (Platform::Rx::MessageBroker* broker = Game::MessageBroker())
        broker->Publish(Messages::EventFinishedMessage(EventCenterType()));
    PurgeTimer();
    InstanceStatus->eventStatus.SetValue(EventStatus::Finished);
    ICenterController* current = Game::CurrentCenter();
    if (current != nullptr && current->CenterType() == EventCenterType()) {
        // A failed relocation is only logged, so that ApplyStatus can still go on to the next
        // window.
        try {
            Game::LoadCenter(Game::LastRegularCenter());
        } catch (const std::exception& error) {
            Platform::Log::Error(std::string("OnUserCompletedEvent: ") + error.what());
        }
    }
}

void BaseEventController::PurgeEntireEvent() {
    PurgeTimer();
    InstanceStatus->Purge();
    // The event center of this window is thrown away; the next one starts from scratch.
    ICenterController* center = Game::GetCenter(EventCenterType());
    ICenterController* current = Game::CurrentCenter();
    // A center the player is still in is left alone. Another one is disabled first, while Game
    // still holds it, and then dropped.
    if (center != nullptr && center != current) {
        if (auto* controller = dynamic_cast<Core::IEntityController*>(center))
            controller->Disable();
        Game::PurgeEventCenter(EventCenterType());
    }
}

bool BaseEventController::AvailableForTravel() const {
    ICenterController* current = Game::CurrentCenter();
    if (current != nullptr && current->CenterType() == EventCenterType()) return false;
    const EventStatus status = InstanceStatus->eventStatus.Value();
    return status == EventStatus::ReadyToStart || status == EventStatus::Active;
}

void BaseEventController::CreateEventTutorials() {
    ITutorial* tutorial = Game::Tutorial();
    if (tutorial == nullptr) return;
    const Core::DimensionName dimension = DimensionName();
    // The welcome only before the first completed event, the repeated ones only after it.
    if (statistics->eventsCompleted == 0 && settings->welcomeTutorial != 0)
        tutorial->CreateScenariosEntities(dimension, {settings->welcomeTutorial});
    // Handed over whatever the completion count is, unlike the lists before and after it.
    tutorial->CreateScenariosEntities(dimension, settings->oneShotTutorials);
    if (statistics->eventsCompleted >= 1)
        tutorial->CreateScenariosEntities(dimension, settings->repeatedTutorials);
}

void BaseEventController::TravelToEventCenter() {
    if (!AvailableForTravel()) return;
    Core::Dimension* dimension = nullptr;
    try {
        dimension = &Core::DimensionsUtility::GetDimension(DimensionName());
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("TravelToEventCenter: ") + error.what());
        return;
    }
    // A center controller in the dimension means that this window's center was built by an earlier
    // travel, so it is entered as it is, without new tutorials.
    if (!dimension->GetEntitiesByType(Core::TypeAlias::CenterController).empty()) {
        FinishTravel();
        return;
    }
    // The first travel of this window builds the event center from its blueprint.
    if (dimension->CreateEntity(settings->centerConfig) == nullptr) {
        Platform::Log::Error("TravelToEventCenter: no event center blueprint " +
                             std::to_string(settings->centerConfig));
        return;
    }
    CreateEventTutorials();
    statistics->everLoaded = true;
    // Initialisation can finish after this method has returned, and by then the controller may be
    // gone; hence the same lifetime check as in TimerTo.
    std::weak_ptr<char> alive = lifetime;
    Core::SequenceSSM::RunDetached(
        [this, alive](Core::SequenceSSM& machine) {
            if (alive.expired()) return;
            // On failure the event keeps its status and timer, and the player stays where they
            // are.
            if (!machine.IsCompleted()) {
                Platform::Log::Error("TravelToEventCenter: the event center did not initialise");
                return;
            }
            if (ICenterController* center = Game::GetCenter(EventCenterType()))
                center->SetCurrentStatus(CenterStatus::Active);
            FinishTravel();
        },
        {std::make_shared<InitMainControllersForEntityTypes>(
            dimension, true, std::vector<Core::TypeAlias>{Core::TypeAlias::CenterController})});
}

void BaseEventController::FinishTravel() {
    // Active is entered before the load because the load signals act on the stored status:
    // unloading drops the timer, and loading enters that status again. With ReadyToStart still
    // stored, the window would end uncounted.
    ApplyStatus(EventStatus::Active);
    Game::LoadCenter(EventCenterType());
}

bool Event_1Controller::IsRunning() const {
    const EventStatus status =
        InstanceStatus != nullptr ? InstanceStatus->eventStatus.Value() : EventStatus::None;
    return status == EventStatus::ReadyToStart || status == EventStatus::Active;
}

void Event_1Controller::FinishInitialization() {
    BaseEventController::FinishInitialization();
    // Announced last, when the base class has finished and the center subscriptions are in place.
    PublishInitialized<IEventController>(this);
}

// --- states ---

void ResolveEventStatus::Enter(Core::IStackStateMachine& stateMachine) {
    BaseEventController* event = EventController(eventCenter);
    // Becomes true when the event's center can't be visited any longer, which sends the session to
    // the last regular center below.
    bool goOn = false;
    if (event != nullptr && event->InstanceStatus != nullptr) {
        EventInstanceComponent& instance = *event->InstanceStatus;
        const Core::DateTime now = Game::TimeSystem() != nullptr
                                       ? Game::TimeSystem()->DateTimeNow()
                                       : (ServerClock::Current() != nullptr
                                              ? ServerClock::Current()->ApproximateServerTime()
                                              : Core::DateTime());
        // Statuses are set directly and not through ApplyStatus, which would start timers, purge
        // the center and open the next window. Take a stored Scheduled for 5 to 8 November: on the
        // 6th it becomes ReadyToStart, and on the 9th it becomes Finished with goOn set.
        switch (instance.eventStatus.Value()) {
            case EventStatus::Scheduled:
                if (instance.finishTime < now) {
                    instance.eventStatus.SetValue(EventStatus::Finished);
                    goOn = true;
                } else if (instance.startTime < now) {
                    instance.eventStatus.SetValue(EventStatus::ReadyToStart);
                }
                break;
            case EventStatus::ReadyToStart:
                if (instance.finishTime < now) {
                    instance.eventStatus.SetValue(EventStatus::Finished);
                    goOn = true;
                }
                break;
            case EventStatus::Active:
                if (instance.finishTime < now) {
                    // Not Finished: a visited window has to pass through WaitingForComplete, so
                    // that entering it later through ApplyStatus still counts the completion.
                    instance.eventStatus.SetValue(EventStatus::WaitingForComplete);
                    goOn = true;
                }
                break;
            case EventStatus::WaitingForComplete:
            case EventStatus::Finished:
                goOn = true;
                break;
            case EventStatus::None:
                break;
        }
    } else {
        // Without the event's controller its center cannot be visited.
        goOn = true;
    }
    GameInstanceController* session = Game::GameInstanceController();
    // Only a session that was in this event's center is redirected; a player elsewhere keeps their
    // center.
    if (goOn && session != nullptr && session->CurrentCenterType() == eventCenter) {
        try {
            session->SetCurrentCenterType(Game::LastRegularCenter());
        } catch (const std::exception& error) {
            Platform::Log::Error(std::string("ResolveEventStatus: ") + error.what());
        }
    }
    // Reached on every path, with or without a controller, so the loading sequence moves on.
    stateMachine.StateCompleted(this);
}

void ApplyEventState::Enter(Core::IStackStateMachine& stateMachine) {
    if (BaseEventController* event = EventController(eventCenterType))
        event->ApplyStatus(event->Status().Value());
    stateMachine.StateCompleted(this);
}

}  // namespace Project
