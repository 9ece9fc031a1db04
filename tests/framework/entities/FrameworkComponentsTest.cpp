/*
 * Pins the stored form of the individual components and of EntityPick: exact bytes or sizes, the
 * values that survive a load, and the input that is refused. Body and Load call the object's own
 * SaveBinary and LoadBinary, so the expected bytes carry no leading type alias. The last test runs
 * a mixed list of components through both Clone and the serializer and demands the same outcome.
 * Expected bytes are little-endian, and changing them means changing the format of existing saves.
 */
#include <gtest/gtest.h>

#include "EntityTestSupport.h"
#include "framework/entities/components/BlueprintComponent.h"
#include "framework/entities/components/InitializedComponent.h"
#include "framework/entities/components/InterruptionComponent.h"
#include "framework/entities/components/LockComponent.h"
#include "framework/entities/components/TestComponent.h"
#include "framework/entities/pick/EntityPick.h"
#include "framework/entities/references/MultiReferencesComponent.h"
#include "framework/entities/references/ObjectReferences.h"
#include "framework/entities/references/ReferencesComponent.h"
#include "framework/entities/time/DateTimeComponent.h"
#include "framework/entities/time/TimeSpanComponent.h"
#include "framework/entities/time/VersionComponent.h"
#include "framework/serialization/BinarySerializerRuntime.h"
#include "framework/serialization/SerializationError.h"
#include "framework/serialization/TypeAlias.h"

