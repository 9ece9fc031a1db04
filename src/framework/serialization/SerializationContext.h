#pragma once

#include <any>
#include <cstdint>
#include <functional>

#include "framework/serialization/IBinarySerializable.h"
#include "framework/serialization/TypeAliasFwd.h"
#include "framework/serialization/TypeUtilities.h"

namespace Core {

// Why a stream was written.
enum class SerializationIntention : std::int32_t {
    Default = 0,
    Clone = 1,
    File = 2,
    Custom = 3,
    Prefs = 4,
    TextAsset = 5,
};

// The record that opens every stream (alias 1007, then int32 intention, int32 version: 10
// bytes). It is handed unchanged to every body writer and reader of the stream.
class SerializationContext final : public IBinarySerializable {
public:
    using VersionSource = std::function<std::int32_t()>;

    // Intention Default, version 0.
    SerializationContext() = default;
    explicit SerializationContext(BlankTag) {}
    SerializationContext(SerializationIntention intention, std::int32_t version,
                         std::any additionalContext = {})
        : serializationIntention(intention),
          version(version),
          additionalContext(std::move(additionalContext)) {}

    // Fresh contexts stamped with the current application version.
    static SerializationContext Clone();
    static SerializationContext File();

    // The current application version number (major * 10000 + minor * 100 + build) comes from
    // the versions controller once it exists; until a source is set it is 0. Returns the
    // previous source; an empty one restores 0.
    static VersionSource SetVersionSource(VersionSource source);
    static std::int32_t CurrentApplicationVersion();

    SerializationIntention Intention() const { return serializationIntention; }
    std::int32_t Version() const { return version; }
    // Extra data for writers, never written: a value or a non-owning pointer.
    const std::any& AdditionalContext() const { return additionalContext; }

    TypeAlias GetTypeAlias() const override;
    void SaveBinary(BinaryWriter& writer, const SerializationContext* context) const override;
    void LoadBinary(BinaryReader& reader, const SerializationContext* context) override;

private:
    SerializationIntention serializationIntention = SerializationIntention::Default;
    std::int32_t version = 0;
    std::any additionalContext;
};

}  // namespace Core
