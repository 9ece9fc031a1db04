#include "facility/rooms/NumberedRooms.h"

#include <typeinfo>

#include "framework/messages/FacilityMessages.h"
#include "framework/reactive/EcsReactiveExtensions.h"
#include "lifecycle/game/Game.h"
#include "platform/rx/MessageBroker.h"

namespace Project {

void NumberedModuleController::Setup(const NumerousModuleSettings& series, int index, bool loading,
                                     Previous previous) {
    construction = series.GetConstructionInfo(index);
    roomIndex = index;
    if (!loading) SetCurrentState(series.GetInitialState(index));
    if (e == nullptr) return;
    if (series.unlockSuccessively)
        if (auto* broker = Game::MessageBroker())
            Core::EcsRxDisposableExtensions::AddToEntity(
                broker->Receive<Messages::ModuleBuiltMessage>().Subscribe(
                    [this](const Messages::ModuleBuiltMessage& message) {
                        auto* built = dynamic_cast<NumberedModuleController*>(message.Module());
                        if (built == nullptr || typeid(*built) != typeid(*this)) return;
                        if (built->RoomIndex() + 1 == RoomIndex())
                            SetInitialStateAfterParentModuleBuilt(ModuleState::Available);
                    }),
                *e);
    if (auto* load = Game::OnCenterLoad())
        Core::EcsRxDisposableExtensions::AddToEntity(
            load->Subscribe([this, previous](Platform::Rx::Unit) {
                if (CurrentState() != ModuleState::NotAvailable || !previous) return;
                NumberedModuleController* before = previous(RoomIndex() - 1);
                if (before != nullptr && before->CurrentState() == ModuleState::Built)
                    SetInitialStateAfterParentModuleBuilt(ModuleState::Available);
            }),
            *e);
}

}  // namespace Project
