/*
 * Connects localization to the UI and to JSON content. The dropdown lists the languages of the
 * sources database and saves the one the player picks, while the static text fills its Text
 * component once, on Awake. RegisterLocalizationContent installs a reader for each localization
 * asset type; the readers share the small Read helpers and pass along a ContentContext that tracks
 * the position in the document for error messages. References between assets are resolved while
 * reading, but pattern tables are not built here: LocalizationController::Initialize does that
 * later.
 */
#include "studio_library/localization/LocalizationControls.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/assets/ContentLoader.h"
#include "platform/assets/FieldTable.h"
#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "studio_library/localization/CommonLocalizationKeys.h"
#include "studio_library/localization/LocalizationDataChecks.h"

namespace Larkspire::Utilities::Localization::UI {

// Configs are matched by name rather than by pointer, and the first entry with that name wins.
// Null means there is no label, which Awake shows as "---".
const LocalizableText* LocalizationDropdown::GetLabel(
    const LocalizationSourceConfig* config) const {
    if (!config) return nullptr;
    for (const auto& entry : entries)
        if (entry.config && entry.config->Name() == config->Name()) return &entry.label;
    return nullptr;
}

// Options are added in the order of languages, one for each, so an option's index is also the
// index of its language. A language without a label still gets an option, because skipping it
// would shift every later index.
void LocalizationDropdown::Awake() {
    if (!dropdown) dropdown = GetSceneObject().GetBehaviour<Platform::Ui::Dropdown>();
    auto* database = Services::ServicesRegistry::Get<LocalizationSourcesDatabase>();
    if (!dropdown || !database) return;
    const auto languages = database->Objects();
    dropdown->options.clear();
    for (auto* language : languages) {
        const LocalizableText* label = GetLabel(language);
        dropdown->options.push_back(label ? label->Localize() : "---");
    }
    auto* controller = Services::ServicesRegistry::Get<LocalizationController>();
    // The first option is shown when there is no controller or the saved language is not in the
    // list.
    int selected = 0;
    if (controller)
        for (std::size_t i = 0; i < languages.size(); ++i)
            if (languages[i] == controller->SavedLanguage().Value()) selected = static_cast<int>(i);
    // The selection is set before the listener below is added, and without notification, so
    // showing the saved language does not save it again.
    dropdown->SetValueWithoutNotify(selected);
    // The list is captured by copy because the callback outlives Awake. The controller is looked
    // up at each change, so one registered after Awake is still found. An index outside the list
    // makes at() throw instead of saving a wrong language.
    dropdown->onValueChanged.push_back([languages](int index) {
        if (auto* c = Services::ServicesRegistry::Get<LocalizationController>())
            c->SetSavedLanguage(languages.at(static_cast<std::size_t>(index)));
    });
}

// Looks for a Text component on the same scene object if none is set, and keeps it for later
// calls. The result is null when the object has none, so callers must check.
Platform::Ui::Text* StaticLocalizableText::TmpText() {
    if (!tmpText)
        tmpText = Platform::Engine::Ref<Platform::Ui::Text>(
            GetSceneObject().GetBehaviour<Platform::Ui::Text>());
    return tmpText.Get();
}

// The text is written once and does not follow a later language change. If no localization system
// is registered yet, the key or the default text is what gets shown.
void StaticLocalizableText::Awake() {
    if (auto* text = TmpText()) text->text = localizableText.Localize();
}

}  // namespace Larkspire::Utilities::Localization::UI

