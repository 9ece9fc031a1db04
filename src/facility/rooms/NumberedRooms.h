#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "facility/modules/GenericModuleController.h"
#include "facility/modules/NumerousModuleSettings.h"
#include "framework/entities/Component.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeAlias.h"
#include "platform/rx/ReactiveProperty.h"

namespace Project {

class CenterController;

// A room of a numbered series: its index, its construction from the series, and the unlock
// of the next room once it is built.
class NumberedModuleController : public ResourceModuleController,
                                 public INumerousModule,
                                 public ISuccessivelyUnlockableModule {
public:
    using Previous = std::function<NumberedModuleController*(int index)>;

    int RoomIndex() const override { return roomIndex; }
    ModuleState CurrentState() const override { return ModuleController::CurrentState(); }
    void SetInitialStateAfterParentModuleBuilt(ModuleState state) override {
        ModuleController::SetInitialStateAfterParentModuleBuilt(state);
    }
    CurrencyCost ConstructionCost() const override { return construction.cost; }
    float ConstructionTime() const override { return construction.time; }

    // The set-up of the load flow: the construction and index from the series, the initial
    // state on a first visit, and the unlock subscriptions, which end with the room's
    // controllers. `previous` gives the series' room at an index (null out of range).
    void Setup(const NumerousModuleSettings& series, int index, bool loading, Previous previous);

private:
    ConstructionInfo construction;
    int roomIndex = 0;
};

// A recovery chamber's patient slot (25009): the CardId value of the mystic card it holds, 0
// for none. Body: one int32.
class RecoveryChamberStatus final : public Core::BinaryComponent, public Core::IJsonSerializable {
public:
    RecoveryChamberStatus() = default;
    explicit RecoveryChamberStatus(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override;
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;
    // The template form: {"card": id}.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    Platform::Rx::ReactiveProperty<std::int32_t> card{0};
};

class RecoveryChamberController final : public NumberedModuleController {
public:
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::RecoveryChamberController;
    }
    // Also takes the chamber's status, made when missing.
    void SetEntity(Core::Entity* entity) override;
    Project::ModuleType ModuleType() const override { return Project::ModuleType::RecoveryChamber; }
    // The room kind's name and the chamber's number in two digits: "Chamber 03".
    std::string ModuleName() const override;
    // The patient's card id (0: none), now and after every change; null before the entity.
    Platform::Rx::ReactiveProperty<std::int32_t>* Occupant() const {
        return status != nullptr ? &status->card : nullptr;
    }
    RecoveryChamberStatus* Status() const { return status; }

private:
    RecoveryChamberStatus* status = nullptr;
};

class CorridorController final : public NumberedModuleController {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::CorridorController; }
    Project::ModuleType ModuleType() const override { return Project::ModuleType::Corridor; }
};

}  // namespace Project
