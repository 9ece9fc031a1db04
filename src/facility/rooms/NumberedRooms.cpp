/*
 * Gives a room its place in a numbered series and opens it once the room before it is built,
 * either as the built message arrives or when the center's load signal fires. Both subscriptions
 * are tied to the entity, so the entity has to be set before Setup runs. A recovery chamber also
 * finds its status component on that entity, and the component carries the occupant's card through
 * the binary and JSON forms.
 */
#include "facility/rooms/NumberedRooms.h"

#include <stdexcept>
#include <typeinfo>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "framework/entities/Entity.h"
#include "framework/messages/FacilityMessages.h"
#include "framework/reactive/EcsReactiveExtensions.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "lifecycle/game/Game.h"
#include "platform/assets/JsonFields.h"
#include "platform/rx/MessageBroker.h"

namespace Project {

void NumberedModuleController::Setup(const NumerousModuleSettings& series, int index, bool loading,
                                     Previous previous) {
    construction = series.GetConstructionInfo(index);
    roomIndex = index;
    // During a load the state is left as it is, because the series' initial state would overwrite
    // the progress already made.
    if (!loading) SetCurrentState(series.GetInitialState(index));
    if (e == nullptr) return;
    if (series.unlockSuccessively)
        if (auto* broker = Game::MessageBroker())
            Core::EcsRxDisposableExtensions::AddToEntity(
                broker->Receive<Messages::ModuleBuiltMessage>().Subscribe(
                    [this](const Messages::ModuleBuiltMessage& message) {
                        auto* built = dynamic_cast<NumberedModuleController*>(message.Module());
                        // The exact type is compared because other series share this base class: a
                        // corridor at index 1 being built must not open the chamber at index 2.
                        if (built == nullptr || typeid(*built) != typeid(*this)) return;
                        if (built->RoomIndex() + 1 == RoomIndex())
                            SetInitialStateAfterParentModuleBuilt(ModuleState::Available);
                    }),
                *e);
    if (auto* load = Game::OnCenterLoad())
        Core::EcsRxDisposableExtensions::AddToEntity(
            load->Subscribe([this, previous](Platform::Rx::Unit) {
                // A previous room that was built earlier sends no new message, so its state is
                // checked here. Only a room that is still NotAvailable changes, which keeps one
                // further along from being set back.
                if (CurrentState() != ModuleState::NotAvailable || !previous) return;
                // Room 0 asks for index -1, for which the callback has to answer null.
                NumberedModuleController* before = previous(RoomIndex() - 1);
                if (before != nullptr && before->CurrentState() == ModuleState::Built)
                    SetInitialStateAfterParentModuleBuilt(ModuleState::Available);
            }),
            *e);
}

void RecoveryChamberStatus::SaveBinary(Core::BinaryWriter& writer,
                                       const Core::SerializationContext*) const {
    writer.WriteInt32(card.Value());
}

void RecoveryChamberStatus::LoadBinary(Core::BinaryReader& reader,
                                       const Core::SerializationContext*) {
    card.SetValue(reader.ReadInt32());
}

nlohmann::json RecoveryChamberStatus::ToJson() const {
    return {{"card", card.Value()}};
}

void RecoveryChamberStatus::FromJson(const nlohmann::json& json) {
    Platform::Engine::RequireJsonObject(json, {"card"}, "RecoveryChamberStatus");
    const std::int32_t id = Platform::Engine::JsonInt32(json, "card", card.Value());
    // Checked before SetValue, so a refused id leaves the card as it was.
    if (id < 0) throw std::invalid_argument("card: not negative");
    card.SetValue(id);
}

void RecoveryChamberController::SetEntity(Core::Entity* entity) {
    NumberedModuleController::SetEntity(entity);
    // A null entity clears the pointer, which makes Occupant() answer null instead of pointing
    // into the former entity.
    status = entity != nullptr ? dynamic_cast<RecoveryChamberStatus*>(entity->GetOrAddComponent(
                                     Core::TypeAlias::RecoveryChamberStatus))
                               : nullptr;
}

std::string RecoveryChamberController::ModuleName() const {
    // Index 2 gives "03"; index 99 gives "100", as the width is a minimum.
    return fmt::format("{} {:02}", BaseModuleName(), RoomIndex() + 1);
}

}  // namespace Project

Core::TypeAlias Project::RecoveryChamberStatus::GetTypeAlias() const {
    return Core::TypeAlias::RecoveryChamberStatus;
}
