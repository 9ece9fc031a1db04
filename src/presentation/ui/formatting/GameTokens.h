#pragma once

#include <string>
#include <vector>

#include "framework/system/TimeSpan.h"
#include "lifecycle/time/IntradayTime.h"

namespace Core::UI {

// A token key of the game's localized patterns and what it stands for, for authors.
struct Token {
    std::string Key;
    std::string Description;
};

// The token keys of the game's localized patterns.
struct Tokens {
    static inline const Token Module{"[module]", "название модуля"};
    static inline const Token Facility{"[facility]", "название оборудования"};
    static inline const Token Agent{"[agent]", "название агента"};
    static inline const Token Amount{"[amount]", "количество чего-то"};
    static inline const Token Tier{"[tier]", "уровень чего-то"};
    static inline const Token Guild{"[guild]", "название гильдии"};
    static inline const Token Center{"[center]", "название локации"};
    static inline const Token Rarity{"[rarity]", "название редкости"};
    static inline const Token Chest{"[chest]", "название сундука"};
    static inline const Token Phase{"[phase]", "название фазы"};
    static inline const Token Schedule{"[schedule]", "название типа расписания"};
    static inline const Token Faction{"[faction]", "название фракции"};
    static inline const Token Research{"[research]", "название исследования"};

    // All of them, in the order above.
    static std::vector<Token> All();
};

// The editor help text that lists the tokens an author may use.
struct TokenKeyHelper {
    std::string HelperString;
    explicit TokenKeyHelper(const std::vector<Token>& tokens);
};

struct DateTimeExtensions {
    // The short localized text of a span (the common localization keys); empty, with an error
    // logged, while the keys are not loaded.
    static std::string Localized(Core::TimeSpan timeSpan, bool fractionSeconds);
    // The span's hours and minutes components as a time of day; whole days are dropped.
    static Project::IntradayTime ToIntradayTime(Core::TimeSpan timeSpan);
};

}  // namespace Core::UI
