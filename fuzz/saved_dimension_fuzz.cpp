// Feeds arbitrary bytes to the load of a saved dimension (its entity manager, entities and
// components), with every serializable type of the game registered. Only SerializationError
// may come out; any other exception, a crash or a sanitizer report is a finding. A dimension
// that loads must save and load again to as many bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "framework/entities/Dimension.h"
#include "framework/entities/DimensionsUtility.h"
#include "framework/entities/builders/BlueprintSource.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinarySerializerRuntime.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationContext.h"
#include "framework/serialization/SerializationError.h"
#include "framework/serialization/TypeUtilities.h"
#include "lifecycle/LifecycleContent.h"
#include "platform/log/Log.h"
#include "screens/ScreensContent.h"

namespace {

void Setup() {
    Platform::Log::SetSink([](Platform::LogLevel, std::string_view) {});
    Project::RegisterScreensContent();
}

std::vector<std::uint8_t> Save(const Core::Dimension& dimension,
                               const Core::SerializationContext& context) {
    Core::BinaryWriter writer;
    Core::BinarySerializerRuntime::Serialize(dimension, writer, &context);
    return writer.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (Setup(), true);
    (void)ready;
    // Blueprints are looked up while entities load; an empty library answers every id with null.
    static Core::BlueprintLibrary library;
    Core::BlueprintSource::Set(&library);
    const Core::SerializationContext context = Core::SerializationContext::Clone();
    try {
        Core::BinaryReader reader(std::span<const std::uint8_t>(data, size));
        auto dimension =
            Core::BinarySerializerRuntime::Deserialize<Core::Dimension>(reader, &context);
        if (dimension) {
            const auto first = Save(*dimension, context);
            Core::BinaryReader again(first);
            auto copy =
                Core::BinarySerializerRuntime::Deserialize<Core::Dimension>(again, &context);
            if (!copy || Save(*copy, context).size() != first.size()) std::abort();
        }
    } catch (const Core::SerializationError&) {
        // A damaged save, reported as such: the expected outcome.
    }
    Core::DimensionsUtility::ClearApplicationSource();
    Core::DimensionsUtility::ClearGameSource();
    Core::Dimension::SetCurrent(nullptr);
    return 0;
}
