/*
 * Checks the registry that links classes, aliases and factories, and the alias table it relies on.
 * The fixture opens a registry scope and binds the test classes in it, so each test starts from
 * the same bindings and leaves none behind. The tests look aliases up both ways, compare blank
 * with constructed objects, and provoke conflicting registrations. After a conflict the registry
 * refuses use until it is reset, which is why those cases run in nested scopes of their own.
 */
#include "framework/serialization/TypeUtilities.h"

#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "framework/serialization/BinarySerializerRuntime.h"
#include "framework/serialization/SerializationContext.h"
#include "framework/serialization/SerializationTestTypes.h"
#include "framework/serialization/TypeAlias.h"
#include "support/LogCapture.h"

namespace {

using namespace SerializationTesting;
using Core::InvalidOperationError;
using Core::TypeUtilities;

// The alias values are written into every save: the table must match the reference list.
TEST(TypeAliasTable, EveryMemberHasItsPersistentValueAndName) {
    std::ifstream list(std::string(PARAVAULT_FIXTURES_DIR) + "/serialization/type_aliases.txt");
    // Stops at once when the file cannot be opened, as the loop would then check no names at all.
    ASSERT_TRUE(list.good());
    std::string name;
    unsigned value = 0;
    std::set<unsigned> values;
    // Reads pairs of name and number until the end or the first pair that does not parse. Defined
    // values after such a pair would be missing from the set and fail the sweep below.
    while (list >> name >> value) {
        const auto alias = static_cast<TypeAlias>(value);
        // Must hold before the name is asked for, because TypeAliasName throws for an undefined
        // value, as the last check shows.
        ASSERT_TRUE(Core::IsDefinedTypeAlias(alias)) << name;
        EXPECT_EQ(Core::TypeAliasName(alias), name) << value;
        values.insert(value);
    }
    // Every defined value is in the list: nothing extra crept into the enumeration.
    for (unsigned v = 0; v <= 65535; ++v) {
        // The sweep covers all 65536 sixteen-bit values. Its counter is wider than 16 bits,
        // because a 16-bit one would wrap to 0 and never leave the loop.
        if (Core::IsDefinedTypeAlias(static_cast<TypeAlias>(v))) {
            EXPECT_TRUE(values.contains(v)) << v;
        }
    }
    EXPECT_THROW(Core::TypeAliasName(static_cast<TypeAlias>(1)), std::out_of_range);
}

// Registered under one alias while its objects answer another.
class Liar : public Core::IBinarySerializable {
public:
    Liar() = default;
    explicit Liar(Core::BlankTag) {}
    // The conflict test registers the class under OBSOLETE_4, so this answer contradicts the
    // registration.
    TypeAlias GetTypeAlias() const override { return TypeAlias::OBSOLETE_5; }
    void SaveBinary(BinaryWriter&, const SerializationContext*) const override {}
    void LoadBinary(BinaryReader&, const SerializationContext*) override {}
};

class TypeUtilitiesTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestTypes(); }
    // Built with the fixture, before SetUp runs, so the registrations land in this scope and go
    // away with it.
    Core::ScopedTypeRegistry registry;
};

TEST_F(TypeUtilitiesTest, LooksUpAliasesBothWays) {
    EXPECT_EQ(TypeUtilities::GetTypeAlias<Sample>(), Sample::Alias);
    EXPECT_EQ(TypeUtilities::GetTypeAlias(typeid(JsonSample)), JsonSample::Alias);
    // RegisterTestTypes does not bind this class, so a fresh scope must already hold it.
    EXPECT_EQ(TypeUtilities::GetTypeAlias<SerializationContext>(), TypeAlias::SerializationContext);
    // The plain lookup answers None for an unknown class, while GetStrictTypeAlias throws.
    EXPECT_EQ(TypeUtilities::GetTypeAlias<Unregistered>(), TypeAlias::None);
    ASSERT_NE(TypeUtilities::Find(Sample::Alias), nullptr);
    EXPECT_EQ(TypeUtilities::Find(Sample::Alias)->type, std::type_index(typeid(Sample)));
}

TEST_F(TypeUtilitiesTest, StrictAliasOfAnUnregisteredClassRaisesTheAttributeError) {
    EXPECT_EQ(TypeUtilities::GetStrictTypeAlias<Other>(), Other::Alias);
    // A try block is used instead of EXPECT_THROW because the whole message is compared, including
    // the class name with its namespace.
    try {
        TypeUtilities::GetStrictTypeAlias<Unregistered>();
        FAIL() << "no error";
    } catch (const InvalidOperationError& error) {
        EXPECT_STREQ(error.what(),
                     "Тип SerializationTesting::Unregistered не имеет атрибута TypeAliasAttribute");
    }
}

