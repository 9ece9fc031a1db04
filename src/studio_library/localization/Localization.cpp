/*
 * Turns localization keys into text in the player's language. LocalizationController::Initialize
 * picks a language source from the saved preference or else the device language, indexes its
 * patterns, gathers global tokens and registers the controller, which the static Localization
 * functions then look up and cache. A lookup tries the chosen source, then the default one, and
 * Pattern::Localize fills in nested patterns and tokens, going back through Localization for the
 * nested ones. A source returns an unknown key unchanged, and the controller takes that equality
 * as a miss. A source finds nothing until its Prepare has run.
 */
#include "studio_library/localization/Localization.h"

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <set>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "studio_library/localization/CommonLocalizationKeys.h"
#include "studio_library/localization/Fonts.h"

namespace Larkspire::Utilities::Localization {
namespace {

// Stores an id from LocalizationSourcesDatabase, not a SystemLanguage number; GetSavedLanguage
// reads -1 as nothing saved.
constexpr const char* LanguagePreference = "Language";

std::optional<SystemLanguage>& ForcedLanguage() {
    static std::optional<SystemLanguage> forced;
    return forced;
}

struct LanguageName {
    const char* name;
    const char* locale;  // the two-letter code of $LANG
    SystemLanguage value;
};

// Matching uses the first two letters of a locale, so pt_BR and pt_PT both give Portuguese and
// zh_TW gives ChineseSimplified. Unknown has no row, so it cannot be requested by name.
constexpr LanguageName Languages[] = {
    {"English", "en", SystemLanguage::English},
    {"French", "fr", SystemLanguage::French},
    {"German", "de", SystemLanguage::German},
    {"Italian", "it", SystemLanguage::Italian},
    {"Japanese", "ja", SystemLanguage::Japanese},
    {"Korean", "ko", SystemLanguage::Korean},
    {"Portuguese", "pt", SystemLanguage::Portuguese},
    {"Russian", "ru", SystemLanguage::Russian},
    {"Spanish", "es", SystemLanguage::Spanish},
    {"Turkish", "tr", SystemLanguage::Turkish},
    {"ChineseSimplified", "zh", SystemLanguage::ChineseSimplified},
};

const Pattern* Find(const std::unordered_map<std::string, const Pattern*>& table,
                    const std::string& key) {
    auto it = table.find(key);
    return it == table.end() ? nullptr : it->second;
}

// Decodes UTF-8 by hand and adds each UTF-16 unit as upper-case hex without padding. The bytes C3
// A9 have length 2: C3 & 1F is 3, and (3 << 6) | 29 is E9, so "E9" is added.
void AppendUtf16Codes(const std::string& text, std::set<std::string>& out) {
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
        // A sequence cut off by the end of the text is taken as a single byte, which keeps the
        // loop below from reading past the end.
        if (i + length > text.size()) length = 1;
        std::uint32_t c = length == 1 ? b : b & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += length;
        // For U+1F600 the remainder is F600: its upper bits give D83D and its low ten bits DE00,
        // added as two separate codes.
        if (c >= 0x10000) {  // two UTF-16 units
            c -= 0x10000;
            out.insert(fmt::format("{:X}", 0xD800 + (c >> 10)));
            out.insert(fmt::format("{:X}", 0xDC00 + (c & 0x3FF)));
        } else {
            out.insert(fmt::format("{:X}", c));
        }
    }
}

}  // namespace

// An empty search string matches at every position and would keep the loop inserting, hence the
// early return. Stepping over the inserted text means it is not searched again, so replacing "a"
// with "aa" ends.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    std::size_t position = 0;
    while ((position = text.find(from, position)) != std::string::npos) {
        text.replace(position, from.size(), to);
        position += to.size();
    }
}

std::string LocalizableText::Localize(Tokens tokens) const {
    return defineNewKey ? Localization::Localize(localizationKey, tempValue, tokens)
                        : Localization::Localize(localizationKey, tokens);
}

// Inner patterns go in first, so this pattern's token keys are also replaced inside the text they
// bring. For each token key the first matching token from the caller wins, and the system's global
// token is asked only when the caller has none. A key with no token stays visible in the text.
std::string Pattern::Localize(Tokens tokens) const {
    std::string text = pattern;
    if (innerPatternKeys)
        for (const auto& key : *innerPatternKeys)
            ReplaceAll(text, key, Localization::Localize(key, tokens));
    if (!tokenKeys) return text;
    for (const auto& tokenKey : *tokenKeys) {
        const IToken* token = nullptr;
        for (const IToken* candidate : tokens)
            if (candidate && candidate->Key() == tokenKey) {
                token = candidate;
                break;
            }
        if (!token)
            if (auto* system = Localization::Current()) token = system->GetToken(tokenKey);
        if (token) ReplaceAll(text, tokenKey, token->Localize(tokens));
    }
    return text;
}

// The sprite number is the position in the full list, so empty entries are skipped but still
// counted: {"[a]", "", "[b]"} gives sprites 0 and 2.
std::vector<ImmutableToken> GlyphTokens::GetTokens() const {
    std::vector<ImmutableToken> result;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (!tokens[i].empty()) result.emplace_back(tokens[i], fmt::format("<sprite={}>", i));
    return result;
}