namespace Larkspire::Utilities::Localization {
namespace {

using Platform::Engine::ContentContext;
using Platform::Engine::ContentTypes;

// Accepts two forms: "menu.play" gives only a key, while {"key": "menu.play", "default": "Play"}
// also gives a default text. It is the presence of "default" that sets defineNewKey, so an empty
// default still counts, and LocalizableText::Localize then takes the overload with a default
// value.
LocalizableText ReadText(const nlohmann::json& v, const ContentContext& at) {
    LocalizableText text;
    if (v.is_string()) {
        text.localizationKey = v.get<std::string>();
        return text;
    }
    at.Fields(v, {"key", "default"});
    text.localizationKey = at.String(v, "key");
    if (v.contains("default")) {
        text.defineNewKey = true;
        text.tempValue = at.String(v, "default");
    }
    return text;
}

// A missing field gives an empty text, not an error. The context is moved to the field, so a
// failure inside ReadText is reported there and not at the parent.
LocalizableText ReadTextField(const nlohmann::json& v, std::string_view key,
                              const ContentContext& at) {
    if (!v.contains(key)) return {};
    return ReadText(v.at(std::string(key)), at.At(key));
}

// A missing field and an empty array both give an empty list; callers that must tell them apart
// check contains first. The lines after each Fail rely on the read having stopped there.
std::vector<std::string> ReadStrings(const nlohmann::json& v, std::string_view key,
                                     const ContentContext& at) {
    std::vector<std::string> result;
    if (!v.contains(key)) return result;
    const auto& list = v.at(std::string(key));
    if (!list.is_array()) at.At(key).Fail("expected an array of strings");
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string()) at.At(key).At(i).Fail("expected a string");
        result.push_back(list[i].get<std::string>());
    }
    return result;
}

// A missing field is allowed and gives null, but a path that is present must load as T or the read
// fails. Users of the settings therefore have to expect null for these assets.
template <typename T>
T* LoadReferenced(const nlohmann::json& v, std::string_view key, const ContentContext& at) {
    if (!v.contains(key)) return nullptr;
    const std::string path = at.String(v, key);
    auto* asset = Platform::Engine::Resources::Load<T>(path);
    if (!asset) at.At(key).Fail("no resource " + path + " of the expected type");
    return asset;
}

// A missing field gives id 0, which the LocalizationSourcesDatabase reader refuses as a language
// id, so such a source names no language from that table.
LocalizationSource ReadSource(const nlohmann::json& v, std::string_view key,
                              const ContentContext& at) {
    LocalizationSource source;
    source.Set(at.Int32(v, key, 0));
    return source;
}

// Only the guid is stored; no font is loaded at this point. Initialize starts the font work later,
// through Configure.
Platform::Engine::AssetReference ReadReference(const nlohmann::json& v, std::string_view key,
                                               const ContentContext& at) {
    Platform::Engine::AssetReference reference;
    reference.guid = at.String(v, key);
    return reference;
}

}  // namespace

