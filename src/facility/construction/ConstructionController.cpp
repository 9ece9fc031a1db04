/*
 * Tracks rooms under construction from start to completion, across saving and loading.
 * StartConstruction adds a record with a timer to the status component. Timer expiry, a forced
 * completion, the end of an event and overdue records found at load all lead into
 * OnConstructionFinished, which removes the record, marks the room Built and publishes a message.
 * The record list is the shared state: once a room's record is gone, a further completion only
 * logs. Rooms completed outside the current dimension also wait in constructedModules until
 * TakeConstructedModules collects them. SetEntity has to run first, since it supplies the status.
 */
#include "facility/construction/ConstructionController.h"

#include <nlohmann/json.hpp>

#include "facility/centers/CenterExtensions.h"
#include "facility/modules/ModuleComponents.h"
#include "facility/modules/ModuleController.h"
#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/entities/Dimension.h"
#include "framework/entities/DimensionsUtility.h"
#include "framework/entities/Entity.h"
#include "framework/messages/EconomyMessages.h"
#include "framework/messages/FacilityMessages.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinarySerializationExtensions.h"
#include "framework/serialization/BinaryWriter.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/time/TimeSystem.h"
#include "platform/assets/JsonFields.h"
#include "platform/log/Log.h"
#include "platform/rx/MessageBroker.h"

