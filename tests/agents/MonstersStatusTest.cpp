#include <gtest/gtest.h>

#include <vector>

#include "agents/monsters/MonstersStatus.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationError.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// An empty bestiary is the four bytes of its count; an entry is its kind and five flag bytes;
// a count that the bytes cannot hold fails the read instead of allocating for it.
TEST(MonstersStatusTest, TheBestiarysSavedForm) {
    Project::MonstersStatus status;
    Core::BinaryWriter empty;
    status.SaveBinary(empty, nullptr);
    EXPECT_EQ(empty.Bytes(), (Bytes{0, 0, 0, 0}));

    status.monsterTypeInfos.push_back({7, true, false, true, false, true});
    Core::BinaryWriter one;
    status.SaveBinary(one, nullptr);
    EXPECT_EQ(one.Bytes(), (Bytes{1, 0, 0, 0, 7, 0, 0, 0, 1, 0, 1, 0, 1}));
    Project::MonstersStatus read{Core::BlankTag{}};
    Core::BinaryReader reader(one.Bytes());
    read.LoadBinary(reader, nullptr);
    ASSERT_EQ(read.monsterTypeInfos.size(), 1u);
    EXPECT_EQ(read.monsterTypeInfos[0].monsterType, 7);
    EXPECT_TRUE(read.monsterTypeInfos[0].loreCanTakeCurrencyReward);

    const Bytes huge = {0xFF, 0xFF, 0xFF, 0x7F, 7, 0, 0, 0};
    Core::BinaryReader hugeReader(huge);
    EXPECT_THROW(read.LoadBinary(hugeReader, nullptr), Core::SerializationError);
}

}  // namespace
