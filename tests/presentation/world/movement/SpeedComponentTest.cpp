/*
 * Checks that a walk and a run speed survive a binary save and load, that a copy keeps the run
 * speed, and that JSON sets both while bad values are refused. Both tests register the world
 * content first.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "framework/entities/builders/BlueprintSource.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"
#include "presentation/world/WorldContent.h"
#include "presentation/world/movement/SpeedComponent.h"

using namespace Project;

TEST(SpeedComponentTest, SavesBothSpeedsSoALoadedAgentStillRuns) {
    RegisterPresentationWorldContent();
    SpeedComponent speeds;
    speeds.walkSpeed = 1.5f;
    speeds.runSpeed = 3.25f;
    Core::BinaryWriter writer;
    speeds.SaveBinary(writer, nullptr);
    // Each speed is one four-byte little-endian float, walk before run, with no header: 1.5 is
    // 0x3FC00000, stored as 00 00 C0 3F. A change of order or width would make existing saves read
    // wrongly.
    const std::vector<std::uint8_t> expected = {0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x50, 0x40};
    EXPECT_EQ(writer.Bytes(), expected);

    // Loaded objects are made blank, without constructor defaults.
    SpeedComponent loaded{Core::BlankTag{}};
    Core::BinaryReader reader(writer.Bytes());
    loaded.LoadBinary(reader, nullptr);
    EXPECT_FLOAT_EQ(loaded.walkSpeed, 1.5f);
    EXPECT_FLOAT_EQ(loaded.runSpeed, 3.25f);

    auto clone = Core::Copy(speeds);
    EXPECT_FLOAT_EQ(clone->runSpeed, 3.25f);
}

TEST(SpeedComponentTest, BlueprintsAuthorTheSpeeds) {
    RegisterPresentationWorldContent();
    auto builder = Core::ComponentBuilderFactory::Create(Core::TypeAlias::SpeedComponent);
    ASSERT_TRUE(builder);
    auto* speeds = dynamic_cast<SpeedComponent*>(builder->Component());
    ASSERT_NE(speeds, nullptr);
    // A component made by the factory already holds 0.2 before any JSON is read.
    EXPECT_FLOAT_EQ(speeds->runSpeed, 0.2f);
    speeds->FromJson(nlohmann::json{{"walkSpeed", 1.0}, {"runSpeed", 2.5}});
    EXPECT_FLOAT_EQ(speeds->walkSpeed, 1.0f);
    EXPECT_FLOAT_EQ(speeds->runSpeed, 2.5f);
    // A negative speed and a non-numeric one are refused with the same exception type.
    EXPECT_THROW(speeds->FromJson(nlohmann::json{{"runSpeed", -1}}), std::invalid_argument);
    EXPECT_THROW(speeds->FromJson(nlohmann::json{{"walkSpeed", "fast"}}), std::invalid_argument);
}
