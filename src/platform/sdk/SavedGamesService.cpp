#include "platform/sdk/SavedGamesService.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <system_error>

#include "platform/storage/DataFolder.h"

namespace Platform::Sdk {

namespace {

constexpr char Magic[8] = {'P', 'V', 'S', 'L', 'O', 'T', '1', '\0'};
constexpr std::size_t MaxDescription = 4096;
constexpr const char* ConflictMarker = ".conflict-";
constexpr const char* SlotExtension = ".slot";

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutI64(std::vector<std::uint8_t>& out, std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

// Reads little-endian values while checking every length against what is left.
struct Cursor {
    const std::vector<std::uint8_t>& bytes;
    std::size_t position = 0;

    std::size_t Left() const { return bytes.size() - position; }
    bool U32(std::uint32_t& value) {
        if (Left() < 4) return false;
        value = 0;
        for (int i = 0; i < 4; ++i)
            value |= std::uint32_t{bytes[position++]} << (8 * i);
        return true;
    }
    bool I64(std::int64_t& value) {
        if (Left() < 8) return false;
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= std::uint64_t{bytes[position++]} << (8 * i);
        value = static_cast<std::int64_t>(bits);
        return true;
    }
};

std::int64_t NowMs() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

}  // namespace

LocalPlayGamesPlatform::LocalPlayGamesPlatform(IScheduler& scheduler) : scheduler(scheduler) {}

std::filesystem::path LocalPlayGamesPlatform::Folder() {
    return DataFolder::Path() / "CloudSaves";
}

std::filesystem::path LocalPlayGamesPlatform::SlotPath(const std::string& filename) {
    return Folder() / (filename + SlotExtension);
}

bool LocalPlayGamesPlatform::WriteSlotFile(const std::filesystem::path& path,
                                           const SavedGameMetadata& metadata,
                                           const std::vector<std::uint8_t>& data) {
    if (metadata.description.size() > MaxDescription || data.size() > UINT32_MAX) return false;
    std::vector<std::uint8_t> bytes(std::begin(Magic), std::end(Magic));
    PutI64(bytes, metadata.totalTimePlayedMs);
    PutI64(bytes, metadata.lastModifiedMs);
    PutU32(bytes, static_cast<std::uint32_t>(metadata.description.size()));
    bytes.insert(bytes.end(), metadata.description.begin(), metadata.description.end());
    PutU32(bytes, static_cast<std::uint32_t>(data.size()));
    bytes.insert(bytes.end(), data.begin(), data.end());
    return DataFolder::WriteAtomic(path, bytes);
}

std::optional<std::pair<SavedGameMetadata, std::vector<std::uint8_t>>>
LocalPlayGamesPlatform::ReadSlotFile(const std::filesystem::path& path) {
    const auto bytes = DataFolder::ReadAll(path);
    if (!bytes || bytes->size() < sizeof(Magic) ||
        std::memcmp(bytes->data(), Magic, sizeof(Magic)) != 0) {
        return std::nullopt;
    }
    Cursor cursor{*bytes, sizeof(Magic)};
    SavedGameMetadata metadata;
    std::uint32_t descriptionSize = 0;
    if (!cursor.I64(metadata.totalTimePlayedMs) || !cursor.I64(metadata.lastModifiedMs) ||
        !cursor.U32(descriptionSize) || descriptionSize > MaxDescription ||
        descriptionSize > cursor.Left()) {
        return std::nullopt;
    }
    metadata.description.assign(bytes->begin() + cursor.position,
                                bytes->begin() + cursor.position + descriptionSize);
    cursor.position += descriptionSize;
    std::uint32_t dataSize = 0;
    if (!cursor.U32(dataSize) || dataSize != cursor.Left()) return std::nullopt;
    std::vector<std::uint8_t> data(bytes->begin() + cursor.position, bytes->end());
    return std::make_pair(std::move(metadata), std::move(data));
}

bool LocalPlayGamesPlatform::ValidName(const std::string& filename) {
    // The name becomes a file name: only a plain word, never a path.
    if (filename.empty() || filename.size() > 100) return false;
    return std::all_of(filename.begin(), filename.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

void LocalPlayGamesPlatform::Later(std::function<void()> call) {
    scheduler.Schedule(0.0, [alive = std::weak_ptr<char>(lifetime), call = std::move(call)] {
        if (!alive.expired()) call();
    });
}

void LocalPlayGamesPlatform::Authenticate(std::function<void(SignInStatus)> callback) {
    Later([this, callback = std::move(callback)] {
        const bool success = activated && !signInFails;
        if (success) signedIn = true;
        if (callback) callback(success ? SignInStatus::Success : SignInStatus::InternalError);
    });
}

void LocalPlayGamesPlatform::OpenWithAutomaticConflictResolution(
    const std::string& filename, DataSource source, ConflictResolutionStrategy strategy,
    OpenCallback callback) {
    Later([this, filename, strategy, callback = std::move(callback)] {
        SavedGameMetadata metadata;
        metadata.filename = filename;
        if (!signedIn || !ValidName(filename)) {
            callback(signedIn ? SavedGameRequestStatus::BadInputError
                              : SavedGameRequestStatus::AuthenticationError,
                     metadata);
            return;
        }
        // Candidates: the slot itself and every conflicting copy beside it.
        struct Candidate {
            std::filesystem::path path;
            SavedGameMetadata metadata;
            std::vector<std::uint8_t> data;
        };
        std::vector<Candidate> candidates;
        std::vector<std::filesystem::path> unreadable;
        const std::filesystem::path main = SlotPath(filename);
        if (auto slot = ReadSlotFile(main)) {
            candidates.push_back({main, slot->first, std::move(slot->second)});
        }
        std::error_code error;
        const std::string prefix = filename + ConflictMarker;
        for (const auto& entry : std::filesystem::directory_iterator(Folder(), error)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) != 0 || entry.path().extension() != SlotExtension) continue;
            if (auto copy = ReadSlotFile(entry.path())) {
                candidates.push_back({entry.path(), copy->first, std::move(copy->second)});
            } else {
                unreadable.push_back(entry.path());
            }
        }
        // A lone conflicting copy (the slot itself missing) is resolved too: it becomes the
        // slot, so reads and later saves see it.
        if (!candidates.empty()) {
            auto better = [strategy](const Candidate& a, const Candidate& b) {
                if (strategy == ConflictResolutionStrategy::UseMostRecentlySaved) {
                    return a.metadata.lastModifiedMs > b.metadata.lastModifiedMs;
                }
                if (strategy == ConflictResolutionStrategy::UseLongestPlaytime) {
                    return a.metadata.totalTimePlayedMs > b.metadata.totalTimePlayedMs;
                }
                return false;  // keep the original
            };
            std::size_t winner = 0;
            for (std::size_t i = 1; i < candidates.size(); ++i) {
                if (better(candidates[i], candidates[winner])) winner = i;
            }
            if (candidates[winner].path != main &&
                !WriteSlotFile(main, candidates[winner].metadata, candidates[winner].data)) {
                callback(SavedGameRequestStatus::InternalError, metadata);
                return;
            }
            metadata = candidates[winner].metadata;
            for (const Candidate& candidate : candidates) {
                if (candidate.path != main) std::filesystem::remove(candidate.path, error);
            }
        }
        for (const auto& path : unreadable)
            std::filesystem::remove(path, error);
        metadata.filename = filename;
        metadata.isOpen = true;
        callback(SavedGameRequestStatus::Success, metadata);
    });
}

void LocalPlayGamesPlatform::CommitUpdate(const SavedGameMetadata& game,
                                          const SavedGameMetadataUpdate& update,
                                          std::vector<std::uint8_t> data, CommitCallback callback) {
    Later([this, game, update, data = std::move(data), callback = std::move(callback)] {
        SavedGameMetadata written = game;
        if (!signedIn || !game.isOpen || !ValidName(game.filename)) {
            callback(SavedGameRequestStatus::BadInputError, written);
            return;
        }
        if (update.playedTimeMs) written.totalTimePlayedMs = *update.playedTimeMs;
        if (update.description) written.description = *update.description;
        written.lastModifiedMs = NowMs();
        if (!WriteSlotFile(SlotPath(game.filename), written, data)) {
            callback(SavedGameRequestStatus::InternalError, game);
            return;
        }
        callback(SavedGameRequestStatus::Success, written);
    });
}

void LocalPlayGamesPlatform::ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) {
    Later([this, game, callback = std::move(callback)] {
        static const std::vector<std::uint8_t> none;
        if (!signedIn || !game.isOpen || !ValidName(game.filename)) {
            callback(SavedGameRequestStatus::BadInputError, none);
            return;
        }
        const std::filesystem::path path = SlotPath(game.filename);
        std::error_code error;
        if (!std::filesystem::exists(path, error)) {
            callback(SavedGameRequestStatus::Success, none);  // a new saved game holds nothing
            return;
        }
        auto slot = ReadSlotFile(path);
        if (!slot) {
            callback(SavedGameRequestStatus::InternalError, none);
            return;
        }
        callback(SavedGameRequestStatus::Success, slot->second);
    });
}

void LocalPlayGamesPlatform::Delete(const SavedGameMetadata& game, DeleteCallback callback) {
    Later([this, game, callback = std::move(callback)] {
        if (!signedIn || !game.isOpen || !ValidName(game.filename)) {
            if (callback) callback(SavedGameRequestStatus::BadInputError);
            return;
        }
        std::error_code error;
        std::filesystem::remove(SlotPath(game.filename), error);
        if (callback) {
            callback(error ? SavedGameRequestStatus::InternalError
                           : SavedGameRequestStatus::Success);
        }
    });
}

}  // namespace Platform::Sdk
