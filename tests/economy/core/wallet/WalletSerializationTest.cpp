/*
 * Pins the binary and JSON forms of the global wallet, the local wallet and a currency cost.
 * Expected bytes are joined from hand-written BigNumber records and compared with what the
 * components write, then read back to see that balances and currency types return. Damaged records
 * and faulty JSON templates must be refused, and the component being read must keep its earlier
 * values. A change in field order or size breaks these comparisons, and with them the reading of
 * data already saved in this form.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "economy/core/EconomyFakes.h"
#include "economy/core/GoldenBytes.h"
#include "economy/core/wallet/CurrencyCost.h"
#include "economy/core/wallet/GlobalCurrencyStatusComponent.h"
#include "economy/core/wallet/LocalCurrencyStatusComponent.h"
#include "framework/serialization/SerializationError.h"

namespace {

using Core::BigNumber;
using Project::CenterType;
using Project::Currency;
using Project::GlobalCurrencyStatusComponent;
using Project::LocalCurrencyStatusComponent;
using Testing::Bytes;
using Testing::Join;

// BigNumber records: alias 20001, float base, int32 grade.
const Bytes Zero{0x21, 0x4E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
// The bytes are little-endian: 0x21 0x4E is 0x4E21, or 20001, and 0x00 0x00 0x80 0x3F is
// 0x3F800000, the float 1.0. The last four bytes are the grade, here 0.
const Bytes One{0x21, 0x4E, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00};
const Bytes Three{0x21, 0x4E, 0x00, 0x00, 0x40, 0x40, 0x00, 0x00, 0x00, 0x00};
const Bytes Seven{0x21, 0x4E, 0x00, 0x00, 0xE0, 0x40, 0x00, 0x00, 0x00, 0x00};
const Bytes TwentyFive{0x21, 0x4E, 0x00, 0x00, 0xC8, 0x41, 0x00, 0x00, 0x00, 0x00};
const Bytes FiveHundred{0x21, 0x4E, 0x00, 0x00, 0xFA, 0x43, 0x00, 0x00, 0x00, 0x00};
// The base is 0x3FC00000, or 1.5, and the grade is 2. Each grade stands for a factor of 1000, so
// the amount is 1.5 x 1000 x 1000.
const Bytes OnePointFiveGradeTwo{0x21, 0x4E, 0x00, 0x00, 0xC0, 0x3F, 0x02, 0x00, 0x00, 0x00};

// data 0, gems 25, rare 1, epic 0, legendary 1.5M; two centers with 7 and 0.
const Bytes GlobalRecord = Join({{0x23, 0x4E},
                                 Zero,
                                 TwentyFive,
                                 One,
                                 Zero,
                                 OnePointFiveGradeTwo,
                                 {0x02, 0x00, 0x00, 0x00},
                                 Seven,
                                 Zero});

// Registers the economy content before each test. No fake game is built, since the components are
// created and read on their own.
class WalletSerializationTest : public ::testing::Test {
protected:
    void SetUp() override { Project::RegisterEconomyCoreContent(); }
};

TEST_F(WalletSerializationTest, GlobalWalletGoldenBytes) {
    GlobalCurrencyStatusComponent wallet;
    // The entries exist as soon as the component is constructed. Data and the epic trophies are
    // never added to, so they appear in the record as Zero amounts and are not left out.
    wallet.gems->Add(25);
    wallet.tropheysRare->Add(1);
    wallet.tropheysLegendary->Add(BigNumber(1.5f, 2));
    wallet.centers.emplace_back(CenterType::Center1, BigNumber(7));
    wallet.centers.emplace_back(CenterType::Center2);
    EXPECT_EQ(Testing::RecordOf(wallet), GlobalRecord);

    const auto read = Testing::ReadRecord<GlobalCurrencyStatusComponent>(GlobalRecord);
    EXPECT_EQ(read->gems->Value(), BigNumber(25));
    EXPECT_EQ(read->tropheysLegendary->Value(), BigNumber(1.5f, 2));
    struct Entry {
        const Project::CurrencyData* entry;
        Currency type;
    };
    // The record holds amounts without their currency types, so reading has to give each entry its
    // type from its place in the record. The same holds for the centers below, whose type follows
    // from their index.
    for (const Entry& e :
         {Entry{read->data.get(), Currency::Data}, Entry{read->gems.get(), Currency::Gems},
          Entry{read->tropheysRare.get(), Currency::Trophey_Rare},
          Entry{read->tropheysEpic.get(), Currency::Trophey_Epic},
          Entry{read->tropheysLegendary.get(), Currency::Trophey_Legendary}})
        EXPECT_EQ(e.entry->type, e.type);
    ASSERT_EQ(read->centers.size(), 2u);
    EXPECT_EQ(read->centers[0].centerType, CenterType::Center1);
    EXPECT_EQ(read->centers[0].paraenergy->type, Currency::Paraenergy_C1);
    EXPECT_EQ(read->centers[0].paraenergy->Value(), BigNumber(7));
    EXPECT_EQ(read->centers[1].centerType, CenterType::Center2);
    EXPECT_EQ(read->centers[1].paraenergy->type, Currency::Paraenergy_C2);
}

TEST_F(WalletSerializationTest, LocalWalletGoldenBytes) {
    LocalCurrencyStatusComponent wallet;
    wallet.money->Add(500);
    const Bytes record = Join({{0x22, 0x4E}, FiveHundred});
    EXPECT_EQ(Testing::RecordOf(wallet), record);
    const auto read = Testing::ReadRecord<LocalCurrencyStatusComponent>(record);
    EXPECT_EQ(read->money->type, Currency::Cash);
    EXPECT_EQ(read->money->Value(), BigNumber(500));
}

TEST_F(WalletSerializationTest, CostBodyIsNinetyGoldenBytes) {
    const Project::CurrencyCost cost = Project::CurrencyCost::Create(Currency::Paraenergy_C2, 3);
    // Nine amounts of 10 bytes make the 90. Paraenergy_C2 takes the eighth slot, which is where
    // the 3 stands. Unlike the wallet records, the body has no alias of its own in front.
    const Bytes body = Join({Zero, Zero, Zero, Zero, Zero, Zero, Zero, Three, Zero});
    ASSERT_EQ(body.size(), Project::CurrencyCost::BodySize);
    Core::BinaryWriter writer;
    cost.SaveBinary(writer, nullptr);
    EXPECT_EQ(writer.Bytes(), body);

    // Starts with 9 gems on purpose: the result equals the saved cost only if loading replaces the
    // old amounts and does not add to them.
    Project::CurrencyCost read = Project::CurrencyCost::Create(Currency::Gems, 9);
    Core::BinaryReader reader(body);
    read.LoadBinary(reader, nullptr);
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_EQ(read, cost);
}

TEST_F(WalletSerializationTest, DamagedWalletsAreRefusedWhole) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // The record is well formed and its count matches the four amounts that follow. It fails only
    // because the paraenergy currencies end at the third center.
    Bytes fourCenters = Join(
        {{0x23, 0x4E}, Zero, Zero, Zero, Zero, Zero, {0x04, 0x00, 0x00, 0x00}, One, One, One, One});
    Bytes negative = Join({{0x23, 0x4E}, Zero, Zero, Zero, Zero, Zero, {0xFF, 0xFF, 0xFF, 0xFF}});
    // The count reads as 2147483647 with no bytes behind it, so it has to be refused against what
    // the stream still holds.
    Bytes hugeCount = Join({{0x23, 0x4E}, Zero, Zero, Zero, Zero, Zero, {0xFF, 0xFF, 0xFF, 0x7F}});
    Bytes wrongRecord = Join({{0x23, 0x4E}, Zero, {0xF3, 0x03}});
    // Drops the last byte, which cuts the grade of the second center's amount.
    Bytes shortRecord(GlobalRecord.begin(), GlobalRecord.end() - 1);
    const Case cases[] = {
        {"a fourth center has no paraenergy currency", fourCenters},
        {"negative count", negative},
        {"a count the stream cannot hold", hugeCount},
        {"another record where an amount belongs", wrongRecord},
        {"short", shortRecord},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(Testing::ReadRecord<GlobalCurrencyStatusComponent>(c.bytes),
                     Core::SerializationError);
    }

    // Nothing is half-written into the component being read.
    GlobalCurrencyStatusComponent wallet;
    wallet.gems->Add(3);
    Core::BinaryReader reader(fourCenters);
    // Skips the two alias bytes, because LoadBinary is called directly and starts at the body.
    // Called this way, the std::out_of_range of the fourth center arrives as it is, while
    // ReadRecord reports the same bytes as a SerializationError.
    reader.Seek(2);
    EXPECT_THROW(wallet.LoadBinary(reader, nullptr), std::out_of_range);
    // The gems in the bytes are zero and come before the centers. A wallet filled field by field
    // would hold 0 here, so the 3 shows that values are taken over after the whole record has been
    // read.
    EXPECT_EQ(wallet.gems->Value(), BigNumber(3));
    EXPECT_TRUE(wallet.centers.empty());
}

TEST_F(WalletSerializationTest, BlueprintTemplatesReadTheirStartingBalances) {
    GlobalCurrencyStatusComponent wallet;
    // An amount may be a plain number or an object with base and grade, and a field left out stays
    // at zero. A center without centerType gets its type from its position, so the empty third one
    // still becomes Paraenergy_C3. Where centerType is given it is checked: 40 is accepted in the
    // first place, while 41 is refused there in the cases below.
    wallet.FromJson(nlohmann::json::parse(R"({"gems": 25, "tropheysEpic": {"base": 2, "grade": 1},
        "centers": [{"centerType": 40, "paraenergy": 5}, {"paraenergy": 1}, {}]})"));
    EXPECT_EQ(wallet.gems->Value(), BigNumber(25));
    EXPECT_EQ(wallet.tropheysEpic->Value(), BigNumber(2.0f, 1));
    EXPECT_EQ(wallet.data->Value(), BigNumber::Zero);
    ASSERT_EQ(wallet.centers.size(), 3u);
    EXPECT_EQ(wallet.centers[2].paraenergy->type, Currency::Paraenergy_C3);
    EXPECT_EQ(wallet.GetParaenergyData(CenterType::Center1)->Value(), BigNumber(5));
    // The template is cloned into a new game through its binary form.
    const auto clone = Core::Copy(wallet);
    EXPECT_EQ(clone->centers[1].paraenergy->Value(), BigNumber(1));
    // The clone must own its entries. With shared ones, spending in the new game would change the
    // template.
    EXPECT_NE(clone->gems.get(), wallet.gems.get());

    struct Case {
        const char* json;
        const char* field;
    };
    const Case cases[] = {
        {R"({"gems": "many"})", "gems"},
        {R"({"centers": {}})", "centers"},
        {R"({"centers": [{"centerType": 41}]})", "centers[0].centerType"},
        {R"({"centers": [{}, {}, {}, {}]})", "centers"},
        {R"({"centers": [{"paraenergy": true}]})", "centers[0].paraenergy"},
        // Misspelt keys would start the game with nothing in those entries.
        {R"({"gem": 25})", "gem"},
        {R"({"centers": [{"paraenrgy": 5}]})", "centers[0]: unknown field paraenrgy"},
        {R"({"gems": {"base": 2, "grde": 1}})", "gems: unknown field grde"},
    };
    // The same wallet goes through all the refused templates, so the check after the loop covers
    // them together. The message also has to name the spot, such as centers[0].centerType, so that
    // a faulty template can be found from the error text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            wallet.FromJson(nlohmann::json::parse(c.json));
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
        }
    }
    EXPECT_EQ(wallet.gems->Value(), BigNumber(25)) << "a refused template keeps its values";

    LocalCurrencyStatusComponent local;
    local.FromJson(nlohmann::json::parse(R"({"money": 500})"));
    EXPECT_EQ(local.money->Value(), BigNumber(500));
    EXPECT_THROW(local.FromJson(nlohmann::json::parse(R"({"mony": 500})")), std::invalid_argument);
    // A refused local template keeps its money too, just as the global wallet does.
    EXPECT_EQ(local.money->Value(), BigNumber(500));
}

}  // namespace
