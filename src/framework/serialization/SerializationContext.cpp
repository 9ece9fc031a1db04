/*
 * Builds the context that opens a stream, stamping it with a version number from a replaceable
 * process-wide source. The version is read once, at creation, so a later change of source leaves
 * existing contexts as they are.
 */
#include "framework/serialization/SerializationContext.h"

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"

#include <utility>

namespace Core {
namespace {

SerializationContext::VersionSource& CurrentVersionSource() {
    // Constructed on first use, so setting a source during static initialisation of another file
    // works too.
    static SerializationContext::VersionSource source;
    return source;
}

}  // namespace

SerializationContext SerializationContext::Clone() {
    return SerializationContext(SerializationIntention::Clone, CurrentApplicationVersion());
}

SerializationContext SerializationContext::File() {
    return SerializationContext(SerializationIntention::File, CurrentApplicationVersion());
}

SerializationContext::VersionSource SerializationContext::SetVersionSource(VersionSource source) {
    return std::exchange(CurrentVersionSource(), std::move(source));
}

std::int32_t SerializationContext::CurrentApplicationVersion() {
    const auto& source = CurrentVersionSource();
    // Calling an empty std::function would throw, hence the test.
    return source ? source() : 0;
}

void SerializationContext::SaveBinary(BinaryWriter& writer, const SerializationContext*) const {
    // Eight bytes in an order LoadBinary repeats; the additional context stays in memory only, and
    // loading leaves it untouched.
    writer.WriteInt32(static_cast<std::int32_t>(serializationIntention));
    writer.WriteInt32(version);
}

void SerializationContext::LoadBinary(BinaryReader& reader, const SerializationContext*) {
    // No reader branches on the intention, so an unknown value is kept as it stands.
    serializationIntention = static_cast<SerializationIntention>(reader.ReadInt32());
    version = reader.ReadInt32();
}

}  // namespace Core

// The keys of the saved and registered classes declared in SerializationContext.h.
Core::TypeAlias Core::SerializationContext::GetTypeAlias() const {
    return Core::TypeAlias::SerializationContext;
}
