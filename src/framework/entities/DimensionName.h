#pragma once

#include <cstdint>
#include <stdexcept>

namespace Core {

// A named partition of entities. Stored as one byte in every saved stream: the values are
// persistent and never renumbered.
enum class DimensionName : std::uint8_t {
    None = 0,
    Application = 10,
    AppTemp = 20,
    General = 30,
    GameTemp = 35,
    Realm1 = 40,
    Realm2 = 41,
    Event1 = 50,
    Event2 = 51,
};

// Whether a byte read from a stream names a member.
inline bool IsDefinedDimensionName(std::uint8_t value) {
    switch (static_cast<DimensionName>(value)) {
        case DimensionName::None:
        case DimensionName::Application:
        case DimensionName::AppTemp:
        case DimensionName::General:
        case DimensionName::GameTemp:
        case DimensionName::Realm1:
        case DimensionName::Realm2:
        case DimensionName::Event1:
        case DimensionName::Event2:
            return true;
    }
    return false;
}

// The member's name, as ids print it ("General, 10005").
inline const char* DimensionNameToString(DimensionName name) {
    switch (name) {
        case DimensionName::None:
            return "None";
        case DimensionName::Application:
            return "Application";
        case DimensionName::AppTemp:
            return "AppTemp";
        case DimensionName::General:
            return "General";
        case DimensionName::GameTemp:
            return "GameTemp";
        case DimensionName::Realm1:
            return "Realm1";
        case DimensionName::Realm2:
            return "Realm2";
        case DimensionName::Event1:
            return "Event1";
        case DimensionName::Event2:
            return "Event2";
    }
    throw std::out_of_range("name");
}

}  // namespace Core
