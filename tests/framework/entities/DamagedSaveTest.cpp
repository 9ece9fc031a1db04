#include <gtest/gtest.h>

#include "EntityTestSupport.h"
#include "framework/entities/components/InitializedComponent.h"
#include "framework/entities/components/InterruptionComponent.h"
#include "framework/entities/components/LockComponent.h"
#include "framework/entities/references/MultiReferencesComponent.h"
#include "framework/entities/references/ReferencesComponent.h"
#include "framework/entities/time/DateTimeComponent.h"
#include "framework/entities/time/VersionComponent.h"
#include "framework/serialization/BinarySerializerRuntime.h"
#include "framework/serialization/SerializationError.h"
#include "framework/serialization/TypeAlias.h"

namespace {

using Core::DimensionName;
using Core::TypeAlias;

class DamagedSaveTest : public Testing::EntityFixture {};

// Every single-byte corruption and every truncation of a saved dimension either loads into a
// usable dimension or fails with a SerializationError: never another error, a crash or a hang.
TEST_F(DamagedSaveTest, CorruptedBytesLoadCleanlyOrFailAsLoadErrors) {
    Core::Dimension general(DimensionName::General);
    for (TypeAlias type : {TypeAlias::CenterController, TypeAlias::BlockController}) {
        Core::Entity& entity = general.AddEntity(Typed(type));
        entity.GetOrAddLockComponent().lockSource = {10001, DimensionName::Realm1};
        entity.GetOrAddInitializedComponent().initializedControllers = {TypeAlias::RxController};
        entity.GetOrAddReferencesComponent().references.push_back(
            {Core::RefContext::Obelisk, {10000, DimensionName::General}});
        entity.GetOrAddMultiReferencesComponent().references.Add(Core::RefContext::Laboratory,
                                                                 {{10000, DimensionName::General}});
        entity.GetOrAddDateTimeComponent().dateTime = Core::DateTime(2026, 1, 2);
        entity.AddOrReplace(std::make_unique<Core::InterruptionComponent>("Cancel"));
        entity.AddOrReplace(std::make_unique<Core::VersionComponent>(1, 2, 3));
    }
    const auto saved = Core::BinarySerializerRuntime::GetBytes({&general});

    int loadedCount = 0;
    auto tryLoad = [&](const std::vector<std::uint8_t>& bytes, const std::string& what) {
        try {
            auto loaded = Core::BinarySerializerRuntime::LoadFromBytes<Core::Dimension>(bytes);
            for (Core::Entity* entity : loaded->GetAllEntities()) {
                (void)entity->Type();
                (void)entity->ToString();
                (void)entity->EntityId().ToString();
            }
            (void)loaded->ToString();
            loaded->AddEntity(Typed(TypeAlias::CenterController));
            ++loadedCount;
        } catch (const Core::SerializationError&) {
        } catch (const std::exception& error) {
            ADD_FAILURE() << what << ": " << typeid(error).name() << " " << error.what();
        }
    };
    for (std::size_t i = 10; i < saved.size(); ++i) {
        for (std::uint8_t value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            if (saved[i] == value) continue;
            auto bytes = saved;
            bytes[i] = value;
            tryLoad(bytes, "byte " + std::to_string(i) + " = " + std::to_string(value));
        }
        tryLoad(std::vector<std::uint8_t>(saved.begin(), saved.begin() + i),
                "cut at " + std::to_string(i));
    }
    EXPECT_GT(loadedCount, 0);  // harmless corruptions (a changed guid digit) still load
}

// A save is a save entity and a dimension holder; a count that lost entities leaves bytes after
// the last record, which makes the whole save a load error instead of a game missing entities.
TEST_F(DamagedSaveTest, BytesAfterTheLastRecordOfASaveAreALoadError) {
    Core::Entity saveEntity;
    Core::Dimension general(DimensionName::General);
    for (int i = 0; i < 3; ++i)
        general.AddEntity(Typed(TypeAlias::CenterController));
    const auto saved = Core::BinarySerializerRuntime::GetBytes({&saveEntity, &general});
    using Save = std::pair<std::unique_ptr<Core::Entity>, std::unique_ptr<Core::Dimension>>;
    const auto load = [](const std::vector<std::uint8_t>& bytes) -> Save {
        return Core::BinarySerializerRuntime::LoadFromBytes<Core::Entity, Core::Dimension>(bytes);
    };
    EXPECT_EQ(load(saved).second->EntitiesCount(), 3);

    // Context, the save entity's record, then E8 03, the name, EB 03, the counter, the count.
    const std::size_t countAt =
        Core::BinarySerializerRuntime::GetBytes({&saveEntity}).size() + 2 + 1 + 2 + 4;
    auto damaged = saved;
    ASSERT_EQ(damaged[countAt], 3);
    damaged[countAt] = 2;
    EXPECT_THROW(load(damaged), Core::SerializationError);
    auto longer = saved;
    longer.push_back(0);
    EXPECT_THROW(load(longer), Core::SerializationError);
    // Reading the save entity alone, as listing saves does, leaves the rest unread.
    EXPECT_NE(Core::BinarySerializerRuntime::LoadFromBytes<Core::Entity>(damaged), nullptr);
}

}  // namespace