TEST_F(TypeUtilitiesTest, BlankInstanceRunsNoInitialiserWhileTheInstanceFactoryConstructs) {
    // Sample's initialisers would give 7, true and 5. Zeros and false show that the blank
    // constructor was used and no default slipped through.
    auto blank = TypeUtilities::GetUninitializedObjectAs<Sample>(Sample::Alias);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->number, 0);
    EXPECT_FALSE(blank->flag);
    EXPECT_EQ(blank->constructed, 0);
    EXPECT_TRUE(blank->name.empty());

    // 7 comes from a member initialiser and 42 from the default constructor's own list, so both
    // have run.
    auto made = TypeUtilities::GetTypeAliasInstanceAs<Sample>(Sample::Alias);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->number, 7);
    EXPECT_TRUE(made->flag);
    EXPECT_EQ(made->constructed, 42);
}

TEST_F(TypeUtilitiesTest, FactoriesAnswerNullForAliasesWithoutAClass) {
    // Entity is a named alias with no class bound in this scope; the next line uses a bare number.
    // Both give null and not an exception.
    EXPECT_EQ(TypeUtilities::GetUninitializedObject(TypeAlias::Entity), nullptr);
    EXPECT_EQ(TypeUtilities::GetTypeAliasInstance(static_cast<TypeAlias>(12345)), nullptr);
    // A class without ITypeAlias is known by type only: nothing can be made of it.
    EXPECT_EQ(TypeUtilities::GetUninitializedObject(UnexposedJson::Alias), nullptr);
    // The typed form refuses another class.
    EXPECT_EQ(TypeUtilities::GetUninitializedObjectAs<Other>(Sample::Alias), nullptr);
}

TEST_F(TypeUtilitiesTest, RegisteringTheSameBindingAgainChangesNothing) {
    // Taken after SetUp, so the count already includes the test classes and the two repeated calls
    // below must add nothing.
    const auto count = TypeUtilities::Count();
    RegisterTestTypes();
    Core::RegisterSerializationTypes();
    EXPECT_EQ(TypeUtilities::Count(), count);
    EXPECT_FALSE(TypeUtilities::IsBroken());
}

// A second class on a bound alias, one class on two aliases, or a class answering another alias
// than its registration: refused, logged, and the registry stays unusable until reset.
TEST_F(TypeUtilitiesTest, ConflictingRegistrationsBreakTheRegistry) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*registerIt)();
        const char* logged;
    };
    const Case cases[] = {
        {"second class on an alias", [] { TypeUtilities::Register<Other>(Sample::Alias); },
         "is already bound to"},
        {"second alias for a class", [] { TypeUtilities::Register<Sample>(TypeAlias::OBSOLETE_2); },
         "is already bound to"},
        {"answers another alias", [] { TypeUtilities::Register<Liar>(TypeAlias::OBSOLETE_4); },
         "but answers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case breaks a registry of its own, so the damage reaches neither the next case nor
        // the fixture's scope. A new scope lacks the test classes, hence the second call to
        // RegisterTestTypes.
        Core::ScopedTypeRegistry scope;
        RegisterTestTypes();
        Testing::LogCapture log;
        EXPECT_THROW(c.registerIt(), InvalidOperationError);
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, c.logged));
        EXPECT_TRUE(TypeUtilities::IsBroken());
        // SerializationContext had no part in the conflict, yet its factories fail too: one bad
        // binding blocks the whole registry.
        EXPECT_THROW(TypeUtilities::GetUninitializedObject(TypeAlias::SerializationContext),
                     Core::SerializationError);
        EXPECT_THROW(TypeUtilities::GetTypeAliasInstance(TypeAlias::SerializationContext),
                     Core::SerializationError);
        // The serializer refuses as well, even when it is handed an empty argument.
        EXPECT_THROW(Core::BinarySerializerRuntime::GetBytes({}), Core::SerializationError);

        TypeUtilities::Reset();
        EXPECT_FALSE(TypeUtilities::IsBroken());
        // Reset does more than clear the broken mark: the built-in binding of SerializationContext
        // works again straight away.
        EXPECT_NE(TypeUtilities::GetUninitializedObject(TypeAlias::SerializationContext), nullptr);
    }
}

TEST_F(TypeUtilitiesTest, ScopedRegistryPutsThePreviousRegistrationsBack) {
    {
        Core::ScopedTypeRegistry scope;
        // A nested scope does not copy the outer bindings. Sample is unknown in it until
        // registered, while SerializationContext is present from the start.
        EXPECT_EQ(TypeUtilities::GetTypeAlias<Sample>(), TypeAlias::None);
        EXPECT_EQ(TypeUtilities::GetTypeAlias<SerializationContext>(),
                  TypeAlias::SerializationContext);
    }
    EXPECT_EQ(TypeUtilities::GetTypeAlias<Sample>(), Sample::Alias);
}

TEST(TypeUtilitiesNames, ShortNamesDropNamespacesOutsideTemplateArguments) {
    // The short form drops Core:: and the full form keeps it.
    EXPECT_EQ(TypeUtilities::ShortTypeName(typeid(Core::SerializationContext)),
              "SerializationContext");
    EXPECT_EQ(TypeUtilities::TypeName(typeid(Core::SerializationContext)),
              "Core::SerializationContext");
}

}  // namespace
