/*
 * Holds the process-wide list that links types, class ids and factories, and answers the
 * serializer's lookups in it. Find goes from type to id for writing, and Make goes from id to a
 * new object for reading, so a class must be registered before either. The list has no lock, so
 * registration must not overlap lookups on another thread.
 */
#include "studio_library/serialization/ClassIdSerializer.h"

#include <sstream>

#include <fmt/format.h>

#include "platform/app/Application.h"
#include "platform/log/Log.h"

namespace Larkspire::Utilities::Serialization {
namespace {

std::vector<Serializer::Entry>& Entries() {
    // Built on first use, so classes can be registered even during static initialisation of other
    // files.
    static std::vector<Serializer::Entry> entries;
    return entries;
}

}  // namespace

// "1.2.3" gives 10203 and "2.5" gives 20500. Minor and build must stay below 100 to keep versions
// in order.
std::int32_t SerializationContext::ParseVersion(const std::string& text) {
    int parts[3] = {0, 0, 0};
    std::istringstream in(text);
    std::string part;
    for (int i = 0; i < 3 && std::getline(in, part, '.'); ++i) {
        // stoi throws on a part with no leading number or one out of range. That part alone
        // becomes 0, so "1.x.3" gives 10003.
        try {
            parts[i] = std::stoi(part);
        } catch (const std::exception&) {
            parts[i] = 0;
        }
    }
    return parts[0] * 10000 + parts[1] * 100 + parts[2];
}

SerializationContext SerializationContext::CurrentVersion() {
    SerializationContext context;
    context.Version = ParseVersion(Platform::Application::Version());
    return context;
}

void Serializer::Register(Entry entry) {
    auto& entries = Entries();
    bool taken = false;
    for (const Entry& present : entries) {
        // Repeating a declaration changes nothing, so RegisterLibraryClasses may run twice.
        if (present.id == entry.id && present.type == entry.type) return;  // already declared
        taken = taken || present.id == entry.id;
    }
    if (taken)
        Platform::Log::Error(
            fmt::format("Multiple class types with the same ID = {} found! Make sure to have "
                        "unique ClassID "
                        "for each type!",
                        static_cast<int>(entry.id)));
    // Both entries stay: the later class takes the id for reading, the earlier one still
    // writes itself under it.
    entries.push_back(std::move(entry));
}

const std::vector<Serializer::Entry>& Serializer::ClassIDs() {
    return Entries();
}

void Serializer::Reset() {
    Entries().clear();
}

// The latest declaration wins in both directions, as two maps set pair by pair would answer.
const Serializer::Entry* Serializer::Find(std::type_index type) {
    const auto& entries = Entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->type == type) return &*it;
    return nullptr;
}

std::unique_ptr<IClassIdObject> Serializer::Make(ClassID id, const char* wanted) {
    const auto& entries = Entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->id == id) return it->make();
    // CreateInstance passes the null on; Deserialize turns it into a SerializationError.
    Platform::Log::Error(fmt::format(
        "Couldn't find Type {} by ClassID {}! Make sure to add a ClassIDAttribute to the type!",
        wanted, static_cast<int>(id)));
    return nullptr;
}

// Serialize returns after this without writing a byte, so the output holds no trace of the object.
void Serializer::LogMissingId(const char* typeName) {
    Platform::Log::Error(fmt::format(
        "Couldn't find ClassID for Type {}! Make sure to add a ClassIDAttribute to the type!",
        typeName));
}

}  // namespace Larkspire::Utilities::Serialization
