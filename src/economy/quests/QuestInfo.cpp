/*
 * Keeps a running quest's progress up to date and fills its texts with live values. Activate binds
 * the controller, fixes the baseline in the saved status, subscribes to the info's value stream
 * and counts once; every later signal recounts through UpdateCurrentValue, which clamps the result
 * and may move the state to AwaitingForClaim. Claim and the destructor both end the counting
 * through Purge. The QuestInfo side turns the condition into text tokens and hashes the baseline's
 * key.
 */
#include "economy/quests/QuestInfo.h"

#include <memory>
#include <stdexcept>

#include "economy/contracts/ContractsController.h"
#include "economy/research/ResearchInfo.h"

namespace Project {

namespace Localization = Larkspire::Utilities::Localization;
using Core::UI::Tokens;

// The rarity must match exactly, not at least, and minLevel holds in every mode, Any included:
// with minLevel 3, a monster of the right kind passes at level 3 and fails at 2.
bool QuestMonsterValidationSettings::IsValid(AgentType agent, Project::Rarity agentRarity,
                                             std::int32_t level) const {
    switch (validation) {
        case ValidationType::Rarity:
            if (agentRarity != rarity) return false;
            break;
        case ValidationType::AgentType:
            if (agent != type) return false;
            break;
        case ValidationType::Any:
            break;
    }
    return level >= minLevel;
}

std::vector<Core::UI::Token> QuestInfo::LocalizationTokens() const {
    std::vector<Core::UI::Token> tokens;
    if (conditionInfo.Location == Location::ConcreteCenter) tokens.push_back(Tokens::Center);
    tokens.push_back(Tokens::Amount);
    return tokens;
}

std::vector<QuestTokenPair> QuestInfo::TokenValuePairs() const {
    std::vector<QuestTokenPair> pairs;
    if (conditionInfo.Location == Location::ConcreteCenter) {
        const auto& title = ResearchTokenSources::Installed().centerTitle;
        pairs.emplace_back(Tokens::Center, title ? title(conditionInfo.CenterType) : std::string());
    }
    pairs.emplace_back(Tokens::Amount, std::to_string(conditionInfo.RequiredQuantity));
    return pairs;
}

std::string QuestInfo::Localize(const Localization::LocalizableText& text) const {
    if (!useToken) return text.Localize();
    const std::vector<QuestTokenPair> pairs = TokenValuePairs();
    std::vector<Localization::ImmutableToken> tokens;
    tokens.reserve(pairs.size());
    for (const auto& [token, value] : pairs)
        tokens.emplace_back(token.Key, value);
    // The pointers are taken only once tokens is complete, since growth of that vector would leave
    // them dangling. Both vectors live until text.Localize returns.
    std::vector<const Localization::IToken*> pointers;
    pointers.reserve(tokens.size());
    for (const auto& token : tokens)
        pointers.push_back(&token);
    return text.Localize(Localization::Tokens(pointers.data(), pointers.size()));
}

std::string QuestInfo::TokenKeyHelper() const {
    std::string text = "В заголовке и описании можно использовать следующие токены: ";
    for (const Core::UI::Token& token : LocalizationTokens())
        text += "\n" + token.Key + ": " + token.Description;
    return text;
}

std::int32_t QuestInfo::StringHash(std::string_view utf8) {
    // UTF-8 to UTF-16 code units, then the two interleaved accumulators.
    std::vector<std::uint16_t> units;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        std::uint32_t cp = c;
        std::size_t length = 1;
        // The index tests keep reads inside the string: a lead byte with too few bytes after it
        // fails its test and the shorter forms are tried, down to a single unit.
        if (c >= 0xF0 && i + 3 < utf8.size()) {
            cp = ((c & 0x07u) << 18) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 12) |
                 ((static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(utf8[i + 3]) & 0x3Fu);
            length = 4;
        } else if (c >= 0xE0 && i + 2 < utf8.size()) {
            cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
            length = 3;
        } else if (c >= 0xC0 && i + 1 < utf8.size()) {
            cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            length = 2;
        }
        i += length;
        // Code points past 16 bits become a surrogate pair: U+1F600 leaves 0xF600, which gives
        // 0xD83D and 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            units.push_back(static_cast<std::uint16_t>(0xD800 + (cp >> 10)));
            units.push_back(static_cast<std::uint16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            units.push_back(static_cast<std::uint16_t>(cp));
        }
    }
    std::uint32_t h1 = 5381;
    std::uint32_t h2 = 5381;
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (units[i] == 0) break;
        if (i % 2 == 0)
            h1 = (h1 * 33u) ^ units[i];
        else
            h2 = (h2 * 33u) ^ units[i];
    }
    return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

// --- the runtime quest ---

void Quest::Activate(ContractsController& owner) {
    // InnerActivate dereferences the controller, and its first count may already reach
    // AwaitingForClaim, which setting Active afterwards would undo.
    controller = &owner;
    State.SetValue(QuestState::Active);
    InnerActivate();
}

void Quest::InnerActivate() {
    ContractsStatusComponent& status = controller->Status();
    const std::int32_t key = Info.QuestKey();
    std::int32_t stored = 0;
    // A stored baseline wins over a fresh one, so activating the quest again keeps its progress.
    // Taken at value 7 with a target of 5, it stores 7; at value 10 it shows 3, and it completes
    // at 12.
    if (status.GetValueToCountFrom(key, stored)) {
        valueToCountFrom = stored;
    } else {
        switch (Info.conditionInfo.ObservingSpan) {
            case ObservingSpan::SinceGameStart:
                valueToCountFrom = 0;
                break;
            case ObservingSpan::SinceQuestTaken:
                valueToCountFrom = Info.GetCurrentValue(*controller);
                break;
            default:
                throw std::out_of_range("ObservingSpan");
        }
        status.SetValueToCountFrom(key, valueToCountFrom);
    }
    // The callback holds a bare this, so the subscription must not outlive the quest; the
    // destructor's Purge ends it.
    sub = Info.UpdateValueSub(*controller).Subscribe([this](Platform::Rx::Unit) {
        if (controller != nullptr) UpdateCurrentValue();
    });
    UpdateCurrentValue();
}

void Quest::UpdateCurrentValue() {
    if (controller == nullptr) return;
    // In 64 bits: a baseline far below the value must not wrap.
    std::int64_t v = static_cast<std::int64_t>(Info.GetCurrentValue(*controller)) -
                     static_cast<std::int64_t>(valueToCountFrom);
    if (v < 0) v = 0;
    if (v > RequiredValue()) v = RequiredValue();
    CurrentValue.SetValue(static_cast<std::int32_t>(v));
    CheckForCompletion();
}

void Quest::CheckForCompletion() {
    if (CurrentValue.Value() >= RequiredValue()) SetAwaitingForClaim();
}

void Quest::SetAwaitingForClaim() {
    // Completion is one-way: a later count below the target leaves AwaitingForClaim alone, and one
    // at the target cannot reopen RewardTaken.
    if (State.Value() == QuestState::None || State.Value() == QuestState::Active)
        State.SetValue(QuestState::AwaitingForClaim);
}

void Quest::Claim() {
    State.SetValue(QuestState::RewardTaken);
    Purge();
}

void Quest::Purge() {
    controller = nullptr;
    sub.Dispose();
}

}  // namespace Project
