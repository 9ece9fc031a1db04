/*
 * Saves, loads and deletes the game's save in the Play Games cloud. CloudSavesManager guards each
 * call against exceptions, CloudSavesMobile decides whether it may go ahead, and
 * GoogleStorageImplementation opens the saved game before it reads, writes or deletes. Storage
 * exists only after Initialize has signed the player in; until then saves are skipped, loads give
 * nothing and deletes give false. Answers come through callbacks that may run later, so the
 * objects they capture must stay alive until then.
 */
#include "studio_library/features/cloud_saves/CloudSavesManager.h"

#include <fmt/format.h>

#include "platform/sdk/LocalServices.h"
#include "studio_library/features/common/ServiceCallbacks.h"

namespace Larkspire::Utilities::Features::CloudSaves {

using Platform::Sdk::SavedGameMetadata;
using Platform::Sdk::SavedGameRequestStatus;

namespace {

// Whole milliseconds, the unit of the saved-game metadata. The remainder is dropped, so 1500.7 ms
// gives 1500.
std::int64_t ToMilliseconds(Core::TimeSpan span) {
    return span.Ticks() / Core::TimeSpan::TicksPerMillisecond;
}

std::unique_ptr<CloudSavesImplementation>& Slot() {
    static std::unique_ptr<CloudSavesImplementation> implementation;
    return implementation;
}

}  // namespace

// Month first, with zeros as padding: month 3, day 7 at 9:05:02 begins with 03/07/ and ends with
// 09:05:02.
std::string GoogleStorageImplementation::Describe(Core::DateTime date) {
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", date.Month(), date.Day(), date.Year(),
                       date.Hour(), date.Minute(), date.Second());
}

// The first step of save, load and delete alike. Any status but Success becomes an empty optional,
// so the three have one thing to test. If copies conflict, the one with the longest play time is
// chosen.
void GoogleStorageImplementation::Open(
    std::function<void(std::optional<SavedGameMetadata>)> callback) {
    storage.OpenWithAutomaticConflictResolution(
        fileName, Platform::Sdk::DataSource::ReadCacheOrNetwork,
        Platform::Sdk::ConflictResolutionStrategy::UseLongestPlaytime,
        [callback = std::move(callback)](SavedGameRequestStatus status,
                                         const SavedGameMetadata& game) {
            if (status == SavedGameRequestStatus::Success) {
                callback(game);
            } else {
                callback(std::nullopt);
            }
        });
}

void GoogleStorageImplementation::SaveData(const Bytes& data, const SaveMetadata& metadata,
                                           std::function<void(bool)> callback) {
    // Data and metadata are copied into the callback because it may run after SaveData has
    // returned and the caller's references are gone.
    Open([this, data, metadata,
          callback = std::move(callback)](std::optional<SavedGameMetadata> game) {
        if (!game) {
            callback(false);
            return;
        }
        const std::int64_t playedMs = ToMilliseconds(metadata.timePlayed);
        // The cloud copy with more play time stays.
        if (game->totalTimePlayedMs > playedMs) {
            callback(false);
            return;
        }
        Platform::Sdk::SavedGameMetadataUpdate update;
        // Stored with the save because the check above reads it back next time, and the conflict
        // choice in Open relies on it.
        update.playedTimeMs = playedMs;
        update.description = Describe(metadata.date);
        storage.CommitUpdate(*game, update, data,
                             [callback](SavedGameRequestStatus status, const SavedGameMetadata&) {
                                 callback(status == SavedGameRequestStatus::Success);
                             });
    });
}

void GoogleStorageImplementation::LoadData(LoadCallback callback) {
    Open([this, callback = std::move(callback)](std::optional<SavedGameMetadata> game) {
        if (!game) {
            callback(std::nullopt);
            return;
        }
        storage.ReadBinaryData(
            *game, [callback](SavedGameRequestStatus status, const Bytes& bytes) {
                // An empty read counts as no save, so a caller that gets bytes gets at least one.
                if (status == SavedGameRequestStatus::Success && !bytes.empty()) {
                    callback(bytes);
                } else {
                    callback(std::nullopt);
                }
            });
    });
}

void GoogleStorageImplementation::DeleteData(std::function<void(bool)> callback) {
    Open([this, callback = std::move(callback)](std::optional<SavedGameMetadata> game) {
        if (!game) {
            callback(false);
            return;
        }
        storage.Delete(*game, [callback](SavedGameRequestStatus status) {
            callback(status == SavedGameRequestStatus::Success);
        });
    });
}

void AndroidCloudStorageReceiver::Initialize(std::function<void(bool)> onInitComplete) {
    // A published storage means an earlier sign-in succeeded, so no second one is started.
    if (storage.Value() != nullptr) {
        onInitComplete(true);
        return;
    }
    platform.Activate();
    platform.Authenticate([this, onInitComplete](Platform::Sdk::SignInStatus status) {
        const bool success = status == Platform::Sdk::SignInStatus::Success;
        Platform::Sdk::ISavedGamesClient* client = success ? platform.SavedGame() : nullptr;
        // Checked again because two sign-ins may overlap: the later answer keeps the storage
        // already published instead of destroying it.
        if (client != nullptr && storage.Value() == nullptr) {
            owned = std::make_unique<GoogleStorageImplementation>(*client, fileName);
            // Published after it has an owner, since subscribers receive only a raw pointer.
            storage.SetValue(owned.get());
        }
        // Sign-in alone is not enough: without a client there is no storage to use.
        onInitComplete(success && client != nullptr);
    });
}

