/*
 * Checks the facility data model on plain objects, with no scene, game root or fixture: the center
 * type mappings, the saved byte forms, the tier arithmetic and the authored JSON. The byte tests
 * share one helper that saves a component into a fresh writer, and they compare the result with
 * literal bytes or load it back. The tier tests build small tiers by hand and follow their stats
 * through deltas, sums, needs and the list shown on screen. Failure paths are pinned beside the
 * good ones, by exception type and, for authored JSON, by the path named in the message.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "facility/centers/CenterExtensions.h"
#include "facility/facilities/FacilitiesStatus.h"
#include "facility/facilities/FacilityInfo.h"
#include "facility/facilities/FacilityTier.h"
#include "facility/modules/ModuleComponents.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationError.h"
#include "lifecycle/game/SessionComponents.h"

namespace {

using Core::BigNumber;
using Project::CenterType;
using Project::FacilityTier;
using Project::Stat;
using Bytes = std::vector<std::uint8_t>;
namespace Ext = Project::CenterExtensions;

// Saves with a null second argument, so it suits only components whose SaveBinary needs nothing
// but the writer.
template <typename T>
Bytes Body(const T& component) {
    Core::BinaryWriter writer;
    component.SaveBinary(writer, nullptr);
    return writer.Bytes();
}

TEST(CenterExtensionsTest, MapsOfTheCenterTypes) {
    struct Case {
        CenterType type;
        bool event, regular;
        int index, ordinal;
    };
    // The ordinal is the index plus one in each row. None is no error here: it gets index -40 and
    // counts as regular, so a caller that uses the index for an array must rule None out first.
    for (const Case& c : {Case{CenterType::None, false, true, -40, -39},
                          Case{CenterType::Center1, false, true, 0, 1},
                          Case{CenterType::Center2, false, true, 1, 2},
                          Case{CenterType::Center3, false, true, 2, 3},
                          Case{CenterType::Event1, true, false, 10, 11},
                          Case{CenterType::Event2, true, false, 11, 12}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(Ext::IsEvent(c.type), c.event);
        EXPECT_EQ(Ext::IsRegular(c.type), c.regular);
        EXPECT_EQ(Ext::CenterIndex(c.type), c.index);
        EXPECT_EQ(Ext::OrdinalNumber(c.type), c.ordinal);
        EXPECT_FALSE(Ext::HasIncubatorRoom(c.type));
    }
    // The argument is the zero-based index that CenterIndex returns, not the saved value: 1 gives
    // Center2, which is saved as 41.
    EXPECT_EQ(Ext::ToCenterType(1), CenterType::Center2);
    EXPECT_EQ(Ext::AsDimensionName(CenterType::Event2), Core::DimensionName::Event2);
    // Center3 and None have no dimension name, and the lookup throws instead of falling back to a
    // default.
    EXPECT_THROW(Ext::AsDimensionName(CenterType::Center3), std::out_of_range);
    EXPECT_THROW(Ext::AsDimensionName(CenterType::None), std::out_of_range);
    for (CenterType type : {CenterType::Center1, CenterType::Center2, CenterType::Event1})
        EXPECT_EQ(Ext::AsCenterType(Ext::AsDimensionName(type)), type);
    // The two maps are not full inverses: Event2 converts to a dimension name but not back, which
    // is why the round trip above leaves it out.
    EXPECT_THROW(Ext::AsCenterType(Core::DimensionName::Event2), std::out_of_range);
    // Event1 shares its paraenergy currency with no other type checked here, while Event2 has none
    // and throws.
    EXPECT_EQ(Ext::ToParaenergyType(CenterType::Event1), Project::Currency::Paraenergy_C1);
    EXPECT_EQ(Ext::ToParaenergyType(CenterType::Center2), Project::Currency::Paraenergy_C2);
    EXPECT_EQ(Ext::ToParaenergyType(CenterType::Center3), Project::Currency::Paraenergy_C3);
    EXPECT_THROW(Ext::ToParaenergyType(CenterType::Event2), std::out_of_range);
    EXPECT_EQ(Ext::Centers()[0], CenterType::Center1);
    EXPECT_EQ(Ext::Centers()[1], CenterType::Center2);
}

TEST(CenterSavedFormsTest, RoomStateAndSessionCenterTypeBytes) {
    Project::ModuleStateComponent state;
    state.moduleState.SetValue(Project::ModuleState::Constructing);
    // The state is saved as a four-byte little-endian integer holding the enum's value, so
    // renumbering ModuleState would break existing saves.
    EXPECT_EQ(Body(state), (Bytes{9, 0, 0, 0}));
    Project::ModuleStateComponent read{Core::BlankTag{}};
    const Bytes built{12, 0, 0, 0};
    Core::BinaryReader reader(built);
    read.LoadBinary(reader, nullptr);
    EXPECT_EQ(read.moduleState.Value(), Project::ModuleState::Built);
    // 7 is the value of no module state, so the load must refuse it instead of casting it into the
    // enum.
    const Bytes bad{7, 0, 0, 0};
    Core::BinaryReader badReader(bad);
    EXPECT_THROW(read.LoadBinary(badReader, nullptr), Core::SerializationError);

    Project::CenterTypeComponent type;
    type.centerType = CenterType::Center2;
    // 0x29 is 41: the saved number is the enum value, which lies 40 above the index 1 that
    // CenterIndex gives for Center2.
    EXPECT_EQ(Body(type), (Bytes{0x29, 0, 0, 0}));
}

FacilityTier Tier(int body, double income, float time) {
    FacilityTier tier;
    tier.body = body;
    tier.instantIncome = BigNumber(income);
    tier.time = time;
    return tier;
}

TEST(FacilityTierTest, StatsDeltasSumsAndNeeds) {
    FacilityTier tier = Tier(2, 100, 4);
    tier.cashCap = BigNumber(50.0);
    tier.incubatorTimer = 1.5f;
    EXPECT_EQ(tier.GetCurrent(Stat::InstantIncome), BigNumber(100.0));
    EXPECT_EQ(tier.GetCurrent(Stat::Time), BigNumber(4.0f));
    EXPECT_EQ(tier.GetCurrent(Stat::CashCap), BigNumber(50.0));
    EXPECT_EQ(tier.GetCurrent(Stat::IncubatorTimer), BigNumber(1.5f));
    // A stat that a tier does not carry throws from both calls rather than reading as zero, so
    // callers must ask only for tier stats.
    for (Stat notOfATier : {Stat::None, Stat::Health, Stat::EnergyProfit, Stat::Tropheys}) {
        EXPECT_THROW(tier.GetCurrent(notOfATier), std::out_of_range);
        EXPECT_THROW(tier.Delta(tier, notOfATier), std::out_of_range);
    }
    const FacilityTier next = Tier(5, 250, 3);
    // The delta is the argument minus the tier it is called on: 5 - 2 = 3 for Body and 250 - 100 =
    // 150 for the income.
    EXPECT_EQ(tier.Delta(next, Stat::Body), BigNumber(3));
    EXPECT_EQ(tier.Delta(next, Stat::InstantIncome), BigNumber(150.0));

    // A bound target whose own tier gives Body 2 with sources giving 1 and 3 reports 6; the
    // type and price stay the target's.
    FacilityTier target = Tier(2, 0, 1);
    target.facilityType = Project::FacilityType::Laboratory_MineralScanner;
    target.unlockCost =
        Project::TotalCurrencyInfo_BigNumber{{{Project::Currency::Cash, BigNumber(9.0)}}};
    // Empty() is the neutral start of the sum: 0 + 1 + 3 gives Body 4, and WithBound then adds the
    // target's own 2.
    const FacilityTier sum = FacilityTier::Empty() + Tier(1, 0, 0) + Tier(3, 0, 0);
    const FacilityTier bound = target.WithBound(sum);
    EXPECT_EQ(bound.GetCurrent(Stat::Body), BigNumber(6));
    EXPECT_EQ(bound.facilityType, Project::FacilityType::Laboratory_MineralScanner);
    EXPECT_EQ(bound.Cost().Get(Project::Currency::Cash), BigNumber(9.0));

    // The list starts with an unrelated Health entry to show that Needs replaces the content
    // instead of appending to it.
    std::vector<Project::NeedInfo> needs{{Stat::Health, 1}};
    bound.Needs(needs);
    ASSERT_EQ(needs.size(), 1u);
    EXPECT_EQ(needs[0].stat, Stat::Body);
    EXPECT_EQ(needs[0].delta, 6);
    // A tier without needs still clears the list, so the Body entry from the call before does not
    // linger.
    FacilityTier::Empty().Needs(needs);
    EXPECT_TRUE(needs.empty());

    // The interaction's duration: below 0.2 s counts as 1 s.
    EXPECT_EQ(FacilityTier::InteractionDuration(0.1f), 1.0f);
    EXPECT_EQ(FacilityTier::InteractionDuration(0.0f), 1.0f);
    // The limit itself is kept: 0.2 stays 0.2, and only smaller values, zero included, turn into
    // 1.
    EXPECT_EQ(FacilityTier::InteractionDuration(0.2f), 0.2f);
}

TEST(FacilityTierTest, MeaningfulStatsInScreenOrder) {
    FacilityTier tier = Tier(1, 100, 2);
    tier.maxTrophyNumber = 3;
    tier.incubatorTimer = 5;
    std::vector<Stat> order;
    for (const Project::StatInfo& info : tier.MeaningfulStatInfos(true)) {
        order.push_back(info.stat);
        EXPECT_FALSE(info.hasDelta);
    }
    // The order is fixed by the model, not by the order of assignment above. CashCap was never
    // set, and it is absent from the list.
    EXPECT_EQ(order, (std::vector<Stat>{Stat::Time, Stat::InstantIncome, Stat::Body,
                                        Stat::IncubatorTimer, Stat::MaxIncubatorTrophyNumber}));
    // An unbuilt facility shows its income as a rise over zero.
    const auto unbuilt = tier.MeaningfulStatInfos(false);
    // Stops the test before the index below could read past the end of a shorter list.
    ASSERT_GE(unbuilt.size(), 2u);
    EXPECT_EQ(unbuilt[1],
              Project::StatInfo::WithDelta(Stat::InstantIncome, BigNumber::Zero, BigNumber(100.0)));
    // Against the next tier: changed stats with their delta, the others as they stand.
    const FacilityTier next = Tier(1, 180, 2);
    // Passing a tier instead of a bool selects the comparison. Time is 2 in both tiers and carries
    // no delta, while the income goes from 100 to 180 and carries 80.
    const auto withNext = FacilityTier(tier).MeaningfulStatInfos(next);
    EXPECT_EQ(withNext[0], Project::StatInfo::NoDelta(Stat::Time, BigNumber(2.0f)));
    EXPECT_EQ(withNext[1],
              Project::StatInfo::WithDelta(Stat::InstantIncome, BigNumber(100.0), BigNumber(80.0)));
}

TEST(FacilityInfoTest, AuthoredInfoAndItsErrors) {
    // Types are authored as numbers: 701 is the mineral scanner and 702 the biomass scanner, as
    // the checks below show.
    const nlohmann::json json = {
        {"title", "Scanner"},
        {"facilityType", 701},
        {"isBoundSource", true},
        {"boundTargets", {702}},
        {"tiers",
         {{{"unlockCost", {{{"type", 0}, {"amount", 10}}}}, {"instantIncome", 5}, {"time", 2}},
          {{"instantIncome", 8}, {"time", 2}}}}};
    const Project::FacilityInfo info = Project::FacilityInfo::FromJson(json, "facilities/0/");
    EXPECT_EQ(info.tiers.size(), 2u);
    // The JSON tiers name no type of their own; each takes the facility's while it is read.
    EXPECT_EQ(info.tiers[1].facilityType, Project::FacilityType::Laboratory_MineralScanner);
    EXPECT_EQ(
        info.boundTargets,
        (std::vector<Project::FacilityType>{Project::FacilityType::Laboratory_BiomassScanner}));
    // The field is the full path expected inside the error message: the prefix given to FromJson
    // followed by the place of the fault.
    struct Bad {
        nlohmann::json json;
        const char* field;
    };
    // The cases are an unknown type number, a negative time inside a tier, and a misspelled key,
    // which is refused rather than ignored.
    for (const Bad& bad : {Bad{{{"facilityType", 5}}, "facilities/0/facilityType"},
                           Bad{{{"tiers", {{{"time", -1}}}}}, "facilities/0/tiers/0/time"},
                           Bad{{{"tierz", {}}}, "facilities/0/tierz"}}) {
        // A plain try block is used because the message has to be searched too. Reaching the line
        // after the call means that the bad input was accepted.
        try {
            Project::FacilityInfo::FromJson(bad.json, "facilities/0/");
            ADD_FAILURE() << bad.json.dump();
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(bad.field), std::string::npos) << error.what();
        }
    }
    // The authoring commands.
    Project::FacilityInfo edited;
    edited.facilityType = Project::FacilityType::Cell_Cell;
    edited.AddTier();
    ASSERT_EQ(edited.tiers.size(), 1u);
    EXPECT_EQ(edited.tiers[0].facilityType, Project::FacilityType::Cell_Cell);
    edited.tiers[0].body = 4;
    // A further tier starts as a copy of the last one, so the body of 4 carries over.
    edited.AddTier();
    EXPECT_EQ(edited.tiers[1].body, 4);
    // Changing the type resets the existing tiers as well as retagging them: the tier count stays,
    // but the body falls from 4 to 0.
    edited.SetFacilityType(Project::FacilityType::Obelisk_Totem);
    EXPECT_EQ(edited.tiers[1].facilityType, Project::FacilityType::Obelisk_Totem);
    EXPECT_EQ(edited.tiers[1].body, 0);
}

TEST(FacilitiesStatusTest, SavedBytesRoundTripAndBadCounts) {
    Project::FacilitiesStatus status;
    status.FromJson({{"tiers", {1, 0, 3}}});
    status.collectedCurrency->currencies.Add(Project::Currency::Cash, BigNumber(150.0));
    const Bytes bytes = Body(status);
    // The layout is a four-byte count, four bytes for each of the 3 tiers, then the currency block
    // of fixed size: 16 bytes come before the currencies.
    ASSERT_EQ(bytes.size(), 4u + 3 * 4 + Project::CurrencyCost::BodySize);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 16),
              (Bytes{3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0}));
    Project::FacilitiesStatus read{Core::BlankTag{}};
    Core::BinaryReader reader(bytes);
    read.LoadBinary(reader, nullptr);
    EXPECT_EQ(read.Tiers(), (std::vector<std::int32_t>{1, 0, 3}));
    EXPECT_EQ(read.collectedCurrency->currencies.Get(Project::Currency::Cash), BigNumber(150.0));
    EXPECT_FALSE(read.collectedCurrency->isEmpty.Value());
    // Saving the loaded copy must give identical bytes, which also covers fields that the checks
    // above do not name.
    EXPECT_EQ(Body(read), bytes);

    // A bubble of zeros loads as empty.
    Project::FacilitiesStatus zeros;
    zeros.FromJson({{"tiers", {2}}});
    const Bytes zeroBytes = Body(zeros);
    Core::BinaryReader zeroReader(zeroBytes);
    // The same object is loaded again on purpose: it held 150 Cash and was not empty, so the flag
    // has to be worked out anew from the loaded amounts.
    read.LoadBinary(zeroReader, nullptr);
    EXPECT_TRUE(read.collectedCurrency->isEmpty.Value());

    // A count past the bytes left, or a negative count, fails before anything is allocated.
    for (const Bytes& broken : {Bytes{0xff, 0xff, 0xff, 0x7f}, Bytes{0xff, 0xff, 0xff, 0xff},
                                Bytes{2, 0, 0, 0, 1, 0, 0, 0}}) {
        // The counts are 2147483647, -1, and 2 with bytes for only one tier. The last is a
        // plausible number, so a check of the sign or of a maximum alone would not catch it.
        Core::BinaryReader brokenReader(broken);
        EXPECT_ANY_THROW(read.LoadBinary(brokenReader, nullptr));
    }
}

}  // namespace
