/*
 * Exercises blueprints as recipes for entities: a blueprint's own entries are merged over those of
 * its ancestor chain, templates are copied into a new entity, and lookups that miss go up the
 * chain. The tests also change entries, templates and ancestors between creations, because results
 * kept from an earlier entity must not hide such a change. The rest covers JSON in both
 * directions: the type entry that is exported and read back, and whole authored blueprints, whose
 * defects must surface as validation errors. Blueprints refer to ancestors by id, so a missing
 * ancestor or a cycle shows only when the chain is walked.
 */
#include "framework/entities/builders/EntityBuilder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "EntityTestSupport.h"
#include "framework/entities/components/BlueprintComponent.h"
#include "framework/entities/components/InitializedComponent.h"
#include "framework/entities/components/InterruptionComponent.h"
#include "framework/entities/components/LockComponent.h"
#include "framework/entities/components/PictureComponent.h"
#include "framework/entities/components/TestComponent.h"
#include "framework/entities/references/ObjectReferences.h"
#include "framework/serialization/SerializationError.h"
#include "framework/serialization/TypeAlias.h"
#include "support/LogCapture.h"

namespace {

using Core::EntityBuilder;
using Core::TypeAlias;

class EntityBuilderTest : public Testing::EntityFixture {};

std::string Interruption(const Core::Entity& entity) {
    auto* component =
        entity.GetComponent<Core::InterruptionComponent>(TypeAlias::InterruptionComponent);
    return component ? component->interruptionContext : "<none>";
}

TEST_F(EntityBuilderTest, EntriesOverrideTheAncestorAndTheBlueprintIdIsOwn) {
    auto& base = Blueprint("BaseStaff", 10, TypeAlias::StaffController);
    base.Add(std::make_unique<Core::InterruptionComponent>("base"));
    auto& engineer = library.Create("Engineer", 11);
    engineer.SetAncestor(10);
    engineer.Add(std::make_unique<Core::InterruptionComponent>("engineer"));
    engineer.Add(std::make_unique<Core::TestComponent>());

    auto entity = engineer.CreateEntity();
    // Engineer has no type entry of its own, so the type comes from blueprint 10, while the
    // interruption present in both is taken from Engineer.
    EXPECT_EQ(entity->Type(), TypeAlias::StaffController);
    EXPECT_EQ(Interruption(*entity), "engineer");
    EXPECT_EQ(entity->BlueprintId(), 11);
    EXPECT_EQ(entity->Blueprint(), &engineer);
    EXPECT_EQ(entity->ComponentCount(), 4);  // type, blueprint, interruption, test
    // Instance components are copies, never the templates.
    EXPECT_NE(entity->GetInstanceComponent(TypeAlias::InterruptionComponent),
              engineer.GetComponent(TypeAlias::InterruptionComponent));
    // The blueprint's search goes up the chain.
    EXPECT_NE(engineer.GetComponent(TypeAlias::TypeComponent), nullptr);
    // Equal addresses show that the search returns the ancestor's template itself, not a copy of
    // it.
    EXPECT_EQ(engineer.GetComponent<Core::TypeComponent>(),
              base.GetComponent(TypeAlias::TypeComponent));
    EXPECT_EQ(engineer.GetComponent(TypeAlias::LockComponent), nullptr);
}

TEST_F(EntityBuilderTest, TwoEntriesOfOneAliasAndReadOnlyEntries) {
    auto& blueprint = Blueprint("Doubled", 20, TypeAlias::BlockController);
    // With two entries of one alias the two sides differ: the entity ends up with the later one,
    // "second", while a lookup on the blueprint stops at the first entry. The returned reference
    // is kept to compare against that first template.
    auto& first = blueprint.Add(std::make_unique<Core::InterruptionComponent>("first"));
    blueprint.Add(std::make_unique<Core::InterruptionComponent>("second"));
    blueprint.Add(std::make_unique<Core::PictureComponent>());

    auto entity = blueprint.CreateEntity();
    EXPECT_EQ(Interruption(*entity), "second");
    EXPECT_EQ(blueprint.GetComponent(TypeAlias::InterruptionComponent), first.Template());
    // The picture entry is read-only: it is not copied into the entity, so the instance lookup
    // misses, yet GetComponent still reaches the blueprint's template.
    EXPECT_EQ(entity->GetInstanceComponent(TypeAlias::PictureComponent), nullptr);
    EXPECT_NE(entity->GetComponent(TypeAlias::PictureComponent), nullptr);
}

// The aliases of an entity's own components, in storage order.
std::vector<TypeAlias> Aliases(const Core::Entity& entity) {
    std::vector<TypeAlias> aliases;
    for (std::int32_t i = 0; i < entity.ComponentCount(); ++i)
        aliases.push_back(entity.Components().AliasAt(i));
    return aliases;
}

// Blueprints keep what making an entity comes to between entities: every later change to an
// entry, a template or an ancestor must still show in the next entity.
TEST_F(EntityBuilderTest, EntitiesFollowChangesMadeToTheirBlueprintsAfterTheFirst) {
    auto& base = Blueprint("BaseStaff", 50, TypeAlias::StaffController);
    auto& baseInterruption = base.Add(std::make_unique<Core::InterruptionComponent>("base"));
    auto& child = library.Create("Child", 51);
    child.SetAncestor(50);
    // This first creation matters beyond its own check: it makes the blueprint keep its result, so
    // the edits below are tested against remembered data and not a first build.
    EXPECT_EQ(Interruption(*child.CreateEntity()), "base");

    // The change is made on an entry of the ancestor, with no call on child at all. Child must
    // still notice it, so what it keeps cannot depend on its own edits alone.
    baseInterruption.SetTemplate(std::make_unique<Core::InterruptionComponent>("swapped"));
    EXPECT_EQ(Interruption(*child.CreateEntity()), "swapped");

    child.Add(std::make_unique<Core::InterruptionComponent>("own"));
    child.Add(std::make_unique<Core::LockComponent>());
    auto entity = child.CreateEntity();
    EXPECT_EQ(Interruption(*entity), "own");
    // The storage order is pinned too: type, blueprint, interruption, lock. Child's interruption
    // replaces the inherited one instead of being stored beside it, which gives four components
    // and not five.
    EXPECT_EQ(Aliases(*entity),
              (std::vector{TypeAlias::TypeComponent, TypeAlias::BlueprintComponent,
                           TypeAlias::InterruptionComponent, TypeAlias::LockComponent}));
    EXPECT_EQ(entity->Components().Capacity(), Core::ComponentsStructure::DefaultCapacity);

    // A new ancestor, then none; a template emptied takes its component away.
    auto& other = Blueprint("OtherBase", 52, TypeAlias::BlockController);
    // Only the type comes from the ancestor here, so switching from 50 to 52 turns StaffController
    // into BlockController, and having no ancestor leaves no type entry, which reads as None.
    child.SetAncestor(52);
    EXPECT_EQ(child.CreateEntity()->Type(), TypeAlias::BlockController);
    child.ClearAncestor();
    EXPECT_EQ(child.CreateEntity()->Type(), TypeAlias::None);
    // ComponentBuilders lists child's own entries in the order they were added: interruption at 0,
    // lock at 1. The static_cast is unchecked, so this index must keep matching the order of the
    // Add calls above.
    static_cast<Core::ComponentBuilderOf<Core::LockComponent>&>(*child.ComponentBuilders()[1])
        .SetTemplate(nullptr);
    EXPECT_EQ(Aliases(*child.CreateEntity()),
              (std::vector{TypeAlias::BlueprintComponent, TypeAlias::InterruptionComponent}));

    // An ancestor's entries edited in place through its authored text.
    child.SetAncestor(52);
    // The result is dropped on purpose: creating an entity now makes child remember
    // BlockController from blueprint 52, so a stale result would show after the edit below.
    child.CreateEntity();
    // The text is built from the enum's number, so it follows the alias value if that changes. It
    // alters the existing type entry of the ancestor and leaves child untouched.
    other.FromJson(R"([{"component": "TypeComponent", "value": {"alias": )" +
                   std::to_string(static_cast<int>(TypeAlias::StaffController)) + "}}]");
    EXPECT_EQ(child.CreateEntity()->Type(), TypeAlias::StaffController);
}

// A component whose alias follows its data, for the blueprint's check of its clones.
class ShiftingComponent final : public Core::PlainComponent {
public:
    // Public and writable so that a test can change the alias on a template already held by an
    // entry.
    TypeAlias alias = TypeAlias::TestComponent;
    TypeAlias GetTypeAlias() const override { return alias; }

protected:
    // The copy constructor carries the current alias along, so a clone reports whatever its
    // template reports at the time of copying.
    std::unique_ptr<Core::Component> CopyComponent() const override {
        return std::make_unique<ShiftingComponent>(*this);
    }
};

TEST_F(EntityBuilderTest, AComponentCopiedUnderAnotherAliasIsStoredUnderThatAlias) {
    auto& blueprint = Blueprint("Shifting", 60, TypeAlias::BlockController);
    auto& entry = blueprint.Add(std::make_unique<ShiftingComponent>());
    // Creates an entity while the alias is still TestComponent, so that the blueprint has an
    // outdated alias to remember.
    EXPECT_NE(blueprint.CreateEntity()->GetInstanceComponent(TypeAlias::TestComponent), nullptr);

    // Writes straight into the template, without going through a setter of the entry. The
    // blueprint gets no notice of it, so only the alias reported by the fresh clone can reveal the
    // change.
    entry.Template()->alias = TypeAlias::InterruptionComponent;
    auto entity = blueprint.CreateEntity();
    EXPECT_EQ(entity->GetInstanceComponent(TypeAlias::TestComponent), nullptr);
    EXPECT_NE(entity->GetInstanceComponent(TypeAlias::InterruptionComponent), nullptr);
    // The full list shows that the old alias left no empty or duplicate slot behind.
    EXPECT_EQ(Aliases(*entity),
              (std::vector{TypeAlias::TypeComponent, TypeAlias::BlueprintComponent,
                           TypeAlias::InterruptionComponent}));
}

TEST_F(EntityBuilderTest, UnknownAncestorActsAsNone) {
    Testing::LogCapture log;
    auto& orphan = Blueprint("Orphan", 30, TypeAlias::BlockController);
    // Setting an id the library does not know is accepted here. The lookup then gives null and
    // logs an error, and the entity is built from Orphan's own entries.
    orphan.SetAncestor(12345);
    EXPECT_EQ(orphan.AncestorBuilder(), nullptr);
    EXPECT_EQ(orphan.CreateEntity()->Type(), TypeAlias::BlockController);
    EXPECT_FALSE(log.Errors().empty());
}

TEST_F(EntityBuilderTest, AncestorCycleIsAValidationErrorNamingTheBlueprint) {
    auto& a = Blueprint("LoopA", 40, TypeAlias::BlockController);
    auto& b = library.Create("LoopB", 41);
    // The chain runs 40, 41, 40 and so on. It can be closed because SetAncestor stores an id and
    // does not check the chain.
    a.SetAncestor(41);
    b.SetAncestor(40);
    EXPECT_THROW(a.CreateEntity(), Core::BlueprintValidationError);
    // Neither blueprint has a lock component, so the search cannot end early on a hit and has to
    // go round the loop. It must end in an error, not in endless recursion.
    EXPECT_THROW(b.GetComponent(TypeAlias::LockComponent), Core::BlueprintValidationError);
    try {
        library.Validate();
        FAIL() << "expected a validation error";
    } catch (const Core::BlueprintValidationError& error) {
        // Matches only the shared prefix of LoopA and LoopB, so the test does not depend on which
        // of them is validated first.
        EXPECT_NE(std::string(error.what()).find("Blueprint Loop"), std::string::npos);
    }
    // The shortest cycle: a blueprint that is its own ancestor. It is created after the library
    // check above, so the message tested there cannot be about it.
    auto& self = library.Create("Self", 42);
    self.SetAncestor(42);
    EXPECT_THROW(self.ValidateAncestorChain(), Core::BlueprintValidationError);
}

TEST_F(EntityBuilderTest, JsonExportListsOnlyTheTypeEntryAndReadsBack) {
    auto& blueprint = Blueprint("Typed", 50, TypeAlias::ObeliskController);
    blueprint.Add(std::make_unique<Core::TestComponent>());
    const auto json = nlohmann::json::parse(blueprint.ToJson());
    // The TestComponent entry is left out of the export without an error. The alias is written as
    // its number, 10031 for ObeliskController.
    EXPECT_EQ(json, nlohmann::json::parse(
                        R"([{"component": "TypeComponent", "value": {"alias": 10031}}])"));

    blueprint.FromJson(R"([{"component": "TypeComponent", "value": {"alias": 10034}}])");
    EXPECT_EQ(blueprint.CreateEntity()->Type(), TypeAlias::ContainmentRoomController);

    // Round trip into another blueprint with a type entry.
    auto& other = Blueprint("Other", 51, TypeAlias::BlockController);
    // The import updates an entry that is already there, which is why the target is made with a
    // type entry of its own. BlockController is then overwritten by the imported 10034.
    other.FromJson(blueprint.ToJson());
    EXPECT_EQ(other.CreateEntity()->Type(), TypeAlias::ContainmentRoomController);
}

TEST_F(EntityBuilderTest, JsonImportErrors) {
    auto& blueprint = library.Create("NoType", 60);
    blueprint.Add(std::make_unique<Core::TestComponent>());
    try {
        // An unknown component name throws, whereas a known name for which the blueprint has no
        // entry, tried next, is only logged and skipped.
        blueprint.FromJson(R"([{"component": "Nonsense", "value": {}}])");
        FAIL() << "expected a serialization error";
    } catch (const Core::SerializationError& error) {
        EXPECT_STREQ(error.what(), "Nonsense – не удается десериализовать в TypeAlias");
    }
    Testing::LogCapture log;
    blueprint.FromJson(R"([{"component": "TypeComponent", "value": {"alias": 5}}])");
    EXPECT_TRUE(
        log.Contains(Platform::LogLevel::Error, "NoType не содержит компонента TypeComponent"));
    // A template that is no JSON component logs and gives no text.
    log.Clear();
    // Index 0 is the TestComponent entry, the only one added to this blueprint. Its missing text
    // is an empty optional, which ToJson below leaves out, so the whole export is an empty array.
    EXPECT_FALSE(blueprint.ComponentBuilders()[0]->ToJson().has_value());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error,
                             "Компонент TestComponent не является json-сериализуемым"));
    EXPECT_EQ(blueprint.ToJson(), "[]");
}

