#include <gtest/gtest.h>

#include "EntityTestSupport.h"
#include "framework/entities/components/InitializedComponent.h"
#include "framework/entities/pick/EntityPick.h"
#include "framework/entities/references/MultiReferencesComponent.h"
#include "framework/entities/references/ReferencesComponent.h"
#include "framework/entities/time/DateTimeComponent.h"
#include "framework/entities/time/TimeSpanComponent.h"
#include "framework/entities/time/VersionComponent.h"
#include "framework/serialization/BinarySerializerRuntime.h"

namespace {

using Core::DimensionName;
using Testing::Bytes;

class FrameworkComponentsTest : public Testing::EntityFixture {
protected:
    static std::vector<std::uint8_t> Body(const Core::IBinarySerializable& object) {
        Core::BinaryWriter writer;
        object.SaveBinary(writer, nullptr);
        return writer.TakeBytes();
    }
    template <typename T>
    static T Load(const std::vector<std::uint8_t>& body) {
        T object{Core::BlankTag{}};
        Core::BinaryReader reader(body);
        object.LoadBinary(reader, nullptr);
        EXPECT_EQ(reader.Remaining(), 0u);
        return object;
    }
};

TEST_F(FrameworkComponentsTest, VersionIsThreeBytes) {
    const Core::VersionComponent version(1, 4, 12);
    EXPECT_EQ(version.AppVersion(), 10412);
    EXPECT_EQ(version.ToString(), "1-4-12");
    EXPECT_EQ(Body(version), Bytes({0x01, 0x04, 0x0C}));
    const auto loaded = Load<Core::VersionComponent>(Body(version));
    EXPECT_EQ(loaded.AppVersion(), 10412);
    // Only the low 8 bits of a field are stored.
    EXPECT_EQ(Body(Core::VersionComponent(256 + 2, 0, 300)), Bytes({0x02, 0x00, 0x2C}));
}

TEST_F(FrameworkComponentsTest, TimeSpanAndDateTimeAreInt64Ticks) {
    const Core::TimeSpanComponent second(Core::TimeSpan(10000000));
    EXPECT_EQ(Body(second), Bytes({0x80, 0x96, 0x98, 0x00, 0x00, 0x00, 0x00, 0x00}));
    const Core::TimeSpanComponent negative(Core::TimeSpan(-1));
    EXPECT_EQ(Load<Core::TimeSpanComponent>(Body(negative)).timeSpan.Ticks(), -1);

    const Core::DateTime utc(2026, 12, 26, 9, 30, 15, Core::DateTimeKind::Utc);
    const Core::DateTimeComponent stamp(utc);
    const auto loaded = Load<Core::DateTimeComponent>(Body(stamp));
    EXPECT_EQ(loaded.dateTime.Ticks(), utc.Ticks());
    EXPECT_EQ(loaded.dateTime.Kind(), Core::DateTimeKind::Unspecified);
    EXPECT_EQ(loaded.Date().Ticks(), Core::DateTime(2026, 12, 26).Ticks());
    EXPECT_EQ(loaded.TimeOfDay(), Core::TimeSpan(9, 30, 15));

    // A tick count past the calendar is refused.
    Core::DateTimeComponent target{Core::BlankTag{}};
    const auto bad = Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
    Core::BinaryReader reader(bad);
    EXPECT_THROW(target.LoadBinary(reader, nullptr), std::exception);
}

TEST_F(FrameworkComponentsTest, InitializedComponentLayout) {
    Core::InitializedComponent component;
    component.initializedControllers = {Core::TypeAlias::RxController,
                                        Core::TypeAlias::DisposableController};
    component.involveSceneObject = true;
    component.mode = Core::SceneObjectInitializationMode::SceneObjectSource;
    EXPECT_EQ(Body(component), Bytes({0x01, 0x01, 0x0A, 0x02, 0xB8, 0x0B, 0xB9, 0x0B}));
    component.initializedControllers.assign(256, Core::TypeAlias::RxController);
    Core::BinaryWriter writer;
    EXPECT_THROW(component.SaveBinary(writer, nullptr), Core::SerializationError);
    EXPECT_EQ(writer.Size(), 0u);
}

TEST_F(FrameworkComponentsTest, ReferenceComponentsSizes) {
    Core::ReferencesComponent references;
    references.references.push_back({Core::RefContext::Obelisk, {10001, DimensionName::General}});
    references.references.push_back({Core::RefContext::Block, {10002, DimensionName::Realm1}});
    EXPECT_EQ(Body(references).size(), 1u + 2u * 13u);
    const auto loaded = Load<Core::ReferencesComponent>(Body(references));
    ASSERT_EQ(loaded.references.size(), 2u);
    EXPECT_EQ(loaded.references[1].context, Core::RefContext::Block);
    EXPECT_EQ(loaded.references[1].entityId, (Core::EntityId{10002, DimensionName::Realm1}));

    Core::MultiReferencesComponent multi;
    multi.references.Add(
        Core::RefContext::Laboratory,
        {{1, DimensionName::General}, {2, DimensionName::General}, {3, DimensionName::General}});
    EXPECT_EQ(Body(multi).size(), 4u + 4u + 4u + 3u * 7u);
    multi.references.Add(Core::RefContext::Corridor, {});
    const auto loadedMulti = Load<Core::MultiReferencesComponent>(Body(multi));
    std::vector<Core::RefContext> order;
    for (const auto& entry : loadedMulti.references)
        order.push_back(entry.key);
    EXPECT_EQ(order, (std::vector{Core::RefContext::Laboratory, Core::RefContext::Corridor}));

    // A context stored twice is a load error.
    const auto twice = Bytes({2, 0, 0, 0, 11, 0, 0, 0, 0, 0, 0, 0, 11, 0, 0, 0, 0, 0, 0, 0});
    Core::MultiReferencesComponent target{Core::BlankTag{}};
    Core::BinaryReader reader(twice);
    EXPECT_THROW(target.LoadBinary(reader, nullptr), Core::SerializationError);
}

TEST_F(FrameworkComponentsTest, EntityPickBodiesAndTexts) {
    Core::EntityPick context;
    context.pickType = Core::PickType::Context;
    EXPECT_EQ(Body(context), Bytes({1, 0, 0, 0}));
    EXPECT_EQ(context.ToString(), "[Context – сам контекст будет выбран]");

    Core::EntityPick specific;
    specific.pickType = Core::PickType::Specific;
    EXPECT_EQ(Body(specific), Bytes({3, 0, 0, 0, 0}));
    EXPECT_FALSE(Load<Core::EntityPick>(Body(specific)).specific.has_value());
    specific.specific = "Obelisk";
    EXPECT_EQ(Load<Core::EntityPick>(Body(specific)).specific, "Obelisk");
    EXPECT_EQ(specific.ToString(), "[Specific – будет выбрана сущность с конфигом Obelisk]");

    Core::EntityPick byId;
    byId.pickType = Core::PickType::EntityId;
    byId.entityId = {10001, DimensionName::General};
    EXPECT_EQ(Body(byId), Bytes({4, 0, 0, 0, 0xEA, 0x03, 0x11, 0x27, 0, 0, 0x1E}));
    EXPECT_EQ(byId.ToString(), "[EntityId – будет выбрана сущность с id General, 10001]");

    Core::EntityPick reference;
    reference.pickType = Core::PickType::Reference;
    reference.refContext = Core::RefContext::MysticsGuild;
    EXPECT_EQ(Load<Core::EntityPick>(Body(reference)).refContext, Core::RefContext::MysticsGuild);
    EXPECT_EQ(reference.ToString(),
              "[Reference – будет выбрана из контекста по ссылке MysticsGuild]");

    const Core::EntityPickStrategy nearest{"Nearest"};
    Core::EntityPick strategy;
    strategy.pickType = Core::PickType::Strategy;
    strategy.strategy = &nearest;
    EXPECT_EQ(strategy.ToString(),
              "[Strategy – будет выбрана сущность по стратегии [Nearest], [Nearest "
              "(EntityPickStrategy)]]");
    Core::BinaryWriter writer;
    EXPECT_THROW(strategy.SaveBinary(writer, nullptr), std::out_of_range);
    strategy.pickType = static_cast<Core::PickType>(9);
    EXPECT_THROW(strategy.ToString(), std::out_of_range);
    Core::EntityPick target;
    const auto stored = Bytes({5, 0, 0, 0});
    Core::BinaryReader reader(stored);
    EXPECT_THROW(target.LoadBinary(reader, nullptr), std::out_of_range);
}

}  // namespace
