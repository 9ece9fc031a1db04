// Feeds arbitrary bytes to the local saved-games back-end as slot files. The first byte picks
// where the input goes: a single slot read directly, or split into a slot and a conflicting
// copy that opening resolves. A slot that reads must write back and read again to the same
// metadata and bytes; opening and reading must answer through the scheduler without a crash.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "FuzzFolder.h"
#include "platform/log/Log.h"
#include "platform/sdk/SavedGamesService.h"
#include "platform/sdk/SdkScheduler.h"
#include "platform/storage/DataFolder.h"

namespace {

using Platform::Sdk::LocalPlayGamesPlatform;

const std::filesystem::path& TempFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path& path = Fuzzing::RunFolder("cloud-slot");
        Platform::DataFolder::Override(path);
        Platform::Log::SetSink([](Platform::LogLevel, std::string_view) {});
        return path;
    }();
    return folder;
}

bool WriteRaw(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    return Platform::DataFolder::WriteAtomic(path, bytes);
}

void CheckRoundTrip(const std::filesystem::path& path) {
    const auto slot = LocalPlayGamesPlatform::ReadSlotFile(path);
    if (!slot) return;
    const auto copy = LocalPlayGamesPlatform::Folder() / "copy.slot";
    if (!LocalPlayGamesPlatform::WriteSlotFile(copy, slot->first, slot->second)) std::abort();
    const auto again = LocalPlayGamesPlatform::ReadSlotFile(copy);
    if (!again || again->second != slot->second ||
        again->first.description != slot->first.description ||
        again->first.totalTimePlayedMs != slot->first.totalTimePlayedMs ||
        again->first.lastModifiedMs != slot->first.lastModifiedMs) {
        std::abort();
    }
}

void OpenAndRead(std::span<const std::uint8_t> main, std::span<const std::uint8_t> conflict,
                 Platform::Sdk::ConflictResolutionStrategy strategy) {
    WriteRaw(LocalPlayGamesPlatform::SlotPath("save"), main);
    WriteRaw(LocalPlayGamesPlatform::Folder() / "save.conflict-other.slot", conflict);
    Platform::Sdk::ManualScheduler scheduler;
    LocalPlayGamesPlatform platform(scheduler);
    platform.Activate();
    platform.Authenticate(nullptr);
    scheduler.RunDue();
    auto* client = platform.SavedGame();
    if (client == nullptr) std::abort();
    client->OpenWithAutomaticConflictResolution(
        "save", Platform::Sdk::DataSource::ReadCacheOrNetwork, strategy,
        [client](Platform::Sdk::SavedGameRequestStatus status,
                 const Platform::Sdk::SavedGameMetadata& metadata) {
            if (status != Platform::Sdk::SavedGameRequestStatus::Success) return;
            client->ReadBinaryData(metadata, [](auto, const std::vector<std::uint8_t>&) {});
        });
    scheduler.RunDue();
    scheduler.RunDue();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = TempFolder();
    if (size == 0) return 0;
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        const auto path = LocalPlayGamesPlatform::SlotPath("save");
        WriteRaw(path, bytes);
        CheckRoundTrip(path);
    } else {
        // The copy starts after the first 0xFF byte of the rest: both halves are fuzzed.
        std::size_t split = 0;
        while (split < bytes.size() && bytes[split] != 0xFF)
            ++split;
        const auto strategy =
            static_cast<Platform::Sdk::ConflictResolutionStrategy>(1 + (data[0] >> 1) % 4);
        OpenAndRead(bytes.first(split), bytes.subspan(std::min(split + 1, bytes.size())), strategy);
    }
    // Each input starts from an empty folder.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        std::filesystem::remove_all(entry.path(), error);
    return 0;
}
