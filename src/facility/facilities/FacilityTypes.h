#pragma once

#include <cstdint>
#include <string>

namespace Project {

// The kinds of facilities, grouped by room in ranges that a _First and a _Final member bracket.
enum class FacilityType : std::int32_t {
    None = 0,
    Generic = 1,
    TechnicalRoom_First = 19,
    TechnicalRoom_Generator = 20,
    TechnicalRoom_Battery = 21,
    TechnicalRoom_Tools = 22,
    TechnicalRoom_ElectricalTools = 23,
    TechnicalRoom_Final = 38,
    LivingRoom_First = 100,
    LivingRoom_Bed = 101,
    LivingRoom_Instructions = 102,
    LivingRoom_Lamp = 103,
    LivingRoom_Armchair = 104,
    LivingRoom_RoomPlants = 105,
    LivingRoom_MeditationMat = 106,
    LivingRoom_Gym = 107,
    LivingRoom_Telephone = 108,
    LivingRoom_Final = 399,
    Canteen_First = 500,
    Canteen_Table = 501,
    Canteen_Microwave = 502,
    Canteen_Refrigerator = 503,
    Canteen_Aquarium = 504,
    Canteen_TV = 505,
    Canteen_Final = 599,
    Laboratory_First = 600,
    Laboratory_OBSOLETE1 = 601,
    Laboratory_SampleStorage = 602,
    Laboratory_StabilizingTotem = 603,
    Laboratory_ProtectiveSuits = 604,
    Laboratory_Passive = 700,
    Laboratory_MineralScanner = 701,
    Laboratory_BiomassScanner = 702,
    Laboratory_DataProcessing = 703,
    Laboratory_ChemicalAnalyzer = 704,
    Laboratory_Instant = 800,
    Laboratory_ParaenergyAccelerator = 801,
    Laboratory_MicroportalGenerator = 802,
    Laboratory_Final = 899,
    Breach = 900,
    Obelisk_First = 1000,
    Obelisk_Totem = 1001,
    Obelisk_ImprovedScanners = 1002,
    Obelisk_Storage = 1003,
    Obelisk_Final = 1099,
    Cell_First = 1300,
    Cell_ReinforcedDoor = 1301,
    Cell_ContainmentTotem = 1302,
    Cell_ParaenergyExtractor = 1303,
    Cell_ReinforcedWindow = 1304,
    Cell_HarvestPanel = 1305,
    Cell_Cell = 1306,
    Cell_Final = 1399,
    RecoveryChamber_First = 1400,
    RecoveryChamber_Chamber = 1401,
    RecoveryChamber_Final = 1499,
    Reception_First = 1500,
    Reception_Scientists_Locker = 1501,
    Reception_Engineers_Locker = 1502,
    Reception_Final = 1600,
    IncubatorRoom_First = 1700,
    IncubatorRoom_BiowasteShredder = 1701,
    IncubatorRoom_EggStorage = 1702,
    IncubatorRoom_IncubatorMinor = 1703,
    IncubatorRoom_IncubatorMedium = 1704,
    IncubatorRoom_IncubatorLarge = 1705,
    IncubatorRoom_Final = 1800,
    Event_First = 1801,
    Event_FirstAid = 1802,
    Event_Shield = 1803,
    Event_ArmsStorage = 1804,
    Event_Turret = 1805,
    Event_Final = 1900,
};

// The numbers of facilities, of agents and of the UI's stat icons.
enum class Stat : std::int32_t {
    None = 0,
    OBSOLETE_1 = 10,
    Time = 11,
    InstantIncome = 12,
    DataPerMinute = 30,
    DataCap = 31,
    CashPerMinute = 32,
    CashCap = 33,
    EnergyProfit = 60,
    ParaenergyMoneyMultiplier = 61,
    ParaenergyProfit = 62,
    Body = 90,
    OBSOLETE_3 = 91,
    DamagePerSecond = 92,
    Damage = 93,
    Health = 94,
    Paraenergy = 95,
    Tropheys = 96,
    DamageBonus = 97,
    MaxEggNumberFit = 200,
    MaxIncubatorTrophyNumber = 201,
    IncubatorTimer = 202,
};

namespace FacilitiesExtensions {

// The laboratory instruments that earn per interaction (701 to 802; bounds as authored).
constexpr bool HasIncome(FacilityType type) {
    const auto value = static_cast<std::int32_t>(type);
    return value > 700 && value <= 898;
}

// The obelisk's facilities (1001 to 1003).
constexpr bool IsObelisk(FacilityType type) {
    const auto value = static_cast<std::int32_t>(type);
    return value > 1000 && value <= 1098;
}

// Whether the number names a member (authored values are checked with it).
bool IsDefinedFacilityType(std::int32_t value);
bool IsDefinedStat(std::int32_t value);
}  // namespace FacilitiesExtensions

// The member name of a stat (its number for a value outside the enum).
std::string StatName(Stat stat);

}  // namespace Project
