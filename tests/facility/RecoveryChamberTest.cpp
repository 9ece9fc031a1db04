/*
 * Checks how recovery chambers are named and how a chamber's patient number is observed, written
 * to bytes, read back and kept when the facility is unloaded and loaded again. Each test calls the
 * fixture's Load before it asks for a chamber.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "FacilityFixture.h"
#include "facility/rooms/NumberedRooms.h"
#include "framework/entities/Entity.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"

namespace {

class RecoveryChamberTest : public Testing::FacilityFixture {};

TEST_F(RecoveryChamberTest, ChambersCountFromOneInTwoDigits) {
    Load();
    EXPECT_EQ(Chamber(0).ModuleName(), "Chamber 01");
    EXPECT_EQ(Chamber(2).ModuleName(), "Chamber 03");
}

TEST_F(RecoveryChamberTest, ThePatientIsSavedAsOneNumberAndKeptAcrossAVisit) {
    Load();
    ASSERT_NE(Chamber(0).Occupant(), nullptr);
    EXPECT_EQ(Chamber(0).Occupant()->Value(), 0);  // a new chamber is empty
    std::vector<std::int32_t> seen;
    auto sub = Chamber(0).Occupant()->Subscribe([&](std::int32_t id) { seen.push_back(id); });
    Chamber(0).Occupant()->SetValue(5);
    EXPECT_EQ(seen, (std::vector<std::int32_t>{0, 5}));

    Core::BinaryWriter writer;
    Chamber(0).Status()->SaveBinary(writer, nullptr);
    // The whole body is one 32-bit number, low byte first, so 5 becomes 5, 0, 0, 0.
    EXPECT_EQ(writer.Bytes(), (std::vector<std::uint8_t>{5, 0, 0, 0}));
    Project::RecoveryChamberStatus read;
    Core::BinaryReader reader(writer.Bytes());
    read.LoadBinary(reader, nullptr);
    EXPECT_EQ(read.card.Value(), 5);
    // A cut body is an error, not a patient.
    const std::vector<std::uint8_t> cut{5, 0};
    Core::BinaryReader short_(cut);
    Project::RecoveryChamberStatus broken;
    EXPECT_ANY_THROW(broken.LoadBinary(short_, nullptr));
    // Two of the four bytes were there; the failed read leaves the card at its starting 0.
    EXPECT_EQ(broken.card.Value(), 0);

    sub.Dispose();
    Unload();
    Load(true);
    ASSERT_NE(Chamber(0).Occupant(), nullptr);
    EXPECT_EQ(Chamber(0).Occupant()->Value(), 5);
    // The number came back to chamber 0 alone.
    EXPECT_EQ(Chamber(1).Occupant()->Value(), 0);
}

}  // namespace
