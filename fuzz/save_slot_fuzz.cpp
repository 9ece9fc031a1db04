// Feeds arbitrary bytes to the readers of a slot file (and of the cloud save, which holds the
// same bytes): the listing's read of the save entity, the whole read and the cloud save's
// reads. Only SerializationError may leave the raw readers; the cloud save answers every bad
// input with its error. A save that reads must write and read again to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "framework/entities/DimensionsUtility.h"
#include "framework/entities/builders/BlueprintSource.h"
#include "framework/numbers/NumbersTypes.h"
#include "framework/serialization/SerializationError.h"
#include "lifecycle/LifecycleContent.h"
#include "lifecycle/application/App.h"
#include "lifecycle/saves/SaveFile.h"
#include "lifecycle/saves/SaveMeta.h"
#include "lifecycle/time/TimeTypes.h"
#include "platform/log/Log.h"
#include "screens/ScreensContent.h"

namespace {

void Setup() {
    Platform::Log::SetSink([](Platform::LogLevel, std::string_view) {});
    Core::RegisterNumbersTypes();
    Project::RegisterLifecycleContent();
    Project::RegisterTimeTypes();
    Project::RegisterScreensContent();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (Setup(), true);
    (void)ready;
    static Core::BlueprintLibrary library;
    Core::BlueprintSource::Set(&library);
    const std::span<const std::uint8_t> bytes(data, size);
    try {
        auto head = Project::SaveFile::ReadHead(bytes);
        (void)head;
        auto whole = Project::SaveFile::ReadWhole(bytes);
        const auto written = Project::SaveFile::Bytes(*whole.saveEntity, *whole.gameState);
        auto again = Project::SaveFile::ReadWhole(written);
        if (Project::SaveFile::Bytes(*again.saveEntity, *again.gameState) != written) std::abort();
    } catch (const Core::SerializationError&) {
        // A damaged save, reported as such: the expected outcome.
    }
    Project::SaveMeta cloud(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    cloud.ReadSaveData([](auto, auto, auto) {});
    Core::DimensionsUtility::ClearApplicationSource();
    Core::DimensionsUtility::ClearGameSource();
    Core::Dimension::SetCurrent(nullptr);
    return 0;
}
