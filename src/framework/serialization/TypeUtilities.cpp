/*
 * Keeps one two-way binding between aliases and classes, and makes blank or constructed objects
 * from an alias. Register checks a binding before adding it to both maps. The two factory calls
 * first refuse a broken registry, then look the alias up through Find and its cache. A conflict
 * sets the static broken flag and records a reason, and both stay until Reset or Restore.
 * Register, Reset and Restore call Changed after altering the maps, because cached slots point
 * straight into them.
 */
#include "framework/serialization/TypeUtilities.h"

#include <cxxabi.h>

#include <array>
#include <cstdlib>
#include <unordered_map>

#include <fmt/format.h>

#include "framework/serialization/SerializationContext.h"
#include "framework/serialization/SerializationError.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeAliasCollection.h"
#include "platform/log/Log.h"

namespace Core {
namespace {

std::string DescribeAlias(TypeAlias alias) {
    const auto value = static_cast<unsigned>(alias);
    // A defined alias numbered 7 prints as its name followed by (7), an undefined one as plain 7.
    if (IsDefinedTypeAlias(alias)) return fmt::format("{} ({})", TypeAliasName(alias), value);
    return fmt::format("{}", value);
}

struct Registry {
    std::unordered_map<TypeAlias, TypeUtilities::Entry, TypeAliasEqualityComparer,
                       TypeAliasEqualityComparer>
        byAlias;
    std::unordered_map<std::type_index, TypeAlias> byType;
    std::string brokenReason;
    void Changed();
};

// Every read looks its record's class up: a small direct-mapped cache in front of the map,
// emptied by any change of the registry (entries in the map never move while it stands). It
// lives outside the registry, initialised before any code runs, so that a hit does not pass
// the registry's first-use check.
struct CacheSlot {
    TypeAlias alias = TypeAlias::None;
    const TypeUtilities::Entry* entry = nullptr;
};
constinit std::array<CacheSlot, 256> findCache{};

// Has to follow a clear() of byAlias, which destroys the entries that slots point at. A default
// slot has a null entry, which Find takes as a miss.
void Registry::Changed() {
    findCache.fill({});
}

// Writes into the registry it is given instead of calling Register, which would enter TheRegistry
// again while its static is still being initialised.
void AddBuiltIns(Registry& registry) {
    const TypeUtilities::Entry context{
        TypeAlias::SerializationContext, std::type_index(typeid(SerializationContext)),
        []() -> std::unique_ptr<ITypeAlias> { return std::make_unique<SerializationContext>(); },
        []() -> std::unique_ptr<ITypeAlias> {
            return std::make_unique<SerializationContext>(BlankTag{});
        }};
    registry.byAlias.emplace(context.alias, context);
    registry.byType.emplace(context.type, context.alias);
}

Registry& TheRegistry() {
    static Registry registry = [] {
        Registry built;
        AddBuiltIns(built);
        return built;
    }();
    return registry;
}

}  // namespace

void TypeUtilities::Register(const Entry& entry) {
    auto& registry = TheRegistry();
    // Thrown before broken is set, so this mistake leaves the registry usable. None has to stay
    // unbound because GetTypeAlias returns it for an unregistered class.
    if (entry.alias == TypeAlias::None)
        throw InvalidOperationError(
            fmt::format("Type {} cannot be registered under alias None", TypeName(entry.type)));

    const auto byAlias = registry.byAlias.find(entry.alias);
    const auto byType = registry.byType.find(entry.type);
    // Comes before the conflict checks: a repeated registration finds its alias bound and would
    // otherwise be refused.
    if (byAlias != registry.byAlias.end() && byAlias->second.type == entry.type) return;

    std::string conflict;
    if (byAlias != registry.byAlias.end()) {
        conflict = fmt::format("Alias {} is already bound to {}; {} is refused",
                               DescribeAlias(entry.alias), TypeName(byAlias->second.type),
                               TypeName(entry.type));
    } else if (byType != registry.byType.end()) {
        conflict = fmt::format("Type {} is already bound to alias {}; alias {} is refused",
                               TypeName(entry.type), DescribeAlias(byType->second),
                               DescribeAlias(entry.alias));
    } else if (entry.makeBlank) {
        // A class whose objects answer another alias than the registered one would be written
        // under one alias and read back as another class.
        const TypeAlias answered = entry.makeBlank()->GetTypeAlias();
        if (answered != entry.alias)
            conflict =
                fmt::format("Type {} is registered as {} but answers {}", TypeName(entry.type),
                            DescribeAlias(entry.alias), DescribeAlias(answered));
    }
    if (!conflict.empty()) {
        // The first conflict stays the reported reason; later ones are still logged and thrown.
        if (registry.brokenReason.empty()) registry.brokenReason = conflict;
        broken = true;
        Platform::Log::Error(conflict);
        throw InvalidOperationError(conflict);
    }
    // An empty conflict means that neither key was found above, so both inserts take effect.
    registry.byAlias.emplace(entry.alias, entry);
    registry.byType.emplace(entry.type, entry.alias);
    registry.Changed();
}

TypeAlias TypeUtilities::GetTypeAlias(std::type_index type) {
    const auto& registry = TheRegistry();
    const auto found = registry.byType.find(type);
    return found == registry.byType.end() ? TypeAlias::None : found->second;
}

TypeAlias TypeUtilities::GetStrictTypeAlias(std::type_index type) {
    const TypeAlias alias = GetTypeAlias(type);
    if (alias == TypeAlias::None)
        throw InvalidOperationError(
            fmt::format("Тип {} не имеет атрибута {}", TypeName(type), "TypeAliasAttribute"));
    return alias;
}

std::unique_ptr<ITypeAlias> TypeUtilities::GetUninitializedObject(TypeAlias alias) {
    ThrowIfBroken();
    const Entry* entry = Find(alias);
    // Null covers two cases: the alias has no entry, or its entry has no blank factory.
    if (!entry || !entry->makeBlank) return nullptr;
    return entry->makeBlank();
}

std::unique_ptr<ITypeAlias> TypeUtilities::GetTypeAliasInstance(TypeAlias alias) {
    ThrowIfBroken();
    const Entry* entry = Find(alias);
    if (!entry || !entry->makeInstance) return nullptr;
    return entry->makeInstance();
}

const TypeUtilities::Entry* TypeUtilities::Find(TypeAlias alias) {
    // The low byte picks the slot, so aliases 5 and 261 (0x105) share slot 5 and evict each other.
    // The comparison of the full alias below keeps one from being answered with the other's entry.
    auto& slot = findCache[static_cast<std::uint16_t>(alias) & 0xFF];
    if (slot.entry && slot.alias == alias) return slot.entry;
    auto& registry = TheRegistry();
    const auto found = registry.byAlias.find(alias);
    if (found == registry.byAlias.end()) return nullptr;
    // Only hits are cached; an unknown alias goes to the map each time. The pointer handed out
    // stays valid until Reset or Restore clears the map.
    slot = {alias, &found->second};
    return slot.entry;
}

std::size_t TypeUtilities::Count() {
    return TheRegistry().byAlias.size();
}

void TypeUtilities::ThrowBroken() {
    throw SerializationError("The type registry is unusable: " + TheRegistry().brokenReason);
}

void TypeUtilities::Reset() {
    auto& registry = TheRegistry();
    registry.byAlias.clear();
    registry.byType.clear();
    registry.brokenReason.clear();
    broken = false;
    AddBuiltIns(registry);
    registry.Changed();
}

std::vector<TypeUtilities::Entry> TypeUtilities::Snapshot() {
    std::vector<Entry> entries;
    for (const auto& [alias, entry] : TheRegistry().byAlias)
        entries.push_back(entry);
    return entries;
}

// Inserts directly, without Register's checks, and does not add the built-ins: they come back only
// if the list holds them, as one from Snapshot does after normal start-up.
void TypeUtilities::Restore(const std::vector<Entry>& entries) {
    auto& registry = TheRegistry();
    registry.byAlias.clear();
    registry.byType.clear();
    registry.brokenReason.clear();
    broken = false;
    for (const auto& entry : entries) {
        registry.byAlias.emplace(entry.alias, entry);
        registry.byType.emplace(entry.type, entry.alias);
    }
    registry.Changed();
}

std::string TypeUtilities::TypeName(std::type_index type) {
    int status = 0;
    // The demangler allocates the result with malloc, hence the free after copying. On failure the
    // raw type_info name is returned instead.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status != 0 || !demangled) return type.name();
    std::string name(demangled);
    std::free(demangled);
    return name;
}

std::string TypeUtilities::ShortTypeName(std::type_index type) {
    const std::string full = TypeName(type);
    // The last "::" outside template arguments starts the class's own name.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < full.size(); ++i) {
        if (full[i] == '<') ++depth;
        if (full[i] == '>') --depth;
        // For "Core::Box<Core::Item>" start becomes 6 at the first "::"; the second lies at depth
        // 1 and is skipped, giving "Box<Core::Item>". A name without "::" keeps start 0 and is
        // returned whole.
        if (depth == 0 && full[i] == ':' && full[i + 1] == ':') start = i + 2;
    }
    return full.substr(start);
}

void RegisterSerializationTypes() {
    // SerializationContext is built in; further classes of this folder join here.
    TypeUtilities::Register<SerializationContext>(TypeAlias::SerializationContext);
}

}  // namespace Core
