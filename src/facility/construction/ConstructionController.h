#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/controllers/EntityController.h"
#include "framework/entities/Component.h"
#include "framework/entities/EntityId.h"
#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/serialization/IBinarySerializable.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/contracts/CenterType.h"
#include "lifecycle/time/SimpleTimer.h"
#include "platform/rx/ReactiveCollection.h"
#include "platform/rx/Subscription.h"

namespace Project {

class ModuleController;

// One running construction (10036): the room's id and its timer in server time.
class ConstructionStatus final : public Core::IBinarySerializable {
public:
    ConstructionStatus() = default;
    explicit ConstructionStatus(Core::BlankTag) {}
    explicit ConstructionStatus(Core::EntityId id) : EntityID(id) {}
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::SingleConstructionStatus;
    }
    // The id as an object record, then the timer as an optional object record.
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;

    Core::EntityId EntityID;
    std::shared_ptr<SimpleTimer> ConstructionTimer;
};

// The constructions of the whole game (20018): an int32 count, then each record.
class ConstructionControllerStatus final : public Core::BinaryComponent {
public:
    ConstructionControllerStatus() = default;
    explicit ConstructionControllerStatus(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::ConstructionControllerStatus;
    }
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;

    // The first record of the room (guid and dimension equal), or null.
    std::shared_ptr<ConstructionStatus> GetInfo(Core::EntityId entityId) const;

    std::unique_ptr<Platform::Rx::ReactiveCollection<std::shared_ptr<ConstructionStatus>>>
        constructionStatuses = std::make_unique<
            Platform::Rx::ReactiveCollection<std::shared_ptr<ConstructionStatus>>>();
};

// The construction controller's settings (30001, read-only): no fields.
class ConstructionControllerSettings final : public Core::PlainComponent,
                                             public Core::IJsonSerializable {
public:
    ConstructionControllerSettings() = default;
    explicit ConstructionControllerSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::ConstructionControllerSettings;
    }
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override;
};

class ConstructionControllerSettingsBuilder
    : public Core::ComponentBuilderOf<ConstructionControllerSettings> {};
class ConstructionControllerStatusBuilder
    : public Core::ComponentBuilderOf<ConstructionControllerStatus> {};

// A room finished while its center was not loaded, for that center's welcome-back screen.
struct ConstructedModuleInfo {
    Core::EntityId EntityId;
    CenterType Center = CenterType::None;
    // The room's main controller; made when the center loads, so null until then.
    ModuleController* Module() const;
};

// The rooms under construction in every center (10035, on the session entity).
class ConstructionController final : public Core::EntityController {
public:
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::ConstructionController;
    }
    // Takes the settings and gets or adds the status.
    void SetEntity(Core::Entity* entity) override;
    // Restarts the loaded timers (completing those already due) and listens for the end of the
    // weekly event.
    Platform::Tasks::Task<bool> Initialize() override;
    void Disable() override;

    // A record with a timer of the room's construction time; its expiry finishes the room.
    void StartConstruction(ModuleController& room);
    void ForceCompleteConstruction(ModuleController& room);
    // The timer of the room's record, or null when the room has no record.
    std::shared_ptr<SimpleTimer> ConstructionTimer(Core::EntityId entityId) const;

    Platform::Rx::ReactiveCollection<std::shared_ptr<ConstructionStatus>>& ConstructionStatuses()
        const;
    std::vector<ConstructedModuleInfo>& ConstructedModules() { return constructedModules; }
    // Takes out the rooms of the center listed as finished while away, in their order.
    std::vector<ConstructedModuleInfo> TakeConstructedModules(CenterType center);

    ConstructionControllerStatus* Status() const { return status; }

    // Cancels the record's timer, drops the record, sets the room Built and announces it.
    void OnConstructionFinished(Core::EntityId entityId);

private:
    void RestartTimersOnLoaded();
    void OnEventFinished(CenterType center);
    TimerCallback FinishCallback(Core::EntityId entityId);

    const ConstructionControllerSettings* settings = nullptr;
    ConstructionControllerStatus* status = nullptr;
    std::vector<ConstructedModuleInfo> constructedModules;
    Platform::Rx::Subscription eventSub;
    // Timer callbacks reach the controller through this flag, cleared at disable, so a timer
    // of a discarded game calls nothing.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Project
