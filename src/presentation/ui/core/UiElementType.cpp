/*
 * Converts screen ids, scaler types and transition masks to text and back. Two constant tables
 * drive the ids and masks, so one row serves both directions, while scaler types use a switch that
 * their parser calls. Writing falls back to the number when no name fits, but the parsers accept
 * names only and return nullopt for the rest. Lookups are linear and match exactly, including
 * case.
 */
#include "presentation/ui/core/UiElementType.h"

#include <array>
#include <utility>

#include "presentation/ui/core/TransitionMode.h"

namespace Core::UI {
namespace {

using T = UiElementType;

// Row order is what AllUiElementTypes hands out, so it follows the enum's declaration. The size is
// written by hand: an extra row without raising 53 fails to compile, while a size above the row
// count pads the table with Unknown and an empty name, which lookups would then match.
constexpr std::array<std::pair<UiElementType, std::string_view>, 53> Names{{
    {T::Unknown, "Unknown"},
    {T::GameView, "GameView"},
    {T::WelcomeBack, "WelcomeBack"},
    {T::TechMessageScreen, "TechMessageScreen"},
    {T::Loading, "Loading"},
    {T::DebugAd, "DebugAd"},
    {T::VipCampaign, "VipCampaign"},
    {T::Store, "Store"},
    {T::Rate, "Rate"},
    {T::QuitGame, "QuitGame"},
    {T::Settings, "Settings"},
    {T::ModuleScreen_Available, "ModuleScreen_Available"},
    {T::OBSOLETE_1, "OBSOLETE_1"},
    {T::ModuleScreen_Built, "ModuleScreen_Built"},
    {T::Staff, "Staff"},
    {T::StaffSchedule, "StaffSchedule"},
    {T::LimitedOffer, "LimitedOffer"},
    {T::ResearchSessionSetup, "ResearchSessionSetup"},
    {T::MonsterScreen, "MonsterScreen"},
    {T::CellInfo, "CellInfo"},
    {T::StaffMonitoring, "StaffMonitoring"},
    {T::ChestPopup, "ChestPopup"},
    {T::CardCollection, "CardCollection"},
    {T::MysticInfo, "MysticInfo"},
    {T::Chests, "Chests"},
    {T::BlockCleanup, "BlockCleanup"},
    {T::ConfirmationScreen, "ConfirmationScreen"},
    {T::ModuleScreen_Built_SingleFacility, "ModuleScreen_Built_SingleFacility"},
    {T::RecoveryChamberScreen, "RecoveryChamberScreen"},
    {T::Currencies, "Currencies"},
    {T::Research, "Research"},
    {T::MonsterLore, "MonsterLore"},
    {T::MysticLore, "MysticLore"},
    {T::MysticSkills, "MysticSkills"},
    {T::LivingRoom, "LivingRoom"},
    {T::AdsOffer, "AdsOffer"},
    {T::Relocation, "Relocation"},
    {T::LevelScreen, "LevelScreen"},
    {T::NotEnoughScreen_Researchers, "NotEnoughScreen_Researchers"},
    {T::NotEnoughScreen_Helicopters, "NotEnoughScreen_Helicopters"},
    {T::Event, "Event"},
    {T::EventResearchSessionSetup, "EventResearchSessionSetup"},
    {T::BlockInfoScreen, "BlockInfoScreen"},
    {T::Tutorial_Character, "Tutorial_Character"},
    {T::ResultResearchSessionSamples, "ResultResearchSessionSamples"},
    {T::BlockCleanupResultScreen, "BlockCleanupResultScreen"},
    {T::StudyTrackScreen, "StudyTrackScreen"},
    {T::ReportScreen, "ReportScreen"},
    {T::OfflineComplectedScreen, "OfflineComplectedScreen"},
    {T::DataProcessingInfoScreen, "DataProcessingInfoScreen"},
    {T::ResultResearchSessionLastChance, "ResultResearchSessionLastChance"},
    {T::Contracts, "Contracts"},
    {T::All, "All"},
}};

// Built at compile time from the first column of Names, so the two can't disagree. It has static
// storage, which keeps the returned span valid for the whole run.
constexpr auto Values = [] {
    std::array<UiElementType, Names.size()> values{};
    for (std::size_t i = 0; i < Names.size(); ++i)
        values[i] = Names[i].first;
    return values;
}();

// Any is left out because it overlaps every flag here and would be appended to each joined name.
// Row order sets the order of names in the joined text.
constexpr std::array<std::pair<TransitionMode, std::string_view>, 7> ModeNames{{
    {TransitionMode::OpenOrClose, "OpenOrClose"},
    {TransitionMode::Next, "Next"},
    {TransitionMode::Previous, "Previous"},
    {TransitionMode::Inner3, "Inner3"},
    {TransitionMode::Inner4, "Inner4"},
    {TransitionMode::Store, "Store"},
    {TransitionMode::Force, "Force"},
}};

}  // namespace

std::span<const UiElementType> AllUiElementTypes() {
    return Values;
}

std::string ToString(UiElementType type) {
    for (const auto& [value, name] : Names)
        if (value == type) return std::string(name);
    // For example, a cast 22 has no row and gives "22", which ParseUiElementType doesn't read
    // back.
    return std::to_string(static_cast<std::int32_t>(type));
}

std::optional<UiElementType> ParseUiElementType(std::string_view name) {
    for (const auto& [value, n] : Names)
        if (n == name) return value;
    return std::nullopt;
}

// Unknown and All have rows too, so both count as known.
bool IsKnown(UiElementType type) {
    for (const auto& [value, name] : Names)
        if (value == type) return true;
    return false;
}

std::string ToString(ScalerType type) {
    switch (type) {
        case ScalerType::ExpandedSafe:
            return "ExpandedSafe";
        case ScalerType::ExpandedRaw:
            return "ExpandedRaw";
        case ScalerType::ScaledByHeight:
            return "ScaledByHeight";
    }
    // Reached only by a number cast to the enum that matches none of the cases, such as 5.
    return std::to_string(static_cast<std::int32_t>(type));
}

std::optional<ScalerType> ParseScalerType(std::string_view name) {
    // Compares against ToString, so each spelling lives in one place; a new scaler type needs a
    // case there and an entry in this list.
    for (ScalerType t :
         {ScalerType::ExpandedSafe, ScalerType::ExpandedRaw, ScalerType::ScaledByHeight})
        if (ToString(t) == name) return t;
    return std::nullopt;
}

std::string ToString(TransitionMode mode) {
    if (mode == TransitionMode::Any) return "Any";
    std::string out;
    // Mode 66 is 64 + 2, so it passes the OpenOrClose and Store rows and gives
    // "OpenOrClose|Store".
    for (const auto& [flag, name] : ModeNames)
        if (Accepts(flag, mode)) {
            if (!out.empty()) out += '|';
            out.append(name);
        }
    // Mode 0 matches no row and becomes "0". A bit without a name is dropped once a named one is
    // set: 3 gives "OpenOrClose".
    return out.empty() ? std::to_string(static_cast<std::int32_t>(mode)) : out;
}

// Takes a single name, so the joined text that ToString makes for several flags gives nullopt.
std::optional<TransitionMode> ParseTransitionMode(std::string_view name) {
    if (name == "Any") return TransitionMode::Any;
    for (const auto& [flag, n] : ModeNames)
        if (n == name) return flag;
    return std::nullopt;
}

}  // namespace Core::UI
