/*
 * Parses small asset databases from text in memory and checks the lookup tables built from them,
 * without touching any content folder. It covers the order of entries and labels, which lookups
 * log a miss and which stay silent, the exact message for each authoring fault, and how an id is
 * made from a name.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/assets/AssetIds.h"
#include "framework/assets/GameAssetsDatabaseConfigAsset.h"
#include "support/LogCapture.h"

namespace {

using Core::GameAssetsDatabaseConfigAsset;
using Platform::Engine::ContentContext;
using Platform::Engine::ContentError;

// The context supplies the file name that the expected messages begin with. Faults in the entries
// surface as ContentError, whereas text that is not JSON would already fail in the library's
// parser with a different exception.
std::unique_ptr<GameAssetsDatabaseConfigAsset> Parse(const char* text) {
    return GameAssetsDatabaseConfigAsset::FromJson(nlohmann::json::parse(text),
                                                   ContentContext{"assets.json", ""});
}

TEST(GameAssetsDatabaseTest, TablesKeepEntryAndLabelOrder) {
    auto db = Parse(R"({"assets": [
        {"name": "One", "id": 1, "type": "T", "asset": "one.json", "labels": ["b", "Unique"]},
        {"name": "Two", "id": -2, "type": "T2", "asset": "two.json", "labels": ["a", "b", "b"]},
        {"name": "Three", "id": 3, "type": "T", "asset": "three.json"}]})");
    // "all" comes first without being written in any entry. The others follow in the order they
    // are first met: b and Unique from the first entry, then a from the second, whose b is known
    // by then.
    EXPECT_EQ(db->GetAssetLabels(), (std::vector<std::string>{"all", "b", "Unique", "a"}));
    EXPECT_EQ(db->GetAssetHashesByLabel("all"), (std::vector<std::int32_t>{1, -2, 3}));
    // A label written twice on one entry lists the id twice.
    EXPECT_EQ(db->GetAssetHashesByLabel("b"), (std::vector<std::int32_t>{1, -2, -2}));
    // Despite its name this call returns asset names; the numbers come from GetAssetHashesByLabel.
    EXPECT_EQ(db->GetAssetIdsByLabel("a"), (std::vector<std::string>{"Two"}));
    EXPECT_TRUE(db->GetAssetHashesByLabel("nothing").empty());

    auto copy = db->GetAssetHashesByLabel("all");
    copy.push_back(99);
    EXPECT_EQ(db->GetAssetHashesByLabel("all").size(), 3u);

    Testing::LogCapture log;
    // Lookups by name and by id are silent on a miss and answer with 0, null or false. The log is
    // checked as empty before the calls that do complain.
    EXPECT_EQ(db->NameToHash("Two"), -2);
    EXPECT_EQ(db->NameToHash("Nobody"), 0);
    EXPECT_EQ(*db->HashToName(3), "Three");
    EXPECT_EQ(db->HashToName(4), nullptr);
    EXPECT_FALSE(db->AssetExists(4));
    EXPECT_TRUE(log.Entries().empty());
    // One and Three share the type T, but only One carries the label Unique, so the type alone
    // leads to id 1.
    EXPECT_EQ(db->GetUniqueAssetId("T"), 1);
    EXPECT_EQ(db->GetAssetInfo("T")->assetName, "One");

    // These two do log their misses. T2 has an entry, yet without the label Unique it counts as
    // not found and gives 0.
    EXPECT_EQ(db->GetAssetInfo(4), nullptr);
    EXPECT_EQ(db->GetUniqueAssetId("T2"), 0);
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{
                  "Нет информации об ассете в базе 4",
                  "Нет уникального ассета в базе для типа T2 Нужно пометить ассет этого типа "
                  "Ассет Лейблом Unique и пересобрать базу ассетов"}));
}

TEST(GameAssetsDatabaseTest, EmptyListGivesEmptyTables) {
    GameAssetsDatabaseConfigAsset db;
    // A database made by hand needs this call to build its tables. One that comes from FromJson
    // has them already, as the last line of the test shows.
    db.Initialize();
    EXPECT_EQ(db.GetAssetLabels(), std::vector<std::string>{"all"});
    EXPECT_TRUE(db.GetAssetHashesByLabel("all").empty());
    EXPECT_EQ(Parse(R"({"assets": []})")->GetAssetLabels(), std::vector<std::string>{"all"});
}

TEST(GameAssetsDatabaseTest, AuthoringFaultsNameTheField) {
    struct Case {
        const char* entries;
        const char* expected;
    };
    // Each case holds one fault, because reading stops at the first exception. 0 is refused as an
    // id since NameToHash uses it for "not found". 4294967296 is 2^32, which would become 0 if cut
    // to 32 bits, so the range is checked first and has its own message. An entry without loadType
    // counts as Project, as the missing asset message shows. A missing id is answered with the one
    // made from the name, ready to be copied into the data.
    const Case cases[] = {
        {R"([{"name": "A", "id": 1, "type": "T", "asset": "a"},
             {"name": "B", "id": 1, "type": "T", "asset": "b"}])",
         "assets.json: /assets/1/id: the id 1 is already used by /assets/0 (A)"},
        {R"([{"name": "A", "id": 1, "type": "T", "asset": "a"},
             {"name": "A", "id": 2, "type": "T", "asset": "b"}])",
         "assets.json: /assets/1/name: the name A is already used by /assets/0"},
        {R"([{"name": "A", "id": 1, "type": "T", "asset": "a", "labels": ["Unique"]},
             {"name": "B", "id": 2, "type": "T", "asset": "b", "labels": ["Unique"]}])",
         "assets.json: /assets/1/labels: a second Unique asset of the type T (the first is "
         "/assets/0, A)"},
        {R"([{"name": "A", "id": 0, "type": "T", "asset": "a"}])",
         "assets.json: /assets/0/id: 0 is the id of no asset"},
        {R"([{"name": "A", "id": 4294967296, "type": "T", "asset": "a"}])",
         "assets.json: /assets/0/id: not a 32-bit number"},
        {R"([{"name": "Engineer", "type": "T", "asset": "a"}])",
         "assets.json: /assets/0/id: required field is missing (the id made from the name is "
         "-345129672)"},
        {R"([{"name": "A", "id": 1, "type": "T", "loadType": "Disk", "asset": "a"}])",
         "assets.json: /assets/0/loadType: expected AssetBundle, Resources or Project, not Disk"},
        {R"([{"name": "A", "id": 1, "type": "T", "loadType": "Resources"}])",
         "assets.json: /assets/0/location: required for Resources entries"},
        {R"([{"name": "A", "id": 1, "type": "T"}])",
         "assets.json: /assets/0/asset: required for Project entries"},
        {R"([{"name": "A", "id": 1, "type": "T", "asset": "../../etc/passwd"}])",
         "assets.json: /assets/0/asset: must be a path inside the content folder"},
        {R"([{"name": "A", "id": 1, "type": "T", "asset": "a", "labels": [3]}])",
         "assets.json: /assets/0/labels/0: expected a label name"},
        {R"([{"name": "", "id": 1, "type": "T", "asset": "a"}])",
         "assets.json: /assets/0/name: the name cannot be empty"},
    };
    for (const auto& c : cases) {
        const std::string text = std::string(R"({"assets": )") + c.entries + "}";
        try {
            Parse(text.c_str());
            // Reached only when Parse accepted the faulty entries; without this line such a case
            // would pass unnoticed.
            ADD_FAILURE() << "accepted " << c.entries;
        } catch (const ContentError& e) {
            // Compares the whole message and not just its beginning, so any rewording in the
            // reader has to be repeated in the table.
            EXPECT_EQ(std::string(e.what()), c.expected);
        }
    }
}

// The hash is computed as an unsigned 32-bit number and stored as a signed one, so ids may be
// negative: 0xe40c292c has its top bit set and becomes -468965076. Fixed values are compared
// because a changed hash would no longer match ids already written into data. The value for
// Engineer is the same one that the missing id message above suggests.
TEST(GameAssetsDatabaseTest, IdsFromNamesAreTheFnv1aHashOfTheName) {
    EXPECT_EQ(Core::AssetIds::FromName(""), static_cast<std::int32_t>(2166136261u));
    EXPECT_EQ(Core::AssetIds::FromName("a"), static_cast<std::int32_t>(0xe40c292cu));
    EXPECT_EQ(Core::AssetIds::FromName("Engineer"), -345129672);
    EXPECT_NE(Core::AssetIds::FromName("Engineer"), Core::AssetIds::FromName("Engineers"));
}

}  // namespace