CloudSavesMobile::CloudSavesMobile(Platform::Sdk::IPlayGamesPlatform& platform,
                                   const CloudSavesSettings* settings)
    : platform(platform), settings(settings) {}

// Null until Initialize has made the receiver and a sign-in has published a storage, so each
// caller below tests for it.
IStorage* CloudSavesMobile::CurrentStorage() const {
    return storageReceiver ? storageReceiver->Storage().Value() : nullptr;
}

void CloudSavesMobile::Initialize(std::function<void(bool)> onInitComplete) {
    const CloudSavesSettings& values =
        settings != nullptr ? *settings : SettingsOrDefault<CloudSavesSettings>();
    // Taken from the settings on each Initialize, unlike the receiver, which is made once and
    // kept.
    saveInterval = Core::TimeSpan::FromSeconds(values.minSaveInterval);
    if (!storageReceiver) {
        storageReceiver = std::make_unique<AndroidCloudStorageReceiver>(platform, FileName);
        // Subscribed before the receiver starts, so isReady follows the storage from the moment it
        // appears.
        storageSubscription = storageReceiver->Storage().Subscribe(
            [this](IStorage* storage) { isReady.SetValue(storage != nullptr); });
    }
    storageReceiver->Initialize(std::move(onInitComplete));
}

void CloudSavesMobile::Save(const Bytes& data, const SaveMetadata& metadata) {
    IStorage* storage = CurrentStorage();
    if (storage == nullptr) return;
    // Both limits let the equal case through: the same play time passes, and with an interval of
    // 60 seconds a save dated 59 seconds after the last one is skipped while one at 60 goes out.
    if (metadata.timePlayed < cloudSavePlaytime) return;
    if (metadata.date - lastCloudSave < saveInterval) return;
    storage->SaveData(data, metadata, [this, metadata](bool result) {
        // The two marks move only on success, so a failed save does not hold back the next
        // attempt. Until the answer arrives, further saves are still measured against the old
        // marks.
        if (!result) return;
        cloudSavePlaytime = metadata.timePlayed;
        lastCloudSave = metadata.date;
    });
}

// Without storage the answer comes at once; the request is not kept for a later sign-in.
void CloudSavesMobile::Load(LoadCallback callback) {
    IStorage* storage = CurrentStorage();
    if (storage == nullptr) {
        callback(std::nullopt);
        return;
    }
    storage->LoadData(std::move(callback));
}

void CloudSavesMobile::Delete(std::function<void(bool)> callback) {
    IStorage* storage = CurrentStorage();
    if (storage == nullptr) {
        callback(false);
        return;
    }
    storage->DeleteData(std::move(callback));
}

CloudSavesImplementation& CloudSavesManager::Implementation() {
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_unique<CloudSavesMobile>(Platform::Sdk::LocalServices::PlayGames());
    }
    return *slot;
}

void CloudSavesManager::SetImplementation(
    std::unique_ptr<CloudSavesImplementation> implementation) {
    Slot() = std::move(implementation);
}

void CloudSavesManager::Initialize(std::function<void(bool)> onInitComplete) {
    // The back-end, the time-out and the catch below can all produce an answer; AnswerOnce lets
    // the caller hear just one.
    auto answer = AnswerOnce(Platform::Sdk::SdkScheduler::Current(), SignInTimeoutSeconds,
                             std::function<void(bool)>(std::move(onInitComplete)), false);
    try {
        Implementation().Initialize(answer);
    } catch (...) {
        answer(false);
    }
}

void CloudSavesManager::Save(const Bytes& data, const SaveMetadata& metadata) {
    try {
        Implementation().Save(data, metadata);
    } catch (...) {
        // The caller never learns the outcome of a save; a failed one is simply not written.
    }
}

void CloudSavesManager::Load(LoadCallback callback) {
    // An empty optional stands for no save, no storage, a failure or a time-out alike, so the
    // caller cannot tell them apart.
    auto answer = AnswerOnce(Platform::Sdk::SdkScheduler::Current(), StorageTimeoutSeconds,
                             std::move(callback), std::optional<Bytes>());
    try {
        Implementation().Load(answer);
    } catch (...) {
        answer(std::nullopt);
    }
}

void CloudSavesManager::Delete(std::function<void(bool)> callback) {
    // A false after the time-out does not prove that the save is still there: nothing here cancels
    // a delete already under way.
    auto answer = AnswerOnce(Platform::Sdk::SdkScheduler::Current(), StorageTimeoutSeconds,
                             std::move(callback), false);
    try {
        Implementation().Delete(answer);
    } catch (...) {
        answer(false);
    }
}

}  // namespace Larkspire::Utilities::Features::CloudSaves