namespace {

using Core::DimensionName;
using Testing::Bytes;

class FrameworkComponentsTest : public Testing::EntityFixture {
protected:
    // Writes with a null context and without the alias that BinarySerializerRuntime::Serialize
    // puts in front. Objects nested inside the body can still carry their own alias, as entity ids
    // do.
    static std::vector<std::uint8_t> Body(const Core::IBinarySerializable& object) {
        Core::BinaryWriter writer;
        object.SaveBinary(writer, nullptr);
        return writer.TakeBytes();
    }
    template <typename T>
    static T Load(const std::vector<std::uint8_t>& body) {
        // BlankTag builds an object whose fields LoadBinary is about to fill.
        T object{Core::BlankTag{}};
        Core::BinaryReader reader(body);
        object.LoadBinary(reader, nullptr);
        // A load must consume the body exactly; leftover bytes would shift whatever follows this
        // object in a larger stream.
        EXPECT_EQ(reader.Remaining(), 0u);
        return object;
    }
};

TEST_F(FrameworkComponentsTest, VersionIsThreeBytes) {
    const Core::VersionComponent version(1, 4, 12);
    // 1 * 10000 + 4 * 100 + 12 = 10412, so minor and patch each have two decimal digits before
    // they run into the next field.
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
    // 10,000,000 ticks make one second, 0x989680, stored low byte first in eight bytes.
    EXPECT_EQ(Body(second), Bytes({0x80, 0x96, 0x98, 0x00, 0x00, 0x00, 0x00, 0x00}));
    const Core::TimeSpanComponent negative(Core::TimeSpan(-1));
    // All 64 bits are set for -1, so this checks that the sign survives the trip.
    EXPECT_EQ(Load<Core::TimeSpanComponent>(Body(negative)).timeSpan.Ticks(), -1);

    const Core::DateTime utc(2026, 12, 26, 9, 30, 15, Core::DateTimeKind::Utc);
    const Core::DateTimeComponent stamp(utc);
    const auto loaded = Load<Core::DateTimeComponent>(Body(stamp));
    EXPECT_EQ(loaded.dateTime.Ticks(), utc.Ticks());
    // Only the ticks are stored, so the Utc kind is lost on load and comes back as Unspecified.
    // Code that needs the kind has to restore it itself.
    EXPECT_EQ(loaded.dateTime.Kind(), Core::DateTimeKind::Unspecified);
    EXPECT_EQ(loaded.Date().Ticks(), Core::DateTime(2026, 12, 26).Ticks());
    EXPECT_EQ(loaded.TimeOfDay(), Core::TimeSpan(9, 30, 15));

    // A tick count past the calendar is refused.
    Core::DateTimeComponent target{Core::BlankTag{}};
    // The largest positive int64 in little-endian order, so it is the upper limit of the calendar
    // that is tested and not a negative value.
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
    // Two flag bytes, the mode 0x0A, a one-byte count of 2, then the aliases 0x0BB8 = 3000 and
    // 0x0BB9 = 3001. firstTimeInitialization isn't set here and is written with its default, true.
    EXPECT_EQ(Body(component), Bytes({0x01, 0x01, 0x0A, 0x02, 0xB8, 0x0B, 0xB9, 0x0B}));
    // The count has a single byte, so 255 controllers is the most that can be stored and 256 is
    // the first refused length.
    component.initializedControllers.assign(256, Core::TypeAlias::RxController);
    Core::BinaryWriter writer;
    EXPECT_THROW(component.SaveBinary(writer, nullptr), Core::SerializationError);
    // The length is checked before the first write, so a refused save leaves no partial body in
    // the writer.
    EXPECT_EQ(writer.Size(), 0u);
}

TEST_F(FrameworkComponentsTest, ReferenceComponentsSizes) {
    Core::ReferencesComponent references;
    references.references.push_back({Core::RefContext::Obelisk, {10001, DimensionName::General}});
    references.references.push_back({Core::RefContext::Block, {10002, DimensionName::Realm1}});
    // One count byte and 13 bytes per reference, 27 bytes in all.
    EXPECT_EQ(Body(references).size(), 1u + 2u * 13u);
    const auto loaded = Load<Core::ReferencesComponent>(Body(references));
    ASSERT_EQ(loaded.references.size(), 2u);
    EXPECT_EQ(loaded.references[1].context, Core::RefContext::Block);
    EXPECT_EQ(loaded.references[1].entityId, (Core::EntityId{10002, DimensionName::Realm1}));

    Core::MultiReferencesComponent multi;
    multi.references.Add(
        Core::RefContext::Laboratory,
        {{1, DimensionName::General}, {2, DimensionName::General}, {3, DimensionName::General}});
    // Four bytes for the number of keys, four for the key, four for the list length, and 7 per
    // entity id (alias 2, guid 4, dimension 1): 33 bytes.
    EXPECT_EQ(Body(multi).size(), 4u + 4u + 4u + 3u * 7u);
    // A key with an empty list is still an entry. It must survive the load and keep its place
    // after the earlier key.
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
    // The body is the pick type in four bytes, followed by just the data that this type needs; a
    // context pick needs none.
    EXPECT_EQ(Body(context), Bytes({1, 0, 0, 0}));
    // The texts are part of the contract here. This one says that the context itself will be
    // chosen.
    EXPECT_EQ(context.ToString(), "[Context – сам контекст будет выбран]");

    Core::EntityPick specific;
    specific.pickType = Core::PickType::Specific;
    // The trailing 0 marks an absent name, which loads back as an empty optional and not as an
    // empty string.
    EXPECT_EQ(Body(specific), Bytes({3, 0, 0, 0, 0}));
    EXPECT_FALSE(Load<Core::EntityPick>(Body(specific)).specific.has_value());
    specific.specific = "Obelisk";
    EXPECT_EQ(Load<Core::EntityPick>(Body(specific)).specific, "Obelisk");
    EXPECT_EQ(specific.ToString(), "[Specific – будет выбрана сущность с конфигом Obelisk]");

    Core::EntityPick byId;
    byId.pickType = Core::PickType::EntityId;
    byId.entityId = {10001, DimensionName::General};
    // After pick type 4 comes a nested entity id with its own alias 0x03EA, then guid 0x2711 =
    // 10001 and dimension 0x1E.
    EXPECT_EQ(Body(byId), Bytes({4, 0, 0, 0, 0xEA, 0x03, 0x11, 0x27, 0, 0, 0x1E}));
    // The text puts the dimension before the guid, the reverse of the order in which they are
    // stored.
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
    // The pick holds a plain pointer, so the strategy object has to outlive it.
    strategy.strategy = &nearest;
    EXPECT_EQ(strategy.ToString(),
              "[Strategy – будет выбрана сущность по стратегии [Nearest], [Nearest "
              "(EntityPickStrategy)]]");
    Core::BinaryWriter writer;
    // A strategy pick can be described as text but not saved: writing throws even though the
    // strategy is set.
    EXPECT_THROW(strategy.SaveBinary(writer, nullptr), std::out_of_range);
    strategy.pickType = static_cast<Core::PickType>(9);
    // A pick type outside the enumeration is refused instead of yielding an empty or generic text.
    EXPECT_THROW(strategy.ToString(), std::out_of_range);
    Core::EntityPick target;
    const auto stored = Bytes({5, 0, 0, 0});
    Core::BinaryReader reader(stored);
    EXPECT_THROW(target.LoadBinary(reader, nullptr), std::out_of_range);
}

// Components copy themselves when entities are made from blueprints; each copy must be what
// saving and loading gives: same class, same body, the kind of a date and the high bits of a
// version dropped, a references map compacted, and the same refusals.
TEST_F(FrameworkComponentsTest, DirectCopiesAreTheSerializerRoundTrip) {
    // Gives the reference result: the component is written and read back by the serializer, then
    // cast to Component, with ownership passed on through release().
    const auto roundTrip = [](const Core::Component& component) {
        const auto* binary = component.AsBinarySerializable();
        EXPECT_NE(binary, nullptr);
        auto copy = Core::BinarySerializerRuntime::CreateBinaryClone(*binary, nullptr);
        return std::unique_ptr<Core::Component>(dynamic_cast<Core::Component*>(copy.release()));
    };
    auto init = std::make_unique<Core::InitializedComponent>();
    init->firstTimeInitialization = false;
    init->involveSceneObject = true;
    // The cast value must come through Clone exactly as it comes through the serializer, as must
    // the NoneMax alias below and the negative guid of the lock.
    init->mode = static_cast<Core::SceneObjectInitializationMode>(7);
    init->initializedControllers = {Core::TypeAlias::RxController, Core::TypeAlias::NoneMax};
    auto lock = std::make_unique<Core::LockComponent>();
    lock->lockSource = {-5, DimensionName::Event2};
    auto references = std::make_unique<Core::ReferencesComponent>();
    references->references.push_back({Core::RefContext::Block, {10003, DimensionName::Realm2}});
    auto multi = std::make_unique<Core::MultiReferencesComponent>();
    multi->references.Add(Core::RefContext::Laboratory, {{10000, DimensionName::General}});
    multi->references.Add(Core::RefContext::Obelisk, {});
    multi->references.Add(Core::RefContext::Corridor, {{1, DimensionName::AppTemp}});
    multi->references.Remove(Core::RefContext::Laboratory);  // a free slot the copy must not keep
    // The order matters: the checks after the loop pick the date, version and multi-reference
    // components by index 5, 7 and 9, so new entries belong at the end.
    std::vector<std::unique_ptr<Core::Component>> components;
    components.push_back(std::make_unique<Core::TypeComponent>(Core::TypeAlias::BlockController));
    components.push_back(std::make_unique<Core::BlueprintComponent>(-77));
    components.push_back(std::move(init));
    // 300 characters is more than a single byte can count, which covers the longer form of a
    // string length.
    components.push_back(std::make_unique<Core::InterruptionComponent>(std::string(300, 'x')));
    components.push_back(std::move(lock));
    components.push_back(std::make_unique<Core::DateTimeComponent>(
        Core::DateTime(2026, 3, 4, 5, 6, 7, Core::DateTimeKind::Utc)));
    components.push_back(std::make_unique<Core::TimeSpanComponent>(Core::TimeSpan(-123456789)));
    components.push_back(std::make_unique<Core::VersionComponent>(257, -1, 1000));
    components.push_back(std::move(references));
    components.push_back(std::move(multi));
    components.push_back(std::make_unique<Core::ObjectReferences>());
    components.push_back(std::make_unique<Core::TestComponent>());
    for (const auto& component : components) {
        const auto copy = component->Clone();
        const auto expected = roundTrip(*component);
        // typeid needs a reference to the polymorphic object to report its dynamic class; applied
        // to the unique_ptr it would report the pointer type.
        const Core::Component& copied = *copy;
        const Core::Component& loaded = *expected;
        ASSERT_EQ(typeid(copied), typeid(loaded));
        EXPECT_NE(copy.get(), component.get());
        // Equal bodies stand in for comparing fields. They can't reveal what the body leaves out,
        // such as a date's kind or a version's high bits, so those are checked separately below.
        EXPECT_EQ(Body(*copy->AsBinarySerializable()), Body(*expected->AsBinarySerializable()))
            << Core::AliasText(component->GetTypeAlias());
    }
    auto dateCopy = components[5]->Clone();
    EXPECT_EQ(dynamic_cast<Core::DateTimeComponent&>(*dateCopy).dateTime.Kind(),
              Core::DateTimeKind::Unspecified);
    auto versionCopy = components[7]->Clone();
    const auto& version = dynamic_cast<Core::VersionComponent&>(*versionCopy);
    // The low 8 bits of each field remain: 257 gives 1, -1 gives 255, and 1000 - 3 * 256 gives
    // 232.
    EXPECT_EQ(version.ToString(), "1-255-232");
    // A key added later lands where it would after a load: at the end, not in the freed slot.
    auto multiCopy = components[9]->Clone();
    auto& copiedMap = dynamic_cast<Core::MultiReferencesComponent&>(*multiCopy).references;
    copiedMap.Add(Core::RefContext::Block, {});
    std::vector<Core::RefContext> order;
    for (const auto& entry : copiedMap)
        order.push_back(entry.key);
    // Had the copy kept the slot freed by Laboratory, Block would have filled it and come first.
    EXPECT_EQ(order,
              (std::vector<Core::RefContext>{Core::RefContext::Obelisk, Core::RefContext::Corridor,
                                             Core::RefContext::Block}));

    // What the serializer refuses, the copy refuses.
    Core::InitializedComponent tooMany;
    tooMany.initializedControllers.assign(256, Core::TypeAlias::RxController);
    EXPECT_THROW(tooMany.Clone(), Core::SerializationError);
    Core::LockComponent badLock;
    // The guid 1 is accepted with a known dimension earlier in this test, so it is the unknown
    // dimension 99 that Clone refuses. The same check must reach ids nested in a reference, tested
    // next with 7.
    badLock.lockSource = {1, static_cast<DimensionName>(99)};
    EXPECT_THROW(badLock.Clone(), Core::SerializationError);
    Core::ReferencesComponent badReference;
    badReference.references.push_back(
        {Core::RefContext::Block, {1, static_cast<DimensionName>(7)}});
    EXPECT_THROW(badReference.Clone(), Core::SerializationError);
}

}  // namespace
