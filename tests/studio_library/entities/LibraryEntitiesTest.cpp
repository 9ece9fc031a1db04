/*
 * Exercises the class-id serializer and the entities generated from blueprints. Classes are
 * registered under numeric ids, and those ids let a stream recreate the right type when it is read
 * back. The fixture registers two entity classes and a blueprint listed in a database, which
 * loading uses to find the controller again. The registry and the service table are shared state,
 * so tests set them up and clear them around their work.
 */
#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "studio_library/entities/LibraryEntities.h"
#include "support/LogCapture.h"

using namespace Larkspire::Utilities;
using namespace Larkspire::Utilities::Entities;
using Larkspire::Required::ClassID;
using Serialization::Serializer;

namespace {

// The controller is named by id in the blueprint, so these values must match the ones passed to
// RegisterClass.
constexpr auto HealthId = static_cast<ClassID>(-880);
constexpr auto ControllerId = static_cast<ClassID>(-881);

struct Health : EntityComponent {
    int value = 100;  // the constructor runs before a body is read
    // Left out of Save and Load on purpose: a loaded copy must show 5 again, whatever the saved
    // object held.
    int notSaved = 5;
    void Save(Serialization::BinaryWriter& w, ISerializationContext*) const override {
        w.WriteInt32(value);
    }
    void Load(Serialization::BinaryReader& r, ISerializationContext*) override {
        value = r.ReadInt32();
    }
};
// Adds nothing but a distinct type, which is enough to show that lookup and saving go by exact
// type and not by base class.
struct StrongHealth : Health {};
// Derives from Component and not EntityComponent, which makes it a setting shared through the
// blueprint instead of a part copied into an entity.
struct Speed : Component {
    float value = 2.5f;
};

struct Controller : EntityController {
    // Static, so it counts across all instances and would carry over between tests if SetUp did
    // not zero it.
    static inline int created = 0;
    void OnCreate() override { ++created; }
};

struct HealthConfig : ConfigAssetComponents::ConfigAssetComponentOf<Health> {};
struct SpeedConfig : ConfigAssetComponents::ConfigAssetComponentOf<Speed> {};

class LibraryEntities : public ::testing::Test {
protected:
    void SetUp() override {
        Serializer::RegisterClass<Serialization::SerializationContext>(
            ClassID::SerializationContext, "SerializationContext");
        Serializer::RegisterClass<Entity>(ClassID::Entity, "Entity");
        Serializer::RegisterClass<Health>(HealthId, "Health");
        Serializer::RegisterClass<Controller>(ControllerId, "Controller");
        auto health = std::make_unique<HealthConfig>();
        health->data = std::make_shared<Health>();
        // Differs from the constructor's 100, so a test can tell a copied blueprint value from a
        // freshly built component.
        health->data->value = 70;
        auto speed = std::make_unique<SpeedConfig>();
        speed->data = std::make_shared<Speed>();
        blueprint.components.push_back(std::move(health));
        blueprint.components.push_back(std::move(speed));
        blueprint.controller = ControllerId;
        // The row and the service registration hold plain addresses of fixture members. TearDown
        // unregisters the database before those members are destroyed.
        database.table = {{"hero", 501, &blueprint}};
        Services::ServicesRegistry::Register<BlueprintDatabase>(&database);
        Controller::created = 0;
    }
    void TearDown() override {
        Services::ServicesRegistry::Unregister<BlueprintDatabase>();
        Serializer::Reset();
    }
    EntityBlueprint blueprint;
    BlueprintDatabase database;
};

}  // namespace

TEST(ClassIdSerializer, CollectionsContextAndVersions) {
    Serialization::BinaryWriter writer;
    std::vector<int> none;
    Serialization::SerializerExtensions::WriteCollection(writer, none, [](auto&, int) {});
    // An empty collection still writes its count, as four zero bytes, and the element callback has
    // nothing to handle.
    EXPECT_EQ(writer.Bytes(), (std::vector<std::uint8_t>{0, 0, 0, 0}));
    // Major times 10000, plus minor times 100, plus patch: 2.3.4 gives 20000 + 300 + 4. Parts that
    // are absent count as zero, so "3" gives 30000.
    EXPECT_EQ(Serialization::SerializationContext::ParseVersion("2.3.4"), 20304);
    EXPECT_EQ(Serialization::SerializationContext::ParseVersion("1.10.0"), 11000);
    EXPECT_EQ(Serialization::SerializationContext::ParseVersion("3"), 30000);
    // The application version is global, so it is kept here and put back at the end for later
    // tests.
    const std::string running = Platform::Application::Version();
    Platform::Application::SetVersion("1.4.12");
    EXPECT_EQ(Serialization::SerializationContext::CurrentVersion().Version, 10412);
    Platform::Application::SetVersion(running);
}

