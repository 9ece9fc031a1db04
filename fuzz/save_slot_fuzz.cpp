// Feeds arbitrary bytes to the readers of a slot file (and of the cloud save, which holds the
// same bytes): the listing's read of the save entity, the whole read and the cloud save's
// reads. Only SerializationError may leave the raw readers; the cloud save answers every bad
// input with its error. A save that reads must write and read again to the same bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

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

bool SameApartFromClocks(const std::vector<std::uint8_t>& first,
                         const std::vector<std::uint8_t>& second) {
    if (first.size() != second.size()) return false;
    const std::vector<Core::ClockField> clocks = Project::SaveFile::ClockFields(first);
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (first[i] == second[i]) continue;
        const bool clock = std::any_of(
            clocks.begin(), clocks.end(),
            [i](const Core::ClockField& f) { return i >= f.offset && i < f.offset + f.size; });
        if (!clock) return false;
    }
    return true;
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
        // Byte for byte, apart from the values the save takes from the real clock (the time
        // played goes on between the two writes).
        if (!SameApartFromClocks(written,
                                 Project::SaveFile::Bytes(*again.saveEntity, *again.gameState)))
            std::abort();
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
