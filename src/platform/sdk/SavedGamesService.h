#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/SdkScheduler.h"

namespace Platform::Sdk {

enum class SignInStatus { Success = 0, InternalError = 1, Canceled = 2 };

enum class SavedGameRequestStatus {
    Success = 1,
    TimeoutError = -1,
    InternalError = -2,
    AuthenticationError = -3,
    BadInputError = -4
};

enum class DataSource { ReadCacheOrNetwork = 1, ReadNetworkOnly = 2 };

enum class ConflictResolutionStrategy {
    UseLongestPlaytime = 1,
    UseOriginal = 2,
    UseUnmerged = 3,
    UseMostRecentlySaved = 4
};

// One saved game as the service describes it. Play time is in milliseconds.
struct SavedGameMetadata {
    std::string filename;
    bool isOpen = false;
    std::int64_t totalTimePlayedMs = 0;
    std::string description;
    std::int64_t lastModifiedMs = 0;  // unix time
};

struct SavedGameMetadataUpdate {
    std::optional<std::int64_t> playedTimeMs;
    std::optional<std::string> description;
};

// The saved-games client of the signed-in player.
class ISavedGamesClient {
public:
    using OpenCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
    using CommitCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
    using ReadCallback =
        std::function<void(SavedGameRequestStatus, const std::vector<std::uint8_t>&)>;
    using DeleteCallback = std::function<void(SavedGameRequestStatus)>;

    virtual ~ISavedGamesClient() = default;
    // Opens (creating when missing) the named saved game; conflicting versions are resolved by
    // the strategy before the callback.
    virtual void OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
                                                     ConflictResolutionStrategy strategy,
                                                     OpenCallback callback) = 0;
    virtual void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                              std::vector<std::uint8_t> data, CommitCallback callback) = 0;
    virtual void ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) = 0;
    virtual void Delete(const SavedGameMetadata& game, DeleteCallback callback) = 0;
};

// The games platform: activation, sign-in and the saved-games client.
class IPlayGamesPlatform {
public:
    virtual ~IPlayGamesPlatform() = default;
    virtual void Activate() = 0;
    virtual void Authenticate(std::function<void(SignInStatus)> callback) = 0;
    // nullptr before a successful sign-in.
    virtual ISavedGamesClient* SavedGame() = 0;
};

// Local saved games: one file per saved game in "CloudSaves/" of the data folder
// ("<name>.slot": a small header with the play time and description, then the bytes), written
// atomically. A conflicting version of a slot is a file "<name>.conflict-<any>.slot" beside it
// (another device's copy); opening resolves the conflict by the strategy and removes the losers.
// Every answer comes through the scheduler, as a network service's would.
class LocalPlayGamesPlatform final : public IPlayGamesPlatform, public ISavedGamesClient {
public:
    explicit LocalPlayGamesPlatform(IScheduler& scheduler);

    static std::filesystem::path Folder();
    static std::filesystem::path SlotPath(const std::string& filename);
    // Writes a slot file directly (tests, tools: to place a conflicting copy).
    static bool WriteSlotFile(const std::filesystem::path& path, const SavedGameMetadata& metadata,
                              const std::vector<std::uint8_t>& data);
    // Reads a slot file; nullopt when it is missing or malformed.
    static std::optional<std::pair<SavedGameMetadata, std::vector<std::uint8_t>>> ReadSlotFile(
        const std::filesystem::path& path);

    bool signInFails = false;  // tests: the next sign-ins fail

    void Activate() override { activated = true; }
    void Authenticate(std::function<void(SignInStatus)> callback) override;
    ISavedGamesClient* SavedGame() override { return signedIn ? this : nullptr; }

    void OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
                                             ConflictResolutionStrategy strategy,
                                             OpenCallback callback) override;
    void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                      std::vector<std::uint8_t> data, CommitCallback callback) override;
    void ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) override;
    void Delete(const SavedGameMetadata& game, DeleteCallback callback) override;

private:
    void Later(std::function<void()> call);
    static bool ValidName(const std::string& filename);

    IScheduler& scheduler;
    bool activated = false;
    bool signedIn = false;
    std::shared_ptr<char> lifetime = std::make_shared<char>();
};

}  // namespace Platform::Sdk
