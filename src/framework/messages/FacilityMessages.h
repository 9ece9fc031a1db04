#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "framework/entities/EntityId.h"
#include "framework/messages/IMessage.h"

namespace Project::Messages {

// A facility was upgraded. The record copies both tiers, so later changes of the facility do
// not show in a received record; copies of the record share the two copies. (A template, so
// this header needs FacilityTier only where a record is made.)
struct FacilityUpgradeMessage : FacilityMessage {
    FacilitiesModuleController* module;
    std::int32_t index;
    std::shared_ptr<const FacilityTier> previousTier;
    std::shared_ptr<const FacilityTier> currentTier;

    template <typename Tier = FacilityTier>
    FacilityUpgradeMessage(FacilitiesModuleController* module, IFacility* facility,
                           std::int32_t index, const Tier& previousTier, const Tier& currentTier)
        : FacilityMessage(facility),
          module(module),
          index(index),
          previousTier(std::make_shared<const Tier>(previousTier)),
          currentTier(std::make_shared<const Tier>(currentTier)) {}
};

struct IncubatorStartedMessage : ObjectMessage<IncubatorInfo*> {
    using ObjectMessage::ObjectMessage;
};

// The egg's reward was taken.
struct IncubatorFinishedMessage : ObjectMessage<IncubatorInfo*> {
    using ObjectMessage::ObjectMessage;
};

struct EggStorageReplenishmentMessage : ObjectMessage<Project::EggStorageInfo*> {
    using ObjectMessage::ObjectMessage;

    Project::EggStorageInfo* EggStorageInfo() const { return obj; }
};

struct ModuleBuiltMessage : ObjectMessage<ModuleController*> {
    using ObjectMessage::ObjectMessage;

    ModuleController* Module() const { return obj; }
};

struct ModuleConstructingMessage : IMessage {
    ModuleController* module;

    explicit ModuleConstructingMessage(ModuleController* module) : module(module) {}
};

struct ModuleConstructionFinishedMessage : IMessage {
    Core::EntityId entityId;

    explicit ModuleConstructionFinishedMessage(Core::EntityId entityId) : entityId(entityId) {}
};

}  // namespace Project::Messages
