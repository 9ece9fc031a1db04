/*
 * Checks that a file is replaced whole or left as it was, and that preferences outlive a reload
 * and recover from a damaged file. The tests work in a temporary data folder, which has to exist
 * before anything is written. PlayerPrefs is used through static calls, so Reload plays the part
 * of a restart by making it read prefs.json again.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

using Platform::DataFolder;
using Platform::PlayerPrefs;

TEST(DataFolder, AtomicWriteReplacesWholeFileAndCreatesFolders) {
    Testing::TempDataFolder folder;
    auto file = folder.Path() / "Saves" / "autosave.sav";
    ASSERT_TRUE(DataFolder::WriteAtomic(file, std::string_view("a much longer first content")));
    // The second text is shorter on purpose: writing over the old file in place would leave the
    // end of the first text behind "short".
    ASSERT_TRUE(DataFolder::WriteAtomic(file, std::string_view("short")));
    EXPECT_EQ(DataFolder::ReadText(file), "short");
    // A missing file gives an empty optional, which keeps it apart from a file with no content.
    EXPECT_FALSE(DataFolder::ReadAll(folder.Path() / "missing.sav").has_value());
    // No temporary file is left next to the target.
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(file.parent_path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(DataFolder, FailedWriteKeepsPreviousContent) {
    Testing::TempDataFolder folder;
    Testing::LogCapture log;
    auto dir = folder.Path() / "blocked";
    std::filesystem::create_directories(dir / "target");  // a folder where the file should go
    EXPECT_FALSE(DataFolder::WriteAtomic(dir / "target", std::string_view("x")));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "target"));
    EXPECT_FALSE(log.Errors().empty());
}

TEST(PlayerPrefs, TypedValuesSurviveARestart) {
    Testing::TempDataFolder folder;
    PlayerPrefs::SetInt("consent_resolved", 1);
    PlayerPrefs::SetFloat("Volume_Music", 0.25f);
    PlayerPrefs::SetString("timeServer", "AAECAw==");
    PlayerPrefs::Reload();
    EXPECT_TRUE(PlayerPrefs::HasKey("consent_resolved"));
    EXPECT_EQ(PlayerPrefs::GetInt("consent_resolved"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Volume_Music", 1.0f), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("timeServer"), "AAECAw==");
    // A value of another type, or a missing key, answers the default.
    EXPECT_EQ(PlayerPrefs::GetInt("timeServer", 7), 7);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Volume_SFX", 1.0f), 1.0f);
    PlayerPrefs::DeleteKey("timeServer");
    // Reloads once more to show that the deletion reached the file and not just the values in
    // memory.
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("timeServer"));
}

TEST(PlayerPrefs, DamagedFileIsReportedAndReset) {
    const std::string deep(300000, '[');
    const std::string closed(300000, ']');
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"not JSON", "{oops"},
        {"no object", "[1, 2]"},
        // Reading, copying or writing such a value back would overflow the stack at every start.
        {"nested 300,000 deep", R"({"Language": )" + deep + closed + "}"},
        {"nested deep, unclosed", R"({"Language": )" + deep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Testing::TempDataFolder folder;
        ASSERT_TRUE(DataFolder::WriteAtomic(folder.Path() / "prefs.json", c.text));
        // Capturing starts after the damaged file is written, so the single error counted below
        // comes from the reload.
        Testing::LogCapture log;
        PlayerPrefs::Reload();
        EXPECT_FALSE(PlayerPrefs::HasKey("Language"));
        EXPECT_EQ(log.Errors().size(), 1u);
        // The reset preferences work and replace the damaged file.
        PlayerPrefs::SetString("Language", "ru");
        // Reads the file again, so "ru" must have been stored as valid JSON over the damaged text.
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetString("Language"), "ru");
    }
}

TEST(PlayerPrefs, FloatsOutOfTheFloatRangeAnswerTheDefault) {
    Testing::TempDataFolder folder;
    ASSERT_TRUE(
        DataFolder::WriteAtomic(folder.Path() / "prefs.json",
                                std::string_view(R"({"Volume_Music": 1e300, "Volume_SFX": 0.5})")));
    PlayerPrefs::Reload();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Volume_Music", 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Volume_SFX", 1.0f), 0.5f);
}