TEST_F(EntityBuilderTest, AuthoredBlueprintsAreReadAndValidated) {
    // Covers the accepted forms together: components with and without a value, and a controller
    // list that mixes an alias name with an alias number.
    auto blueprint = Core::BlueprintLibrary::ReadBlueprint(nlohmann::json::parse(R"({
        "name": "Cell", "id": 700, "ancestor": 10,
        "components": [
            {"component": "TypeComponent", "value": {"alias": 10034}},
            {"component": "InitializedComponent", "value": {
                "initializedControllers": ["RxController", 3001],
                "involveSceneObject": true, "mode": "SceneObjectSource"}},
            {"component": "TestComponent"},
            {"component": "PictureComponent"}
        ]})"));
    EXPECT_EQ(blueprint->AssetName(), "Cell");
    EXPECT_EQ(blueprint->AssetId(), 700);
    EXPECT_EQ(blueprint->Ancestor(), 10);
    // Stops the test on a wrong count, because the next check indexes into the list. Entries keep
    // their authored order, so the type entry is at 0.
    ASSERT_EQ(blueprint->ComponentBuilders().size(), 4u);
    EXPECT_EQ(blueprint->ComponentBuilders()[0]->NameOfComponent, "TypeComponent");
    // This test creates no blueprint with id 10, so the ancestor is dropped before an entity is
    // made and the chain consists of this blueprint alone.
    blueprint->ClearAncestor();
    auto entity = blueprint->CreateEntity();
    EXPECT_EQ(entity->Type(), TypeAlias::ContainmentRoomController);
    // This call would add a new component if the authored one had been lost, so the authored field
    // values below are what proves it was kept.
    const auto& init = entity->GetOrAddInitializedComponent();
    // The authored text does not mention this field, so the value is the one the component has by
    // default.
    EXPECT_TRUE(init.firstTimeInitialization);
    EXPECT_TRUE(init.involveSceneObject);
    EXPECT_EQ(init.mode, Core::SceneObjectInitializationMode::SceneObjectSource);
    // The name and the number give the same kind of entry: 3001 is read as DisposableController.
    EXPECT_EQ(init.initializedControllers,
              (std::vector{TypeAlias::RxController, TypeAlias::DisposableController}));

    // A builder whose template has no JSON form cannot take an authored value.
    Core::ComponentBuilderFactory::Register<Core::ComponentBuilderOf<Core::ObjectReferences>>(
        TypeAlias::ObjectReferences);

    // Each text is well-formed JSON with a defect in its content. The large numbers probe
    // narrowing: cut to 32 bits, 4294967296 would become 0 and 18446744073709551615 would become
    // -1, both of which could pass for ids. LockComponent without a value is refused, although
    // TestComponent without one is accepted above.
    const char* broken[] = {
        R"([])",
        R"({"id": 1})",
        R"({"name": "Bad", "id": "one"})",
        R"({"name": "Bad", "id": 1, "ancestor": 4294967296})",
        R"({"name": "Bad", "id": 18446744073709551615})",
        R"({"name": "Bad", "id": 1, "components": {}})",
        R"({"name": "Bad", "id": 1, "components": [{"value": {}}]})",
        R"({"name": "Bad", "id": 1, "components": [{"component": "Nonsense"}]})",
        R"({"name": "Bad", "id": 1, "components": [{"component": "LockComponent"}]})",
        R"({"name": "Bad", "id": 1, "components": [{"component": "ObjectReferences", "value": {}}]})",
        R"({"name": "Bad", "id": 1, "components": [{"component": "InitializedComponent", "value": {"mode": "Sideways"}}]})",
        R"({"name": "Bad", "id": 1, "components": [{"component": "InitializedComponent", "value": {"initializedControllers": ["Nonsense"]}}]})",
        R"({"name": "Bad", "id": 1, "components": [{"component": "SceneObjectSourceComponent", "value": {"sceneObjectSource": {}}}]})",
        R"({"name": "Bad", "id": 1, "components": [{"component": "TypeComponent", "value": {"alias": -3}}]})",
    };
    // Whatever the defect, the caller sees one exception type. The streamed text tells which case
    // failed.
    for (const char* text : broken)
        EXPECT_THROW(Core::BlueprintLibrary::ReadBlueprint(nlohmann::json::parse(text)),
                     Core::BlueprintValidationError)
            << text;

    library.Create("Dup", 800);
    // Uniqueness goes by the id: the names differ and the second blueprint is still refused.
    EXPECT_THROW(library.Create("Dup2", 800), Core::BlueprintValidationError);
}

}  // namespace