void RegisterLocalizationContent() {
    RegisterLocalizationDataChecks();
    ContentTypes::RegisterAsset("GlyphTokens", {"tokens"},
                                [](const nlohmann::json& v, const ContentContext& at) {
                                    auto asset = std::make_unique<GlyphTokens>();
                                    asset->tokens = ReadStrings(v, "tokens", at);
                                    return asset;
                                });
    ContentTypes::RegisterAsset("LocalizationKeys", {"keys"},
                                [](const nlohmann::json& v, const ContentContext& at) {
                                    auto asset = std::make_unique<LocalizationKeys>();
                                    asset->keys = ReadStrings(v, "keys", at);
                                    return asset;
                                });
    ContentTypes::RegisterAsset(
        "LocalizationSourceConfig", {"entries", "fallbackFonts"},
        [](const nlohmann::json& v, const ContentContext& at) {
            // The reader fills entries but not the lookup table. Prepare must run once the vector
            // is complete, since the table holds pointers into it.
            auto asset = std::make_unique<LocalizationSourceConfig>();
            const auto& entries = at.Require(v, "entries");
            if (!entries.is_array()) at.At("entries").Fail("expected an array");
            for (std::size_t i = 0; i < entries.size(); ++i) {
                auto eat = at.At("entries").At(i);
                eat.Fields(entries[i], {"key", "pattern", "tokenKeys", "innerPatternKeys"});
                PatternEntry entry;
                entry.key = eat.String(entries[i], "key");
                entry.pattern.pattern = eat.String(entries[i], "pattern");
                // A missing list stays nullopt instead of becoming empty. Pattern::Localize
                // handles both alike: there is nothing to replace.
                if (entries[i].contains("tokenKeys"))
                    entry.pattern.tokenKeys = ReadStrings(entries[i], "tokenKeys", eat);
                if (entries[i].contains("innerPatternKeys"))
                    entry.pattern.innerPatternKeys =
                        ReadStrings(entries[i], "innerPatternKeys", eat);
                asset->entries.push_back(std::move(entry));
            }
            if (v.contains("fallbackFonts")) {
                const auto& fonts = v.at("fallbackFonts");
                if (!fonts.is_array()) at.At("fallbackFonts").Fail("expected an array");
                for (std::size_t i = 0; i < fonts.size(); ++i) {
                    auto fat = at.At("fallbackFonts").At(i);
                    fat.Fields(fonts[i], {"original", "regular", "bold"});
                    FallbackFontInfo info;
                    info.original = ReadReference(fonts[i], "original", fat);
                    info.fallback.regular = ReadReference(fonts[i], "regular", fat);
                    // The bold font is optional, and hasBold records whether its reference was
                    // filled in.
                    if (fonts[i].contains("bold")) {
                        info.fallback.hasBold = true;
                        info.fallback.bold = ReadReference(fonts[i], "bold", fat);
                    }
                    asset->fallbackFonts.push_back(std::move(info));
                }
            }
            return asset;
        });
    ContentTypes::RegisterAsset(
        "LocalizationSourcesDatabase", {"table"},
        [](const nlohmann::json& v, const ContentContext& at) {
            auto asset = std::make_unique<LocalizationSourcesDatabase>();
            const auto& table = at.Require(v, "table");
            if (!table.is_array()) at.At("table").Fail("expected an array");
            for (std::size_t i = 0; i < table.size(); ++i) {
                auto tat = at.At("table").At(i);
                tat.Fields(table[i], {"guid", "hash", "asset"});
                const auto hash = tat.Int32(table[i], "hash");
                // GetSavedLanguage reads -1 as nothing saved, and 0 is what ReadSource uses for a
                // missing reference, so a language with either id could not be told from none.
                // This check comes before the load, so a bad id fails the whole table, while an
                // unreadable language only loses its own row.
                if (hash == 0 || hash == -1) tat.At("hash").Fail("0 and -1 cannot be language ids");
                // A language that cannot be read is left out; the others still work.
                const std::string path = tat.String(table[i], "asset");
                auto* language = Platform::Engine::Resources::Load<LocalizationSourceConfig>(path);
                if (!language) {
                    Platform::Log::Error(
                        fmt::format("{}: {}: язык {} не загружен", tat.file, tat.pointer, path));
                    continue;
                }
                // The hash becomes the id that is written to the language preference and used by
                // source references. Changing it for an existing language breaks the link to
                // choices players have already saved.
                asset->table.push_back(
                    {tat.String(table[i], "guid", ""), static_cast<std::int32_t>(hash), language});
            }
            return asset;
        });
    ContentTypes::RegisterAsset(
        "CommonLocalizationKeys",
        {"perMinute", "level", "levelShort", "daysShort", "daySingular", "daysPlural", "hoursShort",
         "hourSingular", "hoursPlural", "minutesShort", "minutesPlural", "secondsShort",
         "globalTokens", "entries"},
        [](const nlohmann::json& v, const ContentContext& at) {
            auto asset = std::make_unique<CommonLocalizationKeys>();
            // Pairing each member with its JSON name lets one loop read them all. A new text needs
            // a pair here and its name in the field list above. Names missing from the JSON leave
            // their text empty.
            for (auto [field, key] :
                 std::initializer_list<std::pair<LocalizableText*, const char*>>{
                     {&asset->perMinute, "perMinute"},
                     {&asset->level, "level"},
                     {&asset->levelShort, "levelShort"},
                     {&asset->daysShort, "daysShort"},
                     {&asset->daySingular, "daySingular"},
                     {&asset->daysPlural, "daysPlural"},
                     {&asset->hoursShort, "hoursShort"},
                     {&asset->hourSingular, "hourSingular"},
                     {&asset->hoursPlural, "hoursPlural"},
                     {&asset->minutesShort, "minutesShort"},
                     {&asset->minutesPlural, "minutesPlural"},
                     {&asset->secondsShort, "secondsShort"}})
                *field = ReadTextField(v, key, at);
            // Tokens are written as an object, with the token key as the property name and its
            // text as the value. The key is used as written, so any brackets must be part of it to
            // match a placeholder such as [name].
            if (v.contains("globalTokens")) {
                const auto& tokens = v.at("globalTokens");
                if (!tokens.is_object())
                    at.At("globalTokens").Fail("expected an object of key: text");
                for (const auto& [key, content] : tokens.items()) {
                    if (!content.is_string())
                        at.At("globalTokens").At(key).Fail("expected a string");
                    asset->globalTokens.emplace_back(key, content.get<std::string>());
                }
            }
            if (v.contains("entries")) {
                const auto& entries = v.at("entries");
                if (!entries.is_array()) at.At("entries").Fail("expected an array");
                for (std::size_t i = 0; i < entries.size(); ++i) {
                    auto eat = at.At("entries").At(i);
                    eat.Fields(entries[i], {"id", "text"});
                    const auto id = eat.Int32(entries[i], "id");
                    asset->entries.push_back(
                        {static_cast<KeyId>(id), ReadTextField(entries[i], "text", eat)});
                }
            }
            // Called last, when the texts, global tokens and entries have all been read, so that
            // it sees the complete asset.
            asset->OnEnable();
            return asset;
        });
    ContentTypes::RegisterAsset(
        "LocalizationSettings",
        {"defaultSource", "overrideSystemLanguage", "overridenLanguage", "languageSourceEntries",
         "commonKeys", "glyphTokens", "allKeys"},
        [](const nlohmann::json& v, const ContentContext& at) {
            auto asset = std::make_unique<LocalizationSettings>();
            asset->defaultSource = ReadSource(v, "defaultSource", at);
            asset->overrideSystemLanguage = at.Bool(v, "overrideSystemLanguage", false);
            asset->overridenLanguage = ReadSource(v, "overridenLanguage", at);
            if (v.contains("languageSourceEntries")) {
                const auto& entries = v.at("languageSourceEntries");
                if (!entries.is_array()) at.At("languageSourceEntries").Fail("expected an array");
                for (std::size_t i = 0; i < entries.size(); ++i) {
                    auto eat = at.At("languageSourceEntries").At(i);
                    eat.Fields(entries[i], {"systemLanguage", "source"});
                    LanguageSourceEntry entry;
                    // The number is a SystemLanguage value. With {"systemLanguage": 14, "source":
                    // 7}, a device set to fr_FR gets the source with id 7. When a language is
                    // listed twice, the earlier entry is used.
                    entry.systemLanguage =
                        static_cast<SystemLanguage>(eat.Int32(entries[i], "systemLanguage"));
                    entry.localizationSource = ReadSource(entries[i], "source", eat);
                    asset->languageSourceEntries.push_back(std::move(entry));
                }
            }
            // These three are loaded together with the settings, so a wrong path in any of them
            // fails the settings asset itself.
            asset->commonKeys = LoadReferenced<CommonLocalizationKeys>(v, "commonKeys", at);
            asset->glyphTokens = LoadReferenced<GlyphTokens>(v, "glyphTokens", at);
            asset->allKeys = LoadReferenced<LocalizationKeys>(v, "allKeys", at);
            return asset;
        });
    Platform::Engine::RegisterBehaviourFields<UI::StaticLocalizableText>("StaticLocalizableText");
}

}  // namespace Larkspire::Utilities::Localization

namespace Larkspire::Utilities::Localization::UI {

// The table is built on the first call and shared by all instances. "text" is required and is
// parsed by ReadText, so a scene can give either a plain key or an object with a default.
const Platform::Engine::FieldTable<StaticLocalizableText>& StaticLocalizableText::Fields() {
    static const auto table = Platform::Engine::FieldTable<StaticLocalizableText>().Required(
        "text", &StaticLocalizableText::localizableText, ReadText);
    return table;
}

// Copying goes through the same table that describes the JSON fields, so the fields are listed in
// one place.
std::unique_ptr<Platform::Engine::Behaviour> StaticLocalizableText::Clone() const {
    return Fields().Clone(*this);
}

}  // namespace Larkspire::Utilities::Localization::UI
