/*
 * Checks raw integers against the members of FacilityType and Stat, and turns a Stat into its
 * member name. The two checks switch over literal numbers that mirror the enums in the header, so
 * a member added there has to be added here by hand; until then its number counts as undefined.
 * StatName switches over the enum members themselves. The functions depend on their argument alone
 * and share no state.
 */
#include "facility/facilities/FacilityTypes.h"

#include <string>

namespace Project::FacilitiesExtensions {

// Tests membership, not a range: 23 and 38 pass, but 24 to 37 between them fail. The range helpers
// in the header are looser, since HasIncome holds for 705 while this returns false for it, so
// neither can stand in for the other.
bool IsDefinedFacilityType(std::int32_t value) {
    switch (value) {
        case 0:
        case 1:
        case 19:
        case 20:
        case 21:
        case 22:
        case 23:
        case 38:
        case 100:
        case 101:
        case 102:
        case 103:
        case 104:
        case 105:
        case 106:
        case 107:
        case 108:
        case 399:
        case 500:
        case 501:
        case 502:
        case 503:
        case 504:
        case 505:
        case 599:
        case 600:
        case 601:
        case 602:
        case 603:
        case 604:
        case 700:
        case 701:
        case 702:
        case 703:
        case 704:
        case 800:
        case 801:
        case 802:
        case 899:
        case 900:
        case 1000:
        case 1001:
        case 1002:
        case 1003:
        case 1099:
        case 1300:
        case 1301:
        case 1302:
        case 1303:
        case 1304:
        case 1305:
        case 1306:
        case 1399:
        case 1400:
        case 1401:
        case 1499:
        case 1500:
        case 1501:
        case 1502:
        case 1600:
        case 1700:
        case 1701:
        case 1702:
        case 1703:
        case 1704:
        case 1705:
        case 1800:
        case 1801:
        case 1802:
        case 1803:
        case 1804:
        case 1805:
        case 1900:
            return true;
        default:
            return false;
    }
}

// 0 passes because Stat::None is a member, so a caller that needs a real stat has to rule it out
// itself. The OBSOLETE numbers 10 and 91 pass as well.
bool IsDefinedStat(std::int32_t value) {
    switch (value) {
        case 0:
        case 10:
        case 11:
        case 12:
        case 30:
        case 31:
        case 32:
        case 33:
        case 60:
        case 61:
        case 62:
        case 90:
        case 91:
        case 92:
        case 93:
        case 94:
        case 95:
        case 96:
        case 97:
        case 200:
        case 201:
        case 202:
            return true;
        default:
            return false;
    }
}

}  // namespace Project::FacilitiesExtensions

namespace Project {

// The switch has no default label, which lets a compiler that warns about unhandled enumerators
// point at a member without a name.
std::string StatName(Stat stat) {
    switch (stat) {
        case Stat::None:
            return "None";
        case Stat::OBSOLETE_1:
            return "OBSOLETE_1";
        case Stat::Time:
            return "Time";
        case Stat::InstantIncome:
            return "InstantIncome";
        case Stat::DataPerMinute:
            return "DataPerMinute";
        case Stat::DataCap:
            return "DataCap";
        case Stat::CashPerMinute:
            return "CashPerMinute";
        case Stat::CashCap:
            return "CashCap";
        case Stat::EnergyProfit:
            return "EnergyProfit";
        case Stat::ParaenergyMoneyMultiplier:
            return "ParaenergyMoneyMultiplier";
        case Stat::ParaenergyProfit:
            return "ParaenergyProfit";
        case Stat::Body:
            return "Body";
        case Stat::OBSOLETE_3:
            return "OBSOLETE_3";
        case Stat::DamagePerSecond:
            return "DamagePerSecond";
        case Stat::Damage:
            return "Damage";
        case Stat::Health:
            return "Health";
        case Stat::Paraenergy:
            return "Paraenergy";
        case Stat::Tropheys:
            return "Tropheys";
        case Stat::DamageBonus:
            return "DamageBonus";
        case Stat::MaxEggNumberFit:
            return "MaxEggNumberFit";
        case Stat::MaxIncubatorTrophyNumber:
            return "MaxIncubatorTrophyNumber";
        case Stat::IncubatorTimer:
            return "IncubatorTimer";
    }
    // Reached only by a value outside the enum: a Stat cast from 13 comes back as "13".
    return std::to_string(static_cast<std::int32_t>(stat));
}

}  // namespace Project