void LocalizationKeys::Order() {
    std::sort(keys.begin(), keys.end());
}

LocalizationSourceConfig::LocalizationSourceConfig() = default;
LocalizationSourceConfig::~LocalizationSourceConfig() = default;

// The table points into entries, so it must be rebuilt after entries is changed or resized. When
// two entries share a key, the later one wins.
void LocalizationSourceConfig::Prepare() {
    patternsTable.clear();
    patternsTable.reserve(entries.size());
    for (const auto& entry : entries)
        patternsTable[entry.key] = &entry.pattern;
}

std::string LocalizationSourceConfig::Localize(const std::string& key, Tokens tokens) const {
    const Pattern* pattern = Find(patternsTable, key);
    return pattern ? pattern->Localize(tokens) : key;
}

// The digits and punctuation are included even if no pattern uses them. The patterns come from the
// table, so Prepare must run first. Codes are sorted as strings, not numbers: "2013" comes before
// "30".
std::vector<std::string> LocalizationSourceConfig::CharacterSet() const {
    std::set<std::string> set;
    AppendUtf16Codes("0123456789:/\"+-\u2013(),.%", set);
    for (const auto& [key, pattern] : patternsTable)
        AppendUtf16Codes(pattern->pattern, set);
    return {set.begin(), set.end()};
}

std::string LocalizationSourceConfig::GetCharacterSequence() const {
    const auto set = CharacterSet();
    std::string joined;
    for (std::size_t i = 0; i < set.size(); ++i)
        joined += (i ? "," : "") + set[i];
    return joined;
}

int LocalizationSourceConfig::GetCharactersCount() const {
    return static_cast<int>(CharacterSet().size());
}

// A forced language comes first, then the PARAVAULT_LANGUAGE name, which must match exactly, case
// included, then the locale variables. An unrecognised name falls through to the locale.
SystemLanguage DeviceLanguage() {
    if (ForcedLanguage()) return *ForcedLanguage();
    if (const char* name = std::getenv("PARAVAULT_LANGUAGE"); name && *name) {
        for (const auto& l : Languages)
            if (std::string_view(name) == l.name) return l.value;
        // Said once per value, as the other bad settings are, and the device language kept.
        static std::string warnedFor;
        if (warnedFor != name) {
            warnedFor = name;
            std::string names;
            for (const auto& l : Languages)
                names += (names.empty() ? "" : ", ") + std::string(l.name);
            Platform::Log::Warning(fmt::format(
                "PARAVAULT_LANGUAGE \"{}\" is not a language ({}), keeping the device language",
                std::string_view(name).substr(0, 64), names));
        }
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        const std::string_view locale(value);
        for (const auto& l : Languages)
            if (locale.substr(0, 2) == l.locale) return l.value;
        // Only the first variable that is set and not empty counts: with LC_ALL=C and LANG=fr_FR
        // the result is Unknown, not French.
        break;
    }
    return SystemLanguage::Unknown;
}

void ForceDeviceLanguage(std::optional<SystemLanguage> language) {
    ForcedLanguage() = language;
}

// The first entry for a language wins. Null means no entry, which SystemOrDefault turns into
// defaultSource.
const LocalizationSource* LocalizationSettings::GetSourceForLanguage(
    SystemLanguage language) const {
    for (const auto& entry : languageSourceEntries)
        if (entry.systemLanguage == language) return &entry.localizationSource;
    return nullptr;
}

const LocalizationSource& LocalizationSettings::SystemOrDefault() const {
    const LocalizationSource* source = GetSourceForLanguage(DeviceLanguage());
    return source ? *source : defaultSource;
}

LocalizationController::LocalizationController() = default;

// Settings must be registered beforehand, or this throws. The controller registers itself only
// after the tables, tokens and fonts are done, so Localization::Current cannot find it half built.
Platform::Tasks::Task<void> LocalizationController::Initialize() {
    localizationSettings = Services::ServicesRegistry::Get<LocalizationSettings>();
    if (!localizationSettings) throw std::runtime_error("LocalizationSettings is not registered");
    localizationSource = DetectLocalizationSource();
    if (localizationSource) localizationSource->Prepare();
    if (auto* fallback = DefaultSource()) fallback->Prepare();
    // Detection publishes the language only when it had to choose one; this line also covers a
    // language that was already saved.
    savedLanguage.SetValue(GetSavedLanguage());
    if (localizationSettings->glyphTokens)
        for (auto& token : localizationSettings->glyphTokens->GetTokens())
            globalTokens[token.Key()] = std::make_shared<ImmutableToken>(token);
    // Common tokens are stored after glyph tokens, so they replace a glyph token with the same
    // key.
    if (auto* common = localizationSettings->commonKeys)
        for (const auto& token : common->GetTokens())
            globalTokens[token.Key()] = std::make_shared<ImmutableToken>(token);
    if (localizationSource && !localizationSource->fallbackFonts.empty()) {
        // Start every font configuration, then wait for all of them.
        std::vector<Platform::Tasks::Task<void>> configures;
        for (const auto& font : localizationSource->fallbackFonts)
            configures.push_back(font.Configure());
        for (auto& configure : configures)
            co_await std::move(configure);
    }
    if (auto* common = localizationSettings->commonKeys)
        Services::ServicesRegistry::Register<CommonLocalizationKeys>(common);
    Services::ServicesRegistry::Register<LocalizationController>(this);
    isReady = true;
}

