#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets/Addressables.h"
#include "platform/assets/Asset.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/tasks/Task.h"
#include "studio_library/localization/Fonts.h"
#include "studio_library/localization/Tokens.h"
#include "studio_library/object_database/ObjectDatabase.h"
#include "studio_library/services/ServicesRegistry.h"

namespace Larkspire::Utilities::Localization {

class CommonLocalizationKeys;

// A localization key with an optional default text, embedded in configs.
struct LocalizableText {
    bool defineNewKey = false;
    std::string localizationKey;
    std::string tempValue;

    std::string Localize(Tokens tokens = {}) const;
};

// A localized text with placeholders; the token and inner-pattern keys are authored with it.
struct Pattern {
    std::string pattern;
    std::optional<std::vector<std::string>> tokenKeys;
    std::optional<std::vector<std::string>> innerPatternKeys;

    const std::string& PatternContent() const { return pattern; }
    std::string Localize(Tokens tokens) const;
};

struct PatternEntry {
    std::string key;
    Pattern pattern;
};

// The inline-sprite tokens: the key at position i stands for sprite i.
class GlyphTokens : public Platform::Engine::ScriptableObject {
public:
    std::vector<std::string> tokens;
    std::vector<ImmutableToken> GetTokens() const;
};

class LocalizationKeys : public Platform::Engine::ScriptableObject {
public:
    std::vector<std::string> keys;
    void Order();
};

// One language: its patterns and the fonts that extend the game's fonts for its script.
class LocalizationSourceConfig : public Platform::Engine::ScriptableObject {
public:
    std::vector<PatternEntry> entries;
    std::vector<FallbackFontInfo> fallbackFonts;

    void Prepare();
    // The pattern's text, or the key itself.
    std::string Localize(const std::string& key, Tokens tokens) const;
    // Editor tools: the characters the language's texts use, as upper-case UTF-16 hex codes.
    std::string GetCharacterSequence() const;
    int GetCharactersCount() const;

    LocalizationSourceConfig();
    ~LocalizationSourceConfig() override;

private:
    std::vector<std::string> CharacterSet() const;
    std::unordered_map<std::string, const Pattern*> patternsTable;
};

class LocalizationSourcesDatabase
    : public ObjectDatabase::ObjectDatabaseOf<LocalizationSourceConfig>,
      public Services::IAssetServiceOf<LocalizationSourcesDatabase> {};

using LocalizationSource =
    ObjectDatabase::ObjectDatabaseReference<LocalizationSourcesDatabase, LocalizationSourceConfig>;

// The platform's device language; values are the engine's system-language numbers.
enum class SystemLanguage : std::int32_t {
    English = 10,
    French = 14,
    German = 15,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Portuguese = 28,
    Russian = 30,
    Spanish = 34,
    Turkish = 37,
    ChineseSimplified = 40,
    Unknown = 43,
};

// The device language: $PARAVAULT_LANGUAGE (a SystemLanguage name), else from $LANG.
SystemLanguage DeviceLanguage();
void ForceDeviceLanguage(std::optional<SystemLanguage> language);

struct LanguageSourceEntry {
    SystemLanguage systemLanguage = SystemLanguage::Unknown;
    LocalizationSource localizationSource;
};

class LocalizationSettings : public Platform::Engine::ScriptableObject,
                             public Services::IAssetServiceOf<LocalizationSettings> {
public:
    LocalizationSource defaultSource;
    bool overrideSystemLanguage = false;
    LocalizationSource overridenLanguage;
    std::vector<LanguageSourceEntry> languageSourceEntries;
    CommonLocalizationKeys* commonKeys = nullptr;
    LocalizationKeys* allKeys = nullptr;
    GlyphTokens* glyphTokens = nullptr;

    const LocalizationSource* GetSourceForLanguage(SystemLanguage language) const;
    const LocalizationSource& SystemOrDefault() const;
};

class ILocalizationSystem : public Services::IService {
public:
    virtual std::string Localize(const std::string& key, Tokens tokens) = 0;
    virtual std::string Localize(const std::string& key, const std::string& defaultValue,
                                 Tokens tokens) = 0;
    virtual const IToken* GetToken(const std::string& tokenKey) = 0;
};

class LocalizationController : public ILocalizationSystem {
public:
    LocalizationController();

    Platform::Tasks::Task<void> Initialize();
    bool IsReady() const { return isReady; }
    const Platform::Rx::ReactiveProperty<LocalizationSourceConfig*>& SavedLanguage() const {
        return savedLanguage;
    }
    LocalizationSourceConfig* GetSavedLanguage() const;
    void SetSavedLanguage(LocalizationSourceConfig* config);
    LocalizationSourceConfig* DetectLocalizationSource();
    LocalizationSourceConfig* GetSystemLanguage() const;
    LocalizationSourceConfig* CurrentSource() const { return localizationSource; }

    std::string Localize(const std::string& key, Tokens tokens) override;
    std::string Localize(const std::string& key, const std::string& defaultValue,
                         Tokens tokens) override;
    const IToken* GetToken(const std::string& tokenKey) override;

private:
    LocalizationSourceConfig* DefaultSource() const;

    LocalizationSettings* localizationSettings = nullptr;
    LocalizationSourceConfig* localizationSource = nullptr;
    std::map<std::string, std::shared_ptr<const IToken>> globalTokens;
    Platform::Rx::ReactiveProperty<LocalizationSourceConfig*> savedLanguage{nullptr};
    bool isReady = false;
};

// The current localization system, found in the services registry on first use.
class Localization {
public:
    static ILocalizationSystem* Current();
    static std::string Localize(const std::string& key, Tokens tokens);
    static std::string Localize(const std::string& key, const std::string& defaultValue,
                                Tokens tokens);
    // Forgets the cached system (tests; the game keeps the first one for its whole run).
    static void Reset();
};

}  // namespace Larkspire::Utilities::Localization
