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
    ASSERT_TRUE(DataFolder::WriteAtomic(file, std::string_view("short")));
    EXPECT_EQ(DataFolder::ReadText(file), "short");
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
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("timeServer"));
}

TEST(PlayerPrefs, DamagedFileIsReportedAndReset) {
    Testing::TempDataFolder folder;
    ASSERT_TRUE(DataFolder::WriteAtomic(folder.Path() / "prefs.json", std::string_view("{oops")));
    Testing::LogCapture log;
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("Language"));
    EXPECT_EQ(log.Errors().size(), 1u);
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
