/*
 * Turns a context into a fixed text through a switch over the named enumerators. The results are
 * string literals, so callers must not free them and may keep the pointers.
 */
#include "framework/entities/references/RefContext.h"

namespace Core {

const char* RefContextName(RefContext context) {
    // There is no default case, which lets a compiler warn when an enumerator is added without a
    // name here.
    switch (context) {
        case RefContext::None:
            return "None";
        case RefContext::InteractionPositions:
            return "InteractionPositions";
        case RefContext::OBSOLETE_5:
            return "OBSOLETE_5";
        case RefContext::OBSOLETE_1:
            return "OBSOLETE_1";
        case RefContext::OBSOLETE_3:
            return "OBSOLETE_3";
        case RefContext::OBSOLETE_4:
            return "OBSOLETE_4";
        case RefContext::Obelisk:
            return "Obelisk";
        case RefContext::OBSOLETE_2:
            return "OBSOLETE_2";
        case RefContext::RecoveryChamber:
            return "RecoveryChamber";
        case RefContext::OBSOLETE_6:
            return "OBSOLETE_6";
        case RefContext::IncubatorRoom:
            return "IncubatorRoom";
        case RefContext::Corridor:
            return "Corridor";
        case RefContext::EngineersGuild:
            return "EngineersGuild";
        case RefContext::ScientistsGuild:
            return "ScientistsGuild";
        case RefContext::MysticsGuild:
            return "MysticsGuild";
        case RefContext::MonstersGuild:
            return "MonstersGuild";
        // Only the two ends of a range have names: 110 gives "Block" and 129 gives
        // "BlockRangeEnd", while 111 to 128 match no case.
        case RefContext::Block:
            return "Block";
        case RefContext::BlockRangeEnd:
            return "BlockRangeEnd";
        case RefContext::ContainmentRoom:
            return "ContainmentRoom";
        case RefContext::ContainmentRoomRangeEnd:
            return "ContainmentRoomRangeEnd";
        case RefContext::Laboratory:
            return "Laboratory";
        case RefContext::LaboratoryRangeEnd:
            return "LaboratoryRangeEnd";
    }
    // Reached for numbers without an enumerator, such as 112, so callers must be ready for null.
    return nullptr;
}

}  // namespace Core
