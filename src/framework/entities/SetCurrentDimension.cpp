#include "framework/entities/SetCurrentDimension.h"

#include "framework/entities/Dimension.h"
#include "framework/entities/DimensionsUtility.h"
#include "framework/state_machines/IStackStateMachine.h"

namespace Core {

void SetCurrentDimension::Enter(IStackStateMachine& stateMachine) {
    Dimension::SetCurrent(&DimensionsUtility::GetDimension(dimensionName));
    stateMachine.StateCompleted(this);
}

}  // namespace Core
