/*
 * Checks the local analytics, attribution and crash logs by writing records through the services
 * and reading them back from their JSON line files. Some tests also write to a log file directly,
 * to imitate an oversized or damaged one, and then let the service append to it or read it. A
 * temporary data folder is made first in each test that writes, because the logs are kept beneath
 * it.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/sdk/AttributionService.h"
#include "platform/sdk/CrashReportingService.h"
#include "platform/sdk/GameAnalyticsService.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

using namespace Platform::Sdk;

TEST(LocalAnalyticsBackEndsTest, EachEventIsOneJsonLineThatParsesBack) {
    Testing::TempDataFolder folder;
    LocalAttributionService attribution;
    // This event is sent before StartSdk and the next one after it; both must be recorded, with
    // "started" false and then true.
    attribution.SendEvent("af_ad_view", {{"placement", "Shop"}, {"connection", "true"}});
    attribution.StartSdk();
    attribution.SendEvent("rv_finish", {});

    const auto lines = attribution.File().ReadAll();
    ASSERT_EQ(lines.size(), 2u);
    // Comparing the dumped text also fixes the key order, and shows that the parameter "true"
    // stays a string while "started" is a real boolean.
    EXPECT_EQ(
        lines[0].dump(),
        R"({"service":"attribution","mask":4,"name":"af_ad_view","parameters":{"placement":"Shop","connection":"true"},"started":false})");
    EXPECT_EQ(lines[1]["started"], true);
    EXPECT_EQ(attribution.File().FullPath(), folder.Path() / "analytics" / "attribution.jsonl");

    LocalGameAnalyticsService game;
    // A null parameter must come back as JSON null, and the -1 step below must keep its sign.
    game.LogEvent("in_app_purchase", 1, {{"context", "initiated"}, {"message", nullptr}});
    game.TutorialStep(-1);
    game.LevelUp(2, {{"Cash", 1500}, {"Gems", 20}});
    const auto events = game.File().ReadAll();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["parameters"]["message"], nullptr);
    EXPECT_EQ(events[1]["parameters"]["step"], -1);
    EXPECT_EQ(events[2]["parameters"]["resources"]["Cash"], 1500);
}

TEST(LocalAnalyticsBackEndsTest, CrashLogKeepsMultiLineTextsOnOneLine) {
    Testing::TempDataFolder folder;
    LocalCrashReportingService crashes;
    // An optional tells "never called" apart from "called with false". The callback must come
    // before Initialize returns, since nothing is run in between.
    std::optional<bool> started;
    crashes.Initialize([&](bool ok) { started = ok; });
    EXPECT_EQ(started, false);
    crashes.RecordError("exception", "line one\nline two", "Relocation failed");
    // The byte 0xff cannot occur in valid UTF-8, and nlohmann's dump throws on such text by
    // default. The record must be written all the same; only its message is checked, not how the
    // bad byte is replaced.
    crashes.RecordError("exception", "bad \xff byte", "second");
    const auto lines = crashes.File().ReadAll();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["what"], "line one\nline two");
    EXPECT_EQ(lines[0]["message"], "Relocation failed");
    EXPECT_EQ(lines[1]["message"], "second");
}

TEST(LocalAnalyticsBackEndsTest, CrashLogKeepsOnlyItsNewestRecords) {
    Testing::TempDataFolder folder;
    Testing::LogCapture log;
    LocalCrashReportingService crashes;
    constexpr std::size_t Max = LocalCrashReportingService::MaxRecords;
    // Writes records 0 to Max + 4. Five are over the limit, so 0 to 4 are dropped, the front is
    // "start 5" and the back is Max + 4.
    for (std::size_t i = 0; i < Max + 5; ++i)
        crashes.RecordError("exception", "start " + std::to_string(i), "online services");
    auto lines = crashes.File().ReadAll();
    ASSERT_EQ(lines.size(), Max);
    EXPECT_EQ(lines.front()["what"], "start 5") << "the oldest go first";
    EXPECT_EQ(lines.back()["what"], "start " + std::to_string(Max + 4));

    // A log grown large by an earlier build is cut to its newest records by the next one.
    {
        // Goes round the service to write 4000 lines of a little over 1000 bytes each, about 4 MB
        // in total.
        std::ofstream grown(crashes.File().FullPath(), std::ios::binary | std::ios::trunc);
        const std::string old(1000, 'x');
        for (int i = 0; i < 4000; ++i)
            grown << R"({"what":")" << old << i << "\"}\n";
        // Without a line break the next record could be glued to this fragment and lost with it.
        // The checks below need "new" to parse and record 3999 to be its direct neighbour.
        grown << "damaged, cut by a crash";  // no line break
    }
    crashes.RecordError("exception", "new", "");
    lines = crashes.File().ReadAll();
    EXPECT_LE(std::filesystem::file_size(crashes.File().FullPath()),
              LocalCrashReportingService::MaxBytes);
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines.back()["what"], "new");
    EXPECT_EQ(lines[lines.size() - 2]["what"], std::string(1000, 'x') + "3999")
        << "the records just before it stay";

    // One record larger than the cap is still written whole.
    crashes.RecordError("exception", std::string(LocalCrashReportingService::MaxBytes, 'y'), "");
    lines = crashes.File().ReadAll();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["what"].get<std::string>().size(), LocalCrashReportingService::MaxBytes);
}

TEST(LocalAnalyticsBackEndsTest, DamagedLineIsSkippedWithAWarning) {
    Testing::TempDataFolder folder;
    LocalAttributionService attribution;
    attribution.SendEvent("first", {});
    {
        std::ofstream out(attribution.File().FullPath(), std::ios::app);
        // The broken text ends in a line break, so it spoils only its own line: the file holds
        // first, the damage, then second.
        out << "{\"half\":\n";
    }
    attribution.SendEvent("second", {});
    Testing::LogCapture log;
    const auto lines = attribution.File().ReadAll();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["name"], "second");
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "строка 2"));
}

TEST(CallbackStringToDictionaryTest, KeepsJsonTypesAndRejectsNonObjects) {
    const auto values = CallbackStringToDictionary(R"({"af_status":"Organic","campaign":3})");
    EXPECT_EQ(values.at("af_status"), "Organic");
    EXPECT_TRUE(values.at("campaign").is_number());
    // Valid JSON that is not an object and text that does not parse both give an empty map, not an
    // exception.
    EXPECT_TRUE(CallbackStringToDictionary("[1]").empty());
    EXPECT_TRUE(CallbackStringToDictionary("{").empty());
}

}  // namespace