namespace Project {

using Core::TypeAlias;
using Extensions = Core::BinarySerializationExtensions;

namespace {

// Null when the id's dimension cannot be found, so callers have to expect a room whose entity is
// out of reach.
Core::Entity* FindEntity(Core::EntityId id) {
    Core::Dimension* dimension = Core::DimensionsUtility::TryGetDimension(id.dimensionName);
    return dimension != nullptr ? dimension->GetEntityById(id.guid) : nullptr;
}

}  // namespace

// --- saved records

void ConstructionStatus::SaveBinary(Core::BinaryWriter& writer,
                                    const Core::SerializationContext* context) const {
    Core::WriteEntityIdRecord(writer, EntityID, context);
    Extensions::WriteObjectIfExists(writer, ConstructionTimer.get(), context);
}

// Reads in the order SaveBinary writes, id first and then the optional timer; changing one side
// alone would misread saves.
void ConstructionStatus::LoadBinary(Core::BinaryReader& reader,
                                    const Core::SerializationContext* context) {
    EntityID = Core::ReadEntityIdRecord(reader, context);
    std::unique_ptr<SimpleTimer> timer =
        Extensions::ReadObjectIfExists<SimpleTimer>(reader, context);
    ConstructionTimer = timer ? std::shared_ptr<SimpleTimer>(std::move(timer)) : nullptr;
}

void ConstructionControllerStatus::SaveBinary(Core::BinaryWriter& writer,
                                              const Core::SerializationContext* context) const {
    Extensions::WriteObjectsCollection(writer, constructionStatuses->Items(), context, false);
}

void ConstructionControllerStatus::LoadBinary(Core::BinaryReader& reader,
                                              const Core::SerializationContext* context) {
    std::vector<std::shared_ptr<ConstructionStatus>> records;
    for (std::unique_ptr<ConstructionStatus>& record :
         Extensions::ReadObjectsList<ConstructionStatus>(reader, context, false))
        records.push_back(std::move(record));
    // Replaces the collection object itself, so a reference taken earlier from
    // ConstructionStatuses() must not be used after a load.
    constructionStatuses =
        std::make_unique<Platform::Rx::ReactiveCollection<std::shared_ptr<ConstructionStatus>>>(
            std::move(records));
}

std::shared_ptr<ConstructionStatus> ConstructionControllerStatus::GetInfo(
    Core::EntityId entityId) const {
    for (const std::shared_ptr<ConstructionStatus>& record : *constructionStatuses)
        if (record->EntityID == entityId) return record;
    return nullptr;
}

nlohmann::json ConstructionControllerSettings::ToJson() const {
    // An explicit empty object, because a default json value is null and FromJson requires an
    // object.
    return nlohmann::json::object();
}

void ConstructionControllerSettings::FromJson(const nlohmann::json& json) {
    Platform::Engine::RequireJsonObject(json, {}, "ConstructionControllerSettings");
}

std::unique_ptr<Core::Component> ConstructionControllerSettings::CopyComponent() const {
    return std::make_unique<ConstructionControllerSettings>(*this);
}

// Looked up again on each call rather than cached, so the result follows the room's controller as
// it comes and goes. Null also when the main controller is of another type.
ModuleController* ConstructedModuleInfo::Module() const {
    Core::Entity* entity = FindEntity(EntityId);
    return entity != nullptr ? dynamic_cast<ModuleController*>(
                                   Core::EntityBindingsUtility::ExistingMainController(*entity))
                             : nullptr;
}

// --- controller

void ConstructionController::SetEntity(Core::Entity* entity) {
    EntityController::SetEntity(entity);
    if (entity == nullptr) return;
    settings = entity->GetComponent<ConstructionControllerSettings>(
        TypeAlias::ConstructionControllerSettings);
    // The entity owns the component and this is a plain pointer to it. A loaded record list is
    // kept; an entity without the component starts with an empty one.
    status = &entity->GetOrAddComponent<ConstructionControllerStatus>(
        TypeAlias::ConstructionControllerStatus);
}

Platform::Tasks::Task<bool> ConstructionController::Initialize() {
    // Overdue constructions are completed before the event subscription exists and before the base
    // class initializes.
    RestartTimersOnLoaded();
    if (auto* broker = Game::MessageBroker())
        eventSub = broker->Receive<Messages::EventFinishedMessage>().Subscribe(
            [this](const Messages::EventFinishedMessage& message) {
                OnEventFinished(message.Center);
            });
    return EntityController::Initialize();
}

void ConstructionController::Disable() {
    // The subscription's callback captures this as a raw pointer, so it has to be dropped here.
    eventSub = {};
    *alive = false;
    // Callbacks handed out so far watch the old flag, which is now false and released. The fresh
    // flag lets timers started after a later Initialize work again.
    alive = std::make_shared<bool>(true);
    EntityController::Disable();
}

// The callback holds the flag weakly and checks it before touching this, so it does nothing if the
// controller was disabled or destroyed in the meantime. It carries the room's id, not the record,
// which is looked up again on expiry.
TimerCallback ConstructionController::FinishCallback(Core::EntityId entityId) {
    return [this, entityId, alive = std::weak_ptr<bool>(alive)](ITimer&) {
        const std::shared_ptr<bool> flag = alive.lock();
        if (!flag || !*flag) return;
        OnConstructionFinished(entityId);
    };
}

void ConstructionController::StartConstruction(ModuleController& room) {
    if (room.Entity() == nullptr || status == nullptr) return;
    const Core::EntityId id = room.Entity()->EntityId();
    auto record = std::make_shared<ConstructionStatus>(id);
    // Without a time system the record is still added, with a null timer; RestartTimersOnLoaded
    // treats such a record as due. The timer is set before Add, so the record enters the
    // collection complete.
    if (TimeSystem* time = Game::TimeSystem())
        record->ConstructionTimer = time->AddTimer(room.ConstructionTime(), FinishCallback(id));
    status->constructionStatuses->Add(record);
}

// Takes the same path as timer expiry, so the pending timer is cancelled there. A room with no
// record gets only the logged error.
void ConstructionController::ForceCompleteConstruction(ModuleController& room) {
    if (room.Entity() == nullptr) return;
    OnConstructionFinished(room.Entity()->EntityId());
}

std::shared_ptr<SimpleTimer> ConstructionController::ConstructionTimer(
    Core::EntityId entityId) const {
    if (status == nullptr) return nullptr;
    const std::shared_ptr<ConstructionStatus> record = status->GetInfo(entityId);
    return record != nullptr ? record->ConstructionTimer : nullptr;
}

Platform::Rx::ReactiveCollection<std::shared_ptr<ConstructionStatus>>&
ConstructionController::ConstructionStatuses() const {
    return *status->constructionStatuses;
}

// Splits the list in one pass and keeps the order on both sides: with rooms r1, r2, r3 of centers
// A, B, A, asking for A returns r1 and r3 and leaves r2. A second call for A then returns nothing.
std::vector<ConstructedModuleInfo> ConstructionController::TakeConstructedModules(
    CenterType center) {
    std::vector<ConstructedModuleInfo> taken;
    std::vector<ConstructedModuleInfo> kept;
    for (ConstructedModuleInfo& info : constructedModules)
        (info.Center == center ? taken : kept).push_back(info);
    constructedModules = std::move(kept);
    return taken;
}

void ConstructionController::OnConstructionFinished(Core::EntityId entityId) {
    const std::shared_ptr<ConstructionStatus> record =
        status != nullptr ? status->GetInfo(entityId) : nullptr;
    // A timer and a paid speed-up may both reach here: the second finds no record.
    if (record == nullptr) {
        Platform::Log::Error("ConstructionController: нет стройки для " + entityId.ToString());
        return;
    }
    // Cancelling comes first so that a forced completion leaves no expiry pending. Clearing the
    // pointer also releases it for holders of the record, such as the progress bar's weak
    // reference.
    if (record->ConstructionTimer != nullptr) {
        record->ConstructionTimer->Cancel();
        record->ConstructionTimer = nullptr;
    }
    // Removed before the state change and the message, so a listener that asks for this room's
    // record or completes it again finds none. The local shared pointer keeps the record alive
    // until the end.
    status->constructionStatuses->Remove(record);

    Core::Entity* entity = FindEntity(entityId);
    const Core::Dimension* current = Core::Dimension::Current();
    // With no current dimension the room counts as away and is queued.
    if (current != nullptr && current->GetDimensionName() == entityId.dimensionName) {
        if (entity != nullptr) Core::EntityBindingsUtility::MainController(*entity);
    } else {
        ConstructedModuleInfo info;
        info.EntityId = entityId;
        try {
            // A dimension name that maps to no center throws; the room is still queued, under
            // None.
            info.Center = CenterExtensions::AsCenterType(entityId.dimensionName);
        } catch (const std::out_of_range&) {
            info.Center = CenterType::None;
        }
        constructedModules.push_back(info);
    }
    // The state is written to the component, so a room without a controller becomes Built too.
    // With no entity this step is skipped, but the message below still goes out.
    if (entity != nullptr)
        entity->GetOrAddComponent<ModuleStateComponent>(TypeAlias::ModuleStateComponent)
            .moduleState.SetValue(ModuleState::Built);
    else
        Platform::Log::Error("ConstructionController: нет комнаты " + entityId.ToString());
    if (auto* broker = Game::MessageBroker())
        broker->Publish(Messages::ModuleConstructionFinishedMessage(entityId));
}

void ConstructionController::RestartTimersOnLoaded() {
    if (status == nullptr) return;
    // Last to first: finishing a record removes it from the list.
    std::vector<std::shared_ptr<ConstructionStatus>> records =
        status->constructionStatuses->Items();
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        const std::shared_ptr<ConstructionStatus>& record = *it;
        // Completing one record publishes a message whose listeners may remove others, so each
        // copied record is checked against the live list.
        if (!status->constructionStatuses->Contains(record)) continue;
        // For records with an expired, a running and a missing timer, the walk completes the
        // third, restarts the second and completes the first.
        if (record->ConstructionTimer == nullptr || record->ConstructionTimer->IsExpired()) {
            OnConstructionFinished(record->EntityID);
            continue;
        }
        // The running timer gets a new callback, bound to this controller and its present flag.
        record->ConstructionTimer->Restart(FinishCallback(record->EntityID));
    }
}

void ConstructionController::OnEventFinished(CenterType center) {
    (void)center;  // every event-center room completes, whichever event finished
    // Works on a copy, because each completion removes an entry from the live list.
    std::vector<std::shared_ptr<ConstructionStatus>> records =
        status->constructionStatuses->Items();
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        if ((*it)->EntityID.dimensionName == Core::DimensionName::Event1 &&
            status->constructionStatuses->Contains(*it))
            OnConstructionFinished((*it)->EntityID);
}

}  // namespace Project
