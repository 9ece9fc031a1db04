/*
 * Checks what the agent settings accept from JSON and how an engineer's saved count survives
 * loading and saving. Both tests walk a table of cases. In the first, rows for the same kind of
 * settings share one object, and the checks after the loop read what the rows left in it, so a
 * change to a row can affect them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "agents/guilds/EngineerStatus.h"
#include "agents/model/AgentComponents.h"

using nlohmann::json;

// Authored settings: the values read, and a field of the wrong kind, out of range, unknown or
// inconsistent refused with its name.
TEST(AgentSettingsTest, ReadingTable) {
    struct Case {
        const char* name;
        std::function<void(const json&)> read;
        const char* text;
        const char* refusal;  // null: accepted
    };
    Project::FightingSettings fighting;
    Project::StaffSettings staff;
    Project::RegularStaffSettings regular;
    Project::ComplaintsSettings complaints;
    Project::AgentConfigSettings configs;
    // Binds a settings object by reference, so the rows write into the locals above and those must
    // outlive the table.
    const auto with = [](auto& target) { return [&target](const json& j) { target.FromJson(j); }; };
    const Case cases[] = {
        {"fighting", with(fighting), R"({"damage": 4, "attackRange": 1.5})", nullptr},
        {"negative damage", with(fighting), R"({"damage": -1})", "damage"},
        {"misspelt field", with(fighting), R"({"damadge": 1})", "damadge"},
        {"staff", with(staff), R"({"canPanic": false, "panicTime": 7})", nullptr},
        {"panic flag as a number", with(staff), R"({"canPanic": 1})", "canPanic"},
        {"rows", with(regular), R"({"allStats": [{"body": 10}, {"body": 20}]})", nullptr},
        {"a row of the wrong kind", with(regular), R"({"allStats": [{"body": 1.5}]})", "body"},
        {"cooldowns the wrong way round", with(complaints),
         R"({"minCooldown": 60, "maxCooldown": 30})", "maxCooldown"},
        {"configs", with(configs), R"({"configs": [-345129672]})", nullptr},
        {"configs not ids", with(configs), R"({"configs": ["Engineer"]})", "configs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.refusal) {
            EXPECT_NO_THROW(c.read(json::parse(c.text)));
            continue;
        }
        try {
            c.read(json::parse(c.text));
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            // The message must contain the name of the field at fault. An exception of another
            // type is not caught here and fails the test.
            EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
        }
    }
    // The refused rows ran after the accepted ones on the same objects, so these values also show
    // that a refusal left them standing: damage is still 4, not -1, and both Body rows remain.
    EXPECT_EQ(fighting.damage, 4);
    EXPECT_FALSE(staff.canPanic);
    ASSERT_EQ(regular.allStats.size(), 2u);
    EXPECT_EQ(regular.GetStatSettingsByLevel(2)->body, 20);
    EXPECT_EQ(regular.GetStatSettingsByLevel(3), nullptr);  // no row: logged, none
    // No row sets this field, so 2 is its default.
    EXPECT_EQ(regular.upgradesNumber, 2);
    EXPECT_EQ(configs.configs, (std::vector<std::int32_t>{-345129672}));
    // With a single id in the list the random choice has one possible result.
    EXPECT_EQ(configs.RandomConfig(), -345129672);
    EXPECT_EQ(Project::AgentConfigSettings().RandomConfig(), std::nullopt);  // logged, no crash
}

// The egg bag's saved form is one signed 32-bit count; a damaged negative count loads as an
// empty bag, and an egg taken from an empty bag leaves it empty.
TEST(EngineerStatusTest, SavedCountAndItsFloor) {
    struct Case {
        std::int32_t saved;
        std::int32_t loaded;
        std::int32_t afterPut;
    };
    // A saved 3 loads as 3 and drops to 2 after PutEgg. A saved -5 loads as 0, and PutEgg keeps it
    // at 0 instead of going to -1.
    for (const Case c : {Case{3, 3, 2}, Case{0, 0, 0}, Case{-5, 0, 0}}) {
        SCOPED_TRACE(c.saved);
        Core::BinaryWriter writer;
        writer.WriteInt32(c.saved);
        ASSERT_EQ(writer.Bytes().size(), 4u);
        Core::BinaryReader reader(writer.Bytes());
        Project::EngineerStatus status;
        status.LoadBinary(reader, nullptr);
        EXPECT_EQ(status.currentEggsNumber.Value(), c.loaded);
        status.PutEgg();
        EXPECT_EQ(status.currentEggsNumber.Value(), c.afterPut);
        Core::BinaryWriter again;
        status.SaveBinary(again, nullptr);
        EXPECT_EQ(again.Bytes().size(), 4u);
    }
}
