/*
 * Maps each named center to fixed text that callers need not free.
 */
#include "lifecycle/contracts/CenterType.h"

namespace Project::CenterExtensions {

const char* CenterTypeName(CenterType type) {
    switch (type) {
        case CenterType::None:
            return "None";
        case CenterType::Center1:
            return "Center1";
        case CenterType::Center2:
            return "Center2";
        case CenterType::Center3:
            return "Center3";
        case CenterType::Event1:
            return "Event1";
        case CenterType::Event2:
            return "Event2";
    }
    // Reached by bytes without an enumerator: ToCenterType(3) gives 43, which ends here.
    return "Unknown";
}

}  // namespace Project::CenterExtensions
