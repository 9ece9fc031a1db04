/*
 * Looks up shared texts by key and formats time spans with localized unit names. Lookups go
 * through a table of pointers into the entries vector, so each operation here that adds, removes
 * or reorders entries finishes by rebuilding it with OnEnable. TwoSectionsTime picks the largest
 * nonzero unit and lets the Append helpers write it and the next smaller one. The key tools drop
 * undefined ids, add missing ones and sort the rest.
 */
#include "studio_library/localization/CommonLocalizationKeys.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "framework/system/NumberFormat.h"

namespace Larkspire::Required::Localization {

// Null marks an undefined id, and IsDefined relies on that. A new enumerator needs a case here, or
// DeleteInvalidKeys removes its entries.
const char* KeyIdName(KeyId id) {
    switch (id) {
        case KeyId::PerHour:
            return "PerHour";
    }
    return nullptr;
}

}  // namespace Larkspire::Required::Localization

namespace Larkspire::Utilities::Localization {
namespace {

// The ids FillKeys makes sure exist. Each must have a name in KeyIdName, because FillKeys builds a
// string from it without a null check.
constexpr KeyId AllKeyIds[] = {KeyId::PerHour};

bool IsDefined(KeyId id) {
    return Required::Localization::KeyIdName(id) != nullptr;
}

}  // namespace

// When two entries share an id, the later one wins, since it overwrites the earlier pointer.
void CommonLocalizationKeys::OnEnable() {
    table.clear();
    for (const auto& entry : entries)
        table[static_cast<std::int32_t>(entry.id)] = &entry;
}

const LocalizableText* CommonLocalizationKeys::GetLocalizableText(KeyId id) const {
    auto it = table.find(static_cast<std::int32_t>(id));
    return it == table.end() ? nullptr : &it->second->text;
}

// With no entry the key's name is returned, such as "PerHour", and an id without a name gives its
// number, so a missing text stays visible on screen.
std::string CommonLocalizationKeys::Localize(KeyId id) const {
    if (const auto* text = GetLocalizableText(id)) return text->Localize();
    const char* name = Required::Localization::KeyIdName(id);
    return name ? name : std::to_string(static_cast<int>(id));
}

std::string CommonLocalizationKeys::LevelShortLocalized(int levelNumber) const {
    return fmt::format("{} {}", levelNumber, LevelShort());
}

// Shows the two largest units, or seconds alone below one minute. With unit texts "d", "h" and
// "m", 26 hours gives "1d 2h" and 65 minutes gives "1h 05m"; smaller units are cut off, not
// rounded.
std::string CommonLocalizationKeys::FromTimespan(Core::TimeSpan span, bool fractionSeconds) const {
    if (span.TotalDays() >= 1)
        return fmt::format("{}{} {}{}", span.Days(), DaysShort(), span.Hours(), HoursShort());
    if (span.TotalHours() >= 1)
        return fmt::format("{}{} {:02}{}", span.Hours(), HoursShort(), span.Minutes(),
                           MinutesShort());
    if (span.TotalMinutes() >= 1)
        return fmt::format("{}{} {:02}{}", span.Minutes(), MinutesShort(), span.Seconds(),
                           SecondsShort());
    // Applies below one minute, where up to two decimals are kept: 12.5 seconds gives "12.5" plus
    // the unit.
    if (fractionSeconds)
        return Core::NumberFormat::Format(span.TotalSeconds(), "0.##") + SecondsShort();
    return fmt::format("{}{}", span.Seconds(), SecondsShort());
}

// The second section is the unit directly below the first, even when it is zero. For 1 day and 5
// minutes in short form with "d" and "h", the result is "1d", or "1d 00h" when
// insertSecondSectionIfZero is set; the minutes are not shown.
std::string CommonLocalizationKeys::TwoSectionsTime(Core::TimeSpan span,
                                                    bool insertSecondSectionIfZero,
                                                    bool shortFormat) const {
    std::string sb;
    if (AppendDays(sb, span, shortFormat)) {
        AppendHours(sb, span, insertSecondSectionIfZero, true, shortFormat);
    } else if (AppendHours(sb, span, false, false, shortFormat)) {
        AppendMinutes(sb, span, insertSecondSectionIfZero, true, shortFormat);
    } else if (AppendMinutes(sb, span, false, false, shortFormat)) {
        AppendSeconds(sb, span, insertSecondSectionIfZero, true, shortFormat);
    } else {
        // Zero is allowed here, so a span under one second still gives a zero count and not an
        // empty string.
        AppendSeconds(sb, span, true, false, shortFormat);
    }
    return sb;
}

// Adds no leading space, unlike the other helpers, because days can only be the first section.
bool CommonLocalizationKeys::AppendDays(std::string& sb, Core::TimeSpan span,
                                        bool shortFormat) const {
    const int days = span.Days();
    if (days == 0) return false;
    AppendNumber(sb, days, false);
    sb += shortFormat ? DaysShort() : " " + (days == 1 ? DaySingular() : DaysPlural());
    return true;
}

// Returns whether anything was written, which TwoSectionsTime uses to pick the leading unit. The
// space is added when a section already precedes this one.
bool CommonLocalizationKeys::AppendHours(std::string& sb, Core::TimeSpan span, bool insertIfZero,
                                         bool twoDigits, bool shortFormat) const {
    const int hours = span.Hours();
    if (hours == 0 && !insertIfZero) return false;
    if (!sb.empty()) sb += ' ';
    AppendNumber(sb, hours, twoDigits);
    sb += shortFormat ? HoursShort() : " " + (hours == 1 ? HourSingular() : HoursPlural());
    return true;
}

bool CommonLocalizationKeys::AppendMinutes(std::string& sb, Core::TimeSpan span, bool insertIfZero,
                                           bool twoDigits, bool shortFormat) const {
    const int minutes = span.Minutes();
    if (minutes == 0 && !insertIfZero) return false;
    if (!sb.empty()) sb += ' ';
    AppendNumber(sb, minutes, twoDigits);
    sb += shortFormat ? MinutesShort() : " " + MinutesPlural();
    return true;
}

bool CommonLocalizationKeys::AppendSeconds(std::string& sb, Core::TimeSpan span, bool insertIfZero,
                                           bool twoDigits, bool shortFormat) const {
    const int seconds = span.Seconds();
    if (seconds == 0 && !insertIfZero) return false;
    if (!sb.empty()) sb += ' ';
    AppendNumber(sb, seconds, twoDigits);
    // Seconds use the short text in both forms; the long form differs just by this space.
    if (!shortFormat) sb += ' ';
    sb += SecondsShort();
    return true;
}

// Two digits pad the second section, so 5 becomes "05"; the leading section stays unpadded.
void CommonLocalizationKeys::AppendNumber(std::string& sb, int number, bool twoDigits) {
    sb += twoDigits ? Core::NumberFormat::Format(static_cast<std::int64_t>(number), "D2")
                    : std::to_string(number);
}

void CommonLocalizationKeys::DeleteInvalidKeys() {
    std::erase_if(entries, [](const KeyEntry& e) { return !IsDefined(e.id); });
    OnEnable();  // the table pointed into the entries that moved
}

void CommonLocalizationKeys::FillKeys() {
    DeleteInvalidKeys();
    for (KeyId id : AllKeyIds) {
        const bool present = std::any_of(entries.begin(), entries.end(),
                                         [id](const KeyEntry& e) { return e.id == id; });
        if (present) continue;
        std::string name = Required::Localization::KeyIdName(id);
        // Taking unsigned char matters, because tolower is undefined for negative char values.
        // PerHour ends up as "{project.perhour}".
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        entries.push_back({id, LocalizableText{true, "{project." + name + "}", ""}});
    }
    // Appending may have reallocated the vector, which would leave the table's pointers dangling.
    OnEnable();
}

void CommonLocalizationKeys::OrderKeys() {
    DeleteInvalidKeys();
    // A stable sort keeps entries with equal ids in their order, so the one that wins in the table
    // stays the same.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const KeyEntry& a, const KeyEntry& b) { return a.id < b.id; });
    OnEnable();
}

}  // namespace Larkspire::Utilities::Localization