LocalizationSourceConfig* LocalizationController::DefaultSource() const {
    return localizationSettings ? localizationSettings->defaultSource.Config() : nullptr;
}

LocalizationSourceConfig* LocalizationController::GetSavedLanguage() const {
    const int id = Platform::PlayerPrefs::GetInt(LanguagePreference, -1);
    if (id == -1) return nullptr;
    auto* database = Services::ServicesRegistry::Get<LocalizationSourcesDatabase>();
    return database ? database->Get(id) : nullptr;
}

// Changes the preference and the observable value, not localizationSource, which is assigned only
// in Initialize. Texts therefore keep their language until Initialize runs again.
void LocalizationController::SetSavedLanguage(LocalizationSourceConfig* config) {
    auto* database = Services::ServicesRegistry::Get<LocalizationSourcesDatabase>();
    Platform::PlayerPrefs::SetInt(LanguagePreference, database ? database->Get(config) : 0);
    savedLanguage.SetValue(config);
}

// Needs localizationSettings, which Initialize sets. An override that resolves to no config is
// ignored and the device language is used.
LocalizationSourceConfig* LocalizationController::GetSystemLanguage() const {
    if (localizationSettings->overrideSystemLanguage)
        if (auto* forced = localizationSettings->overridenLanguage.Config()) return forced;
    return localizationSettings->SystemOrDefault().Config();
}

// The first choice is saved, so later runs keep it even if the device language changes. A saved id
// that yields no config is replaced in the same way.
LocalizationSourceConfig* LocalizationController::DetectLocalizationSource() {
    if (auto* saved = GetSavedLanguage()) return saved;
    auto* system = GetSystemLanguage();
    SetSavedLanguage(system);
    return system;
}

// A pattern whose text equals its own key also counts as a miss and is looked up again in the
// default source.
std::string LocalizationController::Localize(const std::string& key, Tokens tokens) {
    std::string text = localizationSource ? localizationSource->Localize(key, tokens) : key;
    if (text != key) return text;
    auto* fallback = DefaultSource();
    return fallback ? fallback->Localize(key, tokens) : key;
}

std::string LocalizationController::Localize(const std::string& key,
                                             const std::string& defaultValue, Tokens tokens) {
    if (localizationSource) {
        std::string text = localizationSource->Localize(key, tokens);
        if (text != key) return text;
    }
    if (auto* fallback = DefaultSource()) {
        std::string text = fallback->Localize(key, tokens);
        if (text != key) return text;
    }
    // Neither source has the key, so the default text is used as the pattern. It has no list of
    // token keys, so the caller's tokens are applied first and remaining [bracketed] parts are
    // then tried as global tokens.
    std::string text = defaultValue;
    for (const IToken* token : tokens)
        if (token) ReplaceAll(text, token->Key(), token->Localize({}));
    if (text.find('[') == std::string::npos) return text;
    static const std::regex bracketed(R"(\[.*?\])");
    // Matches are copied out before any replacement, because changing text would invalidate the
    // regex iterators. The lazy pattern splits "[a] and [b]" into two matches.
    std::vector<std::string> matches;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), bracketed);
         it != std::sregex_iterator(); ++it)
        matches.push_back(it->str());
    for (const auto& match : matches)
        if (const IToken* token = GetToken(match))
            ReplaceAll(text, token->Key(), token->Localize({}));
    return text;
}

// The returned pointer belongs to globalTokens, so it must not outlive the controller or the
// stored token.
const IToken* LocalizationController::GetToken(const std::string& tokenKey) {
    auto it = globalTokens.find(tokenKey);
    return it == globalTokens.end() ? nullptr : it->second.get();
}

namespace {
ILocalizationSystem*& CachedSystem() {
    static ILocalizationSystem* system = nullptr;
    return system;
}
}  // namespace

// A null result is not kept, so calls made before the controller is registered look again next
// time.
ILocalizationSystem* Localization::Current() {
    if (!CachedSystem()) CachedSystem() = Services::ServicesRegistry::Get<LocalizationController>();
    return CachedSystem();
}

std::string Localization::Localize(const std::string& key, Tokens tokens) {
    auto* system = Current();
    return system ? system->Localize(key, tokens) : key;
}

// Without a system the default text is returned as it is, with its tokens unfilled.
std::string Localization::Localize(const std::string& key, const std::string& defaultValue,
                                   Tokens tokens) {
    auto* system = Current();
    return system ? system->Localize(key, defaultValue, tokens) : defaultValue;
}

void Localization::Reset() {
    CachedSystem() = nullptr;
}

}  // namespace Larkspire::Utilities::Localization
