// Feeds arbitrary bytes to the studio library's own serializer (class-id records: its entities
// and their components, the battle pass status). Only SerializationError may come out; any
// other exception, a crash or a sanitizer report is a finding. A record that reads must write
// back and read again to as many bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "framework/serialization/SerializationError.h"
#include "platform/log/Log.h"
#include "studio_library/StudioLibrary.h"
#include "studio_library/entities/LibraryEntities.h"
#include "studio_library/mechanics/BattlePass.h"
#include "studio_library/serialization/ClassIdSerializer.h"

namespace {

namespace Serialization = Larkspire::Utilities::Serialization;

void Setup() {
    Platform::Log::SetSink([](Platform::LogLevel, std::string_view) {});
    Larkspire::Utilities::RegisterStudioLibraryContent();
}

std::vector<std::uint8_t> Save(const Serialization::ISerializable& object,
                               Serialization::SerializationContext& context) {
    Core::BinaryWriter writer;
    Serialization::Serializer::Serialize(object, writer, &context);
    return writer.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (Setup(), true);
    (void)ready;
    auto context = Serialization::SerializationContext::CurrentVersion();
    try {
        Core::BinaryReader reader(std::span<const std::uint8_t>(data, size));
        auto object =
            Serialization::Serializer::Deserialize<Serialization::ISerializable>(reader, &context);
        const auto first = Save(*object, context);
        Core::BinaryReader again(first);
        auto copy =
            Serialization::Serializer::Deserialize<Serialization::ISerializable>(again, &context);
        if (Save(*copy, context).size() != first.size()) std::abort();
    } catch (const Core::SerializationError&) {
        // A damaged save, reported as such: the expected outcome.
    }
    return 0;
}
