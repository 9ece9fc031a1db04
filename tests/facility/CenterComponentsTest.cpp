/*
 * Pins the saved byte layout of a center's status, reads the same bytes back into a blank
 * component, and checks which authored center kinds the module settings accept from JSON.
 */
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "facility/centers/CenterComponents.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

template <typename T>
Bytes Body(const T& component) {
    Core::BinaryWriter writer;
    component.SaveBinary(writer, nullptr);
    return writer.Bytes();
}

// A center's status as saves hold it: the status as an int32, the loaded flag as a byte, the
// cured points as an int32.
TEST(CenterComponentsTest, TheSavedFormOfTheCenterStatus) {
    Project::CenterStatusComponent status;
    status.centerStatus.SetValue(Project::CenterStatus::Active);
    status.everLoaded = true;
    // Nine bytes, 4 + 1 + 4, with the low byte first: Active is stored as 2, giving 02 00 00 00,
    // then 01 for the flag, then four zeros for the points this test never sets.
    EXPECT_EQ(Body(status), (Bytes{0x02, 0, 0, 0, 0x01, 0, 0, 0, 0}));
    Project::CenterStatusComponent read{Core::BlankTag{}};
    const Bytes bytes = Body(status);
    Core::BinaryReader reader(bytes);
    read.LoadBinary(reader, nullptr);
    EXPECT_EQ(read.centerStatus.Value(), Project::CenterStatus::Active);
    EXPECT_TRUE(read.everLoaded);
}

TEST(CenterComponentsTest, AuthoredCenterKindsAreTheLoadableOnes) {
    Project::CenterModulesSettings settings;
    settings.FromJson({{"centerType", 41}});
    EXPECT_EQ(settings.centerType, Project::CenterType::Center2);
    EXPECT_THROW(settings.FromJson({{"centerType", 42}}), std::invalid_argument);
    EXPECT_THROW(settings.FromJson({{"centerType", 296}}), std::invalid_argument);
    // An object whose one key is "type" is refused with the same exception as an unknown kind.
    EXPECT_THROW(settings.FromJson({{"type", 40}}), std::invalid_argument);
}

}  // namespace
