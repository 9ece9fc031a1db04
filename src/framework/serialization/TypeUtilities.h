#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "framework/serialization/BinaryValue.h"
#include "framework/serialization/IBinarySerializable.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeAliasFwd.h"

namespace Core {

// Selects the constructor that makes a blank instance: a registered class declares
// `explicit T(Core::BlankTag)` whose mem-initializer list leaves every field zero, false or
// empty (overriding default member initialisers) and whose body does nothing. Reading a
// record runs only that constructor, then LoadBinary.
struct BlankTag {};

// Misuse of an API that is a programming error (the registry's strict lookups, duplicate
// registrations).
class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The type registry: alias <-> class, with factories for a constructed and a blank instance.
// It is filled by explicit calls per subsystem (RegisterSerializationTypes() and its kin), never
// by static initialisers. SerializationContext is always registered: every stream opens with it.
//
// Registering a second class under a bound alias (or one class under a second alias) throws
// InvalidOperationError, and the registry is then broken: every later factory call and every
// serialization raises a SerializationError until Reset(). Registering the same class under the
// same alias again is a no-op, so the register functions may be called more than once.
class TypeUtilities {
public:
    using Factory = std::unique_ptr<ITypeAlias> (*)();
    using BinaryView = IBinarySerializable* (*)(ITypeAlias*);

    struct Entry {
        TypeAlias alias;
        std::type_index type;
        // Null for a class that cannot be made that way (no ITypeAlias, no such constructor).
        Factory makeInstance = nullptr;
        Factory makeBlank = nullptr;
        // Set by Register<T>: the binary side of an object makeBlank made (null when the class has
        // none), found without a cast per record. makeBlank then makes exactly `type`, or, for a
        // BinaryValue, its BinaryValueRecord.
        BinaryView asBinary = nullptr;
    };

    template <typename T>
    static void Register(TypeAlias alias) {
        static_assert(std::is_class_v<T>, "only classes carry an alias");
        Entry entry{alias, std::type_index(typeid(T))};
        if constexpr (BinaryValue<T>) {
            // Made and read through its object form.
            entry.makeBlank = []() -> std::unique_ptr<ITypeAlias> {
                return std::make_unique<BinaryValueRecord<T>>(BlankTag{});
            };
            entry.makeInstance = []() -> std::unique_ptr<ITypeAlias> {
                return std::make_unique<BinaryValueRecord<T>>();
            };
            entry.asBinary = [](ITypeAlias* object) -> IBinarySerializable* {
                return static_cast<BinaryValueRecord<T>*>(object);
            };
        } else if constexpr (std::is_base_of_v<ITypeAlias, T>) {
            if constexpr (std::is_constructible_v<T, BlankTag>) {
                entry.makeBlank = []() -> std::unique_ptr<ITypeAlias> {
                    return std::make_unique<T>(BlankTag{});
                };
            } else {
                static_assert(!std::is_base_of_v<IBinarySerializable, T> &&
                                  !std::is_base_of_v<IJsonSerializable, T>,
                              "a class read from streams needs explicit T(Core::BlankTag)");
            }
            if constexpr (std::is_default_constructible_v<T>) {
                entry.makeInstance = []() -> std::unique_ptr<ITypeAlias> {
                    return std::make_unique<T>();
                };
            }
            entry.asBinary = [](ITypeAlias* object) -> IBinarySerializable* {
                if constexpr (std::is_base_of_v<IBinarySerializable, T>)
                    return static_cast<T*>(object);
                else
                    return nullptr;
            };
        }
        Register(entry);
    }
    static void Register(const Entry& entry);

    // The class's alias, or None when it is not registered.
    static TypeAlias GetTypeAlias(std::type_index type);
    template <typename T>
    static TypeAlias GetTypeAlias() {
        return GetTypeAlias(std::type_index(typeid(T)));
    }
    // As GetTypeAlias, but an unregistered class raises InvalidOperationError.
    static TypeAlias GetStrictTypeAlias(std::type_index type);
    template <typename T>
    static TypeAlias GetStrictTypeAlias() {
        return GetStrictTypeAlias(std::type_index(typeid(T)));
    }

    // A blank instance of the alias's class (BlankTag constructor), or null when no class
    // carries the alias.
    static std::unique_ptr<ITypeAlias> GetUninitializedObject(TypeAlias alias);
    // A new instance made by the parameterless constructor, or null when no class carries the
    // alias.
    static std::unique_ptr<ITypeAlias> GetTypeAliasInstance(TypeAlias alias);
    // Typed forms: null as well when the instance is not a T.
    template <typename T>
    static std::unique_ptr<T> GetUninitializedObjectAs(TypeAlias alias) {
        return DowncastOrNull<T>(GetUninitializedObject(alias));
    }
    template <typename T>
    static std::unique_ptr<T> GetTypeAliasInstanceAs(TypeAlias alias) {
        return DowncastOrNull<T>(GetTypeAliasInstance(alias));
    }

    // The entry of an alias, or null.
    static const Entry* Find(TypeAlias alias);
    static std::size_t Count();
    // A duplicate registration broke the registry (see the class comment).
    static bool IsBroken() { return broken; }
    // Raises a SerializationError when the registry is broken.
    // Checked before every record is written or read.
    static void ThrowIfBroken() {
        if (broken) [[unlikely]]
            ThrowBroken();
    }
    // Forgets every registration but the built-in ones and mends a broken registry (tests).
    static void Reset();
    // Every entry, and putting such a list back (mended); see ScopedTypeRegistry.
    static std::vector<Entry> Snapshot();
    static void Restore(const std::vector<Entry>& entries);

    // "Core::SerializationContext": the demangled, fully qualified class name.
    static std::string TypeName(std::type_index type);
    // "SerializationContext": the name without its namespaces.
    static std::string ShortTypeName(std::type_index type);

private:
    [[noreturn]] static void ThrowBroken();
    inline static bool broken = false;

    template <typename T>
    static std::unique_ptr<T> DowncastOrNull(std::unique_ptr<ITypeAlias> object) {
        if (auto* typed = dynamic_cast<T*>(object.get())) {
            object.release();
            return std::unique_ptr<T>(typed);
        }
        return nullptr;
    }
};

// For tests: starts from the built-in registrations only and puts the previous registry back
// when destroyed, so a test's classes and a broken registry never leak into other tests.
class ScopedTypeRegistry {
public:
    ScopedTypeRegistry() : saved(TypeUtilities::Snapshot()) { TypeUtilities::Reset(); }
    ~ScopedTypeRegistry() { TypeUtilities::Restore(saved); }
    ScopedTypeRegistry(const ScopedTypeRegistry&) = delete;
    ScopedTypeRegistry& operator=(const ScopedTypeRegistry&) = delete;

private:
    std::vector<TypeUtilities::Entry> saved;
};

// Registers the classes of the serialization folder (the context record).
void RegisterSerializationTypes();

}  // namespace Core