TEST(ClassIdSerializer, UnknownIdsAndDuplicatesAreLogged) {
    Serializer::Reset();
    Testing::LogCapture log;
    Serializer::RegisterClass<Serialization::SerializationContext>(ClassID::SerializationContext,
                                                                   "A");
    Serializer::RegisterClass<Serialization::SerializationContext>(ClassID::SerializationContext,
                                                                   "A");
    EXPECT_TRUE(log.Errors().empty());  // declaring a class again is harmless
    // A different type under a taken id is the case that logs an error, unlike the repeat above.
    Serializer::RegisterClass<Entity>(ClassID::SerializationContext, "B");
    EXPECT_TRUE(
        log.Contains(Platform::LogLevel::Error, "Multiple class types with the same ID = -900"));
    // The later class reads the id; the earlier one still writes itself under it.
    EXPECT_NE(dynamic_cast<Entity*>(Serializer::CreateInstance<Serialization::ISerializable>(
                                        ClassID::SerializationContext)
                                        .get()),
              nullptr);
    Serialization::BinaryWriter written;
    const Serialization::SerializationContext earlier;
    Serializer::Serialize(earlier, written, nullptr);
    EXPECT_FALSE(log.Contains(Platform::LogLevel::Error, "Couldn't find ClassID for Type"));
    // The stream opens with the class id, -900 as a 32-bit little-endian integer.
    EXPECT_EQ(std::vector<std::uint8_t>(written.Bytes().begin(), written.Bytes().begin() + 4),
              (std::vector<std::uint8_t>{0x7C, 0xFC, 0xFF, 0xFF}));
    // An unregistered id yields null and a logged error rather than an exception.
    EXPECT_EQ(Serializer::CreateInstance<Serialization::ISerializable>(static_cast<ClassID>(-1)),
              nullptr);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "by ClassID -1!"));
    // Drops the clash, since the id would otherwise still create an Entity in the read below.
    Serializer::Reset();
    Serializer::RegisterClass<Serialization::SerializationContext>(ClassID::SerializationContext,
                                                                   "SerializationContext");
    const std::vector<std::uint8_t> bytes{0x7C, 0xFC, 0xFF, 0xFF};  // -900 then nothing
    Serialization::BinaryReader reader(bytes);
    // The id is present and known, so the failure comes from the missing body: running out of
    // bytes throws, while an unknown id just logs.
    EXPECT_THROW(Serializer::Deserialize<Serialization::SerializationContext>(reader, nullptr),
                 Core::EndOfStreamError);
    Serializer::Reset();
}

TEST_F(LibraryEntities, GeneratedEntitiesCopyEntityComponentsAndShareSettings) {
    auto a = blueprint.Generate();
    // The typed form also returns the controller. The untyped call above creates one too, which is
    // why the counter reaches 2.
    auto [b, controller] = blueprint.Generate<Controller>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetEntity(), b.get());
    EXPECT_EQ(Controller::created, 2);
    ASSERT_NE(a->GetComponent<Health>(), nullptr);
    // Separate copies, so damage to one entity's Health cannot reach the other, yet both start
    // from the blueprint's 70.
    EXPECT_NE(a->GetComponent<Health>(), b->GetComponent<Health>());
    EXPECT_EQ(a->GetComponent<Health>()->value, 70);
    // The same address for both entities: a change to Speed through one would be seen by the
    // other.
    EXPECT_EQ(a->GetBlueprintComponent<Speed>(), b->GetBlueprintComponent<Speed>());
    EXPECT_EQ(a->GetBlueprintComponent<Health>(), nullptr);  // an entity component, not settings
    EXPECT_EQ(a->blueprint.ID(), 501);
    EXPECT_TRUE(EntityBlueprint::ValidateController(ControllerId));
    // HealthId is registered, but its class is not an EntityController, so being known to the
    // serializer is not enough.
    EXPECT_FALSE(EntityBlueprint::ValidateController(HealthId));
}

TEST_F(LibraryEntities, ExactTypeLookupAndSaveLoadRecreatesTheController) {
    auto entity = blueprint.Generate();
    entity->AddComponent<StrongHealth>();
    // 100 and not 70 proves that the new component was found, not the Health copied from the
    // blueprint.
    EXPECT_EQ(entity->GetComponent<StrongHealth>()->value, 100);
    // Has to precede Serialize, which writes the id of each component; adding the component did
    // not need it.
    Serializer::RegisterClass<StrongHealth>(static_cast<ClassID>(-882), "StrongHealth");
    entity->GetComponent<Health>()->value = 33;
    entity->GetComponent<Health>()->notSaved = 9;

    Serialization::BinaryWriter writer;
    auto context = Serialization::SerializationContext::CurrentVersion();
    Serializer::Serialize(*entity, writer, &context);
    Serialization::BinaryReader reader(writer.Bytes());
    auto loaded = Serializer::Deserialize<Entity>(reader, &context);
    // Fatal because the next lines index the list. Speed is not among the two: it stays with the
    // blueprint and is not saved with the entity.
    ASSERT_EQ(loaded->components.size(), 2u);
    EXPECT_EQ(typeid(*loaded->components[0]), typeid(Health));
    EXPECT_EQ(typeid(*loaded->components[1]), typeid(StrongHealth));
    EXPECT_EQ(loaded->GetComponent<Health>()->value, 33);
    // The 9 set before saving is lost and the constructor's 5 returns, while value came back from
    // the stream as 33.
    EXPECT_EQ(loaded->GetComponent<Health>()->notSaved, 5);
    ASSERT_NE(loaded->MainController, nullptr);
    // One controller from Generate and one from loading, where the saved blueprint id 501 leads
    // back to the database row.
    EXPECT_EQ(Controller::created, 2);

    // A blueprint the database does not hold: components are read, no controller.
    loaded->blueprint.Set(999);
    // The changed id has to go through a second save and load, because the controller is settled
    // while an entity is being read.
    Serialization::BinaryWriter other;
    Serializer::Serialize(*loaded, other, &context);
    Serialization::BinaryReader otherReader(other.Bytes());
    auto orphan = Serializer::Deserialize<Entity>(otherReader, &context);
    EXPECT_EQ(orphan->components.size(), 2u);
    EXPECT_EQ(orphan->MainController, nullptr);
}
