/*
 * Supplies the token list and its help text for authors, and converts time spans to localized text
 * or a time of day.
 */
#include "presentation/ui/formatting/GameTokens.h"

#include "platform/log/Log.h"
#include "studio_library/localization/CommonLocalizationKeys.h"

namespace Core::UI {

std::vector<Token> Tokens::All() {
    // The list is written by hand, so a token added to the struct must be added here too.
    return {Module, Facility, Agent, Amount,   Tier,    Guild,   Center,
            Rarity, Chest,    Phase, Schedule, Faction, Research};
}

TokenKeyHelper::TokenKeyHelper(const std::vector<Token>& tokens)
    : HelperString("В заголовке и описании можно использовать следующие токены: ") {
    // Each token adds one line, such as "[tier]: уровень чего-то".
    for (const auto& token : tokens)
        HelperString += "\n" + token.Key + ": " + token.Description;
}

std::string DateTimeExtensions::Localized(Core::TimeSpan timeSpan, bool fractionSeconds) {
    using Larkspire::Utilities::Localization::CommonLocalizationKeys;
    const auto* keys =
        Larkspire::Utilities::Services::ServicesRegistry::Get<CommonLocalizationKeys>();
    if (!keys) {
        Platform::Log::Error("DateTimeExtensions.Localized: CommonLocalizationKeys is not loaded");
        return {};
    }
    return keys->FromTimespan(timeSpan, fractionSeconds);
}

// Only the components are read: 1 day 2 hours 30 minutes gives 2:30.
Project::IntradayTime DateTimeExtensions::ToIntradayTime(Core::TimeSpan timeSpan) {
    return {timeSpan.Hours(), timeSpan.Minutes()};
}

}  // namespace Core::UI
