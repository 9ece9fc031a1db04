/*
 * Declares the key enum, the entries that pair a key with a text, and the shared asset that serves
 * unit words and formatted durations. The entries are the stored data, and the private table is an
 * index derived from them, so code that changes the public vector directly must call OnEnable
 * before the next lookup. The accessors localize on each call and hold no cached strings, and the
 * formatters are built on top of them.
 */
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "framework/system/TimeSpan.h"
#include "platform/assets/Asset.h"
#include "studio_library/localization/Localization.h"

namespace Larkspire::Required::Localization {

// The value is the table's lookup key and the order used by OrderKeys.
enum class KeyId : std::int32_t { PerHour = 0 };

// Returns nullptr for a value that is not an enumerator.
const char* KeyIdName(KeyId id);

}  // namespace Larkspire::Required::Localization

namespace Larkspire::Utilities::Localization {

using Required::Localization::KeyId;

struct KeyEntry {
    KeyId id = KeyId::PerHour;
    LocalizableText text;
};

// The texts many screens share: time units, the level word, keyed extras and global tokens,
// and the time-span formatters.
class CommonLocalizationKeys : public Platform::Engine::ScriptableObject,
                               public Services::IService {
public:
    std::vector<KeyEntry> entries;
    std::vector<ImmutableToken> globalTokens;
    LocalizableText perMinute, level, levelShort, daysShort, daySingular, daysPlural, hoursShort,
        hourSingular, hoursPlural, minutesShort, minutesPlural, secondsShort;

    // Rebuilds the keyed table (when the asset is loaded).
    void OnEnable();

    std::string PerMinute() const { return perMinute.Localize(); }
    std::string Level() const { return level.Localize(); }
    std::string LevelShort() const { return levelShort.Localize(); }
    std::string DaysShort() const { return daysShort.Localize(); }
    std::string DaySingular() const { return daySingular.Localize(); }
    std::string DaysPlural() const { return daysPlural.Localize(); }
    std::string HoursShort() const { return hoursShort.Localize(); }
    std::string HourSingular() const { return hourSingular.Localize(); }
    std::string HoursPlural() const { return hoursPlural.Localize(); }
    std::string MinutesShort() const { return minutesShort.Localize(); }
    std::string MinutesPlural() const { return minutesPlural.Localize(); }
    std::string SecondsShort() const { return secondsShort.Localize(); }

    const std::vector<ImmutableToken>& GetTokens() const { return globalTokens; }
    // Returns nullptr when no entry has the id. The pointer refers into entries, so it is invalid
    // once that vector is changed.
    const LocalizableText* GetLocalizableText(KeyId id) const;
    std::string Localize(KeyId id) const;
    std::string LevelShortLocalized(int levelNumber) const;

    // Picks the units itself; fractionSeconds matters just for spans shorter than one minute.
    std::string FromTimespan(Core::TimeSpan timeSpan, bool fractionSeconds) const;
    // insertSecondSectionIfZero decides whether a zero second unit is written; shortFormat chooses
    // the abbreviated unit texts.
    std::string TwoSectionsTime(Core::TimeSpan timeSpan, bool insertSecondSectionIfZero,
                                bool shortFormat) const;

    // The Append helpers add to sb and return false, leaving it unchanged, when their unit is zero
    // and zero was not asked for.
    bool AppendDays(std::string& sb, Core::TimeSpan timeSpan, bool shortFormat) const;
    bool AppendHours(std::string& sb, Core::TimeSpan timeSpan, bool insertIfZeroHours,
                     bool twoDigits, bool shortFormat) const;
    bool AppendMinutes(std::string& sb, Core::TimeSpan timeSpan, bool insertIfZeroMinutes,
                       bool twoDigits, bool shortFormat) const;
    bool AppendSeconds(std::string& sb, Core::TimeSpan timeSpan, bool insertIfZeroSeconds,
                       bool twoDigits, bool shortFormat) const;
    static void AppendNumber(std::string& sb, int number, bool twoDigits);

    // Editor tools; each rebuilds the keyed table.
    void DeleteInvalidKeys();
    // Existing entries keep their texts; just the missing ids are appended.
    void FillKeys();
    void OrderKeys();

private:
    // Points into entries rather than copying them, so it goes stale whenever that vector
    // reallocates or moves its elements.
    std::unordered_map<std::int32_t, const KeyEntry*> table;
};

}  // namespace Larkspire::Utilities::Localization
