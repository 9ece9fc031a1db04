/*
 * Checks how a language is chosen, saved and turned into texts, from start-up to the settings
 * dropdown. The fixture imitates an application launch: Start forgets what was loaded, forces a
 * device language and drives asset loading while the controller initialises, after which tests
 * read texts or ask the registry for services. Saved preferences survive Start, which lets one
 * test go through several launches. A test that needs other content overrides the content folder
 * before it calls Start. The key tools and the device language are tested without the fixture.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/assets/Addressables.h"
#include "platform/assets/ContentLoader.h"
#include "platform/assets/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Graphics.h"
#include "studio_library/StudioLibrary.h"
#include "studio_library/localization/CommonLocalizationKeys.h"
#include "studio_library/localization/Localization.h"
#include "studio_library/localization/LocalizationControls.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

using namespace Larkspire::Utilities;
using namespace Larkspire::Utilities::Localization;
using Platform::PlayerPrefs;

namespace {

// A fresh start of the application: service assets loaded, a new controller initialised.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Content is registered before anything is loaded. The folder set here is only the usual
        // one; a later Override in a test replaces it.
        RegisterStudioLibraryContent();
        Platform::Engine::ContentFolder::Override(std::string(PARAVAULT_FIXTURES_DIR) +
                                                  "/localization");
    }
    void TearDown() override {
        // Unloads while the test's content folder is still in force, then undoes the global
        // settings, which would otherwise carry over into the next test.
        Restart();
        Services::ServiceInitializer::ClearDeclarations();
        Platform::Engine::ContentFolder::Override({});
        ForceDeviceLanguage(std::nullopt);
    }
    // Forgets everything loaded, as a new process would.
    void Restart() {
        // The services leave the registry before the controller is destroyed and the assets are
        // unloaded, so that a lookup cannot find something already gone.
        Services::ServicesRegistry::Unregister<LocalizationController>();
        Services::ServicesRegistry::Unregister<CommonLocalizationKeys>();
        Services::ServicesRegistry::Unregister<LocalizationSettings>();
        Services::ServicesRegistry::Unregister<LocalizationSourcesDatabase>();
        Larkspire::Utilities::Localization::Localization::Reset();
        controller.reset();
        Platform::Engine::Resources::UnloadAll();
        Platform::Engine::Addressables::Reset();
        // Preferences are read again, not erased: a language saved before the restart still counts
        // in the next Start.
        PlayerPrefs::Reload();
    }
    // Launches the application with the given device language. It destroys the previous
    // controller, so references from an earlier Start must not be used afterwards. It does not
    // check the outcome: a test looks at IsReady or at the task's status.
    LocalizationController& Start(SystemLanguage device) {
        Restart();
        // Must come before Initialize, which picks the language.
        ForceDeviceLanguage(device);
        Services::ServiceInitializer::OnBeforeSceneLoad();
        controller = std::make_unique<LocalizationController>();
        task.emplace(controller->Initialize());
        // Loading moves on only when Update is called. The limit of five rounds keeps a load that
        // never finishes from hanging the test.
        for (int frame = 0; frame < 5 && !task->IsCompleted(); ++frame)
            Platform::Engine::Addressables::Update();
        return *controller;
    }
    std::string Text(const std::string& key, std::vector<const IToken*> tokens = {}) {
        // The tokens are plain pointers, so the objects behind them must live until this call
        // returns.
        return Larkspire::Utilities::Localization::Localization::Localize(key, tokens);
    }

    Testing::TempDataFolder folder;
    std::unique_ptr<LocalizationController> controller;
    std::optional<Platform::Tasks::Task<void>> task;
};

}  // namespace

TEST_F(LocalizationTest, FirstStartPicksTheDeviceLanguageAndKeepsIt) {
    auto& first = Start(SystemLanguage::Russian);
    ASSERT_TRUE(first.IsReady());
    // The -1 is what GetInt gives for a missing entry, so getting 2 proves that the picked id was
    // really stored.
    EXPECT_EQ(PlayerPrefs::GetInt("Language", -1), 2);
    EXPECT_EQ(Text("greeting"), "Привет");
    EXPECT_EQ(Text("only.english"), "Only in English");  // from the default language
    // A key that no language knows comes back as its own text.
    EXPECT_EQ(Text("missing.key"), "missing.key");

    auto& second = Start(SystemLanguage::English);  // the device changed; the saved id holds
    EXPECT_EQ(second.CurrentSource()->Name(), "Russian");

    // A new pick is saved and published, but texts change only at the next start.
    auto* database = Services::ServicesRegistry::Get<LocalizationSourcesDatabase>();
    // Id 1 is English here. The running controller goes on serving Russian, and the next Start
    // reads the saved 1 and so ignores the Russian device.
    second.SetSavedLanguage(database->Get(1));
    EXPECT_EQ(second.SavedLanguage().Value(), database->Get(1));
    EXPECT_EQ(Text("greeting"), "Привет");
    Start(SystemLanguage::Russian);
    EXPECT_EQ(Text("greeting"), "Hello");
}

TEST_F(LocalizationTest, UnknownDeviceLanguageFallsBackToTheDefault) {
    Start(SystemLanguage::Turkish);
    // The default is saved as well as used, so later launches find an id of 1.
    EXPECT_EQ(PlayerPrefs::GetInt("Language", -1), 1);
    EXPECT_EQ(Text("greeting"), "Hello");
}

TEST_F(LocalizationTest, PatternsFillTokensInnerPatternsAndGlobalTokens) {
    Start(SystemLanguage::English);
    ImmutableToken amount("[amount]", "50");
    ImmutableToken module("[module]", "Reception");
    // The caller's token wins over the global one; the glyph key gives its sprite tag.
    EXPECT_EQ(Text("reward", {&amount, &module}), "Got 50 <sprite=2> for Reception");
    // Without the caller's token, [module] is filled by the global one, "Laboratory"; in the line
    // above, the caller's "Reception" came first.
    EXPECT_EQ(Text("reward", {&amount}), "Got 50 <sprite=2> for Laboratory");
    // A token that nobody supplies stays in the text as written, here [amount].
    EXPECT_EQ(Text("reward"), "Got [amount] <sprite=2> for Laboratory");
    EXPECT_EQ(Text("title"), "Hello, director");
    EXPECT_EQ(Text("dup"), "second");
    // Common tokens replace glyph tokens of the same key.
    EXPECT_EQ(controller->GetToken("[cash]")->Localize({}), "CASH");
}

TEST_F(LocalizationTest, DefaultTextsAreUsedOnlyWhenNoLanguageKnowsTheKey) {
    Start(SystemLanguage::English);
    ImmutableToken module("[module]", "Obelisk");
    std::vector<const IToken*> tokens{&module};
    // "greeting" exists in the language, so its "Hello" is used and the default "Howdy" is not.
    LocalizableText known{true, "greeting", "Howdy"};
    // A default text has its tokens filled like any other pattern: [module] from the caller,
    // [cash] from the common tokens, while the unknown [nothing] stays.
    LocalizableText unknown{true, "new.key", "Build the [module] for [cash]! [nothing]"};
    EXPECT_EQ(known.Localize(tokens), "Hello");
    EXPECT_EQ(unknown.Localize(tokens), "Build the Obelisk for CASH! [nothing]");
    EXPECT_EQ(unknown.Localize(), "Build the Laboratory for CASH! [nothing]");
    // A pattern equal to its own key counts as missing.
    EXPECT_EQ((LocalizableText{true, "self", "fallback"}.Localize()), "fallback");
}

TEST_F(LocalizationTest, GlyphTokensSkipEmptyKeysButKeepPositions) {
    GlyphTokens glyphs;
    // The sprite number is the position in this list. The empty key at 0 yields no token, yet
    // [cash] keeps position 1 and gives "<sprite=1>", not "<sprite=0>".
    glyphs.tokens = {"", "[cash]"};
    auto tokens = glyphs.GetTokens();
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].Key(), "[cash]");
    EXPECT_EQ(tokens[0].Localize({}), "<sprite=1>");
}

TEST_F(LocalizationTest, FallbackFontsOfTheCurrentLanguageAreConfigured) {
    Start(SystemLanguage::Russian);
    ASSERT_TRUE(controller->IsReady());
    // Loads the font by its address after start-up; the fallbacks are visible here only because
    // the controller changed the same shared asset.
    auto main = Platform::Engine::Addressables::LoadAssetAsync("font-main");
    auto* font = dynamic_cast<Platform::Ui::Font*>(main.WaitForCompletion());
    ASSERT_NE(font, nullptr);
    // An assert and not an expectation, because the next line indexes the list.
    ASSERT_EQ(font->fallbacks.size(), 1u);
    EXPECT_TRUE(font->fallbacks[0]->HasCharacter(U'ж'));
    // Regular and italic fonts of a weight are set separately: this slot has the first and leaves
    // the second null.
    EXPECT_NE(font->weights[7].regular, nullptr);
    EXPECT_EQ(font->weights[7].italic, nullptr);
}

TEST_F(LocalizationTest, AFontThatCannotLoadFailsStartUp) {
    // Has to come before Start, which loads from whichever folder is set at that moment.
    Platform::Engine::ContentFolder::Override(std::string(PARAVAULT_FIXTURES_DIR) +
                                              "/localization-badfont");
    Testing::LogCapture log;
    Start(SystemLanguage::Russian);
    EXPECT_FALSE(controller->IsReady());
    // The failure is kept in the task and does not leave Start as an exception. The controller
    // must also be absent from the registry, so that nobody finds one that is not ready.
    EXPECT_EQ(task->Status(), Platform::Tasks::TaskStatus::Faulted);
    EXPECT_EQ(Services::ServicesRegistry::Get<LocalizationController>(), nullptr);
}

TEST_F(LocalizationTest, TimeTexts) {
    Start(SystemLanguage::English);
    auto* keys = Services::ServicesRegistry::Get<CommonLocalizationKeys>();
    ASSERT_NE(keys, nullptr);
    using Core::TimeSpan;
    struct Case {
        TimeSpan span;
        bool fraction;
        const char* text;
    };
    // TimeSpan takes days, hours, minutes, seconds, or the last three. Only the two largest units
    // are shown: 1 day 2:03:00 gives "1d 2h" and loses the minutes. Without the fraction 59.5
    // seconds is cut to "59s", not rounded up to 60.
    for (auto c :
         {Case{TimeSpan(1, 2, 3, 0), false, "1d 2h"}, Case{TimeSpan(2, 5, 0), false, "2h 05m"},
          Case{TimeSpan(0, 3, 7), false, "3m 07s"},
          Case{TimeSpan::FromSeconds(59.5), true, "59.5s"},
          Case{TimeSpan::FromSeconds(59.5), false, "59s"}})
        EXPECT_EQ(keys->FromTimespan(c.span, c.fraction), c.text);
    struct Two {
        TimeSpan span;
        bool insert, shortFormat;
        const char* text;
    };
    // The insert flag decides whether a zero second section is shown: three days give "3d" without
    // it and "3d 00h" with it. Seconds have no smaller section, so 45 seconds stay "45s" even when
    // it is set.
    for (auto c : {Two{TimeSpan(3, 0, 0, 0), false, true, "3d"},
                   Two{TimeSpan(3, 0, 0, 0), true, true, "3d 00h"},
                   Two{TimeSpan(1, 1, 0), false, false, "1 hour 01 minutes"},
                   Two{TimeSpan(), false, true, "0s"}, Two{TimeSpan(), false, false, "0 s"},
                   Two{TimeSpan(0, 0, 45), true, true, "45s"},
                   Two{TimeSpan(2, 1, 0, 0), false, false, "2 days 01 hour"}})
        EXPECT_EQ(keys->TwoSectionsTime(c.span, c.insert, c.shortFormat), c.text);
    EXPECT_EQ(keys->LevelShortLocalized(7), "7 lvl");
    // The id's own name comes back in place of a text. After FillKeys there is one entry, whose
    // key uses that name in lower case: PerHour gives "{project.perhour}".
    EXPECT_EQ(keys->Localize(KeyId::PerHour), "PerHour");
    keys->FillKeys();
    ASSERT_EQ(keys->entries.size(), 1u);
    EXPECT_EQ(keys->entries[0].text.localizationKey, "{project.perhour}");
}

// Each editor tool moves or erases entries: the keyed table is rebuilt after it, never left
// pointing at entries that moved away.
TEST(CommonLocalizationKeysTools, TheKeyedTableFollowsEveryTool) {
    // The cast allows ids that name no KeyId, such as 98 and 99 below, which the tools have to
    // cope with.
    const auto entry = [](std::int32_t id, const char* key) {
        return KeyEntry{static_cast<KeyId>(id), LocalizableText{false, key, ""}};
    };
    // Long enough not to fit a string's internal buffer, so the characters live on the heap and a
    // stale pointer would not go on reading the right text by luck.
    const std::string valid = "{common.per_hour_as_authored_long_enough_for_the_heap}";
    struct Case {
        const char* tool;
        void (CommonLocalizationKeys::*run)();
        std::vector<KeyEntry> before;
        std::string expectedKey;
    };
    // In the first two cases the invalid entry stands first, so the tool has to move the valid one
    // from index 1 to 0. FillKeys starts from an empty list and has to add its entry.
    const Case cases[] = {
        {"DeleteInvalidKeys",
         &CommonLocalizationKeys::DeleteInvalidKeys,
         {entry(99, "{an.invalid.key.of.no.id.long.enough.for.the.heap}"), entry(0, valid.c_str())},
         valid},
        {"OrderKeys",
         &CommonLocalizationKeys::OrderKeys,
         {entry(98, "{an.invalid.key.of.no.id.long.enough.for.the.heap}"), entry(0, valid.c_str())},
         valid},
        {"FillKeys", &CommonLocalizationKeys::FillKeys, {}, "{project.perhour}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        CommonLocalizationKeys keys;
        keys.entries = c.before;
        // Builds the keyed table from the entries, so they must be set first; the tool then runs
        // against a table that already points into the list.
        keys.OnEnable();
        (keys.*c.run)();
        const LocalizableText* text = keys.GetLocalizableText(KeyId::PerHour);
        ASSERT_NE(text, nullptr);
        // Compares addresses, not only texts: the table must point at the entry where it now lies.
        EXPECT_EQ(text, &keys.entries.at(0).text);
        EXPECT_EQ(text->localizationKey, c.expectedKey);
    }
}

TEST_F(LocalizationTest, DropdownListsLanguagesAndSavesThePick) {
    Start(SystemLanguage::Russian);
    auto& scene = Platform::Engine::SceneManager::CreateScene("Settings");
    auto& object = scene.CreateObject("Languages");
    // Kept inactive until the picker has its entries, because the options are built from them once
    // the object is active.
    object.SetActive(false);
    auto& dropdown = object.AddBehaviour<Platform::Ui::Dropdown>();
    auto& picker = object.AddBehaviour<UI::LocalizationDropdown>();
    auto* database = Services::ServicesRegistry::Get<LocalizationSourcesDatabase>();
    picker.entries = {{database->Get(1), LocalizableText{false, "greeting", ""}}};
    object.SetActive(true);
    // The label is itself localized, hence "Привет" under Russian. Only language 1 was given a
    // label, so the other shows as "---".
    EXPECT_EQ(dropdown.options, (std::vector<std::string>{"Привет", "---"}));
    // This is a position in the list, not a language id: Russian has id 2 but stands at position
    // 1. In the same way, picking position 0 saves id 1.
    EXPECT_EQ(dropdown.Value(), 1);
    dropdown.Pick(0);
    EXPECT_EQ(PlayerPrefs::GetInt("Language", -1), 1);
    // The scene goes before TearDown unloads the assets, since the picker's entries point at
    // sources in the database.
    Platform::Engine::SceneManager::Reset();
}

TEST_F(LocalizationTest, ShippedLanguagesLoadAndFallBackToEnglish) {
    // Uses the data folder of the source tree in place of the fixtures, so a mistake in the
    // shipped language files fails here.
    Platform::Engine::ContentFolder::Override(std::string(PARAVAULT_SOURCE_DIR) + "/data");
    // Created before Start so that messages logged during loading are captured for the check at
    // the end.
    Testing::LogCapture log;
    Start(SystemLanguage::Russian);
    ASSERT_TRUE(controller->IsReady());
    EXPECT_EQ(Text("{loading.title}"), "Загрузка...");
    EXPECT_EQ(Text("{language.english}"), "English");
    auto* keys = Services::ServicesRegistry::Get<CommonLocalizationKeys>();
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->TwoSectionsTime(Core::TimeSpan(1, 30, 0), false, true), "1ч 30м");
    EXPECT_EQ(keys->Localize(KeyId::PerHour), "/ч");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(LocalizationTest, ABrokenLanguageFileIsLoggedAndTheOthersStillWork) {
    Platform::Engine::ContentFolder::Override(std::string(PARAVAULT_FIXTURES_DIR) +
                                              "/localization-broken");
    Testing::LogCapture log;
    Start(SystemLanguage::Russian);
    // Unlike a font that cannot load, a language file that cannot be parsed does not stop
    // start-up.
    ASSERT_TRUE(controller->IsReady());
    EXPECT_EQ(Text("greeting"), "Hello");  // the device language is gone: the default one serves
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Russian.json: /: not valid JSON"));
}

TEST_F(LocalizationTest, ListsOfTheWrongKindAreContentErrors) {
    struct Case {
        const char* json;
        const char* field;
    };
    // A list field is given an object or a string; both must be refused with the name of the
    // field, and not read as an empty list.
    const Case cases[] = {
        {R"({"type": "CommonLocalizationKeys", "entries": {"a": 1}})", "/entries"},
        {R"({"type": "CommonLocalizationKeys", "entries": "text"})", "/entries"},
        {R"({"type": "LocalizationSettings", "languageSourceEntries": {"a": 1}})",
         "/languageSourceEntries"},
    };
    for (const Case& c : cases) {
        const Platform::Engine::ContentContext at{"broken.json", ""};
        try {
            Platform::Engine::ContentTypes::MakeAsset(nlohmann::json::parse(c.json), at);
            // Reached only if MakeAsset accepted the wrong kind without throwing; otherwise the
            // handler compares the reported field.
            ADD_FAILURE() << c.json;
        } catch (const Platform::Engine::ContentError& e) {
            EXPECT_EQ(e.Field(), c.field) << c.json;
        }
    }
}

// The environment's language setting, as a player sets it: a known name wins over the locale,
// an unknown one is said once and the locale's language kept.
TEST(DeviceLanguageTest, AnUnknownLanguageSettingIsWarnedAboutAndTheLocaleKept) {
    // The variables belong to the whole process, so their values are put back at the end. An empty
    // optional means the variable was not set, which differs from being set to an empty text.
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    } saved[] = {{"PARAVAULT_LANGUAGE", {}}, {"LC_ALL", {}}, {"LC_MESSAGES", {}}, {"LANG", {}}};
    // Copies each value into a string, since a pointer from getenv may become invalid after
    // setenv. LC_ALL and LC_MESSAGES are then removed because they take precedence over LANG,
    // which is to decide the locale here.
    for (auto& s : saved)
        if (const char* v = std::getenv(s.name)) s.value = v;
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::setenv("LANG", "ru_RU.UTF-8", 1);
    Testing::LogCapture log;

    ::setenv("PARAVAULT_LANGUAGE", "German", 1);
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::German);
    ::setenv("PARAVAULT_LANGUAGE", "Klingon\x1b[2J", 1);
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::Russian);
    // Asked a second time on purpose: the answer must stay the same without a second warning,
    // which the entry count below checks.
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::Russian);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning,
                             "PARAVAULT_LANGUAGE \"Klingon\x1b[2J\" is not a language (English, "));
    EXPECT_EQ(log.Entries().size(), 1u) << "said once, not at every look";
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "keeping the device language"));

    // A variable that was not set before is removed again, not left behind with an empty value.
    for (const auto& s : saved)
        s.value ? ::setenv(s.name, s.value->c_str(), 1) : ::unsetenv(s.name);
}
