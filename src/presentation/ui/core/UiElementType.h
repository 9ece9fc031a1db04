#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Core::UI {

// The screen ids. Unknown marks an element without an id (never opened by id); All stands for
// every screen where a hide asks for all.
enum class UiElementType : std::int32_t {
    Unknown = 0,
    GameView = 1,
    WelcomeBack = 2,
    TechMessageScreen = 3,
    Loading = 4,
    DebugAd = 5,
    VipCampaign = 6,
    Store = 7,
    Rate = 8,
    QuitGame = 9,
    Settings = 10,
    ModuleScreen_Available = 11,
    OBSOLETE_1 = 12,
    ModuleScreen_Built = 13,
    Staff = 14,
    StaffSchedule = 15,
    LimitedOffer = 16,
    ResearchSessionSetup = 17,
    MonsterScreen = 18,
    CellInfo = 19,
    StaffMonitoring = 20,
    ChestPopup = 21,
    CardCollection = 200,
    MysticInfo = 201,
    Chests = 202,
    BlockCleanup = 203,
    ConfirmationScreen = 204,
    ModuleScreen_Built_SingleFacility = 205,
    RecoveryChamberScreen = 206,
    Currencies = 207,
    Research = 208,
    MonsterLore = 209,
    MysticLore = 210,
    MysticSkills = 211,
    LivingRoom = 212,
    AdsOffer = 213,
    Relocation = 214,
    LevelScreen = 215,
    NotEnoughScreen_Researchers = 216,
    NotEnoughScreen_Helicopters = 217,
    Event = 218,
    EventResearchSessionSetup = 219,
    BlockInfoScreen = 220,
    Tutorial_Character = 250,
    ResultResearchSessionSamples = 251,
    BlockCleanupResultScreen = 252,
    StudyTrackScreen = 253,
    ReportScreen = 254,
    OfflineComplectedScreen = 255,
    DataProcessingInfoScreen = 256,
    ResultResearchSessionLastChance = 257,
    Contracts = 1000,
    All = 1000000,
};

// Every value, in declaration order.
std::span<const UiElementType> AllUiElementTypes();
// The value's name; the number for a value outside the list.
std::string ToString(UiElementType type);
std::optional<UiElementType> ParseUiElementType(std::string_view name);
bool IsKnown(UiElementType type);

// Which canvas parent a screen is placed under.
enum class ScalerType : std::int32_t { ExpandedSafe = 0, ExpandedRaw = 20, ScaledByHeight = 100 };

std::string ToString(ScalerType type);
std::optional<ScalerType> ParseScalerType(std::string_view name);

}  // namespace Core::UI
